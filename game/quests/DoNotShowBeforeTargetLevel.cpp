/*
 * Switches the object off on enabling while the current level index is too low: with targetLevel
 * 3, index 2 hides it and 3 lets it show.
 */
#include "game/quests/DoNotShowBeforeTargetLevel.h"

#include "engine/core/GameObject.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(DoNotShowBeforeTargetLevel)

void DoNotShowBeforeTargetLevel::OnEnable() {
    if (DataManager::CurrentLevelIndex() < targetLevel) GetGameObject().SetActive(false);
}

}  // namespace game
