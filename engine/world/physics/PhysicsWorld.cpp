/*
 * Keeps colliders in reusable slots, moves the bodies attached to some of them, answers overlap,
 * ray and sweep queries, and reports which triggers are touched. Setters funnel through Refresh
 * and MarkPairDirty, which keep the grid, the world shapes and the list of changed colliders in
 * agreement. Step first moves bodies, then searches for trigger pairs, merges them with the
 * previous sorted list into Enter, Stay and Exit events, resets the sweep starts and finally
 * raises the events. Queries can run between steps; overlap and shape queries share one scratch
 * list, so they must not be nested.
 */
#include "engine/world/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/world/physics/Collision.h"
#include "engine/world/physics/ShapeSweep.h"

namespace engine {

namespace {

// Packs two slot indices into one key, smaller index on top, so (7, 3) and (3, 7) both give 3 in
// the high half and 7 in the low half. Sorting keys therefore orders pairs by lower index, then by
// higher index, which the pair merges rely on. Generations are not part of the key, so pairs must
// be ended before a slot is reused.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
std::uint32_t PairLow(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t PairHigh(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

std::string Describe(ColliderId id) {
    return "collider " + std::to_string(id.index) + "#" + std::to_string(id.generation);
}

// Bit for bit, so that a pose read as the same gives the same shape and the
// same contact answers (a sign of zero or a NaN compares as a change).
bool IsSamePose(const Pose& a, const Pose& b) {
    // Compares the members one by one rather than the whole struct, so any padding between them
    // cannot make equal poses look different.
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 &&
           std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// How far an infinite cast looks.
constexpr float kMaxCastDistance = 1e5f;
// A swept body stops this short of the collider it meets.
constexpr float kSweepSkin = 1e-4f;

Aabb Union(const Aabb& a, const Aabb& b) {
    return Aabb{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Shapes from content may carry negative sizes; they are read as zero.
ColliderShape Sanitized(const ColliderShape& shape, std::uint64_t userData) {
    ColliderShape s = shape;
    bool isBad = false;
    // Only one branch can run, because the variant holds one shape at a time. A shape matching
    // none of the branches is returned as it came.
    if (auto* sphere = std::get_if<SphereShape>(&s)) {
        // Written as a negated >= because every comparison with NaN is false: a NaN radius fails
        // the test just as a negative one does, while radius < 0 would let it through.
        isBad = !(sphere->radius >= 0);
        if (isBad) sphere->radius = 0;
    } else if (auto* box = std::get_if<BoxShape>(&s)) {
        isBad = !(box->halfExtents.x >= 0 && box->halfExtents.y >= 0 && box->halfExtents.z >= 0);
        if (isBad) box->halfExtents = glm::max(box->halfExtents, Vector3(0));
    } else if (auto* capsule = std::get_if<CapsuleShape>(&s)) {
        // Judged before the members are corrected below, since afterwards nothing would show that
        // they had been bad and the error would not be logged.
        isBad = !(capsule->radius >= 0 && capsule->height >= 0) || capsule->axis < 0 ||
                capsule->axis > 2;
        if (!(capsule->radius >= 0)) capsule->radius = 0;
        if (!(capsule->height >= 0)) capsule->height = 0;
        if (capsule->axis < 0 || capsule->axis > 2) capsule->axis = 1;
    }
    if (isBad)
        Log::Error("Physics: collider of owner " + std::to_string(userData) +
                   " has a negative size or a bad axis; using zero size / the y axis");
    return s;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _settings(settings), _grid(settings.cellSize) {}

// ---------------------------------------------------------------- colliders

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        // Reuse the lowest free slot so that ids stay compact and predictable.
        const auto it = std::min_element(_freeSlots.begin(), _freeSlots.end());
        // The free list is unsorted, so the search is linear. With slots 9, 2 and 5 free, slot 2
        // is taken.
        index = *it;
        _freeSlots.erase(it);
    } else {
        index = static_cast<std::uint32_t>(_colliders.size());
        _colliders.emplace_back();
    }
    // Taken only after the list may have grown, as growing it could move the slots and leave an
    // earlier reference dangling.
    Collider& c = _colliders[index];
    // Each use of a slot gets a new generation, so an id kept from an earlier user no longer
    // matches in Find. After the largest 32-bit value the sum wraps to 0 and is replaced by 1, so
    // 0 is never handed out here.
    const std::uint32_t generation = c.generation + 1;
    const bool isPairDirty = c.isPairDirty;  // the slot is listed once at most
    c = Collider{};
    // The slot may still be in _pairDirty from its previous user. Losing the flag would let
    // MarkPairDirty list the index a second time.
    c.isPairDirty = isPairDirty;
    c.generation = generation == 0 ? 1 : generation;
    c.isAlive = true;
    c.shape = Sanitized(desc.shape, desc.userData);
    c.pose = desc.pose;
    c.isTrigger = desc.isTrigger;
    c.isEnabled = desc.isEnabled;
    c.userData = desc.userData;
    c.layer = desc.layer;
    if (!CollisionLayers::IsValidLayer(desc.layer)) {
        Log::Error("Physics: collider of owner " + std::to_string(desc.userData) + " has layer " +
                   std::to_string(desc.layer) + " outside [0, 31]; using layer 0");
        c.layer = 0;
    }
    if (!IsFinite(c.pose.position)) {
        Log::Error("Physics: collider of owner " + std::to_string(desc.userData) +
                   " has a position that is not a number; using the origin");
        c.pose.position = Vector3(0);
    }
    ++_liveCount;
    // Needs the shape, pose and enabled flag set above. It builds the world shape and enters the
    // collider into the grid if it is enabled.
    Refresh(index);
    if (desc.detectionMode == CollisionDetectionMode::Continuous) {
        c.isContinuous = true;
        // Copied after Refresh has built the world shape, so a new continuous collider starts with
        // no sweep instead of one from a default shape.
        c.sweepStart = c.world;
        _continuous.push_back(index);
    }
    return IdOf(index);
}

// Ends the collider's pairs and takes it out of the grid and the lists before the slot is cleared.
// The order matters: the Exit events read the trigger flag and user data still stored in the slot,
// and the hasBody and isContinuous flags tell which lists hold it.
bool PhysicsWorld::RemoveCollider(ColliderId id) {
    Collider* c = Find(id, "RemoveCollider");
    if (!c) return false;
    EndPairsOf(id.index);
    _grid.Remove(id.index);
    if (c->hasBody) std::erase(_bodies, id.index);
    if (c->isContinuous) std::erase(_continuous, id.index);
    const std::uint32_t generation = c->generation;
    const bool isPairDirty = c->isPairDirty;
    *c = Collider{};
    c->generation = generation;  // the next user of the slot gets generation + 1
    c->isPairDirty = isPairDirty;
    _freeSlots.push_back(id.index);
    --_liveCount;
    return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return Find(id) != nullptr; }

// The logging lookup, used by operations that change a collider; the operation name goes into the
// message. It returns null on failure, so callers must test the result.
PhysicsWorld::Collider* PhysicsWorld::Find(ColliderId id, const char* operation) {
    // Casting const away is allowed here because this overload is not const, so the collider it
    // finds is not a const object.
    Collider* c = const_cast<Collider*>(Find(id));
    if (!c) Log::Error(std::string("Physics: ") + operation + " on unknown " + Describe(id));
    return c;
}

// The quiet lookup. An id matches only if its slot exists, is alive and has the same generation:
// after slot 4 is removed and reused, the old id 4#1 fails against 4#2. The getters use it, so a
// stale id gives them a default value without an error in the log.
const PhysicsWorld::Collider* PhysicsWorld::Find(ColliderId id) const {
    if (!id.IsValid() || id.index >= _colliders.size()) return nullptr;
    const Collider& c = _colliders[id.index];
    return c.isAlive && c.generation == id.generation ? &c : nullptr;
}

// Must follow each change of shape, pose or enabled flag, because queries and pair tests read the
// derived world shape and the grid, not the pose. The world shape is rebuilt for disabled
// colliders too, but only enabled ones stay in the grid.
void PhysicsWorld::Refresh(std::uint32_t index) {
    Collider& c = _colliders[index];
    c.world = WorldShape::FromLocal(c.shape, c.pose);
    MarkPairDirty(index);
    if (c.isEnabled)
        _grid.Set(index, c.world.bounds);
    else
        _grid.Remove(index);
}

// Records that the collider's trigger pairs need testing again. The flag mirrors membership of
// _pairDirty, which keeps the list free of duplicates however often a collider changes within a
// step; FindTriggerPairs clears both together.
void PhysicsWorld::MarkPairDirty(std::uint32_t index) {
    Collider& c = _colliders[index];
    if (c.isPairDirty) return;
    c.isPairDirty = true;
    _pairDirty.push_back(index);
}

bool PhysicsWorld::SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation,
                           const Vector3& scale) {
    return SetPose(id, Pose{position, rotation, scale});
}

bool PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    Collider* c = Find(id, "SetPose");
    if (!c) return false;
    // Rejected before anything is stored, so the collider keeps its last pose and its place in the
    // grid.
    if (!IsFinite(pose.position) || !IsFinite(pose.scale)) {
        Log::Error("Physics: SetPose on " + Describe(id) + " with a value that is not a number");
        return false;
    }
    // Owners push their pose every step whether it moved or not.
    if (IsSamePose(c->pose, pose)) return true;
    c->pose = pose;
    Refresh(id.index);
    return true;
}

// Replaces only the position in a copy of the stored pose, then goes through SetPose, which checks
// the value and skips the work if nothing changed.
bool PhysicsWorld::SetPosition(ColliderId id, const Vector3& position) {
    const Collider* c = Find(id);
    if (!c) return SetPose(id, Pose{});  // logs the unknown id
    Pose pose = c->pose;
    pose.position = position;
    return SetPose(id, pose);
}

bool PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Collider* c = Find(id, "SetShape");
    if (!c) return false;
    // Unlike SetPose, this makes no comparison with the old value: every call rebuilds the world
    // shape and marks the pairs for testing.
    c->shape = Sanitized(shape, c->userData);
    Refresh(id.index);
    return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool isEnabled) {
    Collider* c = Find(id, "SetEnabled");
    if (!c) return false;
    if (c->isEnabled == isEnabled) return true;
    // Queues an Exit for each pair the collider is in. The handlers hear of it during the next
    // Step, not inside this call.
    if (!isEnabled) EndPairsOf(id.index);
    c->isEnabled = isEnabled;
    Refresh(id.index);
    c->sweepStart = c->world;  // an enabled collider is not swept from where it was
    return true;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Collider* c = Find(id, "SetLayer");
    if (!c) return false;
    if (!CollisionLayers::IsValidLayer(layer)) {
        Log::Error("Physics: SetLayer on " + Describe(id) + " with layer " +
                   std::to_string(layer) + " outside [0, 31]");
        return false;
    }
    if (c->layer == layer) return true;
    c->layer = layer;
    // The grid does not depend on layers, so there is no Refresh; only the pair answers can
    // change, as the interaction mask may now allow or forbid them.
    MarkPairDirty(id.index);
    return true;
}

bool PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Collider* c = Find(id, "SetTrigger");
    if (!c) return false;
    if (c->isTrigger == isTrigger) return true;
    c->isTrigger = isTrigger;
    MarkPairDirty(id.index);
    return true;
}

// Marks nothing for testing, since user data plays no part in whether a pair touches. Events copy
// it when they are made, so those already queued keep the old value.
bool PhysicsWorld::SetUserData(ColliderId id, std::uint64_t userData) {
    Collider* c = Find(id, "SetUserData");
    if (!c) return false;
    c->userData = userData;
    return true;
}

bool PhysicsWorld::SetDetectionMode(ColliderId id, CollisionDetectionMode mode) {
    Collider* c = Find(id, "SetDetectionMode");
    if (!c) return false;
    const bool isContinuous = mode == CollisionDetectionMode::Continuous;
    if (c->isContinuous == isContinuous) return true;
    c->isContinuous = isContinuous;
    // Resets the sweep so that switching to continuous does not test a path from wherever the
    // collider stood when the start was last written.
    c->sweepStart = c->world;
    if (isContinuous)
        _continuous.push_back(id.index);
    else
        std::erase(_continuous, id.index);
    MarkPairDirty(id.index);
    return true;
}

CollisionDetectionMode PhysicsWorld::GetDetectionMode(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->isContinuous ? CollisionDetectionMode::Continuous
                                : CollisionDetectionMode::Discrete;
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->pose : Pose{};
}

WorldShape PhysicsWorld::GetWorldShape(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->world : WorldShape{};
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->isEnabled;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->isTrigger;
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->layer : 0;
}

std::uint64_t PhysicsWorld::GetUserData(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->userData : 0;
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::IsQueryable(const Collider& c, LayerMask mask, QueryTriggers triggers) const {
    return c.isAlive && c.isEnabled && (mask & CollisionLayers::MaskOf(c.layer)) != 0 &&
           (!c.isTrigger || triggers == QueryTriggers::Collide);
}

// Visits the colliders overlapping the shape in id order.
template <class Visit>
void PhysicsWorld::ForEachOverlap(const WorldShape& shape, LayerMask mask, QueryTriggers triggers,
                                  Visit&& visit) {
    // _scratch belongs to the world and is shared with ShapeCast, so a visitor must not start
    // another overlap or shape query: that would refill the list while the loop below walks it.
    // Its purpose is to reuse the memory between queries.
    _scratch.clear();
    _grid.Query(shape.bounds, [&](std::uint32_t index) {
        const Collider& c = _colliders[index];
        // The cheap tests come first: flags, layer and bounding boxes. The exact shape test waits
        // until after the sort, so a visitor that stops early saves the remaining exact tests.
        if (IsQueryable(c, mask, triggers) && c.world.bounds.Overlaps(shape.bounds))
            _scratch.push_back(index);
    });
    std::sort(_scratch.begin(), _scratch.end());
    for (std::uint32_t index : _scratch) {
        if (!collision::Overlaps(shape, _colliders[index].world)) continue;
        if (!visit(index)) return;
    }
}

// Fills the span with the lowest slot indices first. If ten colliders overlap and the span holds
// four, the four with the lowest indices are returned, and a count equal to the span's size may
// mean there were more.
int PhysicsWorld::OverlapShape(const WorldShape& shape, LayerMask mask,
                               std::span<ColliderId> results, QueryTriggers triggers) {
    if (results.empty()) return 0;
    int count = 0;
    ForEachOverlap(shape, mask, triggers, [&](std::uint32_t index) {
        results[count++] = IdOf(index);
        // Returning false once the span is full ends the walk before the next write could run past
        // its end.
        return static_cast<size_t>(count) < results.size();
    });
    return count;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                std::span<ColliderId> results, QueryTriggers triggers) {
    if (!IsFinite(center) || !(radius >= 0)) {
        Log::Error("Physics: OverlapSphere with a bad centre or radius");
        return 0;
    }
    return OverlapShape(WorldShape::Sphere(center, radius), mask, results, triggers);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphereAll(const Vector3& center, float radius,
                                                       LayerMask mask, QueryTriggers triggers) {
    std::vector<ColliderId> found;
    if (!IsFinite(center) || !(radius >= 0)) {
        Log::Error("Physics: OverlapSphereAll with a bad centre or radius");
        return found;
    }
    ForEachOverlap(WorldShape::Sphere(center, radius), mask, triggers, [&](std::uint32_t index) {
        found.push_back(IdOf(index));
        return true;
    });
    return found;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    // Room for one result is enough for a yes or no answer, and it stops the walk at the first
    // real overlap.
    ColliderId one[1];
    return OverlapSphere(center, radius, mask, one, triggers) > 0;
}

// Finds the nearest collider along the ray. The direction need not be of unit length, as it is
// normalised first, and distances are in world units. On a miss, hit is left as the caller passed
// it, so read it only when the result is true.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // !(length > 1e-8f) catches both a direction too short to normalise and one containing NaN. An
    // infinite maxDistance is allowed; only NaN is refused.
    if (!IsFinite(origin) || !(length > 1e-8f) || !std::isfinite(length) || std::isnan(maxDistance)) {
        Log::Error("Physics: Raycast with a bad origin, direction or distance");
        return false;
    }
    if (maxDistance < 0) return false;
    const Vector3 dir = direction / length;
    bool isHit = false;
    _grid.QueryRay(origin, dir, maxDistance, [&](std::uint32_t index) {
        const Collider& c = _colliders[index];
        // The best hit so far becomes the limit for the next test, and the value returned tells
        // the grid walk how far is still of interest. With a hit at 12, a collider at 20 no longer
        // counts.
        const float best = isHit ? hit.distance : maxDistance;
        if (!IsQueryable(c, mask, triggers)) return best;
        float t = 0;
        Vector3 normal;
        if (!collision::Raycast(c.world, origin, dir, best, t, normal)) return best;
        // Equal distances go to the lower id, so the answer does not depend on
        // the walk order.
        if (isHit && t == hit.distance && index > hit.collider.index) return best;
        isHit = true;
        hit = RaycastHit{IdOf(index), origin + dir * t, normal, t, c.userData};
        return t;
    });
    return isHit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !(length > 1e-8f) || !std::isfinite(length) || std::isnan(maxDistance)) {
        Log::Error("Physics: RaycastAll with a bad origin, direction or distance");
        return hits;
    }
    if (maxDistance < 0) return hits;
    const Vector3 dir = direction / length;
    _grid.QueryRay(origin, dir, maxDistance, [&](std::uint32_t index) {
        const Collider& c = _colliders[index];
        float t = 0;
        Vector3 normal;
        if (IsQueryable(c, mask, triggers) &&
            collision::Raycast(c.world, origin, dir, maxDistance, t, normal))
            hits.push_back(RaycastHit{IdOf(index), origin + dir * t, normal, t, c.userData});
        return maxDistance;  // keep walking: every hit is wanted
    });
    // Nearest first, with equal distances ordered by slot index, so the result does not depend on
    // the order in which the grid was walked.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider.index < b.collider.index;
    });
    return hits;
}

