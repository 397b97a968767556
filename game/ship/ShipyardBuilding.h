#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/building/Building.h"

namespace game {

class Ship;
class ShipDock;

// The building that provides the player's ship: the ship, moored at its home
// dock, and the dock appear once the shipyard stands at level 1 or more.
class ShipyardBuilding : public Building {
public:
    engine::Ref<Ship> ship;
    engine::Ref<ShipDock> shipDock;

    static void Reflect(engine::TypeBuilder& t);

    void ManualStart() override;
    void Refresh(bool isLevelUppedJustNow) override;

    // Level 1 or more shows the ship and the dock.
    bool IsShipShown() const;

private:
    void ShowShipAndDock(bool isShown);
};

}  // namespace game
