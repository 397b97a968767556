/*
 * Ties a scene collider to its entry in the collision world. Enabling registers it with the
 * runtime's physics service and disabling removes it; in between, SyncToWorld compares the current
 * pose, shape, trigger flag and layer with the last values sent and pushes just the differences.
 * Geometric queries such as ClosestPoint skip those stored values and build the shape from the
 * transform on each call.
 */
#include "engine/world/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Collision.h"
#include "engine/world/physics/PhysicsService.h"
#include "engine/world/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_TYPE(Collider)

namespace {

bool IsSameShape(const ColliderShape& a, const ColliderShape& b) {
    if (a.index() != b.index()) return false;
    if (auto* s = std::get_if<SphereShape>(&a)) {
        const auto& o = std::get<SphereShape>(b);
        return s->center == o.center && s->radius == o.radius;
    }
    if (auto* x = std::get_if<BoxShape>(&a)) {
        const auto& o = std::get<BoxShape>(b);
        return x->center == o.center && x->halfExtents == o.halfExtents;
    }
    // Neither sphere nor box, so both must be capsules; a further shape type needs its own branch
    // above, or std::get throws here.
    const auto& c = std::get<CapsuleShape>(a);
    const auto& o = std::get<CapsuleShape>(b);
    return c.center == o.center && c.radius == o.radius && c.height == o.height &&
           c.axis == o.axis;
}

// Content may give negative sizes or a bad capsule axis: read them as zero
// size and the y axis.
bool Sanitize(ColliderShape& shape) {
    bool isBad = false;
    auto clamp = [&isBad](float& v) {
        // Written as a negated test so that NaN, which fails v >= 0, also becomes zero.
        if (!(v >= 0)) {
            v = 0;
            isBad = true;
        }
    };
    if (auto* s = std::get_if<SphereShape>(&shape)) {
        clamp(s->radius);
    } else if (auto* b = std::get_if<BoxShape>(&shape)) {
        clamp(b->halfExtents.x);
        clamp(b->halfExtents.y);
        clamp(b->halfExtents.z);
    } else if (auto* c = std::get_if<CapsuleShape>(&shape)) {
        clamp(c->radius);
        clamp(c->height);
        if (c->axis < 0 || c->axis > 2) {
            c->axis = 1;
            isBad = true;
        }
    }
    return !isBad;
}

}  // namespace

Collider::~Collider() {
    // Normally gone through OnDisable; this covers objects freed without
    // their disable call, so the world never keeps a dangling owner.
    if (_service) _service->ForgetCollider(*this);
}

Pose Collider::WorldPose() const {
    const Transform& t = GetTransform();
    return Pose{t.Position(), t.Rotation(), t.LossyScale()};
}

WorldShape Collider::GetWorldShape() const { return WorldShape::FromLocal(LocalShape(), WorldPose()); }

Aabb Collider::Bounds() const { return GetWorldShape().bounds; }

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const WorldShape shape = GetWorldShape();
    if (!shape.IsRounded()) return collision::ClosestPointOnBox(shape, point);
    const Vector3 core = collision::ClosestPointOnSegment(shape.segmentA, shape.segmentB, point);
    const Vector3 away = point - core;
    const float distance = glm::length(away);
    // Also takes a point on the core itself, where distance is 0, so a radius of zero or more
    // never leads to a division by zero below.
    if (distance <= shape.radius) return point;
    // Radius 2 and distance 4 scale the offset by 0.5, which lands on the surface.
    return core + away * (shape.radius / distance);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsService::Of(GetGameObject().GetScene().GetRuntime()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (_service) _service->RemoveCollider(*this);
}

ColliderShape Collider::CheckedShape(const ColliderShape& shape) {
    ColliderShape checked = shape;
    // Sanitize stands first in the test so the copy is corrected on each call, even after the
    // error has been reported.
    if (!Sanitize(checked) && !_isBadShapeReported) {
        _isBadShapeReported = true;
        Log::Error("Physics: collider on '" + GetGameObject().Name() +
                   "' has a negative size or a direction outside 0..2; using zero size / the y axis");
    }
    return checked;
}

int Collider::WorldLayer() {
    const int layer = GetGameObject().Layer();
    if (CollisionLayers::IsValidLayer(layer)) return layer;
    if (!_isBadLayerReported) {
        _isBadLayerReported = true;
        Log::Error("Physics: object '" + GetGameObject().Name() + "' has layer " +
                   std::to_string(layer) + " outside [0, 31]; its collider uses layer 0");
    }
    return 0;
}

void Collider::SyncToWorld(PhysicsWorld& world) {
    const std::uint64_t version = GetTransform().PoseVersion();
    if (version != _syncedPoseVersion) {
        _syncedPoseVersion = version;
        world.SetPose(_id, WorldPose());
    }
    // Compared by value at each sync, since the public size fields can change without any call. A
    // CharacterController's scale and rotation also arrive this way, because its pose leaves them
    // out.
    ColliderShape shape = LocalShape();
    if (!IsSameShape(shape, _syncedShape)) {
        world.SetShape(_id, CheckedShape(shape));
        // The raw shape is remembered, not the corrected one: a radius of -1 reaches the world as
        // 0 but is stored as -1, so the next sync finds it equal and sends nothing.
        _syncedShape = std::move(shape);
    }
    const bool isTriggerNow = IsTriggerInWorld();
    if (isTriggerNow != _syncedIsTrigger) {
        _syncedIsTrigger = isTriggerNow;
        world.SetTrigger(_id, isTriggerNow);
    }
    const int layer = WorldLayer();
    // CharacterController::Move updates _syncedLayer too, so a change it already sent is not sent
    // again.
    if (layer != _syncedLayer) {
        _syncedLayer = layer;
        world.SetLayer(_id, layer);
    }
}

}  // namespace engine
