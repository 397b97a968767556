#include "game/upgradeables/UpgradeableData.h"

#include "engine/core/Log.h"

namespace game {

ENGINE_REGISTER_TYPE(UpgradeableData)

void UpgradeableData::OnLoaded() {
    if (!UpgradePriceData) engine::Log::Error("Upgradeable data '" + AssetName() + "' has no UpgradePriceData");
    if (!StarLevelStepsData) {
        engine::Log::Error("Upgradeable data '" + AssetName() + "' has no StarLevelStepsData");
        return;
    }
    // The steps must keep rising, or the stars would be counted forever.
    if (StarLevelStepsData->valueIncreaseAmountPerLevel <= 0)
        engine::Log::Error("Upgradeable data '" + AssetName() +
                           "': the star level steps must rise past their list (valueIncreaseAmountPerLevel > 0)");
}

int UpgradeableData::Step(int k) const { return StarLevelStepsData ? StarLevelStepsData->CalculateWithoutCurve(k) : 0; }

int UpgradeableData::CalculateStarLevel(int level) const {
    if (level < 0 || !StarLevelStepsData) return 0;
    const int listed = static_cast<int>(StarLevelStepsData->valuesByLevel.size());
    const bool isRising = StarLevelStepsData->valueIncreaseAmountPerLevel > 0;
    int stars = 0;
    while (Step(stars) <= level) {
        ++stars;
        // Past the list the steps stay put unless they rise: every further
        // star would be earned at once, without end.
        if (stars >= listed && !isRising) break;
    }
    return stars;
}

int UpgradeableData::StarLevelStep(int level) const { return Step(CalculateStarLevel(level)); }

int UpgradeableData::LastStarLevelStep(int level) const {
    const int stars = CalculateStarLevel(level);
    return stars == 0 ? 0 : Step(stars - 1);
}

int UpgradeableData::UpgradePrice(int level) const {
    return UpgradePriceData ? UpgradePriceData->CalculateWithoutCurve(level) : 0;
}

}  // namespace game
