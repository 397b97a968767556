/*
 * Holds one upgradeable as the shown one. Entering its trigger stores it and fills the panel,
 * leaving clears it and hides the panel.
 */
#include "game/player/PlayerUpgradeableInteractManager.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/managers/UIManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/upgradeables/UpgradableUI.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradeableInteractManager)

UpgradableUI* PlayerUpgradeableInteractManager::Panel() {
    UIManager* ui = UIManager::Instance();
    UIGamePlay* play = ui ? ui->gamePlay.Get() : nullptr;
    return play ? play->UpgradableUI.Get() : nullptr;
}

void PlayerUpgradeableInteractManager::OnTriggerEnter(engine::Collider& other) {
    Upgradeable* upgradeable = other.GetGameObject().GetComponent<Upgradeable>();
    // Another collider of the object already shown does not open the panel again.
    if (!upgradeable || upgradeable == _upgradeable.Get()) return;
    _upgradeable = upgradeable;
    if (UpgradableUI* panel = Panel()) panel->Show(*upgradeable);
}

void PlayerUpgradeableInteractManager::OnTriggerExit(engine::Collider& other) {
    Upgradeable* upgradeable = other.GetGameObject().GetComponent<Upgradeable>();
    // Walking into B before leaving A makes B the shown one, so the late exit from A must not
    // close B's panel.
    if (!upgradeable || upgradeable != _upgradeable.Get()) return;
    _upgradeable = nullptr;
    if (UpgradableUI* panel = Panel()) panel->Hide();
}

}  // namespace game
