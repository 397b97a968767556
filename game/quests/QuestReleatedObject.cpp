#include "game/quests/QuestReleatedObject.h"

#include "engine/core/GameObject.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QuestReleatedObject)

void QuestReleatedObject::Reflect(engine::TypeBuilder& t) {
    t.Field("targetQuest", &QuestReleatedObject::targetQuest)
        .Field("isReverse", &QuestReleatedObject::isReverse);
}

void QuestReleatedObject::Start() {
    if (_isSubscribed) return;
    QuestsManager* manager = QuestsManager::Instance();
    if (!manager) return;
    _isSubscribed = true;
    engine::Ref<QuestReleatedObject> self(this);
    // Tied to this object's life: it keeps listening while it is hidden.
    SubscribeWhileAlive(manager->OnQuestsChanged, [self] {
        if (QuestReleatedObject* object = self.Get()) object->CheckStatus();
    });
    // Shown late (inside an interior entered after the start-up), it missed
    // the start-up's notification and looks for itself.
    if (manager->IsReady()) CheckStatus();
}

void QuestReleatedObject::CheckStatus() {
    const QuestsManager* manager = QuestsManager::Instance();
    if (!manager) return;
    const bool isFinished = manager->IsTargetQuestCompleted(targetQuest.Get());
    GetGameObject().SetActive(isFinished != isReverse);
}

}  // namespace game
