#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class PlayerUpgradeOptionData;
class PlayerUpgradesManager;

// One stat bonus of an option, under the player. An option without levels
// gives it once it is picked; a levelled option gives it when its saved
// level reaches optionUpgradeLevel (several of these with levels 1, 2, 3
// give one bonus per level). Each bonus acts at most once per start of the
// manager and is not saved: every start applies it again.
class PlayerStatUpgrade : public engine::Behaviour {
public:
    PlayerUpgradeOptionData* optionData = nullptr;
    int optionUpgradeLevel = 0;
    // Each is applied only when above 0.
    float playerHealthIncrease = 0;
    float playerDamagePowerIncrease = 0;
    float playerMovementSpeedIncrease = 0;
    float playerInteractSpeedIncrease = 0;
    float playerAttackSpeedIncrease = 0;
    float playerAttackRangeIncrease = 0;
    float playerHarvestPowerMultiplierIncrease = 0;
    float playerHarvestSpeedSpeedIncrease = 0;
    float buildingHealthMultiplierIncrease = 0;
    float buildingDamagePowerMultiplierIncrease = 0;
    float buildingAttackSpeedMultiplierIncrease = 0;
    // Added to the collect manager's gain multipliers of coins and experience.
    float currencyGainMultiplierIncrease = 0;
    float expGainMultiplierIncrease = 0;

    static void Reflect(engine::TypeBuilder& t);

    // --- Overridable, in slot order ------------------------------------
    virtual void Initialize(PlayerUpgradesManager* manager);
    virtual void Refresh();

    PlayerUpgradeOptionData* OptionData() const { return optionData; }
    int OptionUpgradeLevel() const { return optionUpgradeLevel; }
    bool IsApplied() const { return _isApplied; }

private:
    void Apply();
    void ApplyToPlayer();
    void ApplyToBuildings();
    void ApplyToCollecting();

    engine::Ref<PlayerUpgradesManager> _manager;
    bool _isApplied = false;
};

}  // namespace game
