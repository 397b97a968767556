/*
 * Turns a strike into one or two volleys of pooled projectiles. ApplyAttack fires the first volley
 * through FireShot, which stores each launch pose, and then starts RapidFireCountdown if that
 * feature is unlocked. When the countdown ends it raises _isLastFireWasRapidFire and calls
 * ApplyAttack again; the flag makes that volley reuse the stored poses and start no countdown of
 * its own.
 */
#include "game/equipment/RangerWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/damageables/Character.h"
#include "game/equipment/Projectile.h"
#include "game/player_upgrades/UnlockableFeatureData.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(RangerWeapon)

void RangerWeapon::Reflect(engine::TypeBuilder& t) {
    Weapon::Reflect(t);
    t.Field("projectilePrefab", &RangerWeapon::projectilePrefab)
        .Field("projectileSpawnPoints", &RangerWeapon::projectileSpawnPoints)
        .Field("tripleFireFeatureData", &RangerWeapon::tripleFireFeatureData)
        .Field("rapidFireFeatureData", &RangerWeapon::rapidFireFeatureData)
        .Field("rapidFireDelay", &RangerWeapon::rapidFireDelay);
}

namespace {

bool IsUnlocked(const UnlockableFeatureData* feature) {
    return feature && feature->IsUnlocked();
}

}  // namespace

void RangerWeapon::Start() {
    SizeLaunchSlots();
}

// Keeps a slot for each shot a volley can have: one launch point still gives 3 slots, five give 5.
// It runs before every volley as well as in Start, so a strike does not depend on Start having
// run. Growing keeps the poses already stored.
void RangerWeapon::SizeLaunchSlots() {
    const size_t slots = std::max<size_t>(projectileSpawnPoints.size(), kTripleShotCount);
    if (_lastProjectilePositions.size() >= slots) return;
    _lastProjectilePositions.resize(slots, engine::Vector3{0, 0, 0});
    _lastProjectileDirections.resize(slots, engine::Vectors::Forward);
}

int RangerWeapon::ShotCount() const {
    return IsUnlocked(tripleFireFeatureData) ? kTripleShotCount : 1;
}

void RangerWeapon::ApplyAttack() {
    Weapon::ApplyAttack();
    const bool isFollowUp = _isLastFireWasRapidFire;
    // The flag is cleared here too; otherwise the next ordinary strike would pass for a follow-up
    // and leave from old poses.
    if (!Target()) {
        _isLastFireWasRapidFire = false;
        return;
    }
    SizeLaunchSlots();
    const int shots = ShotCount();
    for (int shot = 0; shot < shots; ++shot) FireShot(shot, isFollowUp);
    // Returning here limits rapid fire to one extra volley. It also matters because this call runs
    // inside the countdown, which the code below would stop and restart.
    if (isFollowUp) {
        _isLastFireWasRapidFire = false;
        return;
    }
    if (IsUnlocked(rapidFireFeatureData) && IsActiveAndEnabled()) {
        // A strike during a running countdown starts it again, from this volley.
        StopSequence(_rapidFire);
        // Set before the sequence starts, because its loop tests this value first.
        _rapidFireDelayTimeLeft = rapidFireDelay;
        _rapidFire = StartSequence(RapidFireCountdown());
    }
}

void RangerWeapon::FireShot(int shot, bool isFollowUp) {
    const Projectile* prefab = projectilePrefab.Get();
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!prefab || !pools) {
        engine::Log::Error("RangerWeapon '" + GetGameObject().Name() +
                           "': no projectile template or no pools; the shot is not fired");
        return;
    }
    Projectile* projectile = pools->GetObjectFromPoolAs<Projectile>(*prefab);
    if (!projectile) return;
    // A volley of more shots than launch points shares the points there are,
    // in turn; with none the weapon itself is the launch point.
    const size_t points = projectileSpawnPoints.size();
    // With two points, three shots use points 0, 1 and 0. An empty entry falls back to the
    // weapon's own transform.
    const engine::Transform* spawn =
        points > 0 ? projectileSpawnPoints[static_cast<size_t>(shot) % points].Get() : nullptr;
    if (!spawn) spawn = &GetTransform();
    const auto slot = static_cast<size_t>(shot);
    if (!isFollowUp) {
        _lastProjectilePositions[slot] = spawn->Position();
        _lastProjectileDirections[slot] = spawn->Forward();
    }
    // The pose must be in place before FireWithVelocity, which reads position and facing from it.
    // Only the pose is remembered; scale and aim are taken fresh in a follow-up.
    engine::Transform& transform = projectile->GetTransform();
    transform.SetPosition(_lastProjectilePositions[slot]);
    transform.SetForward(_lastProjectileDirections[slot]);
    transform.SetLocalScale(spawn->LocalScale());
    const Character* wielder = GetCharacter();
    const engine::Vector3 forward =
        wielder ? wielder->GetTransform().Forward() : engine::Vector3{0, 0, 0};
    // Aims past the target along the wielder's facing and half a unit up: a target at (0, 0, 10)
    // and a wielder facing +z give (0, 0.5, 11).
    const engine::Vector3 end =
        Target()->GetTransform().Position() + forward + engine::Vectors::Up * 0.5f;
    projectile->FireWithVelocity(this, end);
}

// A delay of zero or less skips the wait. The target is read when the time is up, so the second
// volley may go to another one than the first.
engine::Sequence RangerWeapon::RapidFireCountdown() {
    while (_rapidFireDelayTimeLeft > 0) {
        co_await engine::NextFrame{};
        _rapidFireDelayTimeLeft -= engine::Runtime::Current().GetTime().deltaTime;
    }
    _isLastFireWasRapidFire = true;
    ApplyAttack();
}

}  // namespace game
