// Overlap and ray tests of single shape pairs, placed through poses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/world/physics/Collision.h"

namespace engine {
namespace {

// Turns are right-handed: 90 degrees around y takes +x to -z.
Quaternion AroundY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }
Quaternion AroundX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0)); }
Quaternion AroundZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)); }

// Local shape and pose are combined here, so the cases compare shapes already in world space. The
// default rotation is the identity, given with w first.
WorldShape Place(const ColliderShape& shape, Vector3 position, Quaternion rotation = {1, 0, 0, 0},
                 Vector3 scale = {1, 1, 1}) {
    return WorldShape::FromLocal(shape, Pose{position, rotation, scale});
}

WorldShape Ball(Vector3 at, float radius) { return Place(SphereShape{{0, 0, 0}, radius}, at); }
// Half extents: the box spans -1 to 1 on each axis.
const BoxShape kUnitBox{{0, 0, 0}, {1, 1, 1}};

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool isOverlapping;
};

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// The swapped call guards against a pair test that depends on which shape comes first, since a and
// b are often of different shape types.
TEST_P(OverlapTable, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(collision::Overlaps(c.a, c.b), c.isOverlapping) << c.name;
    EXPECT_EQ(collision::Overlaps(c.b, c.a), c.isOverlapping) << c.name << " (swapped)";
}

