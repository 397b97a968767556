/*
 * Opens the sell screen when a player interacts with a marketplace, handing it this marketplace so
 * that its price multiplier applies; when no screen is found, the visit ends with the sound and an
 * error in the log.
 */
#include "game/marketplace/Marketplace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/marketplace/MarketplaceUI.h"

namespace game {

ENGINE_REGISTER_TYPE(Marketplace)

void Marketplace::OnPlayerInteracted(Player& player) {
    InteractablePoint::OnPlayerInteracted(player);
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayInteract();
    MarketplaceUI* ui = MarketplaceUI::Find();
    if (!ui) {
        engine::Log::Error("Marketplace '" + GetGameObject().Name() +
                           "' has no sell screen to open");
        return;
    }
    ui->Initialize(*this);
}

}  // namespace game
