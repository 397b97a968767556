/*
 * Arms on a walking entry and reacts once from the stay callback. A single flag carries the state:
 * entering while moving sets it, and the reaction or leaving clears it.
 */
#include "game/interactable/InteractablePoint.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/managers/HapticManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(InteractablePoint)

namespace {

// Only the player's own collider counts, not its collect or upgrade triggers.
Player* PlayerOf(engine::Collider& other) { return other.GetGameObject().GetComponent<Player>(); }

}  // namespace

void InteractablePoint::OnTriggerEnter(engine::Collider& other) {
    // Movement is tested at entry only, so a player who enters standing still is not served even
    // after walking about inside.
    if (Player* player = PlayerOf(other); player && player->IsMoving()) _isPlayerEnteredWhileMoving = true;
}

void InteractablePoint::OnTriggerStay(engine::Collider& other) {
    if (!_isPlayerEnteredWhileMoving) return;
    Player* player = PlayerOf(other);
    if (!player || (player->IsMoving() && !isCanInteractWhileMoving)) return;
    OnPlayerInteracted(*player);
}

void InteractablePoint::OnTriggerExit(engine::Collider& other) {
    if (PlayerOf(other)) _isPlayerEnteredWhileMoving = false;
}

void InteractablePoint::OnPlayerInteracted(Player&) {
    // Stay callbacks repeat while the player is inside; without this the next one could react
    // again.
    _isPlayerEnteredWhileMoving = false;
    HapticManager::GenerateHaptic(PresetType::MediumImpact);
}

}  // namespace game
