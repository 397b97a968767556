#include "game/managers/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/tween/TweenService.h"
#include "game/controllers/LevelController.h"
#include "game/extensions/StringExtensions.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(LevelManager)

void LevelManager::Reflect(engine::TypeBuilder& t) {
    t.Field("currentLevel", &LevelManager::currentLevel)
        .Field("levels", &LevelManager::levels)
        .Field("sectionIndex", &LevelManager::sectionIndex);
}

bool LevelManager::IsFirstTimeLevelLoad() {
    return DataManager::ReadBool("IsFirstTimeLevelLoad", 1);
}
void LevelManager::SetIsFirstTimeLevelLoad(bool isFirst) {
    DataManager::WriteBool("IsFirstTimeLevelLoad", isFirst);
}

LevelManager* LevelManager::Initialize() {
    _loadedLevelIndex = DataManager::CurrentLevelIndex();
    for (const auto& level : levels)
        if (level) level->GetGameObject().SetActive(false);

    if (auto* placed = engine::Runtime::Current().FindObjectOfType<LevelController>()) {
        currentLevel = placed->Initialize();
        engine::Log::Warning(StringExtensions::LogColor("Level Initialized From Scene !",
                                                        {1, 0.92156863f, 0.015686275f, 1}));
        return this;
    }
    if (levels.empty()) {
        engine::Log::Error("Levels Missing !");
        return this;
    }
    // Every load runs the saved level. (A later load of the first level does
    // not wipe the store: a relaunch or a restart after death keeps the
    // player's progress, which the failure handling and the quest replay
    // rely on.)
    if (IsFirstTimeLevelLoad()) SetIsFirstTimeLevelLoad(false);
    const int index = _loadedLevelIndex;
    // A non-negative remainder, so that a negative saved index still names a level.
    const int count = static_cast<int>(levels.size());
    const int position = ((index % count) + count) % count;
    LevelController* level = levels[position].Get();
    if (!level) {
        engine::Log::Error("Level " + std::to_string(position) + " of the level list is missing");
        return this;
    }
    if (!level->GetGameObject().GetScene().IsRunning()) {
        engine::GameObject* copy = engine::Runtime::Current().Instantiate(level->GetGameObject());
        level = copy->GetComponent<LevelController>();
    }
    currentLevel = level->Initialize();
    return this;
}

void LevelManager::ReloadScene() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (auto* tweens = runtime.GetService<engine::TweenService>()) tweens->KillAll(false);
    runtime.ReloadActiveScene();
}

}  // namespace game
