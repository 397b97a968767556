/*
 * When the dialogue has run out, runs the base trigger's end actions first, then has the NPC
 * manager, if present, check the villagers' housing.
 */
#include "game/dialogues/VillagerRescuedDialogueTrigger.h"

#include "game/npc/GlobalNPCManager.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerRescuedDialogueTrigger)

void VillagerRescuedDialogueTrigger::OnDialogueEnded() {
    DialogueTrigger::OnDialogueEnded();
    if (GlobalNPCManager* manager = GlobalNPCManager::Instance())
        manager->CheckHousingForVillagers(true);
}

}  // namespace game
