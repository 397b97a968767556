#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/world/navigation/NavMesh.h"

namespace bot {

// Leads the hero to a world point along a path on the ground navigation
// mesh: it plans from the hero to the point, heads for the path's next
// corner, and plans again when the point moves, when the hero strays from
// the leg it walks, or every few seconds (the mesh changes as areas unlock).
// The mesh does not know every collider (a rock, a chest), so when the hero
// gets no farther for a moment it steps aside, one side then the other, and
// plans again; after a few such detours that do not take it well away the
// walk is blocked, and it tries again only after a while.
// Where the hero stands off the mesh altogether (a room whose floor has no
// mesh), it walks straight, detours included.
// Distances are measured on the ground plane; heights do not count.
class PathSteering {
public:
    using PathFinder =
        std::function<engine::NavPath(const engine::Vector3& from, const engine::Vector3& to)>;
    enum class State {
        Idle,         // nothing asked yet
        Walking,      // heading along the path
        Arrived,      // within the arrival radius of the point
        Unreachable,  // no path, or the path's end is reached short of the point
        Blocked,      // the hero gets no farther, detours included
    };

    // A corner this close counts as passed.
    float cornerRadius = 0.35f;
    // Farther than this from the leg being walked plans again.
    float offCourseDistance = 1.5f;
    // A point moved by more than this is a new point.
    float targetMoveDistance = 0.5f;
    // Plans again after this many seconds of walking.
    float replanSeconds = 2.0f;
    // Getting no more than stallDistance away in stallSeconds is a stall.
    float stallDistance = 0.25f;
    float stallSeconds = 0.5f;
    // Each detour walks square to the way for this long.
    float detourSeconds = 0.4f;
    int maxDetours = 4;
    // Detours are forgotten once the hero is this far from the first one.
    static constexpr float kDetourClearDistance = 3.0f;
    // A blocked walk is tried again after this long.
    float blockedRetrySeconds = 5.0f;
    // Past the path's end, a point this near is walked to straight.
    float offMeshReach = 1.5f;

    using MeshTest = std::function<bool(const engine::Vector3& point)>;

    // The ground mesh's plain walkable area of the current runtime.
    PathSteering();
    // Paths from finder; isOnMesh tells whether the hero stands where the
    // finder's mesh reaches (none: everywhere).
    explicit PathSteering(PathFinder finder, MeshTest isOnMesh = {});

    // The world direction to walk this frame (unit length on the ground
    // plane), or zero once arrived within arriveRadius or when the point
    // cannot be reached.
    engine::Vector3 Steer(const engine::Vector3& hero, const engine::Vector3& target,
                          float arriveRadius, float deltaSeconds);
    State GetState() const { return _state; }
    // Plans made so far (each re-plan counts).
    int PlanCount() const { return _planCount; }
    // Detours begun since the hero last got well away from a stall.
    int DetourCount() const { return _detours; }
    // Forgets the path, so the next Steer plans afresh.
    void Reset();

    // How far an end of a path may lie off the ground mesh.
    static constexpr float kSnapDistance = 6;
    // The path on the current runtime's ground mesh (its plain walkable
    // area), each end first moved to the nearest mesh point within
    // kSnapDistance.
    static engine::NavPath GroundPath(const engine::Vector3& from, const engine::Vector3& to);
    static engine::Vector3 NearestGround(const engine::Vector3& point);
    // Whether a ground mesh point lies within kSnapDistance of point.
    static bool IsNearGround(const engine::Vector3& point);

    // The same on the water mesh, for the player's ship.
    static engine::NavPath WaterPath(const engine::Vector3& from, const engine::Vector3& to);
    static bool IsNearWater(const engine::Vector3& point);
    // Steering for a ship on the water mesh: wider corners and stalls, since
    // a ship turns on an arc and gathers way slowly.
    static PathSteering ForWater();

    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

private:
    void Plan(const engine::Vector3& hero, const engine::Vector3& target);
    bool IsOffCourse(const engine::Vector3& hero) const;
    // The detour's direction while one is walked, after a stall; zero when
    // none is walked. Sets the Blocked state once detours are used up.
    engine::Vector3 Detour(const engine::Vector3& hero, const engine::Vector3& way, float dt);

    PathFinder _finder;
    MeshTest _isOnMesh;
    engine::NavPath _path;
    size_t _nextCorner = 0;
    engine::Vector3 _target{0, 0, 0};
    bool _hasPlan = false;
    float _secondsSincePlan = 0;
    int _planCount = 0;
    State _state = State::Idle;
    engine::Vector3 _stallAnchor{0, 0, 0};
    float _stalledSeconds = 0;
    float _detourLeft = 0;
    engine::Vector3 _detourDirection{0, 0, 0};
    int _detours = 0;
    engine::Vector3 _detourStart{0, 0, 0};
    float _blockedSeconds = 0;
};

}  // namespace bot
