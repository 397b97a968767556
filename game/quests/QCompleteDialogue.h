#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DialogueTrigger;

// Completes when its dialogue has run to its end. The trigger cannot be
// walked into before the quest (its object is off from load until the
// start); the quest may start the dialogue itself, pose the player while it
// runs and show some objects for its length.
class QCompleteDialogue : public Quest {
public:
    static constexpr const char* kResetPoseTrigger = "ResetPose";
    static constexpr const char* kNoPoseState = "null";
    static constexpr int kPoseLayer = 2;
    static constexpr float kPoseInSeconds = 1;
    static constexpr float kPoseOutSeconds = 0.1f;
    // Waited beyond the camera's blend time before the particle plays.
    static constexpr float kParticleExtraDelay = 0.1f;

    engine::Ref<DialogueTrigger> dialogueTrigger;
    bool triggerDialogueAutomaticallyAtStart = false;
    // The player's pose while the dialogue runs (an animator state), or empty.
    std::string animationPoseStateName;
    std::vector<engine::Ref<engine::GameObject>> showTheseObjectsAtStartThenHide;
    // Played once the camera has settled after the start.
    engine::Ref<engine::ParticleSystem> particle;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void OnQuestEnded() override;

private:
    void OnDialogueEnded();
    engine::Sequence Stage();
    void SetShownObjectsActive(bool isActive);

    engine::SequenceHandle _staging;
};

}  // namespace game
