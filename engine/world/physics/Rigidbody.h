#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class PhysicsService;

// A body that the physics steps move: its velocity (with gravity) carries its
// object, and the collider on the same object (the first solid one, else the
// first trigger) is pushed out of the solid colliders it runs into; a trigger
// collider passes through everything. Without a collider on its object the
// body moves freely. Kinematic bodies stay where their owner puts them, with
// MovePosition or through the transform.
//
// With `collisionDetectionMode` Continuous the body's collider is swept from
// its pose at the last step to the new one, however it moved (velocity,
// MovePosition or the transform): it meets every trigger along the way, in
// order, and a solid body stops at the first solid collider instead of
// passing a thin one between two steps. For fast projectiles; it costs a
// sweep per step. A body moved somewhere new by deactivating, moving and
// reactivating its object is not swept across the gap.
class Rigidbody : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    // 0 = Discrete, 1 = Continuous in content.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    static void Reflect(TypeBuilder& t) {
        t.Field("isKinematic", &Rigidbody::isKinematic)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("mass", &Rigidbody::mass)
            .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    }

    Vector3 Velocity() const { return _velocity; }
    // A value that is not a number is refused with an error line.
    void SetVelocity(const Vector3& velocity);
    // Moves the body to a world position at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The collider the world moves for this body; null while there is none.
    Collider* BodyCollider() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsService;

    PhysicsService* _service = nullptr;
    Vector3 _velocity{0, 0, 0};
    std::optional<Vector3> _pendingPosition;
    std::optional<Quaternion> _pendingRotation;
    // The collider whose world entry carries the body, by its user data.
    std::uint64_t _linkedUserData = 0;
    float _linkedMass = 0;
};

}  // namespace engine
