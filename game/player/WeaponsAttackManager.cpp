/*
 * Runs the attack cycle of a weapon carrier. Update picks a target, turns toward it and, when
 * pacing allows, DoAttackAgainstTarget aims the weapon and fires the animation trigger; the strike
 * comes later, through ApplyAttack. The next attack then waits for the attackCooldown countdown or
 * for SetReadyToNextAttack, depending on useAttackCooldownLogic. Mode switches meet in
 * RefreshStatusByIfInAttackModeOrNot, which brings music, animator and weapon in line with
 * _isInAttackMode. Without a weapon from SetWeapon no target is sought.
 */
#include "game/player/WeaponsAttackManager.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "game/damageables/Character.h"
#include "game/equipment/BowWeapon.h"
#include "game/equipment/SwordWeapon.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/npc/AnimatorHandler.h"

namespace game {

ENGINE_REGISTER_TYPE(WeaponsAttackManager)

void WeaponsAttackManager::Reflect(engine::TypeBuilder& t) {
    t.Field("animatorHandler", &WeaponsAttackManager::animatorHandler)
        .Field("detectRadius", &WeaponsAttackManager::detectRadius)
        .Field("attackCooldown", &WeaponsAttackManager::attackCooldown)
        .Field("useAttackCooldownLogic", &WeaponsAttackManager::useAttackCooldownLogic)
        .Field("attackSpeed", &WeaponsAttackManager::attackSpeed)
        .Field("rotateTransform", &WeaponsAttackManager::rotateTransform)
        .Field("rotationSpeed", &WeaponsAttackManager::rotationSpeed)
        .Field("showIndicatorsOnTargets", &WeaponsAttackManager::showIndicatorsOnTargets)
        .Field("targetedIndicator", &WeaponsAttackManager::targetedIndicator);
}

namespace {

float FrameTime() {
    return engine::Runtime::Current().GetTime().deltaTime;
}

// Normalised linear blend, the short way round.
engine::Quaternion Nlerp(const engine::Quaternion& from, engine::Quaternion to, float t) {
    // A quaternion and its negative are the same rotation. Blending w = 1 with w = -1 unflipped
    // would reach zero at t = 0.5, which cannot be normalised.
    if (glm::dot(from, to) < 0) to = -to;
    // A long frame can push the factor past 1: speed 5 over 0.3 s gives 1.5, which is cut to 1 and
    // lands on the goal instead of overshooting.
    t = engine::Clamp01(t);
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

WeaponsAttackManager* WeaponsAttackManager::FindOn(const Character& character) {
    const engine::GameObject& object = character.GetGameObject();
    if (auto* manager = object.GetComponent<WeaponsAttackManager>()) return manager;
    return object.GetComponentInChildren<WeaponsAttackManager>(true);
}

void WeaponsAttackManager::Awake() {
    _character = GetComponent<Character>();
    if (!_character) _character = GetGameObject().GetComponentInParent<Character>();
    // SetAttackSpeed overwrites attackSpeed, so the starting value is kept apart for
    // BaseAttackSpeed.
    _baseAttackSpeed = attackSpeed;
}

void WeaponsAttackManager::Start() {
    Character* owner = _character.Get();
    _characterTransform = owner ? &owner->GetTransform() : &GetTransform();
    if (!rotateTransform) rotateTransform = _characterTransform.Get();
    // Read once: a later change of the owner's target layer does not reach the detection query.
    _detectLayer = owner ? owner->TargetLayer() : 0;
    // Used here to become ready for the first attack. It also raises the cancel trigger, which the
    // next line takes back so that it does not linger into that attack.
    DoCancelAttack();
    ResetAnimatorTrigger(kCancelAttackParameter);
    HideIndicator();
    // Last, so that an override finds the transforms and the detection layer already set.
    ManualStart();
}

void WeaponsAttackManager::Update() {
    Character* owner = _character.Get();
    // While the camera has transitions waiting, targeting, turning and the cooldown all stand
    // still.
    if (_isInAttackMode && _currentWeapon && !IsCameraVisiting()) {
        Damageable* target = GetTarget();
        const bool isMoving = owner && owner->IsMoving();
        if (target && !isMoving) TurnTowards(*target);
        if (isMoving) {
            // Repeated each frame of walking; it zeroes the cooldown and restores readiness, so
            // the owner can attack as soon as it stops.
            DoCancelAttack();
            return;
        }
        bool isPacedOut = false;
        if (useAttackCooldownLogic) {
            // The cooldown holds back the next attack only: the owner's own
            // step (a tower's aiming part) still runs every frame.
            if (_attackCooldownTimeLeft > 0) {
                // With a cooldown of 0.75 s and frames of 0.25 s, the three frames after an attack
                // count down to 0 and are held back; the fourth attacks.
                _attackCooldownTimeLeft -= FrameTime();
                isPacedOut = true;
            }
        } else {
            // Readiness comes back through SetReadyToNextAttack, a cancelled attack or a switch to
            // attack mode.
            isPacedOut = !_isReadyToNextAttack;
        }
        // _lastTarget changes only in here, so between attacks it may name a target that has since
        // died or left the radius; its readers check IsAlive themselves.
        if (!isPacedOut) {
            if (target && target->IsAlive()) {
                if (showIndicatorsOnTargets) {
                    // Must compare before _lastTarget is overwritten below.
                    if (_lastTarget.Get() != target) HideIndicator();
                    ShowIndicator(target);
                }
                _lastTarget = target;
                DoAttackAgainstTarget(target);
            } else {
                if (showIndicatorsOnTargets && _lastTarget) HideIndicator();
                _lastTarget = nullptr;
                // Withdraws an attack trigger that may still be pending, so no swing starts with
                // nobody to hit.
                ResetAnimatorTrigger(kDoAttackParameter);
            }
        }
    }
    ManualUpdate();
}

bool WeaponsAttackManager::IsCameraVisiting() const {
    GameManager* gm = GameManager::Instance();
    CameraManager* cm = gm ? gm->cameraManager.Get() : nullptr;
    // With no game or camera manager there is no visit to wait for, and fighting goes on.
    return cm && cm->IsHaveWaitingTransitions();
}

void WeaponsAttackManager::TurnTowards(const Damageable& target) {
    engine::Transform* turned = rotateTransform.Get();
    if (!turned) return;
    engine::Vector3 offset = target.GetTransform().Position() - turned->Position();
    // Only the heading counts: a target on higher ground must not tilt the owner.
    offset.y = 0;
    // A target straight above or below leaves no heading, and normalising a zero vector would give
    // NaN.
    if (glm::length(offset) < 0.0001f) return;
    const engine::Quaternion look = engine::LookRotation(glm::normalize(offset));
    // At speed 5 and a 0.02 s frame the blend factor is 0.1, so the turn slows as it nears the
    // target.
    turned->SetRotation(Nlerp(turned->Rotation(), look, rotationSpeed * FrameTime()));
}

Damageable* WeaponsAttackManager::GetTarget() {
    const engine::Transform* from =
        _characterTransform ? _characterTransform.Get() : &GetTransform();
    // The buffer holds kDetectBufferSize (5) colliders. In a larger crowd the result is the
    // nearest of those returned, not necessarily of all in reach.
    const int count = engine::Physics::OverlapSphereNonAlloc(
        GetTransform().Position(), detectRadius, std::span(_detectedColliders), _detectLayer);
    Damageable* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _detectedColliders[static_cast<size_t>(i)];
        // Cleared as it is read, so no raw collider pointer outlives this call in the member
        // buffer.
        _detectedColliders[static_cast<size_t>(i)] = nullptr;
        Damageable* damageable =
            collider ? collider->GetGameObject().GetComponent<Damageable>() : nullptr;
        if (!damageable || !damageable->IsAlive() || !IsAllowedTarget(*damageable)) continue;
        const engine::Vector3 offset = damageable->GetTransform().Position() - from->Position();
        // Squared distance orders the same way without a root: an offset of (3, 0, 4) compares as
        // 25.
        const float distance = glm::dot(offset, offset);
        // Strictly nearer only: on a tie the one examined first stays.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = damageable;
        }
    }
    return nearest;
}

bool WeaponsAttackManager::IsAllowedTarget(const Damageable& damageable) const {
    if (&damageable == _character.Get()) return false;
    // An empty list means no restriction. Entries leave only through ResetOnlyAttackTargets, so a
    // list whose targets are all dead still shuts out everyone else.
    if (_onlyCanAttackToThese.empty()) return true;
    return std::any_of(
        _onlyCanAttackToThese.begin(), _onlyCanAttackToThese.end(),
        [&](const engine::Ref<Damageable>& allowed) { return allowed.Get() == &damageable; });
}

void WeaponsAttackManager::DoAttackAgainstTarget(Damageable* target) {
    _lastAttackedTime = static_cast<float>(engine::Runtime::Current().GetTime().time);
    // Both kinds of pacing are armed here; Update consults just the one that
    // useAttackCooldownLogic selects.
    _isReadyToNextAttack = false;
    _attackCooldownTimeLeft = attackCooldown;
    // The weapon needs its target before the animation asks for the strike.
    if (Weapon* weapon = _currentWeapon.Get()) weapon->SetTarget(target);
    // A cancel trigger left over from walking could otherwise break off the attack being started.
    ResetAnimatorTrigger(kCancelAttackParameter);
    SetAnimatorTrigger(kDoAttackParameter);
}

void WeaponsAttackManager::DoCancelAttack() {
    _attackCooldownTimeLeft = 0;
    _isReadyToNextAttack = true;
    ResetAnimatorTrigger(kDoAttackParameter);
    SetAnimatorTrigger(kCancelAttackParameter);
    Weapon* weapon = _currentWeapon.Get();
    // Testing weapon first matters: with empty hands both pointers would be null and compare
    // equal, and the call would go through null.
    if (weapon && weapon == _currentBowWeapon.Get()) _currentBowWeapon->ReleaseTheRope();
    if (weapon && weapon == _currentSwordWeapon.Get()) _currentSwordWeapon->DisableTrail();
}

void WeaponsAttackManager::ApplyAttack() {
    // An animation already playing can still ask for its strike after the mode was left.
    if (!_isInAttackMode) return;
    if (Weapon* weapon = _currentWeapon.Get()) weapon->ApplyAttack();
}

void WeaponsAttackManager::OnWeaponAppliedAttack(Weapon*) {
    if (!showIndicatorsOnTargets) return;
    const Damageable* last = _lastTarget.Get();
    // Hides the marker as soon as a strike has killed the target, without waiting for the next
    // attack to come due.
    if (!last || !last->IsAlive()) HideIndicator();
}

void WeaponsAttackManager::SetOnlyAttackTargets(const std::vector<Damageable*>& targets) {
    // Adds to the targets already allowed: {A} followed by {B} permits both. Null entries are
    // dropped.
    for (Damageable* target : targets)
        if (target) _onlyCanAttackToThese.emplace_back(target);
}

void WeaponsAttackManager::HideIndicator() {
    if (targetedIndicator) targetedIndicator->SetActive(false);
}

void WeaponsAttackManager::ShowIndicator(Damageable* target) {
    engine::GameObject* marker = targetedIndicator.Get();
    if (!marker || !target) return;
    engine::Transform& markerTransform = marker->GetTransform();
    // Reparenting happens only when the target changes; the marker is hidden during the move and
    // then sits at the new target's origin.
    if (markerTransform.Parent() != &target->GetTransform()) {
        marker->SetActive(false);
        markerTransform.SetParent(&target->GetTransform(), false);
        markerTransform.SetLocalPosition({0, 0, 0});
    }
    marker->SetActive(true);
}

void WeaponsAttackManager::SwitchToAttackMode() {
    if (!_character || !_character->IsAlive()) return;
    _isInAttackMode = true;
    // An attack broken off by leaving the mode may never report ready, and the first attack of the
    // new fight would wait for it.
    _isReadyToNextAttack = true;
    RefreshStatusByIfInAttackModeOrNot();
}

void WeaponsAttackManager::SwitchToDefaultMode() {
    _isInAttackMode = false;
    RefreshStatusByIfInAttackModeOrNot();
    // Outside attack mode Update no longer manages the marker, so it has to go here.
    HideIndicator();
}

void WeaponsAttackManager::SwitchBetweenAttackAndDefaultModes() {
    _isInAttackMode = !_isInAttackMode;
    RefreshStatusByIfInAttackModeOrNot();
}

void WeaponsAttackManager::RefreshStatusByIfInAttackModeOrNot() {
    SwitchMusicOnChange();
    SetAnimatorBool(kIsInAttackModeParameter, _isInAttackMode);
    if (Weapon* weapon = _currentWeapon.Get()) {
        if (_isInAttackMode)
            weapon->Appear();
        else
            weapon->Disappear();
    }
}

void WeaponsAttackManager::SwitchMusicOnChange() {
    // Callers switch to attack mode every frame (an enemy in reach, an
    // attacker area); asking again for the same music would restart its fade.
    if (!_isSwitchingMusic || _musicMode == static_cast<int>(_isInAttackMode)) return;
    GameManager* gm = GameManager::Instance();
    AudioManager* audio = gm ? gm->audioManager.Get() : nullptr;
    // Returns before the mode is recorded, so a later refresh tries again once the audio manager
    // exists.
    if (!audio) return;
    // Starting from -1, the first refresh differs from both modes and picks a track even when it
    // stays in default mode.
    _musicMode = static_cast<int>(_isInAttackMode);
    if (_isInAttackMode)
        audio->SwitchBackgroundMusicToFight();
    else
        audio->SwitchBackgroundMusicToMain();
}

void WeaponsAttackManager::SetWeapon(Weapon* weapon) {
    // A swap in mid-fight hands the old weapon's target to the new one; taking the weapon off with
    // null drops it.
    Damageable* keptTarget = nullptr;
    if (Weapon* current = _currentWeapon.Get()) {
        current->Disappear();
        keptTarget = current->Target();
    }
    // Taken off (or swapped), the old weapon's kind no longer answers for the hand.
    _currentWeapon = nullptr;
    _currentBowWeapon = nullptr;
    _currentSwordWeapon = nullptr;
    if (!weapon) return;
    _currentWeapon = weapon;
    // The owner is handed over before the weapon is shown or given a target.
    weapon->Initialize(_character.Get());
    // A weapon shows only in attack mode; one swapped in mid-fight is drawn at once.
    if (_isInAttackMode)
        weapon->Appear();
    else
        weapon->Disappear();
    weapon->SetTarget(keptTarget);
    // The casts yield null for other kinds, which leaves the references cleared above.
    if (auto* bow = dynamic_cast<BowWeapon*>(weapon)) _currentBowWeapon = bow;
    if (auto* sword = dynamic_cast<SwordWeapon*>(weapon)) _currentSwordWeapon = sword;
    // Written only where the parameter exists, since not every animator has to define it. This
    // goes to the animator directly, not through animatorHandler.
    if (engine::Animator* animator = GetAnimator();
        animator && animator->HasParameter(kIsRangedWeaponParameter))
        animator->SetBool(kIsRangedWeaponParameter, dynamic_cast<RangerWeapon*>(weapon) != nullptr);
}

void WeaponsAttackManager::SetAttackSpeed(float value) {
    attackSpeed = value;
    SetAnimatorFloat(kAttackSpeedParameter, value);
}

engine::Animator* WeaponsAttackManager::GetAnimator() {
    // Cached once found and searched again while null. The search starts at the character, because
    // this manager may sit on one of its children.
    if (!_animator) {
        const engine::GameObject& owner =
            _character ? _character->GetGameObject() : GetGameObject();
        _animator = owner.GetComponentInChildren<engine::Animator>(true);
    }
    return _animator.Get();
}

void WeaponsAttackManager::SetAnimatorBool(const std::string& key, bool value) {
    // A handler, when set, replaces the direct path entirely; the animator is not written a second
    // time.
    if (AnimatorHandler* handler = animatorHandler.Get())
        return handler->SetBooleanVariable(key, value);
    if (engine::Animator* animator = GetAnimator()) animator->SetBool(key, value);
}

void WeaponsAttackManager::SetAnimatorTrigger(const std::string& key) {
    if (AnimatorHandler* handler = animatorHandler.Get()) return handler->SetTriggerVariable(key);
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(key);
}

void WeaponsAttackManager::ResetAnimatorTrigger(const std::string& key) {
    // With a handler set only its animator is reset; if it has none, there is no fallback to the
    // owner's.
    engine::Animator* animator = animatorHandler ? animatorHandler->GetAnimator() : GetAnimator();
    if (animator) animator->ResetTrigger(key);
}

void WeaponsAttackManager::SetAnimatorFloat(const std::string& key, float value) {
    if (AnimatorHandler* handler = animatorHandler.Get())
        return handler->SetFloatVariable(key, value);
    if (engine::Animator* animator = GetAnimator()) animator->SetFloat(key, value);
}

}  // namespace game
