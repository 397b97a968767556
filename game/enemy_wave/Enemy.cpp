/*
 * Builds on AttackerNPC with numbers taken from enemyData, an area skill, hit and death effects,
 * and revival. ManualUpdate runs the cooldown and calls UseSkill, which locks movement and starts
 * the Skill sequence; EndSkill unlocks it again. Died stops running sequences and starts Sink,
 * while Revive undoes whatever either sequence left behind. _isUsingSkill ties these together: it
 * blocks a second skill, holds back the hit animation and tells Revive that a skill was cut short.
 * Deaths and revivals are passed on to the camp, and disappearances and revivals to the wave
 * manager.
 */
#include "game/enemy_wave/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/render/MeshRenderer.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/enemy_wave/AttackerNPCInitializeArea.h"
#include "game/enemy_wave/EnemyData.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/enemy_wave/RadialAreaIndicator.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/npc/AnimatorHandler.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Enemy)

void Enemy::Reflect(engine::TypeBuilder& t) {
    AttackerNPC::Reflect(t);
    t.Field("enemyData", &Enemy::enemyData)
        .Field("isBoss", &Enemy::isBoss)
        .Field("mainRenderer", &Enemy::mainRenderer)
        .Field("deadMaterial", &Enemy::deadMaterial)
        .Field("initializeAtStart", &Enemy::initializeAtStart)
        .Field("collectableDropResource", &Enemy::collectableDropResource)
        .Field("skillUseCooldown", &Enemy::skillUseCooldown)
        .Field("skillDamageMultiplier", &Enemy::skillDamageMultiplier)
        .Field("radialAreaIndicator", &Enemy::radialAreaIndicator)
        .Field("skillParticle", &Enemy::skillParticle)
        .Field("shakeCameraWhenUseSkillIfPlayerCloseEnough",
               &Enemy::shakeCameraWhenUseSkillIfPlayerCloseEnough)
        .Field("hitSound", &Enemy::hitSound)
        .Field("deathSound", &Enemy::deathSound)
        .Field("skillSound", &Enemy::skillSound);
}

void Enemy::ManualAwake() {
    // Applied before the base ManualAwake, so the base class already sees the numbers from the
    // data.
    if (enemyData) {
        detectRange = enemyData->DetectRange;
        attackRange = enemyData->AttackRange;
        SetMaxHealth(enemyData->MaxHealth);
        SetDamagePower(enemyData->DamagePower);
        if (CollectableDropResource* drops = collectableDropResource.Get())
            drops->SetCollectableDrops(enemyData->CollectableDrops);
    } else {
        engine::Log::Error(GetGameObject().Name() +
                           ": Enemy without enemyData; keeps its own numbers");
    }
    // The first skill also waits a full cooldown.
    _skillUseTimeLeft = skillUseCooldown;
    AttackerNPC::ManualAwake();
}

void Enemy::ManualStart() {
    AttackerNPC::ManualStart();
    // Starts with no target and outside any wave.
    if (initializeAtStart) Initialize(nullptr, false);
}

void Enemy::Initialize(Damageable* initialTarget, bool isWaveMember) {
    AttackerNPC::Initialize(initialTarget, isWaveMember);
    // Captured once only: a later Initialize could find the dead material on the renderer and
    // would save that as the default.
    if (!_isDefaultMaterialCaptured) {
        if (engine::MeshRenderer* renderer = mainRenderer.Get())
            _defaultMaterial = renderer->SharedMaterialAt(0);
        _isDefaultMaterialCaptured = true;
    }
}

void Enemy::ManualUpdate() {
    // A wave member stands down while the player cannot be attacked.
    if (IsWaveMember())
        if (EnemyWavesManager* waves = EnemyWavesManager::Instance();
            waves && !waves->IsPlayerAvailableToWave())
            return;
    AttackerNPC::ManualUpdate();
    // Asked after the base update, so a dead enemy neither counts down to a skill nor draws the
    // player's weapons.
    if (!IsAlive()) return;
    // A cooldown of zero or less turns the skill off, and the countdown pauses while there is no
    // target. The test below is strict: from 3 s with frames of 0.5 s, the sixth frame reaches
    // exactly 0 and the seventh fires.
    if (CurrentTarget() && !_isUsingSkill && skillUseCooldown > 0) {
        _skillUseTimeLeft -= engine::Time::DeltaTime();
        if (_skillUseTimeLeft < 0) UseSkill();
    }
    // A lone enemy (neither in a wave nor in a camp, which arms the weapon
    // itself) that fights the player switches the player's weapons out.
    Damageable* target = CurrentTarget();
    if (!target || IsWaveMember() || InitializeArea() || CurrentStatus == NPCStatus::Waiting)
        return;
    if (auto* player = engine::ComponentCast::To<Player>(target))
        if (WeaponsAttackManager* weapons = player->GetWeaponsAttackManager())
            weapons->SwitchToAttackMode();
}

