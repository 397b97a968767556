#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class PlayerUpgradeOptionData;
class PlayerUpgradesManager;

// An item the picks raise, under the player: its level is the number of its
// options that are picked. Kinds hand the item of that level to the player.
class PlayerItemUpgrade : public engine::Behaviour {
public:
    std::vector<PlayerUpgradeOptionData*> optionDatas;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("optionDatas", &PlayerItemUpgrade::optionDatas);
    }

    // --- Overridable, in slot order ------------------------------------
    virtual void Initialize(PlayerUpgradesManager* manager);
    virtual void Refresh();

    void CheckLevel();
    bool IsOf(const PlayerUpgradeOptionData* option) const;
    const std::vector<PlayerUpgradeOptionData*>& OptionDatas() const { return optionDatas; }
    int Level() const { return _level; }

protected:
    PlayerUpgradesManager* Manager() const { return _manager.Get(); }

private:
    engine::Ref<PlayerUpgradesManager> _manager;
    int _level = 0;
};

}  // namespace game
