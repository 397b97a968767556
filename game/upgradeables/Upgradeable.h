#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "game/upgradeables/UpgradeableData.h"

namespace game {

// An object whose level the player buys with currency at its upgrade panel.
// The level is saved under id + "_UpgradeLevel"; the data gives price, stars
// and the stats shown.
class Upgradeable : public engine::Behaviour {
public:
    static constexpr const char* LevelKeySuffix = "_UpgradeLevel";

    std::string id;
    UpgradeableData* data = nullptr;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("id", &Upgradeable::id).Field("data", &Upgradeable::data);
    }

    int Level() const { return _level; }
    int SavedLevel() const;
    // Saves the level and takes it as the current one.
    void SetSavedLevel(int level);
    bool IsReachedMaxLevel() const;
    std::string Icon() const;
    std::string DisplayName() const;
    int StarLevel() const;
    int StarLevelStep() const;
    int LastStarLevelStep() const;
    int UpgradePrice() const;
    const std::vector<UpgradeStat>& Stats() const;
    // One level up, saved.
    void Upgrade() { SetSavedLevel(SavedLevel() + 1); }

protected:
    void Start() override;

private:
    std::string LevelKey() const { return id + LevelKeySuffix; }

    int _level = 0;
};

}  // namespace game
