#include <gtest/gtest.h>

#include <vector>

#include "bot/PathSteering.h"

using bot::PathSteering;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60;

// A path finder that answers with fixed corners after the hero's own
// position, and counts its calls.
struct FakeFinder {
    engine::NavPathStatus status = engine::NavPathStatus::Complete;
    std::vector<Vector3> turns;
    int calls = 0;

    PathSteering::PathFinder Get() {
        return [this](const Vector3& from, const Vector3&) {
            ++calls;
            engine::NavPath path;
            path.status = status;
            if (status == engine::NavPathStatus::Invalid) return path;
            path.corners.push_back(from);
            for (const Vector3& t : turns) path.corners.push_back(t);
            return path;
        };
    }
};

// Walks a simulated hero at 5 units a second along whatever Steer says.
Vector3 Walk(PathSteering& steering, Vector3 hero, const Vector3& target, float radius,
             float seconds, std::vector<Vector3>* trail = nullptr) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        hero += steering.Steer(hero, target, radius, kDt) * (5 * kDt);
        if (trail) trail->push_back(hero);
    }
    return hero;
}

}  // namespace

TEST(PathSteeringTest, FollowsTheCornersInTurnAndStopsWithinTheRadius) {
    // Round a wall: east to (4, 0, 0), then north to the target.
    FakeFinder finder{engine::NavPathStatus::Complete, {{4, 0, 0}, {4, 0, 6}}};
    PathSteering steering(finder.Get());
    steering.replanSeconds = 100;  // the fake's corners are fixed, not from the hero
    std::vector<Vector3> trail;
    const Vector3 end = Walk(steering, {0, 0, 0}, {4, 0, 6}, 0.5f, 4, &trail);
    EXPECT_LE(PathSteering::FlatDistance(end, {4, 0, 6}), 0.5f);
    EXPECT_EQ(steering.GetState(), PathSteering::State::Arrived);
    // It never cut the corner: while short of x = 3.6 it had not gone north.
    for (const Vector3& p : trail) {
        if (p.x < 3.6f) {
            EXPECT_LT(p.z, 0.05f) << "at x " << p.x;
        }
    }
    EXPECT_EQ(steering.Steer(end, {4, 0, 6}, 0.5f, kDt), Vector3(0, 0, 0)) << "stands once there";
}

TEST(PathSteeringTest, DirectionsAreFlatUnitVectorsWhateverTheHeights) {
    FakeFinder finder{engine::NavPathStatus::Complete, {{3, 2, 4}}};
    PathSteering steering(finder.Get());
    const Vector3 d = steering.Steer({0, -1, 0}, {3, 2, 4}, 0.5f, kDt);
    EXPECT_FLOAT_EQ(d.y, 0);
    EXPECT_NEAR(d.x, 0.6f, 1e-5);
    EXPECT_NEAR(d.z, 0.8f, 1e-5);
    // Height alone is no distance: a target straight above counts as reached.
    EXPECT_EQ(steering.Steer({3, -5, 4}, {3, 2, 4}, 0.5f, kDt), Vector3(0, 0, 0));
    EXPECT_EQ(steering.GetState(), PathSteering::State::Arrived);
}

TEST(PathSteeringTest, NoPathOrAPartialPathWalkedToItsEndIsUnreachable) {
    struct Case {
        const char* name;
        engine::NavPathStatus status;
        std::vector<Vector3> turns;
        float seconds;
    };
    const Case cases[] = {
        {"no path", engine::NavPathStatus::Invalid, {}, 0.1f},
        {"partial path, end reached", engine::NavPathStatus::Partial, {{2, 0, 0}}, 1.5f},
    };
    for (const Case& c : cases) {
        FakeFinder finder{c.status, c.turns};
        PathSteering steering(finder.Get());
        const Vector3 end = Walk(steering, {0, 0, 0}, {10, 0, 0}, 0.5f, c.seconds);
        EXPECT_EQ(steering.GetState(), PathSteering::State::Unreachable) << c.name;
        EXPECT_EQ(steering.Steer(end, {10, 0, 0}, 0.5f, kDt), Vector3(0, 0, 0)) << c.name;
        EXPECT_LT(end.x, 2.5f) << c.name << ": it stops where the path ends";
    }
}

