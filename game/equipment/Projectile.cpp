/*
 * Carries a pooled projectile from launch to return. FireWithVelocity resets what the last shot
 * left behind and starts Fly, which drives the body once a frame. Touches come in separately
 * through OnTriggerEnter, which sorts them and passes an opponent to HitOpponent for ice,
 * knock-back and damage. The two paths meet in _isHitted: a touch sets it and Fly ends the flight
 * on its next pass, unless HitOpponent has already sent the projectile back.
 */
#include "game/equipment/Projectile.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Rigidbody.h"
#include "engine/world/tween/TweenService.h"
#include "game/building/Building.h"
#include "game/damageables/Character.h"
#include "game/equipment/RangerWeapon.h"
#include "game/player_upgrades/UnlockableFeatureData.h"
#include "game/status_effect/StatusEffect.h"
#include "game/utility/WorldTextEffect.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Projectile)

void Projectile::Reflect(engine::TypeBuilder& t) {
    PoolObjectBase::Reflect(t);
    t.Field("_speed", &Projectile::_speed)
        .Field("_speedMultiplier", &Projectile::_speedMultiplier)
        .Field("trailRenderer", &Projectile::trailRenderer)
        .Field("stayAsChildTarget", &Projectile::stayAsChildTarget)
        .Field("damageNumberPrefab", &Projectile::damageNumberPrefab)
        .Field("iceFeatureData", &Projectile::iceFeatureData)
        .Field("iceStatusEffectPrefab", &Projectile::iceStatusEffectPrefab)
        .Field("explosiveFeatureData", &Projectile::explosiveFeatureData);
}

namespace {

// An unassigned feature counts as locked, so a projectile without the data is a plain shot.
bool IsUnlocked(const UnlockableFeatureData* feature) {
    return feature && feature->IsUnlocked();
}

}  // namespace

// Looked up on first use and then kept. The result is null on an object without a body, so callers
// test it.
engine::Rigidbody* Projectile::Rigidbody() {
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    return _rigidbody.Get();
}

// The projectile must already stand at its launch pose, since its position and facing are read
// here to work out the direction.
void Projectile::FireWithVelocity(RangerWeapon* weapon, const engine::Vector3& projectileEndPos) {
    GetGameObject().SetActive(true);
    // The object was moved here from wherever its last flight ended; clearing keeps the trail from
    // joining the two places.
    if (trailRenderer) trailRenderer->Clear();
    _passedDurationOnAir = 0;
    _weapon = weapon;
    engine::Transform& transform = GetTransform();
    _startPosition = transform.Position();
    const engine::Vector3 offset = projectileEndPos - _startPosition;
    const float distance = glm::length(offset);
    const engine::Vector3 toEnd =
        distance < 0.00001f ? engine::Vector3{0, 0, 0} : offset / distance;
    // Half the launch facing is added on purpose, and the sum is left as it
    // is: a shot at a point right at the bow still flies, at half speed.
    _fireDirection = toEnd + transform.Forward() * 0.5f;
    // OnTriggerEnter sets this even after HitOpponent has returned the projectile, so a reused one
    // can arrive with it set. Left set, it would make the new shot ignore touches and end at Fly's
    // next check.
    _isHitted = false;
    if (engine::Rigidbody* body = Rigidbody()) body->isKinematic = false;
    // Only one Fly may run: a second would add to the same air time and shorten the flight.
    StopAllSequences();
    StartSequence(Fly());
}

