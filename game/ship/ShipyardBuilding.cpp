/*
 * Ties a ship and its home dock to the building's level: the ship is moored at start, both are
 * shown or hidden to match, and later refreshes can only reveal them.
 */
#include "game/ship/ShipyardBuilding.h"

#include "engine/core/GameObject.h"
#include "game/ship/Ship.h"
#include "game/ship/ShipDock.h"

namespace game {

ENGINE_REGISTER_TYPE(ShipyardBuilding)

void ShipyardBuilding::Reflect(engine::TypeBuilder& t) {
    Building::Reflect(t);
    t.Field("ship", &ShipyardBuilding::ship).Field("shipDock", &ShipyardBuilding::shipDock);
}

bool ShipyardBuilding::IsShipShown() const {
    return Level() >= 1;
}

void ShipyardBuilding::ManualStart() {
    RefreshStats();
    // Mooring comes before the visibility call: it switches the steering off, so IsPlayersShip is
    // false and a ship at level 0 can be hidden.
    if (ShipDock* dock = shipDock.Get()) dock->AssignAShip(ship.Get());
    ShowShipAndDock(IsShipShown());
}

void ShipyardBuilding::Refresh(bool isLevelUppedJustNow) {
    Building::Refresh(isLevelUppedJustNow);
    // Does nothing below level 1, so a refresh never hides what is already shown.
    if (IsShipShown()) ShowShipAndDock(true);
}

void ShipyardBuilding::ShowShipAndDock(bool isShown) {
    // A ship the player sails away stays shown whatever the building does.
    if (Ship* vessel = ship.Get(); vessel && !vessel->IsPlayersShip())
        vessel->GetGameObject().SetActive(isShown);
    if (ShipDock* dock = shipDock.Get()) dock->GetGameObject().SetActive(isShown);
}

}  // namespace game
