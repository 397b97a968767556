/*
 * Takes a computer-driven character through appearing, dying and reviving, keeping its agent,
 * animation flags and registration in step. ManualAwake has to come first, because it finds the
 * handler that the flags are sent to.
 */
#include "game/npc/NPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/GlobalNPCManager.h"

namespace game {

ENGINE_REGISTER_TYPE(NPC)

void NPC::Reflect(engine::TypeBuilder& t) {
    Character::Reflect(t);
    t.Field("agent", &NPC::agent);
}

void NPC::ManualAwake() {
    Character::ManualAwake();
    _animatorHandler = GetGameObject().GetComponentInChildren<AnimatorHandler>(true);
}

void NPC::ManualStart() {
    Character::ManualStart();
    OnAppeared();
}

void NPC::ManualUpdate() {
    if (!IsAlive()) return;
    SetFlag("IsMoving", CurrentStatus == NPCStatus::Moving, _shownMovingFlag);
}

void NPC::SetFlag(const char* key, bool value, int& shown) {
    if (shown == static_cast<int>(value)) return;
    AnimatorHandler* handler = _animatorHandler.Get();
    // Leaves shown untouched when there is no handler, so the value is still sent once one exists.
    // The initial -1 equals neither 0 nor 1, which makes the first call go through.
    if (!handler) return;
    handler->SetBooleanVariable(key, value);
    shown = value ? 1 : 0;
}

void NPC::Died() {
    Character::Died();
    CurrentStatus = NPCStatus::Died;
    // ManualUpdate does nothing for the dead, so the walk flag has to be cleared here or it would
    // stay on.
    SetFlag("IsMoving", false, _shownMovingFlag);
    AnimatorHandler* handler = _animatorHandler.Get();
    if (engine::NavMeshAgent* a = agent.Get()) {
        if (a->IsInCrowd()) a->SetIsStopped(true);
        a->SetEnabled(false);
    }
    if (handler) handler->SetBooleanVariable("IsDead", true);
    OnDisappeared();
}

void NPC::Revive() {
    Character::Revive();
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
    if (AnimatorHandler* handler = _animatorHandler.Get())
        handler->SetBooleanVariable("IsDead", false);
    // Read before the status is overwritten: an NPC whose status was not Died is not registered
    // again.
    const bool wasDead = CurrentStatus == NPCStatus::Died;
    CurrentStatus = NPCStatus::Waiting;
    if (wasDead) OnAppeared();
}

void NPC::OnAppeared() {
    if (!IsAlive()) return;
    if (GlobalNPCManager* manager = GlobalNPCManager::Instance()) manager->ANPCAppeared(*this);
}

void NPC::OnDisappeared() {
    if (GlobalNPCManager* manager = GlobalNPCManager::Instance()) manager->ANPCDisappeared(*this);
}

void NPC::OnDestroy() {
    Character::OnDestroy();
    // Covers an NPC destroyed while alive, which never went through Died.
    OnDisappeared();
}

}  // namespace game
