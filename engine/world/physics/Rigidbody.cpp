/*
 * Keeps a body's requested motion and registers the body with its runtime's physics service while
 * enabled. A new velocity is stored and, once a service is linked, pushed on at once, whereas
 * position and rotation targets only wait here as pending values.
 */
#include "engine/world/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/PhysicsService.h"

namespace engine {

ENGINE_REGISTER_TYPE(Rigidbody)

namespace {

// Infinity is refused as well as NaN, and one bad component is enough.
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("Rigidbody on '" + (HasGameObject() ? Name() : std::string("?")) +
                   "': velocity that is not a number refused");
        return;
    }
    // Stored before the push because PushVelocity receives only the body.
    _velocity = velocity;
    if (_service) _service->PushVelocity(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!IsFinite(position)) {
        Log::Error("Rigidbody on '" + (HasGameObject() ? Name() : std::string("?")) +
                   "': MovePosition to a point that is not a number refused");
        return;
    }
    // A later call replaces a target still waiting.
    _pendingPosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) { _pendingRotation = rotation; }

Collider* Rigidbody::BodyCollider() const {
    return _service ? _service->LinkedCollider(*this) : nullptr;
}

void Rigidbody::OnEnable() {
    // Content sets this as a number, so 2, say, becomes Discrete before AddBody sees it.
    if (collisionDetectionMode != CollisionDetectionMode::Discrete &&
        collisionDetectionMode != CollisionDetectionMode::Continuous) {
        Log::Error("Rigidbody on '" + Name() + "': unknown collisionDetectionMode " +
                   std::to_string(static_cast<int>(collisionDetectionMode)) + "; using Discrete");
        collisionDetectionMode = CollisionDetectionMode::Discrete;
    }
    PhysicsService::Of(GetGameObject().GetScene().GetRuntime()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_service) _service->RemoveBody(*this);
    // Otherwise a stale target would survive until the body is enabled again.
    _pendingPosition.reset();
    _pendingRotation.reset();
}

}  // namespace engine
