/*
 * Adds followers to the reach-point quest: villagers are marked not ready at preparation, follow
 * the player from the start, and are released at the end. Each override runs the base method
 * first, so both ways of completing stay in force.
 */
#include "game/quests/QEscortingToVillagers.h"

#include "engine/core/GameObject.h"
#include "game/npc/Villager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QEscortingToVillagers)

void QEscortingToVillagers::Reflect(engine::TypeBuilder& t) {
    QReachTargetPoint::Reflect(t);
    t.Field("villagers", &QEscortingToVillagers::villagers)
        .Field("range", &QEscortingToVillagers::range);
}

void QEscortingToVillagers::Prepare() {
    QReachTargetPoint::Prepare();
    for (const auto& villager : villagers)
        if (Villager* v = villager.Get()) v->IsReady = false;
}

void QEscortingToVillagers::OnQuestStarted() {
    QReachTargetPoint::OnQuestStarted();
    for (const auto& villager : villagers)
        if (Villager* v = villager.Get()) v->SetPlayerFollowStatus(true);
}

// The limit is included: with range 5, a distance of exactly 5 counts. Only the front entry is
// measured; if it is gone or the list is empty the answer is false, even when other villagers are
// near.
bool QEscortingToVillagers::IsFirstVillagerArrived() const {
    if (villagers.empty() || !villagers.front()) return false;
    return glm::distance(GetTransform().Position(), villagers.front()->GetTransform().Position()) <=
           range;
}

void QEscortingToVillagers::ManualUpdate() {
    QReachTargetPoint::ManualUpdate();
    if (IsFirstVillagerArrived()) QuestWorld::Complete(*this);
}

void QEscortingToVillagers::OnQuestEnded() {
    QReachTargetPoint::OnQuestEnded();
    if (!IsCurrentQuest()) return;
    for (const auto& villager : villagers) {
        Villager* v = villager.Get();
        if (!v) continue;
        v->IsReady = true;
        v->SetPlayerFollowStatus(false);
    }
}

}  // namespace game
