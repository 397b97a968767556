#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/world/physics/ColliderShape.h"
#include "engine/world/physics/CollisionLayers.h"
#include "engine/world/physics/SpatialGrid.h"

namespace engine {

// Names one collider. A removed collider's id stays invalid even when its slot
// is used again (the generation differs).
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

// How a collider meets others while it moves. A continuous one is swept from
// its pose at the last step to the new one, so a fast body does not pass
// through a thin collider between two steps: its trigger contacts are every
// collider the sweep touches, and a solid body stops at the first solid one.
enum class CollisionDetectionMode { Discrete, Continuous };

struct ColliderDesc {
    ColliderShape shape = SphereShape{};
    Pose pose;
    bool isTrigger = false;
    int layer = 0;
    bool isEnabled = true;
    CollisionDetectionMode detectionMode = CollisionDetectionMode::Discrete;
    // Opaque to the world: the owner's handle, handed back with every event.
    std::uint64_t userData = 0;
};

struct BodyDesc {
    Vector3 velocity{0, 0, 0};
    bool useGravity = true;
    // Kinematic bodies are moved by their owner; velocity does not move them.
    bool isKinematic = false;
    float mass = 1.0f;
};

// Whether queries also report trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Which overlapping pairs with a trigger raise trigger events.
enum class TriggerPairRule {
    // Every pair of enabled colliders on interacting layers with a trigger.
    AnyPair,
    // As common engines do: one of the two must also carry a body.
    RequireBody,
};

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    float cellSize = 4.0f;
    TriggerPairRule triggerPairRule = TriggerPairRule::AnyPair;
    // A body moves at most this many sub-steps per step, each no longer than
    // half its thinnest part, so that fast bodies do not skip thin walls.
    int maxBodySubsteps = 16;
    // Keep the overlap result of a trigger pair while neither collider changes
    // (pose, shape, layer, enabled, trigger flag, body) and the layer matrix
    // stays the same; off, every step searches every trigger's neighbourhood.
    // The events are the same either way.
    bool isCachingTriggerPairs = true;
};

struct RaycastHit {
    ColliderId collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    std::uint64_t userData = 0;
};

// A solid collider a probe shape overlaps: the direction and depth that free it.
struct Contact {
    ColliderId collider;
    Vector3 normal{0, 1, 0};
    float depth = 0;
};

enum class TriggerEventType { Enter, Stay, Exit };

// One trigger contact change. `trigger` is the trigger side (the lower id when
// both are triggers); both sides should be told. The user data is copied at
// the time of the event, so an exit caused by a removal still routes.
struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    ColliderId trigger;
    ColliderId other;
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
};

