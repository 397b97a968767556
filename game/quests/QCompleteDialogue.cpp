/*
 * Stages a dialogue as a quest: the start switches the trigger on, may fire it, and launches
 * Stage, which poses the player, shows the objects and plays the particle when the camera is
 * still. The trigger's end event completes the quest. OnQuestEnded then takes back the pose and
 * the objects that Stage set up, so a change to one of the two usually needs its counterpart in
 * the other.
 */
#include "game/quests/QCompleteDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QCompleteDialogue)

namespace {

// Null when the game manager or its camera manager is missing. Asking again on each use lets the
// wait in Stage cope with a manager that goes away meanwhile.
CameraManager* Camera() {
    GameManager* game = GameManager::Instance();
    return game ? game->cameraManager.Get() : nullptr;
}

}  // namespace

void QCompleteDialogue::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("dialogueTrigger", &QCompleteDialogue::dialogueTrigger)
        .Field("triggerDialogueAutomaticallyAtStart",
               &QCompleteDialogue::triggerDialogueAutomaticallyAtStart)
        .Field("animationPoseStateName", &QCompleteDialogue::animationPoseStateName)
        .Field("showTheseObjectsAtStartThenHide",
               &QCompleteDialogue::showTheseObjectsAtStartThenHide)
        .Field("particle", &QCompleteDialogue::particle);
}

void QCompleteDialogue::Prepare() {
    Quest::Prepare();
    if (DialogueTrigger* trigger = dialogueTrigger.Get()) trigger->GetGameObject().SetActive(false);
}

void QCompleteDialogue::OnQuestStarted() {
    Quest::OnQuestStarted();
    DialogueTrigger* trigger = dialogueTrigger.Get();
    if (!trigger) {
        engine::Log::Error("QCompleteDialogue '" + GetGameObject().Name() +
                           "' has no dialogueTrigger; it can never complete");
        return;
    }
    // Subscribed before the trigger can fire, so even a dialogue that ends at once completes the
    // quest.
    SubToAnAction(trigger->OnEnded, &QCompleteDialogue::OnDialogueEnded);
    trigger->GetGameObject().SetActive(true);
    if (triggerDialogueAutomaticallyAtStart) trigger->Trigger();
    // A repeated start drops the earlier staging, which would otherwise pose the player and play
    // the particle twice.
    StopSequence(_staging);
    _staging = StartSequence(Stage());
}

engine::Sequence QCompleteDialogue::Stage() {
    co_await engine::NextFrame{};
    if (!animationPoseStateName.empty())
        if (engine::Animator* animator = QuestWorld::PlayerAnimator()) {
            // The end of an earlier dialogue sets this trigger; one still pending could pull the
            // player straight out of the new pose.
            animator->ResetTrigger(kResetPoseTrigger);
            animator->CrossFadeInFixedTime(animationPoseStateName, kPoseInSeconds, kPoseLayer);
        }
    SetShownObjectsActive(true);
    // The rest of the sequence only times the particle, so without one the staging is done.
    if (!particle) co_return;
    CameraManager* camera = Camera();
    engine::CameraBrain* brain = camera ? camera->mainCameraBrain.Get() : nullptr;
    const float blend = brain ? brain->defaultBlendTime : 0;
    // A blend time of 2 s gives a wait of 2.1 s; without a camera brain it is 0.1 s. The fixed
    // wait gives the blend time to begin and run, and the wait below covers one that takes longer.
    co_await engine::WaitSeconds{blend + kParticleExtraDelay};
    co_await engine::WaitWhile{[] {
        // A missing camera manager counts as settled, so the wait ends and does not hang.
        CameraManager* c = Camera();
        return c && c->IsCameraBlending();
    }};
    if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
}

void QCompleteDialogue::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    // Stopped before the cleanup, so a staging still waiting cannot show the objects or play the
    // particle after the quest is over.
    StopSequence(_staging);
    if (!animationPoseStateName.empty())
        if (engine::Animator* animator = QuestWorld::PlayerAnimator()) {
            animator->SetTrigger(kResetPoseTrigger);
            animator->CrossFadeInFixedTime(kNoPoseState, kPoseOutSeconds, kPoseLayer);
        }
    SetShownObjectsActive(false);
}

void QCompleteDialogue::OnDialogueEnded() {
    // An end event that comes while the quest is not current drops the subscriptions and completes
    // nothing.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    QuestWorld::Complete(*this);
}

void QCompleteDialogue::SetShownObjectsActive(bool isActive) {
    for (const auto& object : showTheseObjectsAtStartThenHide)
        if (engine::GameObject* o = object.Get()) o->SetActive(isActive);
}

}  // namespace game
