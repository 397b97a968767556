#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "game/upgradeables/UpgradeStat.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

// What an upgradeable object offers: its look in the upgrade panel, its price
// by level, the levels at which it earns its stars, and the stats it shows.
class UpgradeableData : public engine::Asset {
public:
    std::string Icon;
    // Negative: no highest level.
    int MaxLevel = -1;
    IncrementalIntegerData* UpgradePriceData = nullptr;
    // The value at k is the level at which star k + 1 is earned.
    IncrementalIntegerData* StarLevelStepsData = nullptr;
    std::vector<UpgradeStat> Stats;
    std::string DisplayName;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("Icon", &UpgradeableData::Icon)
            .Field("MaxLevel", &UpgradeableData::MaxLevel)
            .Field("UpgradePriceData", &UpgradeableData::UpgradePriceData)
            .Field("StarLevelStepsData", &UpgradeableData::StarLevelStepsData)
            .Field("Stats", &UpgradeableData::Stats)
            .Field("DisplayName", &UpgradeableData::DisplayName);
    }

    void OnLoaded() override;

    bool IsHaveMaxLevel() const { return MaxLevel >= 0; }
    // How many star thresholds the level has reached, counted from the first.
    int CalculateStarLevel(int level) const;
    // The threshold of the next star.
    int StarLevelStep(int level) const;
    // The threshold of the star last earned; 0 before the first.
    int LastStarLevelStep(int level) const;
    // 0 without price data.
    int UpgradePrice(int level) const;

private:
    int Step(int k) const;
};

}  // namespace game
