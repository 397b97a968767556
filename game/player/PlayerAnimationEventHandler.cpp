/*
 * Routes named animation events to the player's systems. OnAnimationEvent compares the event's
 * name with the known ones and calls the matching method, which reaches its goal through the
 * player found in Awake: the audio manager for steps, the harvest manager for hits, the weapons
 * manager or its current bow or sword for the rest. No weapon is stored here; each event asks for
 * the current one. A missing link anywhere on that path makes the event do nothing.
 */
#include "game/player/PlayerAnimationEventHandler.h"

#include "engine/core/GameObject.h"
#include "game/equipment/BowWeapon.h"
#include "game/equipment/SwordWeapon.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerAnimationEventHandler)

void PlayerAnimationEventHandler::Awake() {
    // The player sits above the animator's object, so the search goes up through the parents. If
    // none is found, the events are still accepted but have no effect.
    _player = GetGameObject().GetComponentInParent<Player>();
}

// The result tells whether the name is known, not whether something happened: "OnBowRopeHold" with
// a sword in hand still returns true. Names must match exactly, so renaming an event in a clip
// means changing it here too.
bool PlayerAnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& e) {
    const std::string& name = e.functionName;
    if (name == "OnFootstep")
        OnFootstep();
    else if (name == "OnHarvestHit")
        OnHarvestHit();
    else if (name == "OnApplyAttack")
        OnApplyAttack();
    else if (name == "OnBowRopeHold")
        OnBowRopeHold();
    else if (name == "OnBowRopeRelease")
        OnBowRopeRelease();
    else if (name == "OnEnableSwordTrail")
        OnEnableSwordTrail();
    else if (name == "OnDisableSwordTrail")
        OnDisableSwordTrail();
    else if (name == "OnEnableSwordTriggerDamageCheck")
        OnEnableSwordTriggerDamageCheck();
    else if (name == "OnDisableSwordTriggerDamageCheck")
        OnDisableSwordTriggerDamageCheck();
    else if (name == "OnReadyToNextAttack")
        OnReadyToNextAttack();
    else if (name == "OnSetWeaponDamageMultiplier")
        OnSetWeaponDamageMultiplier(e.floatParameter);
    else
        return false;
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

// Goes through the player's getter rather than its field, so an event that arrives before the
// player has wired its parts still finds the weapons.
WeaponsAttackManager* PlayerAnimationEventHandler::Weapons() const {
    return _player ? _player->GetWeaponsAttackManager() : nullptr;
}

// Asked anew for each event, because the weapon may have changed since the last one.
BowWeapon* PlayerAnimationEventHandler::CurrentBow() const {
    WeaponsAttackManager* weapons = Weapons();
    return weapons ? weapons->CurrentBowWeapon() : nullptr;
}

SwordWeapon* PlayerAnimationEventHandler::CurrentSword() const {
    WeaponsAttackManager* weapons = Weapons();
    return weapons ? weapons->CurrentSwordWeapon() : nullptr;
}

void PlayerAnimationEventHandler::OnApplyAttack() {
    if (WeaponsAttackManager* weapons = Weapons()) weapons->ApplyAttack();
}

void PlayerAnimationEventHandler::OnBowRopeHold() {
    if (BowWeapon* bow = CurrentBow()) bow->AttachTheRope();
}

// A shot cut short may never play this event; the upper body's empty state, hooked up in
// PlayerAnimator::Initialize, lets go of the string in that case.
void PlayerAnimationEventHandler::OnBowRopeRelease() {
    if (BowWeapon* bow = CurrentBow()) bow->ReleaseTheRope();
}

void PlayerAnimationEventHandler::OnEnableSwordTrail() {
    if (SwordWeapon* sword = CurrentSword()) sword->EnableTrail();
}

void PlayerAnimationEventHandler::OnDisableSwordTrail() {
    if (SwordWeapon* sword = CurrentSword()) sword->DisableTrail();
}

void PlayerAnimationEventHandler::OnEnableSwordTriggerDamageCheck() {
    if (SwordWeapon* sword = CurrentSword()) sword->EnableTriggerDamageCheck();
}

void PlayerAnimationEventHandler::OnDisableSwordTriggerDamageCheck() {
    if (SwordWeapon* sword = CurrentSword()) sword->DisableTriggerDamageCheck();
}

void PlayerAnimationEventHandler::OnReadyToNextAttack() {
    if (WeaponsAttackManager* weapons = Weapons()) weapons->SetReadyToNextAttack();
}

// The one event that carries a value: the clip's float parameter is passed on unchanged, so 1.5 in
// the clip arrives as 1.5.
void PlayerAnimationEventHandler::OnSetWeaponDamageMultiplier(float value) {
    if (WeaponsAttackManager* weapons = Weapons()) weapons->SetDamageMultiplier(value);
}

}  // namespace game
