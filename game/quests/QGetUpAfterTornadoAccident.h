#pragma once
#include <string>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// The hero lies by the wreck after the storm: held in a pose and unable to
// move for waitDuration seconds, then it completes. Halfway through the wait
// the wreck starts to sink (10 units over 5 seconds) and is removed at the
// end; a finished quest removes the wreck again on every load.
class QGetUpAfterTornadoAccident : public Quest {
public:
    static constexpr float kSinkDepth = 10;
    static constexpr float kSinkSeconds = 5;
    static constexpr float kPoseInSeconds = 0.01f;

    std::string animationPoseStateName;
    // The wrecked ship.
    engine::Ref<engine::Transform> shipTransform;
    float waitDuration = 3;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

    float WaitTimeLeft() const { return _waitTimeLeft; }

private:
    void SetPlayerCanMove(bool isCanMove) const;
    void SinkShip();

    float _waitTimeLeft = 3;
    bool _isWaiting = false;
};

}  // namespace game