// Moves a shape along a line and reports the first collider it meets. Colliders already
// overlapping the shape at the start are skipped, so a body that is stuck can still move away;
// SweepBody leaves those overlaps to ResolveBody.
bool PhysicsWorld::ShapeCast(const WorldShape& shape, const Vector3& direction, float maxDistance,
                             LayerMask mask, RaycastHit& hit, QueryTriggers triggers,
                             ColliderId ignore) {
    const float length = glm::length(direction);
    if (!IsFinite(shape.center) || !IsFinite(shape.segmentA) || !IsFinite(shape.segmentB) ||
        !(length > 1e-8f) || !std::isfinite(length) || std::isnan(maxDistance)) {
        Log::Error("Physics: shape cast with a bad shape, direction or distance");
        return false;
    }
    if (maxDistance < 0) return false;
    // The sweep works with a displacement vector, which must be finite, so an infinite distance is
    // cut to the longest cast.
    const float reach = std::min(maxDistance, kMaxCastDistance);
    const Vector3 displacement = direction / length * reach;
    // The box around the start and end positions covers the whole straight path, as the shape does
    // not turn on the way.
    const Aabb path = Union(shape.bounds, collision::Translated(shape, displacement).bounds);
    _scratch.clear();
    _grid.Query(path, [&](std::uint32_t index) {
        const Collider& c = _colliders[index];
        if (ignore.IsValid() && index == ignore.index) return;
        if (IsQueryable(c, mask, triggers) && c.world.bounds.Overlaps(path))
            _scratch.push_back(index);
    });
    std::sort(_scratch.begin(), _scratch.end());
    bool isHit = false;
    for (std::uint32_t index : _scratch) {
        const Collider& c = _colliders[index];
        collision::SweepHit s;
        if (!collision::Sweep(shape, displacement, c.world, s) || s.isStartOverlap) continue;
        // The sweep answers with a fraction of the displacement: 0.25 on a reach of 10 is a
        // distance of 2.5. Candidates come in index order and equal distances are refused below,
        // so a tie stays with the lower index.
        const float distance = s.fraction * reach;
        if (isHit && distance >= hit.distance) continue;
        isHit = true;
        hit = RaycastHit{IdOf(index), s.point, s.normal, distance, c.userData};
    }
    return isHit;
}

