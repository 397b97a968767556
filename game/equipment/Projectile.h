#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/world/render/TrailRenderer.h"
#include "game/utility/object_pooling/PoolObjectBase.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Damageable;
class RangerWeapon;
class StatusEffect;
class UnlockableFeatureData;
class WorldTextEffect;

// A pooled shot of a ranged weapon. It flies under physics along its launch
// direction and hurts the first opponent of its wielder that it touches;
// anything solid stops it, the wielder, its own side and trigger areas do
// not. It goes back to its pool on a hit, or after five seconds of flight.
class Projectile : public PoolObjectBase {
public:
    static constexpr float kMaxFlightSeconds = 5;
    static constexpr float kKnockBackDistance = 0.25f;

    float _speed = 10;
    float _speedMultiplier = 1;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool stayAsChildTarget = false;
    engine::Ref<WorldTextEffect> damageNumberPrefab;
    UnlockableFeatureData* iceFeatureData = nullptr;
    engine::Ref<StatusEffect> iceStatusEffectPrefab;
    UnlockableFeatureData* explosiveFeatureData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    void OnReturnedToPool() override;

    void FireWithVelocity(RangerWeapon* weapon, const engine::Vector3& projectileEndPos);
    void ReturnToPool();

    engine::Rigidbody* Rigidbody();
    RangerWeapon* Weapon() const { return _weapon.Get(); }
    bool IsHitted() const { return _isHitted; }
    const engine::Vector3& FireDirection() const { return _fireDirection; }
    float PassedDurationOnAir() const { return _passedDurationOnAir; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Fly();
    void HitOpponent(Damageable& target);
    void TryApplyIce(Damageable& target);

    engine::Vector3 _fireDirection{0, 0, 0};
    engine::Vector3 _startPosition{0, 0, 0};
    bool _isHitted = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<RangerWeapon> _weapon;
    float _passedDurationOnAir = 0;
};

}  // namespace game