engine::Sequence Projectile::Fly() {
    for (;;) {
        _passedDurationOnAir += engine::Runtime::Current().GetTime().deltaTime;
        if (_isHitted || _passedDurationOnAir > kMaxFlightSeconds) {
            ReturnToPool();
            co_return;
        }
        // The direction is not of unit length. Facing straight at the end point it is 1 + 0.5 =
        // 1.5 long, so speed 10 and multiplier 1 give a velocity of 15.
        const engine::Vector3 velocity = _fireDirection * (_speed * _speedMultiplier);
        if (engine::Rigidbody* body = Rigidbody()) body->SetVelocity(velocity);
        // A speed or multiplier of zero gives no direction to face, so the old facing stays.
        if (glm::length(velocity) > 0.00001f) GetTransform().SetForward(velocity);
        co_await engine::NextFrame{};
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (_isHitted || !other.IsAlive()) return;
    RangerWeapon* weapon = _weapon.Get();
    if (!weapon) return;
    // Areas (spend patches, detectors) are passed through.
    if (other.isTrigger) return;
    const engine::GameObject& object = other.GetGameObject();
    if (Character* wielder = weapon->GetCharacter()) {
        // The shot leaves from inside its wielder, and a tower's from inside
        // its own building's walls.
        if (object.GetTransform().IsChildOf(&wielder->GetTransform())) return;
        if (const Building* home = wielder->GetGameObject().GetComponentInParent<Building>())
            if (object.GetTransform().IsChildOf(&home->GetTransform())) return;
    }
    // Both lookups are needed to tell three cases apart: a wall has no damageable and stops the
    // shot, an ally has one but is no opponent and is passed, and an opponent is hit.
    Damageable* damageable = object.GetComponentInParent<Damageable>();
    Damageable* opponent = weapon->OpponentOf(other);
    // The wielder's own side, and the dead, are flown over; anything else
    // solid (ground, walls) stops the shot.
    if (damageable && !opponent) return;
    if (opponent) HitOpponent(*opponent);
    _isHitted = true;
}

// Ice goes on before the damage, so the target's effects are checked as they stood before GetHit.
// The knock-back moves the target against its own facing, not along the shot.
void Projectile::HitOpponent(Damageable& target) {
    TryApplyIce(target);
    if (IsUnlocked(explosiveFeatureData)) {
        engine::Transform& t = target.GetTransform();
        t.SetPosition(t.Position() - t.Forward() * kKnockBackDistance);
    }
    // Read at impact, so a change in the wielder's power during the flight counts. The number
    // shown is rounded, 12.6 as "13", while GetHit receives 12.6.
    const float damage = _weapon ? _weapon->Damage() : 0;
    if (const WorldTextEffect* number = damageNumberPrefab.Get())
        WorldTextEffect::Spawn(*number, GetTransform().Position(),
                               std::to_string(static_cast<long long>(std::lround(damage))));
    target.GetHit(damage, nullptr);
    if (stayAsChildTarget) {
        // Stuck in the target until the flight returns it on the next frame.
        GetTransform().SetParent(&target.GetTransform());
    } else {
        _isHitted = true;
        ReturnToPool();
    }
}

// A target with no effects, or only ones made from this same template, gets a new ice effect; a
// single other or empty entry rules it out.
void Projectile::TryApplyIce(Damageable& target) {
    StatusEffect* iceTemplate = iceStatusEffectPrefab.Get();
    if (!IsUnlocked(iceFeatureData) || !iceTemplate) return;
    // Ice joins only ice: a target that burns or is slowed by something else keeps that alone.
    for (const StatusEffect* effect : target.ActiveStatusEffects())
        if (!effect || effect->Prefab() != iceTemplate) return;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    StatusEffect* ice = pools ? pools->GetObjectFromPoolAs<StatusEffect>(*iceTemplate) : nullptr;
    if (!ice) return;
    ice->GetTransform().SetPosition(target.GetTransform().Position());
    ice->GetTransform().SetParent(&target.GetTransform());
    ice->Initialize(iceTemplate, &target);
}

// Ends the flight from a hit or a timeout. Motion, tweens and sequences are stopped before the
// pool gets the object, so nothing from this shot keeps moving it; FireWithVelocity makes the body
// dynamic again.
void Projectile::ReturnToPool() {
    _passedDurationOnAir = 0;
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetVelocity({0, 0, 0});
        body->isKinematic = true;
    }
    GetGameObject().SetActive(false);
    engine::TweenService::Current().Kill(&GetTransform());
    StopAllSequences();
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
        pools->ReturnObjectToPool(this);
}

void Projectile::OnReturnedToPool() {
    PoolObjectBase::OnReturnedToPool();
    _isHitted = false;
}

}  // namespace game