bool PhysicsWorld::SphereCast(const Vector3& center, float radius, const Vector3& direction,
                              float maxDistance, LayerMask mask, RaycastHit& hit,
                              QueryTriggers triggers) {
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Error("Physics: SphereCast with a bad radius");
        return false;
    }
    return ShapeCast(WorldShape::Sphere(center, radius), direction, maxDistance, mask, hit,
                     triggers);
}

bool PhysicsWorld::CapsuleCast(const Vector3& a, const Vector3& b, float radius,
                               const Vector3& direction, float maxDistance, LayerMask mask,
                               RaycastHit& hit, QueryTriggers triggers) {
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Error("Physics: CapsuleCast with a bad radius");
        return false;
    }
    return ShapeCast(WorldShape::Capsule(a, b, radius), direction, maxDistance, mask, hit,
                     triggers);
}

// Lists the solid colliders the probe has sunk into, each with the normal to push the probe along
// and a positive depth. Triggers are left out. When the span is too small, the lowest indices win,
// not the deepest contacts.
int PhysicsWorld::ComputeContacts(const WorldShape& probe, LayerMask mask, ColliderId ignore,
                                  std::span<Contact> results) {
    if (results.empty()) return 0;
    int count = 0;
    ForEachOverlap(probe, mask, QueryTriggers::Ignore, [&](std::uint32_t index) {
        if (ignore.IsValid() && index == ignore.index) return true;
        const collision::Separation s = collision::Separate(probe, _colliders[index].world);
        if (s.distance >= 0) return true;  // only touching: nothing to push
        results[count++] = Contact{IdOf(index), s.normal, -s.distance};
        return static_cast<size_t>(count) < results.size();
    });
    return count;
}

