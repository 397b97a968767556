/*
 * Runs a fight as a quest. A sequence started with the quest readies the attackers once the camera
 * has settled, while each update recounts the fallen and hands that number over as the progress.
 * The count is never stored, so it follows the attackers' present state.
 */
#include "game/quests/QDefeatAttackers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/npc/AttackerNPC.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QDefeatAttackers)

namespace {
WeaponsAttackManager* PlayerWeapons() {
    Player* player = QuestWorld::GetPlayer();
    return player ? player->GetWeaponsAttackManager() : nullptr;
}

// A missing game manager or camera gives false, so the start sequence does not wait forever for a
// blend that nothing can finish.
bool IsCameraBlending() {
    GameManager* gm = GameManager::Instance();
    CameraManager* camera = gm ? gm->cameraManager.Get() : nullptr;
    return camera && camera->IsCameraBlending();
}
}  // namespace

void QDefeatAttackers::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("attackers", &QDefeatAttackers::attackers)
        .Field("destroyAttackersIfCompleted", &QDefeatAttackers::destroyAttackersIfCompleted)
        .Field("activateAttackModeAtStart", &QDefeatAttackers::activateAttackModeAtStart)
        .Field("deactivateAttackModeAtStart", &QDefeatAttackers::deactivateAttackModeAtStart);
}

void QDefeatAttackers::OnQuestStarted() {
    Quest::OnQuestStarted();
    StartSequence(StartAttackers());
}

// Spread over several frames: one second of waiting if EnterCameraPoint returns true, then one
// frame at a time while a blend runs. The attackers and the player's weapons are looked up only
// after the waits, so what was destroyed meanwhile is skipped.
engine::Sequence QDefeatAttackers::StartAttackers() {
    // The attackers wait for the camera to show them first.
    if (EnterCameraPoint()) co_await engine::WaitSeconds{kCameraVisitWait};
    while (IsCameraBlending()) co_await engine::NextFrame{};
    for (const auto& attacker : attackers)
        if (AttackerNPC* a = attacker.Get()) a->SetIsReady(true);
    if (activateAttackModeAtStart)
        if (WeaponsAttackManager* weapons = PlayerWeapons()) weapons->SwitchToAttackMode();
}

// With four attackers, one destroyed, one under an inactive parent and two alive and active, this
// gives 2. The null test must come first, as the other two use the pointer.
int QDefeatAttackers::DefeatedCount() const {
    int count = 0;
    for (const auto& attacker : attackers) {
        const AttackerNPC* a = attacker.Get();
        if (!a || !a->GetGameObject().IsActiveInHierarchy() || !a->IsAlive()) ++count;
    }
    return count;
}

void QDefeatAttackers::ManualUpdate() {
    Quest::ManualUpdate();
    QuestWorld::SetProgression(*this, DefeatedCount());
}

void QDefeatAttackers::OnQuestEnded() {
    Quest::OnQuestEnded();
    if (!IsCurrentQuest() || !deactivateAttackModeAtStart) return;
    if (WeaponsAttackManager* weapons = PlayerWeapons()) weapons->SwitchToDefaultMode();
}

void QDefeatAttackers::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (!isNeedsToApplyResultsAfterGameLoad || !IsInTargetLevel() || !destroyAttackersIfCompleted)
        return;
    // Once destroyed, an attacker's reference reads as null, which DefeatedCount takes as
    // defeated.
    for (const auto& attacker : attackers)
        if (AttackerNPC* a = attacker.Get())
            engine::Runtime::Current().Destroy(&a->GetGameObject());
}

// Sets no progress itself: the next ManualUpdate picks up the deaths through DefeatedCount.
void QDefeatAttackers::Editor_CompleteForcefully() {
    for (const auto& attacker : attackers)
        if (AttackerNPC* a = attacker.Get(); a && a->IsAlive()) a->KillForcefully();
}

}  // namespace game
