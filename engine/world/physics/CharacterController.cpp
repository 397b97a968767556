/*
 * Moves a character by handing its scaled capsule to the mover and writing the result back to both
 * the transform and the collision world. LocalShape and WorldPose work as a pair: the first bakes
 * in scale and the turned centre, the second adds only position. Move needs the collider
 * registered, and stores the state that the getters report.
 */
#include "engine/world/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/PhysicsService.h"

namespace engine {

ENGINE_REGISTER_TYPE(CharacterController)

ColliderShape CharacterController::LocalShape() const {
    const Transform& t = GetTransform();
    // Scale (2, 3, 1) with radius 0.5 and height 2 gives radius 0.5 * 2 = 1 and height 2 * 3 = 6;
    // abs keeps a mirrored scale from turning sizes negative.
    const Vector3 scale = glm::abs(t.LossyScale());
    const float r = radius * std::max(scale.x, scale.z);
    return CapsuleShape{t.Rotation() * (center * scale), r, height * scale.y, 1};
}

Pose CharacterController::WorldPose() const {
    return Pose{GetTransform().Position(), IdentityRotation(), Vector3(1)};
}

void CharacterController::ConfigureMover() {
    const auto capsule = std::get<CapsuleShape>(LocalShape());
    _mover.radius = capsule.radius;
    _mover.height = capsule.height;
    _mover.center = capsule.center;
    _mover.slopeLimit = slopeLimit;
    _mover.stepOffset = stepOffset;
    _mover.skinWidth = skinWidth;
    _mover.layer = _syncedLayer;
    _mover.collisionMask = kAllLayers;
    // Without this the capsule would collide with its own collider.
    _mover.ignoreCollider = _id;
}

std::uint8_t CharacterController::Move(const Vector3& delta) {
    if (!IsAlive() || !IsActiveAndEnabled() || !_service || !IsRegistered()) {
        Log::Error("CharacterController.Move on '" +
                   (HasGameObject() ? GetGameObject().Name() : std::string("?")) +
                   "' refused: the controller is not active and enabled");
        return CollisionNone;
    }
    PhysicsWorld& world = _service->World();
    // The layer may have changed since the last step.
    const int layer = WorldLayer();
    // ConfigureMover copies _syncedLayer, so it must be current before that call.
    if (layer != _syncedLayer) {
        _syncedLayer = layer;
        world.SetLayer(_id, layer);
    }
    ConfigureMover();
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    const MoveResult result = _mover.Move(world, start, delta);
    transform.SetPosition(result.position);
    // Keep the world's capsule where the character now is, so queries and
    // other movers of this frame see it there.
    world.SetPose(_id, WorldPose());
    // Recording the version here spares SyncToWorld a second SetPose for this move.
    _syncedPoseVersion = transform.PoseVersion();

    _isGrounded = result.isGrounded;
    _flags = result.flags;
    const TimeState& time = GetGameObject().GetScene().GetRuntime().GetTime();
    const float dt = time.isInFixedStep ? time.fixedDeltaTime : time.deltaTime;
    // Uses the distance covered, not the one asked for: 0.1 units in 0.02 s gives 5 units per
    // second.
    _velocity = dt > 0 ? (result.position - start) / dt : Vector3(0);
    return result.flags;
}

}  // namespace engine
