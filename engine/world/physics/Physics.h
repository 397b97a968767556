#pragma once
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/physics/CollisionLayers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query finds trigger colliders: as the game's physics set-up says
// (PhysicsLayersData::isQueryingTriggers), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries of the current runtime's collision world, as game code asks them.
// They find enabled colliders of active objects on the mask's layers, at the
// poses of the last physics step (or of their enabling, or of the last
// SyncTransforms). The collider pointers are valid for the current frame;
// keep a Ref<Collider> to hold one longer.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer except "Ignore Raycast" (layer 2): what rays hit by default.
    static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << 2);

    struct RaycastHit {
        Collider* collider = nullptr;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 1, 0};
        float distance = 0;

        Transform* GetTransform() const;
        Rigidbody* GetRigidbody() const;
    };

    // Fills results with the colliders the sphere touches (in the world's
    // order, which is not by distance) and returns how many were written:
    // never more than results holds. Nothing is allocated.
    static int OverlapSphereNonAlloc(
        const Vector3& center, float radius, std::span<Collider*> results,
        LayerMask mask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask mask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider along the ray within maxDistance; colliders the
    // ray starts inside are not hit. The direction need not be of unit length.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider a sphere (or a capsule with core segment
    // point1-point2) meets when moved along the direction within maxDistance;
    // the hit's distance is how far it travels, its point where they touch.
    // Colliders it starts inside are not hit, as for rays.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit,
                            float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every moved collider to the world now, for queries right after
    // moving objects in the same frame.
    static void SyncTransforms();
    static Vector3 Gravity();
};

}  // namespace engine
