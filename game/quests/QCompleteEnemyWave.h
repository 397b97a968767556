#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Starts a wave at once (when none is running) and completes when a wave has
// been won since the quest started and none is running. A lost wave does not
// complete it: the next comes from the wave countdown.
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
};

}  // namespace game
