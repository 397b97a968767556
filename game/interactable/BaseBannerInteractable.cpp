/*
 * Starts the player's upgrade selection on interaction, after the base class has handled it.
 */
#include "game/interactable/BaseBannerInteractable.h"

#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(BaseBannerInteractable)

void BaseBannerInteractable::OnPlayerInteracted(Player& player) {
    InteractablePoint::OnPlayerInteracted(player);
    PlayerUpgradesManager* upgrades = player.playerUpgradesManager.Get();
    // Falls back to a lookup on the player when the reference is unset.
    if (!upgrades) upgrades = PlayerUpgradesManager::FindOn(player);
    if (upgrades) upgrades->StartNewUpgradeSelectingSequence();
}

}  // namespace game
