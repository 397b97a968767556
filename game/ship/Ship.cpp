/*
 * Puts a Character on the water and answers two questions the docks ask: whether the ship is
 * moving, and whether it is the one the player sails.
 */
#include "game/ship/Ship.h"

#include "engine/core/GameObject.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/ship/PlayerShipController.h"

namespace game {

ENGINE_REGISTER_TYPE(Ship)

void Ship::Reflect(engine::TypeBuilder& t) {
    Character::Reflect(t);
    t.Field("agent", &Ship::agent).Field("shipController", &Ship::shipController);
}

void Ship::ManualAwake() {
    Character::ManualAwake();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!shipController) shipController = GetComponent<PlayerShipController>();
    // A ship walks the sea only, whatever its content says.
    if (engine::NavMeshAgent* navAgent = agent.Get())
        navAgent->meshKind = engine::NavMeshKind::Water;
}

bool Ship::IsMoving() const {
    // The controller's flag follows the stick, not the remaining glide, so a dock's bar can start
    // to fill before the ship has fully stopped.
    if (const PlayerShipController* controller = shipController.Get())
        return controller->IsMoving();
    const engine::NavMeshAgent* navAgent = agent.Get();
    return navAgent && navAgent->IsInCrowd() && glm::length(navAgent->Velocity()) > 0.01f;
}

bool Ship::IsPlayersShip() const {
    const PlayerShipController* controller = shipController.Get();
    // IsInShip tells only that the player is aboard some ship; the active controller tells which
    // one.
    if (!controller || !controller->IsReadyToMove()) return false;
    const GameManager* gm = GameManager::Instance();
    const Player* player = gm ? gm->Player.Get() : nullptr;
    return player && player->IsInShip;
}

}  // namespace game
