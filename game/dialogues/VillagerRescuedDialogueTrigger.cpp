#include "game/dialogues/VillagerRescuedDialogueTrigger.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerRescuedDialogueTrigger)

void VillagerRescuedDialogueTrigger::OnDialogueEnded() {
    DialogueTrigger::OnDialogueEnded();
    // seam: the NPC manager's housing check (CheckHousingForVillagers(true)) joins here once
    // villagers exist.
}

}  // namespace game
