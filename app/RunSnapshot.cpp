/*
 * Copies counts out of the live managers and the saved preferences into one plain struct. Read
 * starts from the struct's defaults, adds up the inventory, passes the same struct through a
 * helper each for quests, villagers and waves, and then counts the living enemies. Each step fills
 * its own fields, so their order is free. A manager that has no instance leaves its fields at
 * their defaults, except for the wave number, which then comes from the preferences.
 */
#include "app/RunSnapshot.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

namespace app {

namespace {

// Past the last quest there is none: its number is the chain position, the
// target 0, and completed means the chain is over.
void ReadQuest(RunSnapshot& out) {
    const game::QuestsManager* manager = game::QuestsManager::Instance();
    if (!manager) return;
    out.hasQuests = true;
    const game::Quest* current = manager->CurrentQuest();
    // Until the manager is ready, the saved quest number stands in for the chain position.
    const int position =
        manager->IsReady() ? manager->ChainPosition() : manager->LastSavedQuestNo();
    out.questCount = static_cast<int>(manager->Quests().size());
    out.questNo = current ? current->QuestNo() : position;
    out.questProgress = manager->CurrentProgression();
    out.questTarget = current ? current->TargetValue : 0;
    // Without a current quest the position decides: in a chain of 12, position 12 reads as
    // completed and position 5 does not.
    out.isQuestCompleted =
        current ? manager->IsCurrentQuestCompleted() : position >= out.questCount;
    if (current) out.questTitle = current->Title;
}

void ReadVillagers(RunSnapshot& out) {
    const game::GlobalNPCManager* npcs = game::GlobalNPCManager::Instance();
    if (!npcs) return;
    for (const engine::Ref<game::Villager>& ref : npcs->Villagers()) {
        const game::Villager* villager = ref.Get();
        // Skipped before anything is counted, so housed and working can't exceed the total; one
        // villager may count in both.
        if (!villager || villager->IsInjured() || !villager->IsAlive()) continue;
        ++out.villagers;
        if (villager->AssignedBuilding()) ++out.villagersHoused;
        if (villager->CurrentStatus == game::NPCStatus::Working) ++out.villagersWorking;
    }
}

void ReadWaves(RunSnapshot& out) {
    const game::EnemyWavesManager* waves = game::EnemyWavesManager::Instance();
    if (!waves) {
        // Without a manager only the saved number is known: a missing key gives 0, a negative one
        // is raised to 0, and won and lost stay 0.
        const int saved =
            engine::Preferences::Current().GetInt(game::EnemyWavesManager::kWaveNoKey, 0);
        out.waveNumber = std::max(0, saved);
        return;
    }
    out.waveNumber = waves->EnemyWaveNo();
    out.wavesWon = waves->CompletedWavesCountInCurrentSession();
    out.wavesLost = waves->FailedWavesCountInCurrentSession();
    out.isInWave = waves->IsInWave();
}

}  // namespace

RunSnapshot RunSnapshot::Read(engine::Runtime& runtime) {
    RunSnapshot out;
    if (game::InventoryManager* inventory = game::InventoryManager::Instance())
        for (const auto& entry : inventory->Items()) out.items[entry->DataID] += entry->Count;
    ReadQuest(out);
    ReadVillagers(out);
    ReadWaves(out);
    for (const game::Enemy* enemy : runtime.FindObjectsOfType<game::Enemy>())
        if (enemy->IsAlive()) ++out.enemiesAlive;
    return out;
}

}  // namespace app
