#include "bot/PathSteering.h"

#include <algorithm>

#include "engine/world/navigation/Navigation.h"

namespace bot {

namespace {

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// Ground-plane distance from p to the segment a-b.
float DistanceToSegment(const engine::Vector3& p, const engine::Vector3& a,
                        const engine::Vector3& b) {
    const engine::Vector3 ab = Flat(b - a), ap = Flat(p - a);
    const float lengthSquared = glm::dot(ab, ab);
    const float t =
        lengthSquared > 0 ? std::clamp(glm::dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0;
    return glm::length(ap - ab * t);
}

}  // namespace

PathSteering::PathSteering() : PathSteering(GroundPath, IsNearGround) {}

bool PathSteering::IsNearGround(const engine::Vector3& point) {
    engine::NavMeshHit hit;
    return engine::Navigation::SamplePosition(engine::NavMeshKind::Ground, point, hit,
                                              kSnapDistance, engine::Navigation::kWalkableAreas);
}

engine::Vector3 PathSteering::NearestGround(const engine::Vector3& point) {
    engine::NavMeshHit hit;
    if (engine::Navigation::SamplePosition(engine::NavMeshKind::Ground, point, hit, kSnapDistance,
                                           engine::Navigation::kWalkableAreas))
        return hit.position;
    return point;
}

engine::NavPath PathSteering::GroundPath(const engine::Vector3& from, const engine::Vector3& to) {
    // A goal is often beside the walkable surface (a tree's trunk, a chest
    // on its plinth), so both ends are first moved onto the mesh.
    // A goal given without its height (a tester's x and z) is looked for at
    // the hero's height too.
    engine::Vector3 end = to;
    if (!IsNearGround(end)) end.y = from.y;
    return engine::Navigation::FindPath(engine::NavMeshKind::Ground, NearestGround(from),
                                        NearestGround(end), engine::Navigation::kWalkableAreas);
}

bool PathSteering::IsNearWater(const engine::Vector3& point) {
    engine::NavMeshHit hit;
    return engine::Navigation::SamplePosition(engine::NavMeshKind::Water, point, hit, kSnapDistance,
                                              engine::Navigation::kWalkableAreas);
}

namespace {

engine::Vector3 NearestWater(const engine::Vector3& point) {
    engine::NavMeshHit hit;
    if (engine::Navigation::SamplePosition(engine::NavMeshKind::Water, point, hit,
                                           PathSteering::kSnapDistance,
                                           engine::Navigation::kWalkableAreas))
        return hit.position;
    return point;
}

}  // namespace

engine::NavPath PathSteering::WaterPath(const engine::Vector3& from, const engine::Vector3& to) {
    return engine::Navigation::FindPath(engine::NavMeshKind::Water, NearestWater(from),
                                        NearestWater(to), engine::Navigation::kWalkableAreas);
}

PathSteering PathSteering::ForWater() {
    PathSteering steering(WaterPath, IsNearWater);
    steering.cornerRadius = 2.0f;
    steering.offCourseDistance = 4.0f;
    steering.stallDistance = 0.5f;
    steering.stallSeconds = 2.0f;
    steering.offMeshReach = 3.0f;
    return steering;
}

PathSteering::PathSteering(PathFinder finder, MeshTest isOnMesh)
    : _finder(std::move(finder)), _isOnMesh(std::move(isOnMesh)) {}

float PathSteering::FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(Flat(a - b));
}

void PathSteering::Reset() {
    _hasPlan = false;
    _path = {};
    _nextCorner = 0;
    _state = State::Idle;
    _stallAnchor = engine::Vector3(0, 0, 0);
    _stalledSeconds = 0;
    _detourLeft = 0;
    _detours = 0;
    _blockedSeconds = 0;
}

void PathSteering::Plan(const engine::Vector3& hero, const engine::Vector3& target) {
    _path = _finder ? _finder(hero, target) : engine::NavPath{};
    if (_path.status == engine::NavPathStatus::Invalid && _isOnMesh && !_isOnMesh(hero)) {
        // No mesh under the hero at all: straight on, as a player would.
        _path.status = engine::NavPathStatus::Partial;
        _path.corners = {hero, target};
    }
    _target = target;
    _hasPlan = true;
    _secondsSincePlan = 0;
    ++_planCount;
    // The first corner is the path's start, where the hero already stands.
    _nextCorner = _path.corners.size() > 1 ? 1 : 0;
}

bool PathSteering::IsOffCourse(const engine::Vector3& hero) const {
    if (_nextCorner == 0 || _nextCorner >= _path.corners.size()) return false;
    return DistanceToSegment(hero, _path.corners[_nextCorner - 1], _path.corners[_nextCorner]) >
           offCourseDistance;
}

engine::Vector3 PathSteering::Detour(const engine::Vector3& hero, const engine::Vector3& way,
                                     float dt) {
    if (_detourLeft > 0) {
        _detourLeft -= dt;
        if (_detourLeft <= 0) {
            _hasPlan = false;  // plan afresh from where it got to
            _stallAnchor = hero;
            _stalledSeconds = 0;
        }
        return _detourDirection;
    }
    // Progress is judged over a window, not a frame: a hero pressed against a
    // collider may be pushed back and forth without getting anywhere.
    _stalledSeconds += dt;
    if (FlatDistance(hero, _stallAnchor) > stallDistance) {
        _stallAnchor = hero;
        _stalledSeconds = 0;
    }
    if (_stalledSeconds < stallSeconds) return {0, 0, 0};
    _stalledSeconds = 0;
    if (_detours >= maxDetours) {
        _state = State::Blocked;
        _blockedSeconds = 0;
        return {0, 0, 0};
    }
    if (_detours == 0) _detourStart = hero;
    // Square to the way, to the left first, then the right, each a bit longer.
    const float side = _detours % 2 == 0 ? 1.0f : -1.0f;
    _detourDirection = engine::Vector3(-way.z, 0, way.x) * side;
    _detourLeft = detourSeconds * static_cast<float>(1 + _detours / 2);
    ++_detours;
    return _detourDirection;
}

engine::Vector3 PathSteering::Steer(const engine::Vector3& hero, const engine::Vector3& target,
                                    float arriveRadius, float deltaSeconds) {
    const float dt = std::max(0.0f, deltaSeconds);
    if (FlatDistance(hero, target) <= arriveRadius) {
        _state = State::Arrived;
        _hasPlan = false;
        _detours = 0;
        return {0, 0, 0};
    }
    if (FlatDistance(target, _target) > targetMoveDistance) _detours = 0;
    if (_state == State::Blocked && FlatDistance(target, _target) <= targetMoveDistance) {
        _blockedSeconds += dt;
        if (_blockedSeconds < blockedRetrySeconds) return {0, 0, 0};
        _detours = 0;
        _hasPlan = false;
    }
    _secondsSincePlan += dt;
    if (!_hasPlan || FlatDistance(target, _target) > targetMoveDistance || IsOffCourse(hero) ||
        _secondsSincePlan >= replanSeconds)
        Plan(hero, target);
    if (_path.status == engine::NavPathStatus::Invalid || _path.corners.empty()) {
        _state = State::Unreachable;
        return {0, 0, 0};
    }
    while (_nextCorner < _path.corners.size() &&
           FlatDistance(hero, _path.corners[_nextCorner]) <= cornerRadius) {
        ++_nextCorner;
    }
    // Detours count until the hero gets well away from where they began.
    if (_detours > 0 && FlatDistance(hero, _detourStart) > kDetourClearDistance) _detours = 0;
    engine::Vector3 next = target;
    if (_nextCorner < _path.corners.size()) {
        next = _path.corners[_nextCorner];
    } else if (FlatDistance(hero, target) > offMeshReach) {
        // The path is walked and the point is still out of reach: a partial
        // path's end, as close as the mesh gets.
        _state = State::Unreachable;
        return {0, 0, 0};
    }
    // Past the path's end the last stretch is walked straight: the mesh
    // keeps its agent radius from the rim, where the hero may still walk (a
    // marker at the shore, a board over the water's edge).
    _state = State::Walking;
    const engine::Vector3 to = Flat(next - hero);
    const float length = glm::length(to);
    const engine::Vector3 way = length > 0 ? to / length : engine::Vector3(0, 0, 0);
    const engine::Vector3 detour = Detour(hero, way, dt);
    if (_state == State::Blocked) return {0, 0, 0};
    return glm::length(detour) > 0 ? detour : way;
}

}  // namespace bot
