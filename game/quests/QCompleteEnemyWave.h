#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Starts a wave at once (when none is running) and completes when TargetValue
// waves have been won since the quest started and none is running; the
// progress counts the wins (on top of the progress saved before a relaunch),
// and the waves after the first come from the wave countdown. A lost wave
// does not count: the next comes from the countdown too.
class QCompleteEnemyWave : public Quest {
public:
    static constexpr float kWaveStartDelay = 2;

    bool showTheEnemyWaveWithCamera = false;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;

    // The manager's count of won waves when the quest started; negative
    // until a manager has been seen.
    int WinsAtStart() const { return _winsAtStart; }

private:
    int _winsAtStart = -1;
    // The progress the quest had when it started (saved from an earlier run).
    int _progressAtStart = 0;
};

}  // namespace game