// ---------------------------------------------------------------- bodies

bool PhysicsWorld::AddBody(ColliderId id, const BodyDesc& desc) {
    Collider* c = Find(id, "AddBody");
    if (!c) return false;
    if (c->hasBody) {
        Log::Error("Physics: AddBody on " + Describe(id) + " that already has a body");
        return false;
    }
    c->hasBody = true;
    c->body = Body{desc.velocity, desc.useGravity, desc.isKinematic, desc.mass};
    // The mass has to be positive because ResolveBody divides by the sum of two masses to share a
    // push. The negated test also catches NaN.
    if (!(desc.mass > 0) || !std::isfinite(desc.mass)) {
        Log::Error("Physics: body of owner " + std::to_string(c->userData) +
                   " has a mass that is not positive; using 1");
        c->body.mass = 1;
    }
    // A velocity that is NaN or infinite would spread into the pose on the first step, so the body
    // starts at rest instead.
    if (!IsFinite(desc.velocity)) c->body.velocity = Vector3(0);
    _bodies.push_back(id.index);
    MarkPairDirty(id.index);  // pairs may depend on the body (TriggerPairRule)
    return true;
}

bool PhysicsWorld::RemoveBody(ColliderId id) {
    Collider* c = Find(id, "RemoveBody");
    if (!c || !c->hasBody) return false;
    c->hasBody = false;
    std::erase(_bodies, id.index);
    // Under TriggerPairRule::RequireBody a pair may exist only because of this body, so the next
    // search must ask again.
    MarkPairDirty(id.index);
    return true;
}

