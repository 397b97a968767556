#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class DialogueTrigger;
class InteriorPlace;

// The game's opening: the player lies asleep in bed (inside an interior
// when one is set), a knock at the door starts the dialogue, and when it has
// run out the screen goes black and the player stands up beside the bed.
class QFirstTimeWakeUp : public Quest {
public:
    static constexpr const char* kSleepingBool = "IsSleeping";
    static constexpr float kBlackoutFadeOutDelay = 0.75f;

    engine::Ref<InteriorPlace> beginningInteriorPlace;
    engine::Ref<engine::Transform> bedSleepPoint;
    engine::Ref<engine::Transform> bedWakeUpPoint;
    engine::Ref<DialogueTrigger> dialogueTrigger;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void OnQuestEnded() override;

private:
    void OnDialogueEnded();
    // Lets the room's ways out arm on the hero's first walk onto them.
    void ReleaseTheWaysOut();
    void WakeUp();
};

}  // namespace game
