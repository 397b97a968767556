#include "game/player/PlayerAnimationEventHandler.h"

#include "engine/core/GameObject.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerAnimationEventHandler)

void PlayerAnimationEventHandler::Awake() { _player = GetGameObject().GetComponentInParent<Player>(); }

bool PlayerAnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& e) {
    const std::string& name = e.functionName;
    if (name == "OnFootstep") OnFootstep();
    else if (name == "OnHarvestHit") OnHarvestHit();
    else if (name == "OnApplyAttack") OnApplyAttack();
    else if (name == "OnBowRopeHold") OnBowRopeHold();
    else if (name == "OnBowRopeRelease") OnBowRopeRelease();
    else if (name == "OnEnableSwordTrail") OnEnableSwordTrail();
    else if (name == "OnDisableSwordTrail") OnDisableSwordTrail();
    else if (name == "OnEnableSwordTriggerDamageCheck") OnEnableSwordTriggerDamageCheck();
    else if (name == "OnDisableSwordTriggerDamageCheck") OnDisableSwordTriggerDamageCheck();
    else if (name == "OnReadyToNextAttack") OnReadyToNextAttack();
    else if (name == "OnSetWeaponDamageMultiplier") OnSetWeaponDamageMultiplier(e.floatParameter);
    else return false;
    return true;
}

void PlayerAnimationEventHandler::OnFootstep() {
    // Steps are heard only while the hero really walks, not when a blend passes through.
    if (!_player || !_player->IsMoving()) return;
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayFootstep();
}

void PlayerAnimationEventHandler::OnHarvestHit() {
    if (!_player) return;
    if (PlayerHarvestManager* harvest = _player->GetPlayerHarvestManager()) harvest->DoHarvestHit();
}

// The weapons manager answers these; the player has none yet, so the events
// find nothing to act on.
void PlayerAnimationEventHandler::OnApplyAttack() {}
void PlayerAnimationEventHandler::OnBowRopeHold() {}
void PlayerAnimationEventHandler::OnBowRopeRelease() {}
void PlayerAnimationEventHandler::OnEnableSwordTrail() {}
void PlayerAnimationEventHandler::OnDisableSwordTrail() {}
void PlayerAnimationEventHandler::OnEnableSwordTriggerDamageCheck() {}
void PlayerAnimationEventHandler::OnDisableSwordTriggerDamageCheck() {}
void PlayerAnimationEventHandler::OnReadyToNextAttack() {}
void PlayerAnimationEventHandler::OnSetWeaponDamageMultiplier(float) {}

}  // namespace game
