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
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0;
    return glm::length(ap - ab * t);
}

}  // namespace

PathSteering::PathSteering() : PathSteering(GroundPath) {}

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
    return engine::Navigation::FindPath(engine::NavMeshKind::Ground, NearestGround(from),
                                        NearestGround(to), engine::Navigation::kWalkableAreas);
}

PathSteering::PathSteering(PathFinder finder) : _finder(std::move(finder)) {}

float PathSteering::FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(Flat(a - b));
}

void PathSteering::Reset() {
    _hasPlan = false;
    _path = {};
    _nextCorner = 0;
    _state = State::Idle;
}

void PathSteering::Plan(const engine::Vector3& hero, const engine::Vector3& target) {
    _path = _finder ? _finder(hero, target) : engine::NavPath{};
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

engine::Vector3 PathSteering::Steer(const engine::Vector3& hero, const engine::Vector3& target,
                                    float arriveRadius, float deltaSeconds) {
    if (FlatDistance(hero, target) <= arriveRadius) {
        _state = State::Arrived;
        _hasPlan = false;
        return {0, 0, 0};
    }
    _secondsSincePlan += std::max(0.0f, deltaSeconds);
    if (!_hasPlan || FlatDistance(target, _target) > targetMoveDistance || IsOffCourse(hero) ||
        _secondsSincePlan >= replanSeconds)
        Plan(hero, target);
    if (_path.status == engine::NavPathStatus::Invalid || _path.corners.empty()) {
        _state = State::Unreachable;
        return {0, 0, 0};
    }
    while (_nextCorner < _path.corners.size() &&
           FlatDistance(hero, _path.corners[_nextCorner]) <= cornerRadius)
        ++_nextCorner;
    if (_nextCorner >= _path.corners.size()) {
        // The path is walked and the point is still out of reach: a partial
        // path's end, as close as the mesh gets.
        _state = State::Unreachable;
        return {0, 0, 0};
    }
    _state = State::Walking;
    const engine::Vector3 to = Flat(_path.corners[_nextCorner] - hero);
    const float length = glm::length(to);
    return length > 0 ? to / length : engine::Vector3(0, 0, 0);
}

}  // namespace bot
