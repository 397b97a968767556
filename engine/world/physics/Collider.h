#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/ColliderShape.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {

class PhysicsService;
class Rigidbody;

// A collision volume on a scene object. While it is active and enabled it is
// part of its runtime's collision world, on its object's layer and at its
// object's pose; disabling, deactivating or destroying it takes it out, which
// ends the trigger contacts it had with exit notifications. Trigger colliders
// report contacts instead of blocking.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vector3 center{0, 0, 0};

    static void Reflect(TypeBuilder& t) {
        t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    }

    // The shape in the object's local space (scale and rotation still to apply).
    virtual ColliderShape LocalShape() const = 0;
    // Where the local shape is placed: the object's position, rotation and scale.
    virtual Pose WorldPose() const;

    // The shape as it stands in the world now (read from the transform, so it
    // is exact even between physics steps).
    WorldShape GetWorldShape() const;
    // The world-space box around the shape.
    Aabb Bounds() const;
    // The point of the shape nearest to a world point; the point itself when
    // it lies inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    // The body this collider moves with: a Rigidbody on its object or on the
    // nearest parent that has one; null when there is none.
    Rigidbody* AttachedRigidbody() const;

    // Whether the collider is part of the collision world now.
    bool IsRegistered() const { return _id.IsValid(); }
    ColliderId WorldId() const { return _id; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Whether the world should treat it as a trigger (the character controller never is).
    virtual bool IsTriggerInWorld() const { return isTrigger; }

private:
    friend class PhysicsService;
    friend class CharacterController;

    // Pushes what changed since the last step (pose, shape, trigger flag, layer).
    void SyncToWorld(PhysicsWorld& world);
    // The layer the world gets: the object's, or 0 with one error line when
    // the object's layer is out of range.
    int WorldLayer();
    // The shape with sizes the world accepts; a bad one is reported once.
    ColliderShape CheckedShape(const ColliderShape& shape);

    PhysicsService* _service = nullptr;
    ColliderId _id;
    std::uint64_t _userData = 0;
    std::uint64_t _syncedPoseVersion = 0;
    ColliderShape _syncedShape;
    bool _syncedIsTrigger = false;
    int _syncedLayer = 0;
    bool _isBadLayerReported = false;
    bool _isBadShapeReported = false;
    // Destroyed but still listed until its disable call at the end of the frame.
    bool _isWorldDisabled = false;
};

}  // namespace engine
