#pragma once
#include "game/dialogues/DialogueTrigger.h"

namespace game {

// The dialogue of a villager healed after a rescue; when it ends, the rescued
// villagers look for a home.
class VillagerRescuedDialogueTrigger : public DialogueTrigger {
public:
    static void Reflect(engine::TypeBuilder& t) { DialogueTrigger::Reflect(t); }

    void OnDialogueEnded() override;
};

}  // namespace game
