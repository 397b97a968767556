/*
 * Turns one upgrade option into lasting additions on the player, the current level's building
 * multipliers and the collect manager. Initialize stores the manager and arms the bonus; Refresh
 * then decides whether the option has earned it and calls Apply. The targets are changed by adding
 * to their present values, so the applied flag is what keeps repeated refreshes from stacking the
 * same bonus. Initialize has to come first, because without a manager Refresh does nothing.
 */
#include "game/player_upgrades/PlayerStatUpgrade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerStatUpgrade)

void PlayerStatUpgrade::Reflect(engine::TypeBuilder& t) {
    t.Field("optionData", &PlayerStatUpgrade::optionData)
        .Field("optionUpgradeLevel", &PlayerStatUpgrade::optionUpgradeLevel)
        .Field("playerHealthIncrease", &PlayerStatUpgrade::playerHealthIncrease)
        .Field("playerDamagePowerIncrease", &PlayerStatUpgrade::playerDamagePowerIncrease)
        .Field("playerMovementSpeedIncrease", &PlayerStatUpgrade::playerMovementSpeedIncrease)
        .Field("playerInteractSpeedIncrease", &PlayerStatUpgrade::playerInteractSpeedIncrease)
        .Field("playerAttackSpeedIncrease", &PlayerStatUpgrade::playerAttackSpeedIncrease)
        .Field("playerAttackRangeIncrease", &PlayerStatUpgrade::playerAttackRangeIncrease)
        .Field("playerHarvestPowerMultiplierIncrease",
               &PlayerStatUpgrade::playerHarvestPowerMultiplierIncrease)
        .Field("playerHarvestSpeedSpeedIncrease",
               &PlayerStatUpgrade::playerHarvestSpeedSpeedIncrease)
        .Field("buildingHealthMultiplierIncrease",
               &PlayerStatUpgrade::buildingHealthMultiplierIncrease)
        .Field("buildingDamagePowerMultiplierIncrease",
               &PlayerStatUpgrade::buildingDamagePowerMultiplierIncrease)
        .Field("buildingAttackSpeedMultiplierIncrease",
               &PlayerStatUpgrade::buildingAttackSpeedMultiplierIncrease);
}

void PlayerStatUpgrade::Initialize(PlayerUpgradesManager* manager) {
    _manager = manager;
    // A new start of the manager applies every bonus again.
    _isApplied = false;
}

// May be called any number of times. Until the option and manager are both set it returns with the
// flag untouched, so a later call can still apply the bonus.
void PlayerStatUpgrade::Refresh() {
    PlayerUpgradesManager* manager = _manager.Get();
    if (_isApplied || !optionData || !manager) return;
    if (optionData->IsHaveUpgradeLevel) {
        // A levelled option is looked at once per start: a level bought
        // later counts from the next start.
        _isApplied = true;
        // With optionUpgradeLevel 2, a saved level of 2 or 3 applies the bonus, while 1 applies
        // nothing and leaves this upgrade spent until the next Initialize.
        if (optionData->Level() >= optionUpgradeLevel) Apply();
        return;
    }
    // An unpicked option leaves the flag clear, so the refresh that follows its pick is the one
    // that applies the bonus.
    if (!manager->IsPicked(optionData)) return;
    _isApplied = true;
    Apply();
}

// The three parts look up their targets independently, so a missing player does not stop the
// building bonuses. Refresh sets the flag before this call whatever is found here, so the targets
// need to be reachable by then.
void PlayerStatUpgrade::Apply() {
    ApplyToPlayer();
    ApplyToBuildings();
    ApplyToCollecting();
}

