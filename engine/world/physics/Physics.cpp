/*
 * Forwards game code's collision queries to the current PhysicsService. A query looks the service
 * up at the time of the call, resolves the trigger choice against its global setting and passes
 * the arguments on. Raycast and the shape casts then repack the service's hit and collider into
 * Physics::RaycastHit. Nothing is cached here, so results depend wholly on the service's state,
 * which SyncTransforms can bring up to date first.
 */
#include "engine/world/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/PhysicsService.h"
#include "engine/world/physics/Rigidbody.h"

namespace engine {

namespace {

QueryTriggers Resolve(const PhysicsService& service, QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return QueryTriggers::Ignore;
        case QueryTriggerInteraction::Collide: return QueryTriggers::Collide;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    // UseGlobal breaks out of the switch to get here, so the service's setting is read at each
    // such query and a change applies from the next one.
    return service.IsQueryingTriggers() ? QueryTriggers::Collide : QueryTriggers::Ignore;
}

}  // namespace

Transform* Physics::RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

Rigidbody* Physics::RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::span<Collider*> results, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    PhysicsService& service = PhysicsService::Current();
    return service.OverlapSphere(center, radius, mask, Resolve(service, triggers), results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsService& service = PhysicsService::Current();
    return service.OverlapSphereAll(center, radius, mask, Resolve(service, triggers));
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    // One slot is enough to answer yes or no, and keeping it on the stack avoids building a
    // vector.
    Collider* one[1];
    return OverlapSphereNonAlloc(center, radius, one, mask, triggers) > 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsService& service = PhysicsService::Current();
    // Inside Physics the plain name RaycastHit means the nested struct, so the service's own hit
    // type has to be qualified.
    engine::RaycastHit worldHit;
    Collider* collider = nullptr;
    const bool isHit = service.Raycast(origin, direction, maxDistance, mask,
                                       Resolve(service, triggers), worldHit, collider);
    // Clears whatever the caller's hit held from an earlier query, so after a miss its collider is
    // null.
    hit = RaycastHit{};
    if (!isHit) return false;
    hit = RaycastHit{collider, worldHit.point, worldHit.normal, worldHit.distance};
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

namespace {

bool Cast(const WorldShape& shape, float radius, const Vector3& direction, Physics::RaycastHit& hit,
          float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    hit = Physics::RaycastHit{};
    // The radius comes separately because the shape has already clamped a negative or NaN value to
    // zero, which would hide the mistake. Writing the test as !(radius >= 0) catches NaN too,
    // since comparisons with it are false; isfinite adds infinity. Zero passes, and hit has been
    // reset by then, so a refused cast looks like a miss to the caller.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Error("Physics: shape cast with a radius that is negative or not a number");
        return false;
    }
    PhysicsService& service = PhysicsService::Current();
    engine::RaycastHit worldHit;
    Collider* collider = nullptr;
    if (!service.ShapeCast(shape, direction, maxDistance, mask, Resolve(service, triggers),
                           worldHit, collider))
        return false;
    hit = Physics::RaycastHit{collider, worldHit.point, worldHit.normal, worldHit.distance};
    return true;
}

}  // namespace

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    return Cast(WorldShape::Sphere(origin, radius), radius, direction, hit, maxDistance, mask,
                triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          LayerMask mask, QueryTriggerInteraction triggers) {
    // The two points are the ends of the core segment, not the tips: points 1 apart with radius
    // 0.5 make a capsule 2 long in all.
    return Cast(WorldShape::Capsule(point1, point2, radius), radius, direction, hit, maxDistance,
                mask, triggers);
}

void Physics::SyncTransforms() { PhysicsService::Current().SyncTransforms(); }

Vector3 Physics::Gravity() { return PhysicsService::Current().World().Settings().gravity; }

}  // namespace engine