void Enemy::UseSkill() {
    Damageable* target = CurrentTarget();
    // The skill needs both its ring and its particle; lacking either, the enemy is not locked in
    // place.
    if (!radialAreaIndicator || !skillParticle || !target || _isUsingSkill) return;
    _isUsingSkill = true;
    StopAgent();
    SetIsCanMove(false);
    if (AnimatorHandler* animator = GetAnimatorHandler()) animator->SetTriggerVariable("UseSkill");
    PlaySound(skillSound);
    // The target's position is taken now, so a target that moves during the fill can get out of
    // the ring.
    _skillSequence = StartSequence(Skill(target->GetTransform().Position()));
}

// targetPos is passed by value so that the sequence owns its copy across the waits; a reference to
// the caller's temporary would dangle.
engine::Sequence Enemy::Skill(engine::Vector3 targetPos) {
    {
        RadialAreaIndicator* ring = radialAreaIndicator.Get();
        engine::ParticleSystem* particle = skillParticle.Get();
        ring->GetGameObject().SetActive(true);
        // Detached, so the ring stays where the blow lands while the enemy turns.
        ring->GetTransform().SetParent(nullptr, true);
        ring->GetTransform().SetPosition(targetPos);
        particle->GetTransform().SetParent(nullptr, true);
        particle->GetTransform().SetPosition(targetPos);
        particle->GetGameObject().SetActive(true);
        // The ring runs its own fill, so a ring that goes mid-fill ends it.
        engine::SequenceHandle fill = ring->StartSequence(ring->FillCoroutine());
        co_await fill;
    }
    // Looked up again because either object may have been destroyed during the fill; the pointers
    // from before the wait cannot be relied on.
    RadialAreaIndicator* ring = radialAreaIndicator.Get();
    engine::ParticleSystem* particle = skillParticle.Get();
    if (!ring || !particle) {
        // Even a failed skill has to pass through EndSkill, or the enemy would stay locked and
        // never use a skill again.
        EndSkill();
        co_return;
    }
    // Worked out after the fill, from the power the enemy has at that moment: a multiplier of 2
    // and a power of 10 give 20 to each target hit.
    const float damage = skillDamageMultiplier * DamagePower();
    for (Damageable* hit : ring->CheckArea(TargetLayer())) {
        // The area check can return the enemy itself, which must not take its own blow.
        if (hit != this) hit->GetHit(damage, nullptr);
    }
    HideRing();
    particle->Play();
    if (shakeCameraWhenUseSkillIfPlayerCloseEnough) ShakeCameraIfPlayerIsClose(targetPos);
    // The enemy stays locked in place through this pause, and the cooldown starts only after it.
    co_await engine::WaitSeconds{kSkillRecoverDuration};
    EndSkill();
}

// The counterpart of UseSkill, also called by Revive for a skill that death cut off. The agent is
// resumed only while it is in the crowd, but the movement lock and the flag are released either
// way.
void Enemy::EndSkill() {
    if (engine::NavMeshAgent* navAgent = Agent(); navAgent && navAgent->IsInCrowd())
        navAgent->SetIsStopped(false);
    SetIsCanMove(true);
    _isUsingSkill = false;
    _skillUseTimeLeft = skillUseCooldown;
}

void Enemy::HideRing() {
    if (RadialAreaIndicator* ring = radialAreaIndicator.Get())
        ring->GetGameObject().SetActive(false);
}

void Enemy::ShakeCameraIfPlayerIsClose(const engine::Vector3& point) {
    GameManager* game = GameManager::Instance();
    Player* player = game ? game->Player.Get() : nullptr;
    CameraManager* camera = game ? game->cameraManager.Get() : nullptr;
    if (!player || !camera) return;
    // Measured from where the blow landed, not from the enemy.
    if (glm::distance(player->GetTransform().Position(), point) < kSkillShakeDistance)
        camera->ShakeCamera();
}

void Enemy::GetHit(float damage, engine::Transform* damageResourcePoint) {
    // Taken before the base call, which may kill the enemy: the fatal blow still plays the hit
    // sound, but hits on a corpse do not.
    const bool wasAlive = IsAlive();
    AttackerNPC::GetHit(damage, damageResourcePoint);
    if (wasAlive) PlaySound(hitSound);
    Hop(damageResourcePoint);
    // The hit animation is held back during a skill so that it does not break into the skill's
    // own; the hop happens regardless.
    if (!_isUsingSkill && IsAlive()) {
        if (AnimatorHandler* animator = GetAnimatorHandler())
            animator->SetTriggerVariable("HitReaction");
    }
}