bool PhysicsWorld::HasBody(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->hasBody;
}

bool PhysicsWorld::SetVelocity(ColliderId id, const Vector3& velocity) {
    Collider* c = Find(id, "SetVelocity");
    if (!c) return false;
    if (!c->hasBody) {
        Log::Error("Physics: SetVelocity on " + Describe(id) + " that has no body");
        return false;
    }
    if (!IsFinite(velocity)) {
        Log::Error("Physics: SetVelocity on " + Describe(id) + " with a value that is not a number");
        return false;
    }
    c->body.velocity = velocity;
    return true;
}

Vector3 PhysicsWorld::GetVelocity(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->hasBody ? c->body.velocity : Vector3(0);
}

bool PhysicsWorld::SetKinematic(ColliderId id, bool isKinematic) {
    Collider* c = Find(id, "SetKinematic");
    if (!c || !c->hasBody) return false;
    // No pairs are marked here: the pair rule asks only whether a body exists, not whether it is
    // kinematic.
    c->body.isKinematic = isKinematic;
    return true;
}

bool PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    Collider* c = Find(id, "SetUseGravity");
    if (!c || !c->hasBody) return false;
    c->body.useGravity = useGravity;
    return true;
}

// Moves each enabled, non-kinematic body in one of three ways: a continuous trigger jumps to its
// end pose, a continuous solid is swept, and a discrete body advances in sub-steps with a push-out
// after each. Kinematic bodies keep their velocity, but it does not move them; their owner sets
// the pose.
void PhysicsWorld::StepBodies(float dt) {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        const std::uint32_t index = _bodies[i];
        Collider& c = _colliders[index];
        if (!c.isEnabled || c.body.isKinematic) continue;
        // Gravity is added before the displacement is computed, so this step already moves with
        // the new velocity.
        if (c.body.useGravity) c.body.velocity += _settings.gravity * dt;
        const Vector3 displacement = c.body.velocity * dt;
        if (c.isContinuous) {
            if (c.isTrigger) {  // passes through everything: the sweep finds its contacts
                c.pose.position += displacement;
                Refresh(index);
            } else {
                SweepBody(index, displacement);
            }
            continue;
        }
        const float distance = glm::length(displacement);
        if (distance <= 0) {
            // A body at rest is still resolved, because another collider may have been moved into
            // it since the last step.
            ResolveBody(index);
            continue;
        }
        // Sub-steps no longer than half the body's thinnest part.
        const float maxStep = std::max(0.01f, c.world.MinHalfThickness());
        // With a half thickness of 0.25 and a move of 1, ceil(1 / 0.25) gives 4 steps. If the
        // settings allow only 2, each step covers 0.5 instead. The lower bound of 0.01 on the step
        // length avoids dividing by zero for flat or point-like shapes.
        const int steps = std::clamp(static_cast<int>(std::ceil(distance / maxStep)), 1,
                                     std::max(1, _settings.maxBodySubsteps));
        for (int s = 0; s < steps; ++s) {
            // The velocity is read afresh in each sub-step, as ResolveBody may have removed the
            // part that points into a wall.
            c.pose.position += c.body.velocity * (dt / steps);
            Refresh(index);
            ResolveBody(index);
        }
    }
}

