// Swept contacts: shape casts, and continuous colliders that do not pass
// through thin colliders between two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/physics/Collision.h"
#include "engine/world/physics/PhysicsWorld.h"
#include "engine/world/physics/ShapeSweep.h"

namespace engine {
namespace {

using T = TriggerEventType;
constexpr float kStep = 1.0f / 50;  // the fixed step
// At kStep this is 1.2 units per step, six times kThinnestWall, so an arrow looked at only where
// each step ends can be on one side of a wall and then on the other.
constexpr float kArrowSpeed = 60;   // the fastest projectile, units per second
constexpr float kArrowRadius = 0.1f;
constexpr float kThinnestWall = 0.2f;  // the thinnest collider the shipped content holds
constexpr float kPlate = 0.05f;

// ---------------------------------------------------------------- the sweep itself

// The first overlap along the move by dense sampling: what the sweep must find.
float SampledFirstContact(const WorldShape& moving, const Vector3& move, const WorldShape& target,
                          int samples) {
    // Both ends are sampled, so a start overlap gives exactly 0. Otherwise the result is the first
    // sample at or after the contact, late by less than 1 / samples. The -1 for no contact can't
    // be mistaken for a fraction.
    for (int k = 0; k <= samples; ++k) {
        const float t = static_cast<float>(k) / samples;
        if (collision::Overlaps(collision::Translated(moving, move * t), target)) return t;
    }
    return -1;
}

// With isBoxAllowed false only spheres and capsules come out, which is how the test picks its
// movers. Targets can be any of the three kinds.
WorldShape RandomShape(std::mt19937& rng, bool isBoxAllowed) {
    std::uniform_real_distribution<float> pos(-1.5f, 1.5f), size(0.05f, 0.6f), unit(-1, 1);
    const int kind = std::uniform_int_distribution<int>(0, isBoxAllowed ? 2 : 1)(rng);
    const Vector3 c(pos(rng), pos(rng), pos(rng));
    if (kind == 0) return WorldShape::Sphere(c, size(rng));
    if (kind == 1) {
        // The segment runs from c - half to c + half, so it is twice the drawn size long, 0.1 to
        // 1.2, with a radius of 0.025 to 0.3.
        const Vector3 half = glm::normalize(Vector3(unit(rng), unit(rng), unit(rng))) * size(rng);
        return WorldShape::Capsule(c - half, c + half, size(rng) * 0.5f);
    }
    // Four random numbers are not a rotation until they are normalised to unit length.
    const Quaternion turn = glm::normalize(Quaternion(unit(rng), unit(rng), unit(rng), unit(rng)));
    return WorldShape::Box(c, turn, Vector3(size(rng), size(rng), size(rng)));
}

TEST(ShapeSweep, RoundedShapesMeetEveryShapeWhereDenseSamplingFirstDoes) {
    // The fixed seed repeats the same cases on each run, so the index in a failure trace leads
    // back to the same shapes.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1, 1);
    constexpr int kSamples = 4000;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const WorldShape moving = RandomShape(rng, false);
        const WorldShape target = RandomShape(rng, true);
        // Aimed near the target, so that most cases meet it.
        const Vector3 move = (target.center - moving.center) * 1.6f +
                             Vector3(unit(rng), unit(rng), unit(rng)) * 1.5f;
        // The factor 1.6 carries the mover beyond the target's centre, so a contact tends to fall
        // inside the move and not at its end. The scatter of up to 1.5 per axis supplies the
        // misses.
        const float expected = SampledFirstContact(moving, move, target, kSamples);
        collision::SweepHit hit;
        const bool isHit = collision::Sweep(moving, move, target, hit);
        SCOPED_TRACE("case " + std::to_string(i));
        if (expected < 0) {
            // A contact thinner than one sample may be missed by the sampling only.
            if (isHit) {
                // The sampling can't confirm this hit, so it is proved another way: put at the
                // reported fraction, the mover must be within 1e-3 of the target.
                const WorldShape moved = collision::Translated(moving, move * hit.fraction);
                EXPECT_LT(collision::Separate(moved, target).distance, 1e-3f);
            }
            continue;
        }
        ++hits;
        // An assertion and not an expectation, because the checks below read hit, which means
        // something only after a hit.
        ASSERT_TRUE(isHit);
        // The sampled value can be a whole sample late, 1 / 4000 = 0.00025. The limit of 0.000375
        // leaves half a sample more for rounding.
        EXPECT_NEAR(hit.fraction, expected, 1.5f / kSamples);
        EXPECT_EQ(hit.isStartOverlap, expected == 0);
        // The reported normal points from the target to the mover.
        if (!hit.isStartOverlap) {
            // At first contact the mover is closing in, so the normal can't point along the move.
            // The small negative limit lets a grazing contact through, where the product is close
            // to 0.
            EXPECT_GT(glm::dot(hit.normal, -move), -1e-3f);
        }
    }
    EXPECT_GT(hits, 200);  // the table holds hits as well as misses
}

struct SweepCase {
    const char* name;
    WorldShape moving;
    Vector3 move;
    WorldShape target;
    bool isHit;
    // Read only when isHit is true. A negative value means that a hit is expected but its fraction
    // is not checked.
    float fraction;
};

// Fractions are worked out by hand as gap over travel. Head-on: (1 - 0.025 - 0.1) / 2 = 0.4375.
// The lying capsule's underside is at 0.9 and the post's top at 0.5, so 0.4 / 2 = 0.2, though both
// capsule ends are far outside the post. The crossing capsules have axes 1 apart and radii adding
// to 0.3, so 0.7 / 2 = 0.35. The box's underside is at 1.5 and the sphere's top at 0.5, so 1 / 4 =
// 0.25.
TEST(ShapeSweep, GrazingParallelAndEdgeCases) {
    // Box takes half extents, so the faces are at x = 0.975 and 1.025 and the edges at y and z =
    // ±1. The case that stops short reaches only 0.8 + 0.1 = 0.9.
    const WorldShape plate = WorldShape::Box({1, 0, 0}, Quaternion(1, 0, 0, 0), {kPlate / 2, 1, 1});
    const WorldShape arrowAtOrigin = WorldShape::Sphere({0, 0, 0}, kArrowRadius);
    // In the rounded edge case the centre passes 0.15 above the box's top, so the 0.2 sphere
    // touches the edge when its centre is sqrt(0.04 - 0.0225) = 0.132 beyond it, at x = 0.632.
    // From 0.65 that is a fraction of 0.018. A box grown by 0.2 with square corners would reach x
    // = 0.7 and wrongly report a start overlap.
    const std::vector<SweepCase> cases = {
        {"head-on through a plate",
         arrowAtOrigin,
         {2, 0, 0},
         plate,
         true,
         (1 - kPlate / 2 - kArrowRadius) / 2},
        {"passes 0.01 beside the plate's edge",
         WorldShape::Sphere({0, 1.11f, 0}, kArrowRadius),
         {2, 0, 0},
         plate,
         false,
         0},
        {"clips the plate's edge by 0.01",
         WorldShape::Sphere({0, 1.09f, 0}, kArrowRadius),
         {2, 0, 0},
         plate,
         true,
         -1},
        {"parallel to the face, 0.01 off",
         WorldShape::Sphere({1 - kPlate / 2 - kArrowRadius - 0.01f, -3, 0}, kArrowRadius),
         {0, 6, 0},
         plate,
         false,
         0},
        {"parallel to the face, 0.01 in",
         WorldShape::Sphere({1 - kPlate / 2 - kArrowRadius + 0.01f, -3, 0}, kArrowRadius),
         {0, 6, 0},
         plate,
         true,
         -1},
        {"from beside a rounded edge, within the box grown square",
         WorldShape::Sphere({0.65f, 0.65f, 0}, 0.2f),
         {-1, 0, 0},
         WorldShape::Box({0, 0, 0}, Quaternion(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}),
         true,
         0.65f - 0.5f - std::sqrt(0.2f * 0.2f - 0.15f * 0.15f)},
        {"stops short", arrowAtOrigin, {0.8f, 0, 0}, plate, false, 0},
        {"lying capsule onto a narrower post",
         WorldShape::Capsule({-1, 1, 0}, {1, 1, 0}, 0.1f),
         {0, -2, 0},
         WorldShape::Box({0, 0, 0}, Quaternion(1, 0, 0, 0), {0.1f, 0.5f, 0.1f}),
         true,
         0.2f},
        {"crossing capsules",
         WorldShape::Capsule({0, 1, -1}, {0, 1, 1}, 0.1f),
         {0, -2, 0},
         WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
         true,
         (1 - 0.3f) / 2},
        {"box onto a sphere",
         WorldShape::Box({0, 2, 0}, Quaternion(1, 0, 0, 0), {1, 0.5f, 1}),
         {0, -4, 0},
         WorldShape::Sphere({0, 0, 0}, 0.5f),
         true,
         0.25f},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        collision::SweepHit hit;
        // A mismatch ends the whole test, so the cases after it in the table are not run.
        ASSERT_EQ(collision::Sweep(c.moving, c.move, c.target, hit), c.isHit);
        if (c.isHit && c.fraction >= 0) {
            EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
        }
        if (c.isHit) {
            // Each hit in the table starts clear of its target, even the rounded edge case: its
            // centre is 0.212 from the edge, against a radius of 0.2.
            EXPECT_FALSE(hit.isStartOverlap);
        }
    }
}

TEST(ShapeSweep, AStartInsideIsReportedAtOnce) {
    const WorldShape wall = WorldShape::Box({0, 0, 0}, Quaternion(1, 0, 0, 0), {0.1f, 1, 1});
    collision::SweepHit hit;
    // The move leads out of the wall, yet it still counts as a hit. The fraction must be exactly
    // 0, not merely near it.
    ASSERT_TRUE(collision::Sweep(WorldShape::Sphere({0.05f, 0, 0}, 0.1f), {3, 0, 0}, wall, hit));
    EXPECT_TRUE(hit.isStartOverlap);
    EXPECT_EQ(hit.fraction, 0);
}

// ---------------------------------------------------------------- casts

class ShapeCastTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // The bad input test checks the exact number of captured entries, so what earlier tests
        // logged must be gone.
        Log::ClearCapture();
    }
    // Takes half extents, where AddWall further down takes a full thickness. Each box gets its own
    // userData, counting up from 1.
    ColliderId AddBox(Vector3 at, Vector3 half, int layer = 0, bool isTrigger = false) {
        ColliderDesc d;
        d.shape = BoxShape{{0, 0, 0}, half};
        d.pose.position = at;
        d.layer = layer;
        d.isTrigger = isTrigger;
        d.userData = ++_owners;
        return _world.AddCollider(d);
    }
    PhysicsWorld _world;
    std::uint64_t _owners = 0;
};

