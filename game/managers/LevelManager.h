#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class LevelController;

// Chooses the level of the play scene to run and initialises it.
class LevelManager : public engine::Behaviour {
public:
    engine::Ref<LevelController> currentLevel;
    std::vector<engine::Ref<LevelController>> levels;
    int sectionIndex = 0;

    static void Reflect(engine::TypeBuilder& t);

    LevelManager* Initialize();
    // Discards every running tween and loads the active scene again.
    static void ReloadScene();
    int SectionIndex() const { return sectionIndex; }
    // The saved level index this scene was loaded with (read once by
    // Initialize, -1 before): later writes to the saved index during play
    // leave it as it is.
    int LoadedLevelIndex() const { return _loadedLevelIndex; }

    static bool IsFirstTimeLevelLoad();
    static void SetIsFirstTimeLevelLoad(bool isFirst);

private:
    int _loadedLevelIndex = -1;
};

}  // namespace game
