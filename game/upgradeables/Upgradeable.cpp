/*
 * Holds an object's upgrade level, mirrored in the preferences, and answers for price, stars and
 * stats by passing that level to its data. The level is 0 until Start loads it, and SetSavedLevel
 * changes the stored and the current value together. Without data the getters return empty text, 0
 * or an empty list.
 */
#include "game/upgradeables/Upgradeable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/data/UnreadableValue.h"

namespace game {

ENGINE_REGISTER_TYPE(Upgradeable)

void Upgradeable::Start() {
    // Checked on the first frame: content and tests fill the fields after the object wakes.
    if (id.empty()) engine::Log::Error("Upgradeable '" + GetGameObject().Name() + "' has no id: its level is not kept apart");
    if (!data) engine::Log::Error("Upgradeable '" + GetGameObject().Name() + "' has no data");
    // A level of another kind is kept aside; one below 0 reads as 0.
    _level = std::max(
        0, engine::UnreadableValue::ReadInt(LevelKey(), 0, "the upgrade starts at level 0"));
}

int Upgradeable::SavedLevel() const {
    // A stored -3 reads as 0, so Upgrade then saves 1.
    return std::max(0, engine::Preferences::Current().GetInt(LevelKey(), 0));
}

void Upgradeable::SetSavedLevel(int level) {
    engine::Preferences::Current().SetInt(LevelKey(), level);
    _level = level;
}

// With a MaxLevel of 5, level 5 already counts as reached; without data or a maximum the answer is
// false.
bool Upgradeable::IsReachedMaxLevel() const { return data && data->IsHaveMaxLevel() && _level >= data->MaxLevel; }

std::string Upgradeable::Icon() const { return data ? data->Icon : std::string(); }

std::string Upgradeable::DisplayName() const { return data ? data->DisplayName : std::string(); }

int Upgradeable::StarLevel() const { return data ? data->CalculateStarLevel(_level) : 0; }

int Upgradeable::StarLevelStep() const { return data ? data->StarLevelStep(_level) : 0; }

int Upgradeable::LastStarLevelStep() const { return data ? data->LastStarLevelStep(_level) : 0; }

int Upgradeable::UpgradePrice() const { return data ? data->UpgradePrice(_level) : 0; }

const std::vector<UpgradeStat>& Upgradeable::Stats() const {
    // Static because the caller gets a reference that must outlive this call.
    static const std::vector<UpgradeStat> none;
    return data ? data->Stats : none;
}

}  // namespace game
