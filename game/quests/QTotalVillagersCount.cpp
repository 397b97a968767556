/*
 * Reports how many villagers are housed as the quest's progress. Count runs once at the start,
 * then again on each OnHousingChecked notification, and passes on a fresh total from
 * CountHousedVillagers instead of keeping a tally of its own.
 */
#include "game/quests/QTotalVillagersCount.h"

#include "engine/core/GameObject.h"
#include "game/building/Construction.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QTotalVillagersCount)

void QTotalVillagersCount::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("houseConstruction", &QTotalVillagersCount::houseConstruction);
}

int QTotalVillagersCount::CountHousedVillagers() {
    const GlobalNPCManager* npcs = GlobalNPCManager::Instance();
    if (!npcs) return 0;
    int count = 0;
    for (const engine::Ref<Villager>& ref : npcs->Villagers()) {
        const Villager* villager = ref.Get();
        // All four conditions must hold: of five listed villagers, one injured and another without
        // a building, three are counted.
        if (villager && !villager->IsInjured() && villager->IsAlive() &&
            villager->AssignedBuilding())
            ++count;
    }
    return count;
}

void QTotalVillagersCount::OnQuestStarted() {
    Quest::OnQuestStarted();
    // Counted before subscribing, so villagers housed earlier show without waiting for the next
    // housing pass.
    Count();
    if (GlobalNPCManager* npcs = GlobalNPCManager::Instance())
        SubToAnAction(npcs->OnHousingChecked, &QTotalVillagersCount::Count);
}

void QTotalVillagersCount::Count() {
    // Heard by a quest that is no longer current: it only lets go.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    QuestWorld::SetProgression(*this, CountHousedVillagers());
}

}  // namespace game