TEST(PathSteeringTest, PlansAgainWhenStrayingWhenTheTargetMovesAndAfterAWhile) {
    FakeFinder finder{engine::NavPathStatus::Complete, {{20, 0, 0}}};
    PathSteering steering(finder.Get());
    steering.replanSeconds = 100;
    Vector3 hero{0, 0, 0};
    steering.Steer(hero, {20, 0, 0}, 0.5f, kDt);
    EXPECT_EQ(finder.calls, 1);
    hero = Walk(steering, hero, {20, 0, 0}, 0.5f, 0.5f);
    EXPECT_EQ(finder.calls, 1) << "on course toward an unmoved target: no new plan";

    hero.z += steering.offCourseDistance + 0.5f;  // pushed off the leg
    steering.Steer(hero, {20, 0, 0}, 0.5f, kDt);
    EXPECT_EQ(finder.calls, 2);

    steering.Steer(hero, {20, 0, 0.3f}, 0.5f, kDt);
    EXPECT_EQ(finder.calls, 2) << "a target moved less than targetMoveDistance is the same";
    steering.Steer(hero, {20, 0, 2}, 0.5f, kDt);
    EXPECT_EQ(finder.calls, 3);

    steering.replanSeconds = 1;
    Walk(steering, hero, {20, 0, 2}, 0.5f, 1.05f);
    EXPECT_EQ(finder.calls, 4) << "the mesh may have changed: plan again after replanSeconds";
}

namespace {

// A hero walking among colliders the mesh does not know: a step that would
// end inside a box is not taken.
struct Box {
    float minX, maxX, minZ, maxZ;
    bool Holds(const Vector3& p) const {
        return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ;
    }
};

Vector3 WalkAmong(PathSteering& steering, Vector3 hero, const Vector3& target,
                  const std::vector<Box>& boxes, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        const Vector3 next = hero + steering.Steer(hero, target, 0.5f, kDt) * (5 * kDt);
        bool isFree = true;
        for (const Box& b : boxes) isFree = isFree && !b.Holds(next);
        if (isFree) hero = next;
    }
    return hero;
}

}  // namespace

TEST(PathSteeringTest, StepsAsideRoundAColliderTheMeshDoesNotKnow) {
    // The mesh's path runs straight through a rock two units wide.
    FakeFinder finder{engine::NavPathStatus::Complete, {{8, 0, 0}}};
    PathSteering steering(finder.Get());
    const Vector3 end = WalkAmong(steering, {0, 0, 0}, {8, 0, 0}, {{3, 5, -1, 1}}, 6);
    EXPECT_EQ(steering.GetState(), PathSteering::State::Arrived);
    EXPECT_LE(PathSteering::FlatDistance(end, {8, 0, 0}), 0.5f);

    PathSteering straight(finder.Get());
    straight.maxDetours = 0;
    const Vector3 stopped = WalkAmong(straight, {0, 0, 0}, {8, 0, 0}, {{3, 5, -1, 1}}, 6);
    EXPECT_EQ(straight.GetState(), PathSteering::State::Blocked)
        << "without detours: stuck at the rock";
    EXPECT_LT(stopped.x, 3);
}

TEST(PathSteeringTest, AWallAllRoundIsBlockedAfterItsDetoursAndTriedAgainLater) {
    FakeFinder finder{engine::NavPathStatus::Complete, {{8, 0, 0}}};
    PathSteering steering(finder.Get());
    // A pen: the hero cannot leave the square around its start.
    const std::vector<Box> pen = {{-3, 3, 1, 3}, {-3, 3, -3, -1}, {1, 3, -3, 3}, {-3, -1, -3, 3}};
    const Vector3 end = WalkAmong(steering, {0, 0, 0}, {8, 0, 0}, pen, 8);
    EXPECT_EQ(steering.GetState(), PathSteering::State::Blocked);
    EXPECT_EQ(steering.DetourCount(), steering.maxDetours);
    EXPECT_EQ(steering.Steer(end, {8, 0, 0}, 0.5f, kDt), Vector3(0, 0, 0))
        << "stands while blocked";
    // After blockedRetrySeconds it walks again (the way may have opened).
    WalkAmong(steering, end, {8, 0, 0}, pen, steering.blockedRetrySeconds);
    EXPECT_NE(steering.Steer(end, {8, 0, 0}, 0.5f, kDt), Vector3(0, 0, 0));
}

TEST(PathSteeringTest, OffTheMeshAltogetherTheHeroWalksStraight) {
    // No path either way; only where the hero stands differs.
    FakeFinder finder{engine::NavPathStatus::Invalid, {}};
    for (bool isHeroOnMesh : {true, false}) {
        PathSteering steering(finder.Get(), [isHeroOnMesh](const Vector3&) { return isHeroOnMesh; });
        const Vector3 end = Walk(steering, {0, 0, 0}, {3, 0, 4}, 0.5f, 2);
        if (isHeroOnMesh) {
            EXPECT_EQ(steering.GetState(), PathSteering::State::Unreachable) << "a goal off the mesh";
            EXPECT_EQ(end, Vector3(0, 0, 0));
        } else {
            EXPECT_EQ(steering.GetState(), PathSteering::State::Arrived) << "a room with no mesh";
            EXPECT_LE(PathSteering::FlatDistance(end, {3, 0, 4}), 0.5f);
        }
    }
}
