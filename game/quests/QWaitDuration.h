#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Completes once waitDuration seconds of game time have passed since its
// start, showing an optional camera view meanwhile.
class QWaitDuration : public Quest {
public:
    float waitDuration = 1;
    engine::Ref<engine::VirtualCamera> startVirtualCamera;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;

    float LeftTime() const { return _leftTime; }

private:
    void SetCameraShown(bool isShown);

    float _leftTime = 0;
    bool _isWaiting = false;
};

}  // namespace game
