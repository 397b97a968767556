#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "game/player_upgrades/UnlockableFeatureData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

// The value indexes the per-category preview lists and category icons.
enum class PlayerUpgradeCategories : std::int32_t { Offensive = 0, Defensive = 1, Utility = 2 };
constexpr int kPlayerUpgradeCategoryCount = 3;

// One upgrade option: a one-time pick (offered after won waves and at base
// banners) or, with IsHaveUpgradeLevel, a levelled upgrade bought level by
// level in the upgrades panel. A levelled option's level is saved under
// ID + "_PULevel" and written straight through.
class PlayerUpgradeOptionData : public engine::Asset {
public:
    static constexpr const char* LevelKeySuffix = "_PULevel";

    std::string ID;
    PlayerUpgradeCategories Category = PlayerUpgradeCategories::Offensive;
    // Main-currency price of picking the option.
    int Price = 50;
    std::string DisplayName;
    std::string DisplayIcon;
    std::string Description;
    // Unlocked when the option is picked; may be unset.
    UnlockableFeatureData* FeatureData = nullptr;
    bool IsHaveUpgradeLevel = false;
    // Price of the next level by the current level.
    IncrementalIntegerData* UpgradePriceData = nullptr;
    int MaxLevel = 3;

    static void Reflect(engine::TypeBuilder& t);

    void OnLoaded() override;

    int Level() const;
    void SetLevel(int level);
    bool IsAtMaxLevel() const { return Level() >= MaxLevel; }
    // UpgradePriceData at the current level; 0 without price data.
    int NextLevelPrice() const;
    // Authoring aid: writes the level to the error log.
    void Editor_LogLevel() const;

private:
    std::string LevelKey() const { return ID + LevelKeySuffix; }
};

}  // namespace game
