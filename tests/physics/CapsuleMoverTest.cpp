// The character mover in small rooms: floors, walls, steps and edges.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/world/physics/CapsuleMover.h"

namespace engine {
namespace {

// Each test has its own world and moves the capsule by hand: Move returns a new position, which
// has to be fed into the next call. A result that isn't stored in _position leaves the capsule
// where it was.
class CapsuleMoverTest : public testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    // Takes half extents, so a centre of {2, 1, 0} with {0.1, 2, 5} spans x 1.9 to 2.1.
    ColliderId Box(Vector3 center, Vector3 half, bool isTrigger = false) {
        ColliderDesc d;
        d.shape = BoxShape{{0, 0, 0}, half};
        d.pose.position = center;
        d.isTrigger = isTrigger;
        return _world.AddCollider(d);
    }
    // A floor whose top is at y = 0, reaching to x = edge.
    void Floor(float edge = 50) { Box({edge - 50, -0.5f, 0}, {50, 0.5f, 50}); }

    // One frame of the player: a walk, then the downward press of gravity.
    MoveResult Frame(const Vector3& walk) {
        _position = _mover.Move(_world, _position, walk).position;
        // The returned flags and grounding come from this press, not from the walk. It is also the
        // whole fall per frame, so without a floor y drops by 2.
        const MoveResult r = _mover.Move(_world, _position, Vector3(0, -2, 0));
        _position = r.position;
        return r;
    }

