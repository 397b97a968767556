#include "game/quests/QuestReachPoint.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/player/Player.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QuestReachPoint)

void QuestReachPoint::Reflect(engine::TypeBuilder& t) {
    t.Field("quest", &QuestReachPoint::quest);
}

void QuestReachPoint::OnTriggerEnter(engine::Collider& other) {
    // seam: the player's ship (PlayerShipController) counts too, once ships exist
    if (!other.GetGameObject().GetComponentInParent<Player>()) return;
    QuestsManager* manager = QuestsManager::Instance();
    if (Quest* target = quest.Get(); target && manager && manager->CurrentQuest() == target)
        manager->SetQuestProgression(target->TargetValue);
    GetGameObject().SetActive(false);
}

}  // namespace game
