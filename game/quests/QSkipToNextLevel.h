#pragma once
#include <string>

#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Moves the game on to the next level: it completes at once, and when the
// chain moves past it the saved level index becomes the index this scene was
// loaded with plus one, in the same saved step as the chain position (so a
// quit at any moment either replays the skip in this level or finds the next
// level with the chain past it, and never skips a level). At its end
// the screen turns black with fadeOutString, and once the chain has moved
// past this quest the scene reloads into the next level, whose black screen
// fades out after fadeOutDelay.
class QSkipToNextLevel : public Quest {
public:
    float fadeOutDelay = 1;
    std::string fadeOutString;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void OnQuestEnded() override;

    // Saves the index this scene was loaded with plus one; the quests manager
    // calls it in the saved step that moves the chain past a skip.
    static void SaveNextLevelIndex();

    // The saved level index this scene was loaded with.
    static int LoadedLevelIndex();

private:
    engine::Sequence ReloadOnceMovedOn();

    engine::SequenceHandle _reload;
};

}  // namespace game