    PhysicsWorld _world;
    CapsuleMover _mover;  // radius 0.5, height 2, step 0.3, skin 0.08
    Vector3 _position{0, 0.1f, 0};
};

TEST_F(CapsuleMoverTest, WalksOnAFloorAndStaysGrounded) {
    Floor();
    for (int i = 0; i < 50; ++i) {
        const MoveResult r = Frame({0.1f, 0, 0});
        EXPECT_TRUE(r.isGrounded) << "frame " << i;
    }
    EXPECT_NEAR(_position.x, 5, 1e-3f);
    EXPECT_NEAR(_position.y, _mover.skinWidth, 0.01f);
    // A walk alone on flat ground keeps it grounded too.
    _mover.Move(_world, _position, {0.1f, 0, 0});
    EXPECT_TRUE(_mover.IsGrounded());
}

TEST_F(CapsuleMoverTest, IsBlockedByAThinWallEvenWhenMovingFast) {
    Floor();
    Box({2, 1, 0}, {0.02f, 2, 5});
    Frame({0, 0, 0});
    // The wall is 0.04 thick with its near face at x = 1.98, so the capsule's centre has to stop
    // by 1.48 although the target is 6. The result isn't stored, so the slow walk below starts
    // again from x = 0.
    const MoveResult r = _mover.Move(_world, _position, {6, 0, 0});  // far past the wall
    EXPECT_LT(r.position.x, 2 - 0.02f - _mover.radius + 1e-3f);
    EXPECT_GT(r.position.x, 1.3f);
    EXPECT_TRUE(r.flags & CollisionSides);
    for (int i = 0; i < 30; ++i) Frame({0.1f, 0, 0});
    EXPECT_LT(_position.x, 2 - 0.02f - _mover.radius);
}

TEST_F(CapsuleMoverTest, SlidesAlongAWall) {
    Floor();
    Box({2, 1, 0}, {0.1f, 2, 20});
    // The near face at 1.9 holds x below 1.4, while 40 frames of 0.1 carry z to 4.
    for (int i = 0; i < 40; ++i) Frame({0.1f, 0, 0.1f});
    EXPECT_LT(_position.x, 2 - 0.1f - _mover.radius);
    EXPECT_GT(_position.x, 1.2f);
    EXPECT_GT(_position.z, 3.9f);  // kept its whole motion along the wall
}

TEST_F(CapsuleMoverTest, StepsOntoALowStepButNotAHighOne) {
    Floor();
    Box({3, 0.1f, -3}, {1, 0.1f, 1});   // 0.2 high, at z = -3
    Box({3, 0.3f, 3}, {1, 0.3f, 1});    // 0.6 high, at z = 3
    _position = {0, 0.1f, -3};
    // The low box spans x 2 to 4, so 30 frames end on top of it near x = 3. Its 0.2 is within the
    // step limit of 0.3; the other box is above the limit and holds x below 1.5.
    for (int i = 0; i < 30; ++i) Frame({0.1f, 0, 0});
    EXPECT_GT(_position.x, 2.5f);
    EXPECT_NEAR(_position.y, 0.2f + _mover.skinWidth, 0.02f);
    EXPECT_TRUE(_mover.IsGrounded());

    _position = {0, 0.1f, 3};
    for (int i = 0; i < 30; ++i) Frame({0.1f, 0, 0});
    EXPECT_LT(_position.x, 2 - _mover.radius);
    EXPECT_NEAR(_position.y, _mover.skinWidth, 0.02f);
}

TEST_F(CapsuleMoverTest, FallsOffAnEdge) {
    Floor(1);
    MoveResult r;
    // Ten frames bring the centre to the edge at x = 1, where the rounded foot still finds
    // support. The next twenty take it past, and three unsupported presses already make about -6.
    for (int i = 0; i < 10; ++i) r = Frame({0.1f, 0, 0});
    EXPECT_TRUE(r.isGrounded);
    for (int i = 0; i < 20; ++i) r = Frame({0.1f, 0, 0});
    EXPECT_FALSE(r.isGrounded);
    EXPECT_LT(_position.y, -5);
}

TEST_F(CapsuleMoverTest, HeadBumpsACeiling) {
    Floor();
    Box({0, 2.5f, 0}, {5, 0.25f, 5});  // underside at 2.25
    _position = {0, _mover.skinWidth, 0};
    // Starting at 0.08 the head is at 2.08, and a free rise of 1 would put it at 3.08, through the
    // underside.
    const MoveResult r = _mover.Move(_world, _position, {0, 1, 0});
    EXPECT_TRUE(r.flags & CollisionAbove);
    EXPECT_LT(r.position.y + 2, 2.25f);
}

TEST_F(CapsuleMoverTest, IgnoresTriggersAndItsOwnCollider) {
    Floor();
    Box({2, 1, 0}, {0.5f, 2, 5}, true);
    ColliderDesc self;
    self.shape = CapsuleShape{{0, 1, 0}, 0.5f, 2, 1};
    self.pose.position = _position;
    // This capsule stands where the mover starts and isn't moved along, so without the id the
    // first walk would begin inside it.
    _mover.ignoreCollider = _world.AddCollider(self);
    for (int i = 0; i < 40; ++i) Frame({0.1f, 0, 0});
    EXPECT_NEAR(_position.x, 4, 1e-3f);
}

TEST_F(CapsuleMoverTest, LayersThatDoNotInteractDoNotBlock) {
    Floor();
    const ColliderId wall = Box({2, 1, 0}, {0.1f, 2, 5});
    _world.SetLayer(wall, 5);
    _world.Layers().SetLayersInteract(0, 5, false);
    for (int i = 0; i < 40; ++i) Frame({0.1f, 0, 0});
    EXPECT_NEAR(_position.x, 4, 1e-3f);
}

TEST_F(CapsuleMoverTest, WalksUpAGentleRampButNotASteepOne) {
    Floor();
    const auto ramp = [&](float degrees, float z) {
        ColliderDesc d;
        d.shape = BoxShape{{0, 0, 0}, {3, 0.5f, 1}};
        d.pose.position = {4, 0, z};
        // Turned by 20 degrees, the upper face meets the floor near x = 2.54 and is about 0.9 high
        // at x = 5. At 70 degrees it meets the floor near x = 3.47.
        d.pose.rotation = glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1));
        _world.AddCollider(d);
    };
    ramp(20, -4);
    ramp(70, 4);
    _position = {0, 0.1f, -4};
    for (int i = 0; i < 50; ++i) Frame({0.1f, 0, 0});
    EXPECT_GT(_position.x, 4.9f);
    EXPECT_GT(_position.y, 0.5f);  // climbed
    EXPECT_TRUE(_mover.IsGrounded());
    _position = {0, 0.1f, 4};
    for (int i = 0; i < 40; ++i) Frame({0.1f, 0, 0});
    EXPECT_LT(_position.y, 0.2f);  // stayed at the foot
    EXPECT_LT(_position.x, 3.5f);
}

}  // namespace
}  // namespace engine