const WorldShape kBox = Place(kUnitBox, {0, 0, 0});
// Its corners reach about 1.414 along x and z, while its side faces lie 1 from the centre along
// the diagonals.
const WorldShape kBox45 = Place(kUnitBox, {0, 0, 0}, AroundY(45));
const CapsuleShape kTallCapsule{{0, 0, 0}, 0.5f, 3.0f, 1};  // core from y -1 to 1, tips at 1.5
// Lies along x with its core from -1.5 to 1.5 and tips at 2.
const CapsuleShape kLongXCapsule{{0, 0, 0}, 0.5f, 4.0f, 0};

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTable,
    testing::Values(
        OverlapCase{"spheres apart", Ball({0, 0, 0}, 1), Ball({2.1f, 0, 0}, 1), false},
        OverlapCase{"spheres overlapping", Ball({0, 0, 0}, 1), Ball({1.9f, 0, 0}, 1), true},
        OverlapCase{"sphere into box face", Ball({1.4f, 0, 0}, 0.5f), kBox, true},
        OverlapCase{"sphere off box face", Ball({1.6f, 0, 0}, 0.5f), kBox, false},
        // Inside the box's bounds but off its rounded-away corner.
        OverlapCase{"sphere near box corner", Ball({1.3f, 1.3f, 0}, 0.4f), kBox, false},
        OverlapCase{"sphere inside box", Ball({0.2f, 0, 0}, 0.1f), kBox, true},
        OverlapCase{"rotated box corner reaches", Ball({1.35f, 0, 0}, 0.01f), kBox45, true},
        OverlapCase{"unrotated box does not", Ball({1.35f, 0, 0}, 0.01f), kBox, false},
        OverlapCase{"rotated box face is nearer", Ball({1, 0, 1}, 0.2f), kBox45, false},
        OverlapCase{"sphere radius takes largest scale",
                    Place(SphereShape{{0, 0, 0}, 0.5f}, {0, 0, 0}, {1, 0, 0, 0}, {1, 3, 1}),
                    Ball({0, 0, 1.4f}, 0.01f), true},
        OverlapCase{"scaled box long side",
                    Place(BoxShape{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, {0, 0, 0}, {1, 0, 0, 0}, {4, 1, 1}),
                    Ball({1.8f, 0, 0}, 0.1f), true},
        OverlapCase{"scaled box short side",
                    Place(BoxShape{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, {0, 0, 0}, {1, 0, 0, 0}, {4, 1, 1}),
                    Ball({0, 0, 1.8f}, 0.1f), false},
        OverlapCase{"box centre offset is scaled and rotated",
                    Place(BoxShape{{1, 0, 0}, {0.5f, 0.5f, 0.5f}}, {0, 0, 0}, AroundY(90), {2, 1, 1}),
                    Ball({0, 0, -2}, 0.1f), true},
        OverlapCase{"capsule tip touched", Place(kTallCapsule, {0, 0, 0}), Ball({0, 1.55f, 0}, 0.1f),
                    true},
        OverlapCase{"capsule tip missed", Place(kTallCapsule, {0, 0, 0}), Ball({0, 1.65f, 0}, 0.1f),
                    false},
        OverlapCase{"capsule side", Place(kTallCapsule, {0, 0, 0}), Ball({0.55f, 1, 0}, 0.1f), true},
        OverlapCase{"capsule along x", Place(kLongXCapsule, {0, 0, 0}), Ball({1.9f, 0, 0}, 0.1f),
                    true},
        OverlapCase{"capsule radius takes the cross scale",
                    Place(kTallCapsule, {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 2}), Ball({0, 0, 0.95f}, 0.01f),
                    true},
        OverlapCase{"capsule over box", Place(kLongXCapsule, {0, 1.55f, 0}), kBox, false},
        OverlapCase{"capsule resting into box", Place(kLongXCapsule, {0, 1.45f, 0}), kBox, true},
        OverlapCase{"capsule through box", Place(kTallCapsule, {0.3f, 0, 0}), kBox, true},
        OverlapCase{"capsule past rotated box corner", Place(kTallCapsule, {1.9f, 0, 0}), kBox45,
                    true},
        OverlapCase{"crossed capsules touching", Place(kLongXCapsule, {0, 0, 0}),
                    Place(CapsuleShape{{0, 0, 0}, 0.5f, 4, 2}, {0, 0.9f, 0}), true},
        OverlapCase{"crossed capsules apart", Place(kLongXCapsule, {0, 0, 0}),
                    Place(CapsuleShape{{0, 0, 0}, 0.5f, 4, 2}, {0, 1.1f, 0}), false},
        OverlapCase{"rotated box reaches box", Place(kUnitBox, {2.3f, 0, 0}, AroundY(45)), kBox,
                    true},
        OverlapCase{"rotated box short of box", Place(kUnitBox, {2.5f, 0, 0}, AroundY(45)), kBox,
                    false},
        // Only an edge-by-edge axis separates these two.
        OverlapCase{"crossed box edges apart", Place(kUnitBox, {0, 0, 0}, AroundZ(45)),
                    Place(kUnitBox, {0, 2.9f, 0}, AroundX(45)), false},
        OverlapCase{"crossed box edges touching", Place(kUnitBox, {0, 0, 0}, AroundZ(45)),
                    Place(kUnitBox, {0, 2.6f, 0}, AroundX(45)), true}),
    [](const testing::TestParamInfo<OverlapCase>& info) {
        std::string n;
        // Test names may hold only letters, digits and underscores, so other characters become
        // underscores; case names must stay distinct after that. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// Separate gives a signed distance, negative when the shapes overlap, and a unit normal along
// which the first shape leaves the second.
TEST(Separation, PushesTheFirstShapeOutOfTheSecond) {
    // A sphere sunk 0.2 into the top of a box is pushed straight up by 0.2.
    const collision::Separation s = collision::Separate(Ball({0.3f, 1.3f, 0}, 0.5f), kBox);
    EXPECT_NEAR(s.distance, -0.2f, 1e-4f);
    EXPECT_NEAR(s.normal.y, 1.0f, 1e-4f);
    // A capsule whose core dips inside the box leaves through the nearest face
    // with its whole core.
    const collision::Separation c =
        collision::Separate(Place(kLongXCapsule, {0, 0.8f, 0}), kBox);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
    // The core at y = 0.8 has 0.2 to go to the top face, and the radius of 0.5 has to clear it as
    // well.
    EXPECT_NEAR(c.distance, -(0.2f + 0.5f), 1e-4f);
    // Boxes: the normal points from the second box toward the first.
    const collision::Separation b = collision::Separate(Place(kUnitBox, {-1.5f, 0, 0}), kBox);
    EXPECT_NEAR(b.normal.x, -1.0f, 1e-4f);
    // The first box spans x -2.5 to -0.5, so x overlaps by 0.5 against 2 on y and z, and the
    // shallowest axis wins.
    EXPECT_NEAR(b.distance, -0.5f, 1e-4f);
}

struct RayCase {
    std::string name;
    WorldShape shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool isHit;
    // On a miss the distance and normal aren't compared, so those rows leave them zero.
    float distance;
    Vector3 normal;
};

class RayTable : public testing::TestWithParam<RayCase> {};

TEST_P(RayTable, HitsWhereExpected) {
    const RayCase& c = GetParam();
    float t = -1;
    Vector3 n(0);
    // The direction is normalised so that t can be compared as a length in world units.
    const bool isHit =
        collision::Raycast(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance, t, n);
    ASSERT_EQ(isHit, c.isHit) << c.name;
    if (!isHit) return;
    EXPECT_NEAR(t, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(n.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(n.y, c.normal.y, 1e-4f) << c.name;
    EXPECT_NEAR(n.z, c.normal.z, 1e-4f) << c.name;
}

constexpr float kFar = std::numeric_limits<float>::infinity();

// Rays that start inside a sphere or box count as misses. In the cap case the ray passes 0.3 above
// the core's end, so it meets the 0.5 sphere sqrt(0.25 - 0.09) = 0.4 before the axis: distance 10
// - 0.4 = 9.6, normal (-0.4, 0.3) / 0.5 = (-0.8, 0.6). The scaled box reaches 0.5 * 4 = 2 along z,
// giving 10 - 2 = 8. The long box turned by 90 degrees reaches 2 down, so the ray from below also
// travels 8.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayTable,
    testing::Values(
        RayCase{"sphere ahead", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"sphere beyond reach", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        RayCase{"sphere behind", Ball({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"from inside sphere", Ball({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"box top from above, no limit", kBox, {0.5f, 10, 0.5f}, {0, -1, 0}, kFar, true, 9,
                {0, 1, 0}},
        RayCase{"from inside box", kBox, {0, 0, 0}, {1, 0, 0}, kFar, false, 0, {}},
        RayCase{"box passed alongside", kBox, {-10, 1.01f, 0}, {1, 0, 0}, kFar, false, 0, {}},
        RayCase{"rotated long box", Place(BoxShape{{0, 0, 0}, {2, 0.5f, 0.5f}}, {0, 0, 0}, AroundZ(90)),
                {0, -10, 0}, {0, 1, 0}, kFar, true, 8, {0, -1, 0}},
        RayCase{"scaled box", Place(BoxShape{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, {0, 0, 0}, {1, 0, 0, 0},
                                    {1, 1, 4}),
                {0, 0, -10}, {0, 0, 1}, kFar, true, 8, {0, 0, -1}},
        RayCase{"capsule tip", Place(kTallCapsule, {0, 0, 0}), {0, 10, 0}, {0, -1, 0}, kFar, true,
                8.5f, {0, 1, 0}},
        RayCase{"capsule side", Place(kTallCapsule, {0, 0, 0}), {-10, 0.5f, 0}, {1, 0, 0}, kFar, true,
                9.5f, {-1, 0, 0}},
        RayCase{"capsule cap", Place(kTallCapsule, {0, 0, 0}), {-10, 1.3f, 0}, {1, 0, 0}, kFar, true,
                9.6f, {-0.8f, 0.6f, 0}},
        RayCase{"over capsule", Place(kTallCapsule, {0, 0, 0}), {-10, 1.6f, 0}, {1, 0, 0}, kFar,
                false, 0, {}}),
    [](const testing::TestParamInfo<RayCase>& info) {
        std::string n;
        // Punctuation is replaced as well, so the comma and space in "above, no limit" become two
        // underscores in a row.
        for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
}  // namespace engine
