/*
 * Checks an option's authored values once loaded and keeps its level in the preferences instead of
 * in the asset. Level reads the saved value at each call, so the next price and the maximum-level
 * test follow a SetLevel at once.
 */
#include "game/player_upgrades/PlayerUpgradeOptionData.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradeOptionData)

void PlayerUpgradeOptionData::Reflect(engine::TypeBuilder& t) {
    t.Field("ID", &PlayerUpgradeOptionData::ID)
        .Field("Category", &PlayerUpgradeOptionData::Category)
        .Field("Price", &PlayerUpgradeOptionData::Price)
        .Field("DisplayName", &PlayerUpgradeOptionData::DisplayName)
        .Field("DisplayIcon", &PlayerUpgradeOptionData::DisplayIcon)
        .Field("Description", &PlayerUpgradeOptionData::Description)
        .Field("FeatureData", &PlayerUpgradeOptionData::FeatureData)
        .Field("IsHaveUpgradeLevel", &PlayerUpgradeOptionData::IsHaveUpgradeLevel)
        .Field("UpgradePriceData", &PlayerUpgradeOptionData::UpgradePriceData)
        .Field("MaxLevel", &PlayerUpgradeOptionData::MaxLevel);
}

void PlayerUpgradeOptionData::OnLoaded() {
    const std::string where = "upgrade option '" + ResourcePath() + "': ";
    // The ID forms the front of the saved-level key, so options with equal IDs share one level.
    if (ID.empty()) engine::Log::Error(where + "empty ID");
    const int category = static_cast<int>(Category);
    // Other code uses the category as a list index, so an out-of-range value such as 3 is replaced
    // by Offensive, which is 0.
    if (category < 0 || category >= kPlayerUpgradeCategoryCount) {
        engine::Log::Error(where + "Category " + std::to_string(category) +
                           " is not 0, 1 or 2; Offensive used");
        Category = PlayerUpgradeCategories::Offensive;
    }
    // A negative price would pass the pick screen's affordability test even with no currency, and
    // a negative count would then be removed.
    if (Price < 0) {
        engine::Log::Error(where + "negative Price; 0 used");
        Price = 0;
    }
    if (IsHaveUpgradeLevel && !UpgradePriceData)
        engine::Log::Error(where + "levelled option without UpgradePriceData");
}

int PlayerUpgradeOptionData::Level() const {
    // An option whose level was never saved counts as level 0.
    return engine::Preferences::Current().GetInt(LevelKey(), 0);
}

// Stores the number as given; MaxLevel is not applied here, so callers keep the range.
void PlayerUpgradeOptionData::SetLevel(int level) {
    engine::Preferences::Current().SetInt(LevelKey(), level);
}

int PlayerUpgradeOptionData::NextLevelPrice() const {
    return UpgradePriceData ? UpgradePriceData->CalculateWithoutCurve(Level()) : 0;
}

void PlayerUpgradeOptionData::Editor_LogLevel() const {
    engine::Log::Error("upgrade option '" + ID + "' level " + std::to_string(Level()));
}

}  // namespace game
