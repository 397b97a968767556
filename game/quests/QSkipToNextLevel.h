#pragma once
#include <string>

#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Moves the game on to the next level: at its start the saved level index
// becomes the index this scene was loaded with plus one (so running it again
// after a relaunch never skips a level), and it completes at once. At its end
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

    // The saved level index this scene was loaded with.
    static int LoadedLevelIndex();

private:
    engine::Sequence ReloadOnceMovedOn();

    engine::SequenceHandle _reload;
};

}  // namespace game