void PlayerStatUpgrade::ApplyToCollecting() {
    Player* player = _manager ? _manager->GetPlayer() : nullptr;
    if (!player) return;
    PlayerCollectManager* collect = player->playerCollectManager.Get();
    // The player's direct reference is preferred; its children are searched only when that is
    // unset.
    if (!collect)
        collect = player->GetGameObject().GetComponentInChildren<PlayerCollectManager>(true);
    if (!collect) return;
    if (currencyGainMultiplierIncrease > 0)
        collect->CurrencyGainMultiplier += currencyGainMultiplierIncrease;
    if (expGainMultiplierIncrease > 0) collect->ExpGainMultiplier += expGainMultiplierIncrease;
}

void PlayerStatUpgrade::ApplyToPlayer() {
    Player* player = _manager ? _manager->GetPlayer() : nullptr;
    if (!player) return;
    if (playerHealthIncrease > 0)
        if (HealthController* health = player->GetHealthController()) {
            // The maximum is written again at once, so the bonus shows before
            // anything else writes it.
            const float base = health->MaxHealth() - health->MaxHealthAddition;
            // The base has to be read before the addition grows, otherwise the new bonus would be
            // subtracted from it. With a maximum of 120 that includes an addition of 20, the base
            // is 100; a bonus of 30 makes the addition 50, and 100 is what goes back to
            // SetMaxHealth.
            health->MaxHealthAddition += playerHealthIncrease;
            health->SetMaxHealth(base);
        }
    if (playerDamagePowerIncrease > 0) player->DamagePowerAddition += playerDamagePowerIncrease;
    if (playerMovementSpeedIncrease > 0)
        if (PlayerMovement* movement = player->playerMovement.Get())
            movement->IncreaseMovementSpeed(playerMovementSpeedIncrease);
    if (playerInteractSpeedIncrease > 0) player->InteractSpeed += playerInteractSpeedIncrease;
    WeaponsAttackManager* weapons = player->GetWeaponsAttackManager();
    // Speed and radius go through the manager's setters as new totals, so the current value is
    // read first and bonuses from several upgrades add up.
    if (playerAttackSpeedIncrease > 0 && weapons)
        weapons->SetAttackSpeed(weapons->AttackSpeed() + playerAttackSpeedIncrease);
    if (playerAttackRangeIncrease > 0 && weapons)
        weapons->SetDetectRadius(weapons->DetectRadius() + playerAttackRangeIncrease);
    PlayerHarvestManager* harvest = player->GetPlayerHarvestManager();
    // Both harvest bonuses share this lookup and are skipped when neither the player's getter nor
    // the search through its children finds a manager.
    if (!harvest)
        harvest = player->GetGameObject().GetComponentInChildren<PlayerHarvestManager>(true);
    if (playerHarvestPowerMultiplierIncrease > 0 && harvest)
        harvest->HarvestPowerMultiplier += playerHarvestPowerMultiplierIncrease;
    if (playerHarvestSpeedSpeedIncrease > 0 && harvest)
        harvest->SetHarvestSpeed(harvest->HarvestSpeed() + playerHarvestSpeedSpeedIncrease);
}

// Changes multipliers held by the current level controller, not individual buildings; with no
// current level nothing is changed.
void PlayerStatUpgrade::ApplyToBuildings() {
    LevelController* level = LevelController::Current();
    if (!level) return;
    // Increases are summed, not compounded: from a multiplier of 1, two upgrades of 0.25 give 1.5,
    // not 1.5625.
    if (buildingHealthMultiplierIncrease > 0)
        level->SetBuildingsStatMultiplierForHealth(level->BuildingsStatMultiplierForHealth() +
                                                   buildingHealthMultiplierIncrease);
    if (buildingDamagePowerMultiplierIncrease > 0)
        level->SetBuildingsStatMultiplierForDamagePower(
            level->BuildingsStatMultiplierForDamagePower() + buildingDamagePowerMultiplierIncrease);
    if (buildingAttackSpeedMultiplierIncrease > 0)
        level->SetBuildingsStatMultiplierForAttackSpeed(
            level->BuildingsStatMultiplierForAttackSpeed() + buildingAttackSpeedMultiplierIncrease);
}

}  // namespace game