void Enemy::Hop(engine::Transform* damageResourcePoint) {
    engine::Transform& transform = GetTransform();
    // Ends a hop still in progress, so two jumps do not pull on the same transform.
    engine::TweenService::Current().Kill(&transform);
    const engine::Vector3 position = transform.Position();
    // With a source the enemy is pushed along the source's forward direction; without one it hops
    // backwards from its own facing.
    if (damageResourcePoint) {
        engine::Tweens::Jump(transform, position + kHopAlongSource * damageResourcePoint->Forward(),
                             kHopPower, 1, kHopAlongSourceDuration);
    } else {
        engine::Tweens::Jump(transform, position - kHopBack * transform.Forward(), kHopPower, 1,
                             kHopBackDuration);
    }
}

void Enemy::Died() {
    AttackerNPC::Died();
    // A skill in progress is cut off here; Revive clears what it left.
    StopAllSequences();
    HideRing();
    // For the camp's last enemy this runs the whole clearing before returning.
    if (AttackerNPCInitializeArea* camp = InitializeArea()) camp->AnEnemyDied(*this);
    if (engine::MeshRenderer* renderer = mainRenderer.Get(); renderer && deadMaterial)
        renderer->SetSharedMaterial(deadMaterial);
    PlaySound(deathSound);
    // Not every enemy carries loot.
    if (CollectableDropResource* drops = collectableDropResource.Get()) drops->Drop(1);
    // Has to come after StopAllSequences, which would end the sinking as well. An enemy that is
    // not active skips it.
    if (IsActiveAndEnabled()) _deathSequence = StartSequence(Sink());
}

engine::Sequence Enemy::Sink() {
    co_await engine::WaitSeconds{kDeadShowDuration};
    engine::Transform& transform = GetTransform();
    engine::TweenService::Current().Kill(&transform);
    engine::Tweens::MoveY(transform, kSinkHeight, kSinkDuration).SetEase(engine::Ease::InCirc);
    // The tween runs on its own, so the sequence waits out the same duration; deactivating sooner
    // would make the body vanish halfway down.
    co_await engine::WaitSeconds{kSinkDuration};
    GetGameObject().SetActive(false);
}

void Enemy::OnDisappeared() {
    if (IsWaveMember())
        if (EnemyWavesManager* waves = EnemyWavesManager::Instance())
            waves->AWaveEnemyDisappeared(*this);
    AttackerNPC::OnDisappeared();
}

void Enemy::Revive() {
    // Death may have cut a skill short and left the sinking running: both
    // would leave a revived enemy frozen or sinking away.
    StopSequence(_deathSequence);
    StopAllSequences();
    HideRing();
    if (_isUsingSkill) EndSkill();
    // Needed apart from EndSkill, which runs only if a skill was cut off; otherwise the revived
    // enemy would go on with the old countdown.
    _skillUseTimeLeft = skillUseCooldown;
    engine::Transform& transform = GetTransform();
    // Stopping the death sequence does not stop the tween it started, which would go on pulling
    // the enemy down after it is moved back.
    engine::TweenService::Current().Kill(&transform);
    AttackerNPC::Revive();
    transform.SetPosition(StartingPos());
    // The agent is moved along with the transform, but only while it is in the crowd.
    if (engine::NavMeshAgent* navAgent = Agent(); navAgent && navAgent->IsInCrowd())
        navAgent->Warp(StartingPos());
    if (IsWaveMember())
        if (EnemyWavesManager* waves = EnemyWavesManager::Instance())
            waves->AWaveEnemyAppeared(*this);
    if (AttackerNPCInitializeArea* camp = InitializeArea()) camp->AnEnemyRevived(*this);
    // An enemy that was never initialized has no captured material, so its renderer is left as it
    // is.
    if (engine::MeshRenderer* renderer = mainRenderer.Get(); renderer && _isDefaultMaterialCaptured)
        renderer->SetSharedMaterial(_defaultMaterial);
    // Undoes the deactivation at the end of Sink. Coming last, it shows the enemy already in place
    // and in its normal material.
    GetGameObject().SetActive(true);
}

void Enemy::OnDestroy() {
    // The ring and the effect leave the enemy at their first use.
    auto destroyDetached = [this](engine::Transform* part) {
        // Parts still under the enemy are destroyed along with it; a detached one has no parent
        // and would remain in the scene.
        if (part && !part->IsChildOf(&GetTransform()))
            engine::Runtime::Current().Destroy(&part->GetGameObject());
    };
    if (RadialAreaIndicator* ring = radialAreaIndicator.Get())
        destroyDetached(&ring->GetTransform());
    if (engine::ParticleSystem* particle = skillParticle.Get())
        destroyDetached(&particle->GetTransform());
    AttackerNPC::OnDestroy();
}

}  // namespace game