// Pushes a moving body out of the solid colliders it entered and takes away
// the part of its velocity that points into them. Two moving bodies share the
// push by mass.
void PhysicsWorld::ResolveBody(std::uint32_t index) {
    Collider& c = _colliders[index];
    if (c.isTrigger) return;  // trigger bodies pass through everything
    const LayerMask mask = _layers.InteractionMask(c.layer);
    std::array<Contact, 8> contacts;
    // Each round corrects only the deepest contact and then measures again, since leaving one
    // collider can change the depth in its neighbours. After four rounds the remaining overlap
    // waits for the next call.
    for (int iteration = 0; iteration < 4; ++iteration) {
        const int count = ComputeContacts(c.world, mask, IdOf(index), contacts);
        if (count == 0) return;
        const Contact* deepest = &contacts[0];
        for (int k = 1; k < count; ++k)
            if (contacts[k].depth > deepest->depth) deepest = &contacts[k];
        Collider& other = _colliders[deepest->collider.index];
        float share = 1.0f;
        if (other.hasBody && !other.body.isKinematic) {
            // The heavier side moves less. With masses 1 for this body and 3 for the other, share
            // is 0.75: of a depth of 0.4, this body moves 0.3 and the other 0.1 the opposite way.
            // Against a collider without a body, or a kinematic one, this body takes the whole
            // push.
            share = other.body.mass / (c.body.mass + other.body.mass);
            other.pose.position -= deepest->normal * (deepest->depth * (1 - share));
            Refresh(deepest->collider.index);
        }
        // The small extra distance leaves a gap, so rounding does not make the next round find the
        // same contact again.
        c.pose.position += deepest->normal * (deepest->depth * share + 1e-4f);
        Refresh(index);
        const float into = glm::dot(c.body.velocity, deepest->normal);
        // Only the part of the velocity against the normal is removed. Motion along the surface
        // stays, and a body already moving away keeps its speed.
        if (into < 0) c.body.velocity -= deepest->normal * into;
    }
}

// Moves a continuous solid body along its path so that it cannot skip a thin collider: it goes to
// the first hit, turns the rest of the move along the surface and tries again, at most four times.
// Move left over after the fourth hit is dropped. The closing ResolveBody handles overlaps that
// the casts skip.
void PhysicsWorld::SweepBody(std::uint32_t index, Vector3 displacement) {
    const LayerMask mask = _layers.InteractionMask(_colliders[index].layer);
    for (int slide = 0; slide < 4; ++slide) {
        Collider& c = _colliders[index];
        const float length = glm::length(displacement);
        if (!(length > 1e-7f)) break;
        RaycastHit hit;
        if (!ShapeCast(c.world, displacement, length, mask, hit, QueryTriggers::Ignore,
                       IdOf(index))) {
            c.pose.position += displacement;
            Refresh(index);
            break;
        }
        // For a move of length 1 and a hit at 0.4, the body travels 0.3999 and keeps 0.6001 to
        // slide with. Within the skin distance the difference would be negative, and the clamp
        // keeps the body from being moved backwards.
        const float travel = std::max(0.0f, hit.distance - kSweepSkin);
        c.pose.position += displacement * (travel / length);
        Refresh(index);
        const float into = glm::dot(c.body.velocity, hit.normal);
        if (into < 0) c.body.velocity -= hit.normal * into;
        // What is left of the move slides along the collider met.
        displacement *= 1 - travel / length;
        const float intoLeft = glm::dot(displacement, hit.normal);
        if (intoLeft < 0) displacement -= hit.normal * intoLeft;
    }
    ResolveBody(index);
}

// ---------------------------------------------------------------- triggers

bool PhysicsWorld::IsSweeping(const Collider& c) const {
    // Only the centre is compared, so a collider that turned or changed size in place does not
    // count as sweeping and is tested by its current shape.
    return c.isContinuous && c.world.center != c.sweepStart.center;
}

Aabb PhysicsWorld::SearchBounds(const Collider& c) const {
    return IsSweeping(c) ? Union(c.world.bounds, c.sweepStart.bounds) : c.world.bounds;
}

// Tells whether two colliders touch now or met at some point during the step. fraction is the part
// of the step at which the sweep met, or 1 if only the current shapes were compared.
bool PhysicsWorld::Touches(const Collider& a, const Collider& b, float& fraction) const {
    const bool isASweeping = IsSweeping(a), isBSweeping = IsSweeping(b);
    fraction = 1;
    if (!isASweeping && !isBSweeping) return collision::Overlaps(a.world, b.world);
    // a moves against b by the difference of the two moves, both from where
    // they stood at the last step.
    const WorldShape& aStart = isASweeping ? a.sweepStart : a.world;
    const WorldShape& bStart = isBSweeping ? b.sweepStart : b.world;
    // If a moved 3 along x and b moved 1, sweeping a by 2 against a resting b gives the same
    // meeting time. A side that is not sweeping adds nothing, since its start is its current
    // shape.
    const Vector3 move = (a.world.center - aStart.center) - (b.world.center - bStart.center);
    collision::SweepHit hit;
    if (collision::Sweep(aStart, move, bStart, hit)) {
        fraction = hit.fraction;
        return true;
    }
    // A turn during the step counts at the end pose.
    return collision::Overlaps(a.world, b.world);
}

// Removes the pairs of one slot at once and queues their Exits in _pendingEvents. It must run
// while the slot still holds the old collider, as MakeEvent reads its id, trigger flag and user
// data. Because the pairs leave _pairs, the next merge does not report the same Exit twice.
void PhysicsWorld::EndPairsOf(std::uint32_t index) {
    auto touches = [index](std::uint64_t key) {
        return PairLow(key) == index || PairHigh(key) == index;
    };
    for (std::uint64_t key : _pairs) {
        if (!touches(key)) continue;
        _pendingEvents.push_back(MakeEvent(TriggerEventType::Exit, key));
    }
    std::erase_if(_pairs, touches);
}