// The collision world: colliders placed by their owners, overlap and ray
// queries, trigger contacts with enter, stay and exit, and simple bodies.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});

    CollisionLayers& Layers() { return _layers; }
    const CollisionLayers& Layers() const { return _layers; }
    const PhysicsSettings& Settings() const { return _settings; }

    // --- colliders
    ColliderId AddCollider(const ColliderDesc& desc);
    // A removed collider that touched triggers ends those contacts with exit
    // events in the next step.
    bool RemoveCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    bool SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation,
                 const Vector3& scale);
    bool SetPose(ColliderId id, const Pose& pose);
    bool SetPosition(ColliderId id, const Vector3& position);
    bool SetShape(ColliderId id, const ColliderShape& shape);
    bool SetEnabled(ColliderId id, bool isEnabled);
    bool SetLayer(ColliderId id, int layer);
    bool SetTrigger(ColliderId id, bool isTrigger);
    bool SetUserData(ColliderId id, std::uint64_t userData);
    // Switching to continuous starts the sweep at the current pose, as adding
    // or enabling a collider does: a collider put somewhere new that way is
    // not swept across the gap.
    bool SetDetectionMode(ColliderId id, CollisionDetectionMode mode);

    // Read-outs of a live collider; defaults for an invalid id.
    Pose GetPose(ColliderId id) const;
    WorldShape GetWorldShape(ColliderId id) const;
    bool IsEnabled(ColliderId id) const;
    bool IsTrigger(ColliderId id) const;
    int GetLayer(ColliderId id) const;
    std::uint64_t GetUserData(ColliderId id) const;
    CollisionDetectionMode GetDetectionMode(ColliderId id) const;
    size_t ColliderCount() const { return _liveCount; }

    // --- queries (enabled colliders on the mask's layers only)
    // Fills results with the colliders the sphere touches, in id order, and
    // returns how many were written: never more than results can hold.
    int OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                      std::span<ColliderId> results,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<ColliderId> OverlapSphereAll(const Vector3& center, float radius, LayerMask mask,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckSphere(const Vector3& center, float radius, LayerMask mask,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    int OverlapShape(const WorldShape& shape, LayerMask mask, std::span<ColliderId> results,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Nearest hit along the ray; maxDistance may be infinite. Colliders the ray
    // starts inside are not hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 LayerMask mask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, LayerMask mask,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Nearest collider a shape meets when moved (not turned) along the
    // direction up to maxDistance, which may be infinite; colliders it starts
    // inside are not hit (as for rays), nor `ignore`. The hit's distance is how
    // far the shape travels to the contact, its point where the two touch.
    // Equal distances go to the lower id.
    bool ShapeCast(const WorldShape& shape, const Vector3& direction, float maxDistance,
                   LayerMask mask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore,
                   ColliderId ignore = {});
    bool SphereCast(const Vector3& center, float radius, const Vector3& direction,
                    float maxDistance, LayerMask mask, RaycastHit& hit,
                    QueryTriggers triggers = QueryTriggers::Ignore);
    // A capsule with core segment a-b.
    bool CapsuleCast(const Vector3& a, const Vector3& b, float radius, const Vector3& direction,
                     float maxDistance, LayerMask mask, RaycastHit& hit,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Solid colliders the probe overlaps, with the push that frees the probe
    // from each, in id order; `ignore` is left out (the prober's own collider).
    int ComputeContacts(const WorldShape& probe, LayerMask mask, ColliderId ignore,
                        std::span<Contact> results);

    // --- bodies
    bool AddBody(ColliderId id, const BodyDesc& desc = {});
    bool RemoveBody(ColliderId id);
    bool HasBody(ColliderId id) const;
    bool SetVelocity(ColliderId id, const Vector3& velocity);
    Vector3 GetVelocity(ColliderId id) const;
    bool SetKinematic(ColliderId id, bool isKinematic);
    bool SetUseGravity(ColliderId id, bool useGravity);

    // --- stepping
    // Moves the bodies, then finds the trigger contacts and raises their events:
    // first the exits of colliders removed or disabled since the last step, then
    // this step's exits, enters and stays in order of the pair's ids, except
    // that the enters of continuous colliders that moved come in the order
    // their sweeps met them (in the places those enters take).
    void Step(float dt);
    // The events of the last step, in the order they were raised.
    const std::vector<TriggerEvent>& TriggerEvents() const { return _events; }
    // Raised once per event at the end of Step. Removing or disabling colliders
    // from a handler is safe; their exits arrive with the next step.
    Event<const TriggerEvent&> OnTriggerEvent;

private:
    struct Body {
        Vector3 velocity{0, 0, 0};
        bool useGravity = true;
        bool isKinematic = false;
        float mass = 1.0f;
    };
    struct Collider {
        std::uint32_t generation = 0;
        bool isAlive = false;
        ColliderShape shape;
        Pose pose;
        WorldShape world;
        bool isTrigger = false;
        bool isEnabled = true;
        int layer = 0;
        std::uint64_t userData = 0;
        bool hasBody = false;
        Body body;
        // Changed since the last trigger pair search: its pairs are tested again.
        bool isPairDirty = false;
        bool isContinuous = false;
        // Continuous colliders: the shape at the end of the last step.
        WorldShape sweepStart;
    };

    Collider* Find(ColliderId id, const char* operation);
    const Collider* Find(ColliderId id) const;
    ColliderId IdOf(std::uint32_t index) const { return {index, _colliders[index].generation}; }
    void Refresh(std::uint32_t index);
    void MarkPairDirty(std::uint32_t index);
    void EndPairsOf(std::uint32_t index);
    bool IsQueryable(const Collider& c, LayerMask mask, QueryTriggers triggers) const;
    template <class Visit>
    void ForEachOverlap(const WorldShape& shape, LayerMask mask, QueryTriggers triggers,
                        Visit&& visit);
    void StepBodies(float dt);
    void ResolveBody(std::uint32_t index);
    // Moves a continuous solid body by the displacement, stopping at the first
    // solid collider and sliding along it with what is left.
    void SweepBody(std::uint32_t index, Vector3 displacement);
    // A continuous collider that moved since the last step.
    bool IsSweeping(const Collider& c) const;
    // The grid box a collider's contacts are searched in: its path when it sweeps.
    Aabb SearchBounds(const Collider& c) const;
    // Whether the two shapes touch this step (along the sweeps of continuous
    // ones), and at which part of the step they first did.
    bool Touches(const Collider& a, const Collider& b, float& fraction) const;
    // Pairs of sweeping colliders, from their paths.
    void SearchSweptPairs(std::vector<std::uint64_t>& out);
    void PutSweptEntersInOrder();
    void EndSweeps();
    void FindTriggerPairs();
    // Every pair, from every trigger's neighbourhood.
    void SearchAllTriggerPairs();
    // The pairs of the last step whose colliders did not change, and those of
    // the changed colliders from their neighbourhoods.
    void SearchChangedTriggerPairs();
    // Whether two distinct live colliders form a trigger pair now.
    bool IsTriggerPair(std::uint32_t a, std::uint32_t b) const;
    TriggerEvent MakeEvent(TriggerEventType type, std::uint64_t pairKey) const;

    PhysicsSettings _settings;
    CollisionLayers _layers;
    SpatialGrid _grid;
    std::vector<Collider> _colliders;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _bodies;  // slots with a body, in the order added
    size_t _liveCount = 0;

    // Trigger pairs touching after the last step, as sorted (low, high) keys.
    std::vector<std::uint64_t> _pairs;
    std::vector<std::uint64_t> _nextPairs;
    std::vector<TriggerEvent> _pendingEvents;
    std::vector<TriggerEvent> _events;
    std::vector<std::uint32_t> _scratch;
    // Colliders whose pairs are to be tested again, each slot once (its flag
    // outlives a removal); slots removed since are skipped.
    std::vector<std::uint32_t> _pairDirty;
    std::vector<std::uint64_t> _changedPairs;
    // The layer matrix the kept pairs were found with.
    CollisionLayers::Matrix _pairsMatrix{};
    bool _isPairCacheValid = false;
    // Continuous colliders, by slot.
    std::vector<std::uint32_t> _continuous;
    // This step's enters with a sweeping side: when they first touched, and
    // their place among the events.
    std::vector<std::pair<float, size_t>> _sweptEnters;
    std::vector<TriggerEvent> _orderedEnters;
    std::vector<size_t> _enterPlaces;
};

}  // namespace engine
