/*
 * Derives an item's level from the manager's picks, on initialization and again at each refresh,
 * so derived kinds can read it after calling the base.
 */
#include "game/player_upgrades/PlayerItemUpgrade.h"

#include <algorithm>

#include "game/player_upgrades/PlayerUpgradesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerItemUpgrade)

void PlayerItemUpgrade::Initialize(PlayerUpgradesManager* manager) {
    _manager = manager;
    CheckLevel();
}

void PlayerItemUpgrade::Refresh() {
    CheckLevel();
}

void PlayerItemUpgrade::CheckLevel() {
    const PlayerUpgradesManager* manager = _manager.Get();
    // Counted afresh instead of incremented, so repeated refreshes cannot inflate it; two picked
    // options out of three give level 2.
    _level =
        manager
            ? static_cast<int>(std::count_if(optionDatas.begin(), optionDatas.end(),
                                             [&](const auto* o) { return manager->IsPicked(o); }))
            : 0;
}

bool PlayerItemUpgrade::IsOf(const PlayerUpgradeOptionData* option) const {
    return option && std::find(optionDatas.begin(), optionDatas.end(), option) != optionDatas.end();
}

}  // namespace game