// Puts the trigger first in the event. When both sides are triggers, the lower index takes that
// place, matching the choice in IsTriggerPair. Ids and user data are copied in, so the event stays
// readable after a collider is removed.
TriggerEvent PhysicsWorld::MakeEvent(TriggerEventType type, std::uint64_t pairKey) const {
    const std::uint32_t low = PairLow(pairKey), high = PairHigh(pairKey);
    const bool isLowTrigger = _colliders[low].isTrigger;
    const std::uint32_t trigger = isLowTrigger ? low : high;
    const std::uint32_t other = isLowTrigger ? high : low;
    return TriggerEvent{type, IdOf(trigger), IdOf(other), _colliders[trigger].userData,
                        _colliders[other].userData};
}

// The pair test, from the trigger side (the lower id when both are triggers)
// as every search makes it, so that each gives the same answer.
bool PhysicsWorld::IsTriggerPair(std::uint32_t a, std::uint32_t b) const {
    const Collider& ca = _colliders[a];
    const Collider& cb = _colliders[b];
    if (!ca.isTrigger && !cb.isTrigger) return false;
    // For triggers 3 and 8 the trigger side is 3, whichever order the caller passes them in. This
    // matters because the layer mask is read from the trigger side, and the sweep runs from that
    // side too.
    const bool isATrigger = ca.isTrigger && (!cb.isTrigger || a < b);
    const Collider& trigger = isATrigger ? ca : cb;
    const Collider& other = isATrigger ? cb : ca;
    if ((_layers.InteractionMask(trigger.layer) & CollisionLayers::MaskOf(other.layer)) == 0)
        return false;
    if (_settings.triggerPairRule == TriggerPairRule::RequireBody && !trigger.hasBody &&
        !other.hasBody)
        return false;
    float fraction = 1;
    return Touches(trigger, other, fraction);
}

// Adds the trigger pairs met along the paths of continuous colliders that moved. Two movers can
// find each other from both sides, so callers must sort the list and remove duplicates.
void PhysicsWorld::SearchSweptPairs(std::vector<std::uint64_t>& out) {
    for (std::uint32_t index : _continuous) {
        const Collider& mover = _colliders[index];
        if (!mover.isEnabled || !IsSweeping(mover)) continue;
        _grid.Query(SearchBounds(mover), [&](std::uint32_t otherIndex) {
            if (otherIndex == index) return;
            const Collider& other = _colliders[otherIndex];
            if (!other.isAlive || !other.isEnabled) return;
            if (IsTriggerPair(index, otherIndex)) out.push_back(PairKey(index, otherIndex));
        });
    }
}

// Builds the full pair list from nothing by asking the grid around each trigger. It serves when
// there is no usable cache. Sweeping triggers are passed over in the loop, as their whole path is
// searched afterwards.
void PhysicsWorld::SearchAllTriggerPairs() {
    _nextPairs.clear();
    for (std::uint32_t index = 0; index < _colliders.size(); ++index) {
        const Collider& trigger = _colliders[index];
        if (!trigger.isAlive || !trigger.isEnabled || !trigger.isTrigger || IsSweeping(trigger))
            continue;
        _grid.Query(trigger.world.bounds, [&](std::uint32_t otherIndex) {
            if (otherIndex == index) return;
            const Collider& other = _colliders[otherIndex];
            if (!other.isAlive || !other.isEnabled) return;
            // A pair of triggers is found once, from its lower side.
            if (other.isTrigger && otherIndex < index) return;
            if (IsTriggerPair(index, otherIndex)) _nextPairs.push_back(PairKey(index, otherIndex));
        });
    }
    // A sweep reaches colliders whose own neighbourhood does not hold the
    // mover's end pose; pairs found both ways count once.
    SearchSweptPairs(_nextPairs);
    std::sort(_nextPairs.begin(), _nextPairs.end());
    _nextPairs.erase(std::unique(_nextPairs.begin(), _nextPairs.end()), _nextPairs.end());
}

void PhysicsWorld::SearchChangedTriggerPairs() {
    // Pairs between two unchanged colliders keep their answer. A pair that
    // lost a side to a removal or a disable is already gone from the list.
    _changedPairs.clear();
    // A collider that is not a trigger has to ask too: if it moved into a resting trigger, only
    // the mover is in this list.
    for (std::uint32_t index : _pairDirty) {
        const Collider& changed = _colliders[index];
        // A sweeping collider's pairs are all found from its path below.
        if (!changed.isAlive || !changed.isEnabled || IsSweeping(changed)) continue;
        _grid.Query(changed.world.bounds, [&](std::uint32_t otherIndex) {
            if (otherIndex == index) return;
            const Collider& other = _colliders[otherIndex];
            if (!other.isAlive || !other.isEnabled) return;
            // A pair of two changed colliders is found once, from its lower side.
            if (other.isPairDirty && otherIndex < index) return;
            if (IsTriggerPair(index, otherIndex))
                _changedPairs.push_back(PairKey(index, otherIndex));
        });
    }
    SearchSweptPairs(_changedPairs);
    std::sort(_changedPairs.begin(), _changedPairs.end());
    _changedPairs.erase(std::unique(_changedPairs.begin(), _changedPairs.end()),
                        _changedPairs.end());

    _nextPairs.clear();
    auto changed = _changedPairs.begin();
    for (std::uint64_t key : _pairs) {
        // Pairs with a changed side were tested again above, so their old entry is dropped and
        // returns only if the search found it.
        if (_colliders[PairLow(key)].isPairDirty || _colliders[PairHigh(key)].isPairDirty) continue;
        for (; changed != _changedPairs.end() && *changed < key; ++changed)
            _nextPairs.push_back(*changed);
        // Both inputs are sorted, so slipping in the smaller changed keys first keeps _nextPairs
        // sorted, as Step needs. No key occurs twice: a kept pair has no changed side, while each
        // found pair has at least one, since a collider that sweeps was marked when it moved.
        _nextPairs.push_back(key);
    }
    _nextPairs.insert(_nextPairs.end(), changed, _changedPairs.end());
}