TEST_F(ShapeCastTest, FindsTheNearestAndSkipsWhatItStartsIn) {
    // The farther box is added first, so taking the first collider found would give the wrong
    // answer.
    const ColliderId far = AddBox({6, 0, 0}, {0.1f, 1, 1});
    const ColliderId near = AddBox({3, 0, 0}, {0.1f, 1, 1});
    const ColliderId around = AddBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(_world.SphereCast({0, 0, 0}, 0.2f, {1, 0, 0},
                                  std::numeric_limits<float>::infinity(), kAllLayers, hit));
    EXPECT_EQ(hit.collider, near);
    // The distance is how far the sphere's centre travels, 2.7, while the hit point lies on the
    // box's face at x = 2.9. The next cast has a reach of 2.5, just too short for the same box.
    EXPECT_NEAR(hit.distance, 3 - 0.1f - 0.2f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.9f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // Within reach only; the collider the capsule starts in is not hit.
    EXPECT_FALSE(_world.SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 2.5f, kAllLayers, hit));
    // The capsule starts at x = 3.5, already past the nearer box, whose back face is at 3.1. Only
    // the far one is ahead, at 6 - 0.1 - 0.1 - 3.5 = 2.3.
    ASSERT_TRUE(
        _world.CapsuleCast({3.5f, 0, -2}, {3.5f, 0, 2}, 0.1f, {1, 0, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 6 - 0.1f - 0.1f - 3.5f, 1e-4f);
    (void)around;
}

TEST_F(ShapeCastTest, HonoursTheMaskTriggersAndBadInput) {
    // The three boxes stand in line so that each filter uncovers the next: the mask drops the one
    // on layer 4, and the trigger is passed over unless the query asks for triggers.
    AddBox({2, 0, 0}, {0.1f, 1, 1}, 4);
    const ColliderId zone = AddBox({3, 0, 0}, {0.1f, 1, 1}, 0, true);
    const ColliderId wall = AddBox({4, 0, 0}, {0.1f, 1, 1}, 0);
    RaycastHit hit;
    const LayerMask notFour = ~CollisionLayers::MaskOf(4);
    ASSERT_TRUE(_world.SphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, 10, notFour, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(
        _world.SphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, 10, notFour, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_FALSE(_world.SphereCast({0, 0, 0}, 0.1f, {0, 0, 0}, 10, kAllLayers, hit));
    EXPECT_FALSE(_world.SphereCast({0, 0, 0}, -1, {1, 0, 0}, 10, kAllLayers, hit));
    // One entry each for the zero direction and the negative radius. The valid casts and the setup
    // must log nothing, or the count is off.
    EXPECT_EQ(Log::Captured().size(), 2u);
}

// ---------------------------------------------------------------- continuous colliders

struct Seen {
    T type;
    // Events are recorded by the owners' userData and not by collider id, so the expected lists
    // can be written as constants.
    std::uint64_t trigger;
    std::uint64_t other;
    // Lets a test compare a whole list of events at once, including their order.
    friend bool operator==(const Seen&, const Seen&) = default;
};

constexpr std::uint64_t kArrow = 1;
constexpr std::uint64_t kWall = 2;

// Thickness is the full size along x, halved for the box. The wall reaches 1 unit to each side in
// y and z, so flights at y = 0 meet it.
ColliderId AddWall(PhysicsWorld& world, float x, float thickness, std::uint64_t owner,
                   int layer = 0, bool isTrigger = false) {
    ColliderDesc d;
    d.shape = BoxShape{{0, 0, 0}, {thickness / 2, 1, 1}};
    d.pose.position = {x, 0, 0};
    d.userData = owner;
    d.layer = layer;
    d.isTrigger = isTrigger;
    return world.AddCollider(d);
}
// The arrow is a trigger by default, so it reports walls without being stopped by them. Tests that
// need it stopped pass isTrigger false and add a body themselves.
ColliderId AddArrow(PhysicsWorld& world, Vector3 at, bool isContinuous,
                    std::uint64_t owner = kArrow, bool isTrigger = true, int layer = 0) {
    ColliderDesc d;
    d.shape = SphereShape{{0, 0, 0}, kArrowRadius};
    d.pose.position = at;
    d.userData = owner;
    d.isTrigger = isTrigger;
    d.layer = layer;
    d.detectionMode =
        isContinuous ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete;
    return world.AddCollider(d);
}

class ContinuousTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        // Covers only the fixture's own world. A test that builds a local world and reads _seen
        // must subscribe that world too, and clear _seen between worlds, since they all write to
        // the same list.
        Subscribe(_world);
    }
    void Subscribe(PhysicsWorld& world) {
        world.OnTriggerEvent.Subscribe([this](const TriggerEvent& e) {
            _seen.push_back({e.type, e.triggerUserData, e.otherUserData});
        });
    }
    int Count(T type, std::uint64_t owner) const {
        int n = 0;
        // The owner may be on either side of the event, so both are compared. Each match adds 1.
        for (const Seen& s : _seen) n += s.type == type && (s.trigger == owner || s.other == owner);
        return n;
    }
    PhysicsWorld _world;
    std::vector<Seen> _seen;
};

enum class Mover { Transform, Velocity };

// Flies an arrow from x = start along +x at full speed for a second, past a
// wall at x = 5, moved by its transform or by its body's velocity.
void Fly(PhysicsWorld& world, ColliderId arrow, float start, Mover mover) {
    // The body is added here, so an arrow should be flown only once in this mode.
    if (mover == Mover::Velocity)
        world.AddBody(arrow, BodyDesc{{kArrowSpeed, 0, 0}, false, false, 1});
    // Fifty steps cover 60 units, far more than the wall needs, so the Exit has time to arrive.
    // Each position is computed from start and not from the last one, so rounding does not build
    // up. The start must be where the arrow really is, or the first step becomes a longer jump.
    for (int step = 1; step <= 50; ++step) {
        if (mover == Mover::Transform)
            world.SetPosition(arrow, {start + kArrowSpeed * kStep * step, 0, 0});
        world.Step(kStep);
    }
}

TEST_F(ContinuousTest, AnArrowAtFullSpeedMeetsTheThinnestWallOnceWhereDiscreteContactsTunnel) {
    for (float thickness : {kThinnestWall, kPlate}) {
        for (Mover mover : {Mover::Transform, Mover::Velocity}) {
            // Tested only at step ends, an arrow touches the wall over its thickness plus 0.2 of
            // each 1.2 travelled. That is 0.4 for the thinnest wall, about 8 phases in 24, and
            // 0.25 for the plate, about 5, so both stay well above 12 misses.
            int discreteMisses = 0;
            // Every start phase within one step's travel.
            for (int phase = 0; phase < 24; ++phase) {
                // Phases run from 0 to 1.15 in steps of 0.05. The next would be 1.2, a full step's
                // travel, which repeats phase 0.
                const float start = phase * 0.05f;
                SCOPED_TRACE("thickness " + std::to_string(thickness) + ", start " +
                             std::to_string(start) +
                             (mover == Mover::Transform ? ", transform" : ", velocity"));
                for (bool isContinuous : {true, false}) {
                    PhysicsWorld world;
                    _seen.clear();
                    Subscribe(world);
                    AddWall(world, 5, thickness, kWall);
                    Fly(world, AddArrow(world, {start, 0, 0}, isContinuous), start, mover);
                    if (isContinuous) {
                        EXPECT_EQ(Count(T::Enter, kWall), 1);
                        EXPECT_EQ(Count(T::Exit, kWall), 1);
                        // front() on an empty vector is undefined, so the test must stop here if
                        // nothing was seen.
                        ASSERT_FALSE(_seen.empty());
                        EXPECT_EQ(_seen.front(), (Seen{T::Enter, kArrow, kWall}));
                    } else {
                        discreteMisses += Count(T::Enter, kWall) == 0;
                    }
                }
            }
            // Without the sweep, most phases pass straight through.
            EXPECT_GT(discreteMisses, 12);
        }
    }
}

TEST_F(ContinuousTest, ASolidBodyStopsAtAPlateItWouldOtherwiseTunnelThrough) {
    for (bool isContinuous : {true, false}) {
        PhysicsWorld world;
        AddWall(world, 5, kPlate, kWall);
        // Not a trigger, so the wall holds it back. The result is read from its pose, and no
        // events are needed.
        const ColliderId shot = AddArrow(world, {0, 0, 0}, isContinuous, kArrow, false);
        // Faster than the body sub-steps can follow.
        world.AddBody(shot, BodyDesc{{400, 0, 0}, false, false, 1});
        // At 400 units per second the body would cover 8 units in a step, which takes it from 0 to
        // beyond the wall at 5 in the first one.
        for (int i = 0; i < 10; ++i) world.Step(kStep);
        const float x = world.GetPose(shot).position.x;
        if (isContinuous) {
            // The resting centre is 5 - 0.025 - 0.1 = 4.875. The body may stop up to 1e-3 short of
            // that but may not sink in at all.
            EXPECT_LE(x, 5 - kPlate / 2 - kArrowRadius);
            EXPECT_GT(x, 5 - kPlate / 2 - kArrowRadius - 1e-3f);
            EXPECT_NEAR(world.GetVelocity(shot).x, 0, 1e-4f);
        } else {
            EXPECT_GT(x, 5);  // what the flag cures
        }
    }
}

TEST_F(ContinuousTest, ASolidBodySlidesAlongWhatItMeets) {
    ColliderDesc floor;
    floor.shape = BoxShape{{0, 0, 0}, {50, 0.5f, 50}};
    // Half a unit down with a half height of 0.5 puts the floor's top at y = 0, so the ball must
    // come to rest with its centre at y = 0.1.
    floor.pose.position = {0, -0.5f, 0};
    _world.AddCollider(floor);
    const ColliderId ball = AddArrow(_world, {0, 1, 0}, true, kArrow, false);
    _world.AddBody(ball, BodyDesc{{30, -60, 0}, true, false, 1});
    for (int i = 0; i < 10; ++i) _world.Step(kStep);
    const Vector3 at = _world.GetPose(ball).position;
    EXPECT_NEAR(at.y, kArrowRadius, 1e-3f);
    // The ball falls 1.2 in the first step but has only 0.9 to go, so it lands three quarters of
    // the way through. Dropping the rest of that step would cost a quarter of 0.6, or 0.15, which
    // the 0.05 limit catches.
    EXPECT_NEAR(at.x, 30 * kStep * 10, 0.05f);  // the landing took none of its run
    EXPECT_NEAR(_world.GetVelocity(ball).x, 30, 1e-3f);
}

TEST_F(ContinuousTest, GrazingAndParallelFlightsTouchOnlyWhenTheyReachTheWall) {
    // Flights along y beside the wall's face at x = 5 - 0.1: 0.01 off, then 0.01 in.
    for (float gap : {0.01f, -0.01f}) {
        SCOPED_TRACE(gap);
        PhysicsWorld world;
        _seen.clear();
        Subscribe(world);
        AddWall(world, 5, kThinnestWall, kWall);
        // A positive gap puts the centre at 4.79 and a negative one at 4.81, either side of the
        // 4.8 where the arrow just touches the face.
        const float x = 5 - kThinnestWall / 2 - kArrowRadius - gap;
        const ColliderId arrow = AddArrow(world, {x, -3, 0}, true);
        for (int step = 1; step <= 6; ++step) {
            world.SetPosition(arrow, {x, -3 + 1.2f * step, 0});
            world.Step(kStep);
        }
        // The inner flight is beside the wall for several steps, yet must enter just once.
        EXPECT_EQ(Count(T::Enter, kWall), gap > 0 ? 0 : 1);
    }
    // Past the wall's top edge, just over it and just clipping it.
    for (float height : {1 + kArrowRadius + 0.01f, 1 + kArrowRadius - 0.01f}) {
        SCOPED_TRACE(height);
        PhysicsWorld world;
        _seen.clear();
        Subscribe(world);
        AddWall(world, 5, kThinnestWall, kWall);
        const ColliderId arrow = AddArrow(world, {4.4f, height, 0}, true);
        // The arrow is clear of the wall at both ends, 4.4 and 5.6, so only its path can touch it.
        // No step runs between adding and moving, so the sweep has to begin where the arrow was
        // added.
        world.SetPosition(arrow, {5.6f, height, 0});
        world.Step(kStep);
        EXPECT_EQ(Count(T::Enter, kWall), height > 1 + kArrowRadius ? 0 : 1);
    }
}

TEST_F(ContinuousTest, ASweepThatStartsInsideEntersOnceAndLeaves) {
    AddWall(_world, 0, kThinnestWall, kWall);
    const ColliderId arrow = AddArrow(_world, {0.05f, 0, 0}, true);
    _world.Step(kStep);
    EXPECT_EQ(_seen, (std::vector<Seen>{{T::Enter, kArrow, kWall}}));
    _world.SetPosition(arrow, {1.25f, 0, 0});
    _world.Step(kStep);
    // Its path left the wall at once: the step touched it, so the contact stays.
    EXPECT_EQ(_seen.back(), (Seen{T::Stay, kArrow, kWall}));
    // The arrow has not moved since the last step, so there is no path left to touch the wall, and
    // the contact ends.
    _world.Step(kStep);
    EXPECT_EQ(_seen.back(), (Seen{T::Exit, kArrow, kWall}));
    EXPECT_EQ(Count(T::Enter, kWall), 1);
}

TEST_F(ContinuousTest, ASweepThroughTwoCollidersReportsTheNearerFirst) {
    // A discrete pair first in the pair order keeps its place.
    AddWall(_world, -5, 1, 50, 0, true);
    // The walker is solid and discrete and drops into the trigger zone at x = -5 in the same step
    // as the arrow's flight. The zone is the trigger of that pair, hence 50 before 60 in the
    // expected event.
    const ColliderId walker = AddArrow(_world, {-5, 5, 0}, false, 60, false);
    // The farther plate has the lower id: the pair order alone would name it first.
    AddWall(_world, 5.4f, kPlate, 10);
    AddWall(_world, 5.0f, kPlate, 20);
    const ColliderId arrow = AddArrow(_world, {4.5f, 0, 0}, true);
    // Lets the world settle with nothing touching. The full list compared below also shows that
    // this step raised no event.
    _world.Step(kStep);
    // A move of 1.2 takes the arrow past both plates and clear of the farther one, so both
    // contacts come from the sweep.
    _world.SetPosition(arrow, {5.7f, 0, 0});
    _world.SetPosition(walker, {-5, 0, 0});
    _world.Step(kStep);
    EXPECT_EQ(_seen, (std::vector<Seen>{
                         {T::Enter, 50, 60}, {T::Enter, kArrow, 20}, {T::Enter, kArrow, 10}}));

    // A solid body stops at the first.
    PhysicsWorld world;
    AddWall(world, 5.4f, kPlate, 10);
    AddWall(world, 5.0f, kPlate, 20);
    const ColliderId shot = AddArrow(world, {4.5f, 0, 0}, true, kArrow, false);
    world.AddBody(shot, BodyDesc{{60, 0, 0}, false, false, 1});
    world.Step(kStep);
    // Unhindered, the body would reach 5.7 in this step. The bound is the nearer plate's contact
    // at 4.875.
    EXPECT_LT(world.GetPose(shot).position.x, 5 - kPlate / 2 - kArrowRadius + 1e-4f);
}

TEST_F(ContinuousTest, TwoMoversCrossingInOneStepMeet) {
    const ColliderId a = AddArrow(_world, {0, 0, 0}, true, 1);
    const ColliderId b = AddArrow(_world, {1.2f, 0, 0}, true, 2);
    _world.Step(kStep);
    // The two swap places, so neither ends up touching the other, and testing one path against the
    // other's final position could miss the meeting. The pair must give one Enter, not one for
    // each mover.
    _world.SetPosition(a, {1.2f, 0, 0});
    _world.SetPosition(b, {0, 0, 0});
    _world.Step(kStep);
    EXPECT_EQ(_seen, (std::vector<Seen>{{T::Enter, 1, 2}}));
    // Both now rest 1.2 apart, with radii adding to only 0.2, so the contact must end.
    _world.Step(kStep);
    EXPECT_EQ(_seen.back(), (Seen{T::Exit, 1, 2}));
}

TEST_F(ContinuousTest, TheLayerMatrixDecidesWhatASweepMeets) {
    _world.Layers().SetLayersInteract(5, 6, false);
    AddWall(_world, 3, kPlate, 30, 5);  // on a layer the arrows pass
    AddWall(_world, 5, kPlate, kWall, 0);
    const ColliderId arrow = AddArrow(_world, {0, 0, 0}, true, kArrow, true, 6);
    Fly(_world, arrow, 0, Mover::Transform);
    EXPECT_EQ(Count(T::Enter, 30), 0);
    EXPECT_EQ(Count(T::Enter, kWall), 1);

    const ColliderId shot = AddArrow(_world, {0, 3, 0}, true, 40, false, 6);
    _world.SetPosition(shot, {0, 0, 0});
    _world.AddBody(shot, BodyDesc{{200, 0, 0}, false, false, 1});
    // At 200 units per second the body covers 4 units a step and would reach x = 20 in five. It
    // must pass the plate at 3 and be held at 4.875 by the one at 5.
    for (int i = 0; i < 5; ++i) _world.Step(kStep);
    const float x = _world.GetPose(shot).position.x;
    EXPECT_GT(x, 3);  // through the wall it does not meet
    EXPECT_LT(x, 5 - kPlate / 2 - kArrowRadius + 1e-4f);
}

TEST_F(ContinuousTest, AColliderPutSomewhereNewIsNotSweptAcrossTheGap) {
    AddWall(_world, 5, kThinnestWall, kWall);
    const ColliderId arrow = AddArrow(_world, {0, 0, 0}, true);
    _world.Step(kStep);
    // Taken out, moved past the wall, put back: as a pooled projectile is.
    _world.SetEnabled(arrow, false);
    // A straight path from 0 to 10 at y = 0 would cross the wall at 5, so an Enter for this arrow
    // would mean that the jump was swept.
    _world.SetPosition(arrow, {10, 0, 0});
    _world.SetEnabled(arrow, true);
    _world.Step(kStep);
    // Switched to continuous after a jump.
    const ColliderId other = AddArrow(_world, {0, 5, 0}, false, 3);
    _world.Step(kStep);
    _world.SetPosition(other, {10, 5, 0});
    _world.SetDetectionMode(other, CollisionDetectionMode::Continuous);
    EXPECT_EQ(_world.GetDetectionMode(other), CollisionDetectionMode::Continuous);
    _world.Step(kStep);
    EXPECT_TRUE(_seen.empty());
}

// Arrows, walls and a moving trigger zone over many steps, with the pair
// cache on and off: the events must be the same.
std::vector<Seen> RunVolley(bool isCaching) {
    PhysicsSettings settings;
    // Set before the world is built, since the settings go in through its constructor. This is the
    // only difference between the two runs.
    settings.isCachingTriggerPairs = isCaching;
    PhysicsWorld world(settings);
    std::vector<Seen> seen;
    world.OnTriggerEvent.Subscribe([&](const TriggerEvent& e) {
        seen.push_back({e.type, e.triggerUserData, e.otherUserData});
    });
    for (int i = 0; i < 6; ++i) AddWall(world, 2.0f + i * 1.7f, kPlate, 100 + i);
    // The zone is 1 unit thick and starts over the arrows. It moves 0.3 a step while the slowest
    // arrow moves 0.4, so they all outrun it.
    const ColliderId zone = AddWall(world, 0, 1, 200, 0, true);
    std::vector<ColliderId> arrows;
    for (int i = 0; i < 8; ++i)
        arrows.push_back(AddArrow(world, {0, i * 0.1f - 0.4f, 0}, i % 3 != 0, 10 + i));
    // Arrow i moves 0.4 + 0.15 * i a step, from 0.4 to 1.45, so even the slowest ends at 16, past
    // the last wall at 10.5. Arrows 0, 3 and 6 are discrete and the others continuous, which mixes
    // both kinds of pair in one run.
    for (int step = 1; step <= 40; ++step) {
        for (size_t i = 0; i < arrows.size(); ++i)
            world.SetPosition(arrows[i], {step * (0.4f + 0.15f * i), i * 0.1f - 0.4f, 0});
        world.SetPosition(zone, {step * 0.3f, 0, 0});
        // The loop goes on setting this arrow's position after it is disabled, and that too must
        // give the same events in both runs.
        if (step == 20) world.SetEnabled(arrows[4], false);
        world.Step(kStep);
    }
    return seen;
}

TEST(ContinuousPairs, TheCacheGivesTheEventsOfAFullSearch) {
    const std::vector<Seen> cached = RunVolley(true);
    // Compares types, owners and order, so a cache that finds the right pairs but reports them in
    // another order fails as well.
    EXPECT_EQ(cached, RunVolley(false));
    // Two empty lists would also be equal, so this makes sure that the volley really produced
    // events.
    EXPECT_GT(cached.size(), 40u);
}

}  // namespace
}  // namespace engine
