#include "game/quests/QWaitDuration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/camera/VirtualCamera.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QWaitDuration)

void QWaitDuration::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("waitDuration", &QWaitDuration::waitDuration)
        .Field("startVirtualCamera", &QWaitDuration::startVirtualCamera);
}

void QWaitDuration::Prepare() {
    Quest::Prepare();
    SetCameraShown(false);
}

void QWaitDuration::OnQuestStarted() {
    Quest::OnQuestStarted();
    _leftTime = waitDuration;
    _isWaiting = true;
    SetCameraShown(true);
}

void QWaitDuration::ManualUpdate() {
    Quest::ManualUpdate();
    // A quest restarted complete (its saved progress at the target) never began waiting.
    if (!_isWaiting) return;
    _leftTime -= engine::Time::DeltaTime();
    if (_leftTime > 0) return;
    _isWaiting = false;
    QuestWorld::Complete(*this);
}

void QWaitDuration::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    _isWaiting = false;
    SetCameraShown(false);
}

void QWaitDuration::SetCameraShown(bool isShown) {
    if (engine::VirtualCamera* view = startVirtualCamera.Get())
        view->GetGameObject().SetActive(isShown);
}

}  // namespace game
