/*
 * Reports one building's target villager count as the quest's progress, polling it in
 * ManualUpdate. The start reveals the assignment button and, when the tutorial hand is wanted,
 * also shows the hand and stops the player; the end lets the player go again. A quest finished
 * before a load is not started again, so ApplyResultsAfterGameLoad shows the button by itself.
 */
#include "game/quests/QAssignVillager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/player/Player.h"
#include "game/quests/QuestWorld.h"
#include "game/npc/VillagerAssignUI.h"

namespace game {

ENGINE_REGISTER_TYPE(QAssignVillager)

void QAssignVillager::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("villagerAssignBuilding", &QAssignVillager::villagerAssignBuilding)
        .Field("showTutorialHand", &QAssignVillager::showTutorialHand);
}

void QAssignVillager::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (!villagerAssignBuilding)
        engine::Log::Error("QAssignVillager '" + GetGameObject().Name() +
                           "' has no villager building; it can never complete");
    VillagerAssignUI* ui = VillagerAssignUI::Find();
    if (ui) ui->ShowButton();
    if (!showTutorialHand) return;
    if (ui) ui->ShowTutorialHand();
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(false);
}

void QAssignVillager::ManualUpdate() {
    Quest::ManualUpdate();
    const VillagerAssignBuilding* building = villagerAssignBuilding.Get();
    if (!building || !IsCurrentQuest()) return;
    const int n = building->TargetAssignedVillagersCount();
    // Counts of 0, 2, 0, 0 report only 2 and then 0. The first 0 is skipped because nothing was
    // assigned yet, which leaves progress the quest already had untouched; the last is skipped
    // because _assigned is false again.
    if (n > 0) {
        QuestWorld::SetProgression(*this, n);
        _assigned = true;
    } else if (_assigned) {
        QuestWorld::SetProgression(*this, 0);
        _assigned = false;
    }
}

void QAssignVillager::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Matches the start: without the tutorial hand this quest never stopped the player, so it has
    // no hold to release.
    if (!IsCurrentQuest() || !showTutorialHand) return;
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(true);
}

void QAssignVillager::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (VillagerAssignUI* ui = VillagerAssignUI::Find()) ui->ShowButton();
}

}  // namespace game
