#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/damageables/Character.h"

namespace game {

class PlayerShipController;

// A vessel on the water: a character whose agent walks the water mesh, so it
// can never sail onto land. The player's ship carries a PlayerShipController
// that steers it from the joystick while the hero is aboard.
class Ship : public Character {
public:
    // Walks the water mesh (its meshKind is set to Water on the first frame).
    engine::Ref<engine::NavMeshAgent> agent;
    // The player's steering; null for a ship no player sails.
    engine::Ref<PlayerShipController> shipController;

    static void Reflect(engine::TypeBuilder& t);

    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    PlayerShipController* ShipController() const { return shipController.Get(); }
    // The controller's motion; a ship without one reports its agent's.
    bool IsMoving() const override;
    // True while the player is aboard this ship. The enemy waves' invader
    // ships are never the player's, so they land no one at a dock.
    bool IsPlayersShip() const;

protected:
    void ManualAwake() override;
};

}  // namespace game