void PhysicsWorld::FindTriggerPairs() {
    const CollisionLayers::Matrix& matrix = _layers.InteractionMatrix();
    // The cached list holds only under the layer matrix it was found with. A change there can
    // affect pairs whose colliders did not change at all, so it forces the full search.
    if (_settings.isCachingTriggerPairs && _isPairCacheValid && matrix == _pairsMatrix)
        SearchChangedTriggerPairs();
    else
        SearchAllTriggerPairs();
    // Cleared only after the search, which reads the flags to choose which side reports a pair and
    // which old pairs to drop. The full search covers the marked colliders as well, so the list is
    // emptied either way.
    for (std::uint32_t index : _pairDirty) _colliders[index].isPairDirty = false;
    _pairDirty.clear();
    _pairsMatrix = matrix;
    _isPairCacheValid = true;
}

// Reorders the Enter events of sweeping colliders by when each was met, so a fast mover reports
// the nearer trigger first. Other events keep their places. It has to run before EndSweeps, which
// erases the paths it measures.
void PhysicsWorld::PutSweptEntersInOrder() {
    _sweptEnters.clear();
    if (_continuous.empty()) return;
    for (size_t k = 0; k < _events.size(); ++k) {
        const TriggerEvent& e = _events[k];
        if (e.type != TriggerEventType::Enter) continue;
        const Collider& a = _colliders[e.trigger.index];
        const Collider& b = _colliders[e.other.index];
        if (!IsSweeping(a) && !IsSweeping(b)) continue;
        float fraction = 1;
        // The trigger goes first, as in IsTriggerPair, so the fraction comes from the same sweep
        // that found the pair.
        Touches(a, b, fraction);
        _sweptEnters.emplace_back(fraction, k);
    }
    if (_sweptEnters.size() < 2) return;
    // The same places, filled in the order of the sweeps.
    _enterPlaces.clear();
    for (const auto& entry : _sweptEnters) _enterPlaces.push_back(entry.second);
    // If the Enters at places 2 and 5 have fractions 0.8 and 0.3, the one from 5 moves to place 2
    // and the other to 5. The stable sort leaves equal fractions in pair key order.
    std::stable_sort(_sweptEnters.begin(), _sweptEnters.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    _orderedEnters.clear();
    for (const auto& entry : _sweptEnters) _orderedEnters.push_back(_events[entry.second]);
    for (size_t i = 0; i < _enterPlaces.size(); ++i) _events[_enterPlaces[i]] = _orderedEnters[i];
}

// The next step's sweeps start where this one left the continuous colliders;
// the pairs of those that moved are tested again, as their paths are gone.
void PhysicsWorld::EndSweeps() {
    for (std::uint32_t index : _continuous) {
        Collider& c = _colliders[index];
        // Without this mark, a collider that crossed a thin trigger and came to rest behind it
        // would keep its cached pair. Tested again at its resting place, the pair is gone, so the
        // Enter of this step is followed by an Exit in the next.
        if (IsSweeping(c)) MarkPairDirty(index);
        c.sweepStart = c.world;
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) {
        Log::Error("Physics: Step with a time step that is negative or not a number");
        // The step still runs with a time of 0: bodies are pushed out of overlaps and trigger
        // changes are reported, but nothing advances.
        dt = 0;
    }
    StepBodies(dt);
    FindTriggerPairs();

    _events.clear();
    // Exits queued by removals and disables since the last step come first. The swap also leaves
    // _pendingEvents empty, ready for those that the handlers below may cause.
    _events.swap(_pendingEvents);
    // Merge the sorted old and new pair lists into exits, enters and stays.
    size_t i = 0, j = 0;
    // Walks both sorted lists together, always taking the smaller key. With old pairs {1, 2} and
    // new pairs {2, 3} it gives Exit 1, Stay 2 and Enter 3. An unsorted list would turn pairs that
    // persist into false Exits and Enters.
    while (i < _pairs.size() || j < _nextPairs.size()) {
        if (j == _nextPairs.size() || (i < _pairs.size() && _pairs[i] < _nextPairs[j])) {
            _events.push_back(MakeEvent(TriggerEventType::Exit, _pairs[i++]));
        } else if (i == _pairs.size() || _nextPairs[j] < _pairs[i]) {
            _events.push_back(MakeEvent(TriggerEventType::Enter, _nextPairs[j++]));
        } else {
            _events.push_back(MakeEvent(TriggerEventType::Stay, _nextPairs[j++]));
            ++i;
        }
    }
    // Done before any handler runs, so a handler that removes a collider ends pairs in the current
    // list and its Exits are queued for the next step.
    _pairs.swap(_nextPairs);
    PutSweptEntersInOrder();
    EndSweeps();

    for (size_t k = 0; k < _events.size(); ++k) {
        // Raised last, when the lists and sweep starts are already settled for the next step. A
        // handler that removes a collider does not withdraw the events left in this list, so later
        // handlers may receive an id that is no longer valid.
        const TriggerEvent event = _events[k];  // a handler may add colliders
        OnTriggerEvent.Raise(event);
    }
}

}  // namespace engine
