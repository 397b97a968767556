// Queries, trigger contacts and bodies of the collision world.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Builds small scenes from spheres and boxes, drives a PhysicsWorld through its public calls and
// checks the answers. The two builders fill a descriptor, AddCollider turns it into an id, and
// later calls address the collider by that id. Query tests read the world without stepping it,
// while contacts and body motion are worked out inside Step, so those tests change the scene,
// step, and then look. The trigger fixture records events through a subscriber and tells colliders
// apart by the owner number kept in userData.
ColliderDesc SphereAt(Vector3 at, float radius, std::uint64_t owner = 0, bool isTrigger = false,
                      int layer = 0) {
    ColliderDesc d;
    d.shape = SphereShape{{0, 0, 0}, radius};
    d.pose.position = at;
    d.userData = owner;
    d.isTrigger = isTrigger;
    d.layer = layer;
    return d;
}

// The half sizes reach out from the centre in both directions: at y = -0.5 with a half height of
// 0.5, the top face lies at y = 0.
ColliderDesc BoxAt(Vector3 at, Vector3 half, std::uint64_t owner = 0) {
    ColliderDesc d;
    d.shape = BoxShape{{0, 0, 0}, half};
    d.pose.position = at;
    d.userData = owner;
    return d;
}

class PhysicsWorldTest : public testing::Test {
protected:
    // The log is reached through static calls and so outlives a single test. Clearing the capture
    // here keeps Log::Contains from matching a message left by an earlier test.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
    }
    PhysicsWorld _world;
};

// ---------------------------------------------------------------- queries

TEST_F(PhysicsWorldTest, OverlapBufferSmallerThanHitsIsFilledInIdOrderAndNoFurther) {
    std::vector<ColliderId> ids;
    // Centres run from x = 0 to 0.9, so all ten spheres lie within the query radius of 2 and only
    // the buffer size can limit the result.
    for (int i = 0; i < 10; ++i) ids.push_back(_world.AddCollider(SphereAt({i * 0.1f, 0, 0}, 0.5f)));
    std::array<ColliderId, 6> storage;
    // A marker id that no collider here has, so a write beyond the four offered elements would
    // show.
    storage.fill(ColliderId{999, 999});
    const int count = _world.OverlapSphere({0, 0, 0}, 2, kAllLayers, std::span(storage).first(4));
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(storage[i], ids[i]);
    EXPECT_EQ(storage[4], (ColliderId{999, 999}));  // past the span: untouched
    EXPECT_EQ(_world.OverlapSphereAll({0, 0, 0}, 2, kAllLayers).size(), 10u);
    // An empty span is valid input and gives a count of 0, even though ten colliders overlap.
    EXPECT_EQ(_world.OverlapSphere({0, 0, 0}, 2, kAllLayers, {}), 0);
}

TEST_F(PhysicsWorldTest, QueriesFilterByMaskTriggersAndEnabled) {
    // All three spheres overlap the query sphere, so each result below depends on layer, trigger
    // flag or enabled state and not on distance.
    const ColliderId ground = _world.AddCollider(SphereAt({0, 0, 0}, 1, 1, false, 3));
    const ColliderId enemy = _world.AddCollider(SphereAt({0.5f, 0, 0}, 1, 2, false, 8));
    const ColliderId area = _world.AddCollider(SphereAt({-0.5f, 0, 0}, 1, 3, true, 8));
    EXPECT_EQ(_world.OverlapSphereAll({0, 0, 0}, 0.5f, 1u << 3), std::vector<ColliderId>{ground});
    EXPECT_EQ(_world.OverlapSphereAll({0, 0, 0}, 0.5f, 1u << 8), std::vector<ColliderId>{enemy});
    // Triggers are left out unless the caller asks for them with QueryTriggers::Collide.
    EXPECT_EQ(_world.OverlapSphereAll({0, 0, 0}, 0.5f, 1u << 8, QueryTriggers::Collide),
              (std::vector<ColliderId>{enemy, area}));
    _world.SetEnabled(enemy, false);
    EXPECT_TRUE(_world.OverlapSphereAll({0, 0, 0}, 0.5f, 1u << 8).empty());
    // An empty mask matches nothing, even with triggers included.
    EXPECT_FALSE(_world.CheckSphere({0, 0, 0}, 0.5f, kNoLayers, QueryTriggers::Collide));

    RaycastHit hit;
    // The ray runs down the line x = 0, which passes through both the enemy and the area. With the
    // enemy disabled only the trigger is left, so the default query misses.
    EXPECT_FALSE(_world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 8, hit));
    EXPECT_TRUE(_world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 8, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, area);
    EXPECT_EQ(hit.userData, 3u);
}

TEST_F(PhysicsWorldTest, MovedCollidersAreFoundWhereTheyAreNow) {
    const ColliderId id = _world.AddCollider(SphereAt({0, 0, 0}, 0.5f));
    // The move is far from the start, and no Step follows it: queries must see the new pose at
    // once.
    ASSERT_TRUE(_world.SetPose(id, {300, 0, -40}, IdentityRotation(), {1, 1, 1}));
    EXPECT_FALSE(_world.CheckSphere({0, 0, 0}, 1, kAllLayers));
    EXPECT_TRUE(_world.CheckSphere({300, 0, -40}, 0.1f, kAllLayers));
    // Growing the shape through its scale is seen too.
    ASSERT_TRUE(_world.SetPose(id, {300, 0, -40}, IdentityRotation(), {10, 10, 10}));
    // Scaled by 10, the radius grows from 0.5 to 5. The probe is 4.5 from the centre, so it hits
    // only if the scale is applied.
    EXPECT_TRUE(_world.CheckSphere({300, 0, -35.5f}, 0.1f, kAllLayers));
}

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestAcrossTheWorld) {
    // The farther box is added first, so returning the first hit in id order would give the wrong
    // collider.
    const ColliderId far = _world.AddCollider(BoxAt({800, 0, 0}, {1, 1, 1}, 1));
    const ColliderId nearer = _world.AddCollider(SphereAt({500, 0, 0}, 1, 2, false, 5));
    RaycastHit hit;
    // The direction has length 2, yet the expected distance is 500 - 1 = 499: distances are in
    // world units, not multiples of the given direction. An infinite range is accepted.
    ASSERT_TRUE(_world.Raycast({0, 0, 0}, {2, 0, 0}, std::numeric_limits<float>::infinity(),
                               kAllLayers, hit));
    EXPECT_EQ(hit.collider, nearer);
    EXPECT_NEAR(hit.distance, 499, 1e-3f);
    EXPECT_NEAR(hit.point.x, 499, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // Masking out layer 5 hides the sphere, and the ray goes on to the near face of the box at 800
    // - 1 = 799.
    ASSERT_TRUE(_world.Raycast({0, 0, 0}, {1, 0, 0}, 1000, ~(1u << 5), hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 799, 1e-3f);
    // The range ends before the first surface at 499.
    EXPECT_FALSE(_world.Raycast({0, 0, 0}, {1, 0, 0}, 400, kAllLayers, hit));
    EXPECT_FALSE(_world.Raycast({0, 0, 0}, {-1, 0, 0}, 1000, kAllLayers, hit));

    const std::vector<RaycastHit> all = _world.RaycastAll({0, 0, 0}, {1, 0, 0}, 1000, kAllLayers);
    // Stops the test before the indexing below if a hit is absent.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, nearer);
    EXPECT_EQ(all[1].collider, far);
}

TEST_F(PhysicsWorldTest, StaleIdsAreRefusedAfterTheSlotIsReused) {
    const ColliderId old = _world.AddCollider(SphereAt({0, 0, 0}, 1, 1));
    ASSERT_TRUE(_world.RemoveCollider(old));
    const ColliderId fresh = _world.AddCollider(SphereAt({5, 0, 0}, 1, 2));
    // The slot index is reused, so the index alone can't identify a collider. The rest of the id
    // has to differ for the old one to be refused.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(_world.IsValid(old));
    EXPECT_FALSE(_world.SetPose(old, {9, 9, 9}, IdentityRotation(), {1, 1, 1}));
    EXPECT_FALSE(_world.RemoveCollider(old));
    EXPECT_TRUE(Log::Contains("SetPose on unknown collider", LogLevel::Error));
    EXPECT_EQ(_world.GetPose(fresh).position, Vector3(5, 0, 0));  // untouched
    // The second removal through the old id must not take the new collider with it.
    EXPECT_EQ(_world.ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, BadContentIsLoggedAndMadeSafe) {
    // A negative radius and an out-of-range layer are both replaced by 0 rather than rejected, so
    // the collider still exists. The log names the owner so that the bad content can be found.
    ColliderDesc desc = SphereAt({0, 0, 0}, -3, 42);
    desc.layer = 77;
    const ColliderId id = _world.AddCollider(desc);
    EXPECT_EQ(_world.GetLayer(id), 0);
    EXPECT_EQ(_world.GetWorldShape(id).radius, 0);
    EXPECT_TRUE(Log::Contains("owner 42", LogLevel::Error));
    RaycastHit hit;
    // A direction of zero length can't be normalised; the cast reports no hit.
    EXPECT_FALSE(_world.Raycast({0, 0, 0}, {0, 0, 0}, 10, kAllLayers, hit));
}

// ---------------------------------------------------------------- triggers

struct Seen {
    TriggerEventType type;
    std::uint64_t trigger;
    std::uint64_t other;
    // Memberwise equality lets whole vectors be compared, which checks the order and number of
    // events as well as their values.
    friend bool operator==(const Seen&, const Seen&) = default;
};

class TriggerTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // The area is added before the walker and gets the lower slot, which the expected event
        // order in the tests relies on.
        _area = _world.AddCollider(SphereAt({0, 0, 0}, 1, 100, true));
        _walker = _world.AddCollider(SphereAt({5, 0, 0}, 0.5f, 200));
        _world.OnTriggerEvent.Subscribe([this](const TriggerEvent& e) {
            _seen.push_back({e.type, e.triggerUserData, e.otherUserData});
        });
    }
    // Handlers fill _seen during Step, so clearing it first leaves just the events of this one
    // step.
    std::vector<Seen> StepAndTake() {
        _seen.clear();
        _world.Step(0.02f);
        return _seen;
    }
    ColliderId _area, _walker;
    std::vector<Seen> _seen;
};

using T = TriggerEventType;

TEST_F(TriggerTest, EnterStayExitAsAColliderWalksThrough) {
    EXPECT_TRUE(StepAndTake().empty());
    // At 1.4 the centres are just inside the reach of 1.5; at -1.6 further down they are just
    // outside it.
    _world.SetPosition(_walker, {1.4f, 0, 0});
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Enter, 100, 200}}));
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Stay, 100, 200}}));
    _world.SetPosition(_walker, {0, 0, 0});
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Stay, 100, 200}}));
    _world.SetPosition(_walker, {-1.6f, 0, 0});
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 100, 200}}));
    EXPECT_TRUE(StepAndTake().empty());
    // The world's own list covers the last step only, so it is empty again once the Exit has been
    // reported.
    EXPECT_TRUE(_world.TriggerEvents().empty());
}

TEST_F(TriggerTest, DisablingWhileTouchingEndsTheContactOnce) {
    _world.SetPosition(_walker, {1, 0, 0});
    StepAndTake();
    _world.SetEnabled(_walker, false);
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 100, 200}}));
    EXPECT_TRUE(StepAndTake().empty());
    _world.SetEnabled(_walker, true);
    // Coming back counts as a new contact: Enter, not Stay.
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Enter, 100, 200}}));
    // Disabling the trigger itself ends it as well.
    _world.SetEnabled(_area, false);
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 100, 200}}));
}

TEST_F(TriggerTest, RemovingWhileTouchingEndsTheContactWithTheOwnersData) {
    _world.SetPosition(_walker, {1, 0, 0});
    StepAndTake();
    ASSERT_TRUE(_world.RemoveCollider(_walker));
    // The slot is taken again at once; the new collider starts fresh.
    const ColliderId next = _world.AddCollider(SphereAt({0.5f, 0, 0}, 0.5f, 300));
    // Without slot reuse the test would prove nothing: the risk is that the new collider inherits
    // the old contact and reports a Stay.
    ASSERT_EQ(next.index, _walker.index);
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 100, 200}, {T::Enter, 100, 300}}));
    EXPECT_EQ(_world.TriggerEvents().front().other, _walker);  // the old id, now invalid
}

TEST_F(TriggerTest, RemovalFromAHandlerArrivesWithTheNextStep) {
    _world.SetPosition(_walker, {1, 0, 0});
    const ColliderId second = _world.AddCollider(SphereAt({-1, 0, 0}, 0.5f, 300));
    // The handler removes the second collider while events are still being delivered. Its own
    // Enter from the same step still arrives, and the Exit comes one step later, ahead of the Stay
    // of the other pair.
    _world.OnTriggerEvent.Subscribe([&](const TriggerEvent& e) {
        if (e.type == T::Enter && e.otherUserData == 200) _world.RemoveCollider(second);
    });
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Enter, 100, 200}, {T::Enter, 100, 300}}));
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 100, 300}, {T::Stay, 100, 200}}));
}

TEST_F(TriggerTest, EventsComeInPairOrderAndTwoTriggersPairOnce) {
    const ColliderId other = _world.AddCollider(SphereAt({0.5f, 0, 0}, 0.5f, 300, true));
    _world.SetPosition(_walker, {0, 0.5f, 0});
    // Pairs follow slot order: area and walker, area and other, walker and other. In the last one
    // the trigger is named first although the walker has the lower slot. Two triggers give one
    // event, with the earlier collider in the trigger place.
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Enter, 100, 200},
                                                {T::Enter, 100, 300},
                                                {T::Enter, 300, 200}}));
    EXPECT_EQ(_world.TriggerEvents()[1].trigger, _area);
    EXPECT_EQ(_world.TriggerEvents()[1].other, other);
}

TEST_F(TriggerTest, LayersThatDoNotInteractRaiseNothing) {
    _world.SetLayer(_walker, 8);
    _world.Layers().SetLayersInteract(0, 8, false);
    _world.SetPosition(_walker, {1, 0, 0});
    EXPECT_TRUE(StepAndTake().empty());
    // Nothing moves here; the changed layer matrix alone must start the contact.
    _world.Layers().SetLayersInteract(0, 8, true);
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Enter, 100, 200}}));
    // Turning the trigger into a solid collider ends the contact.
    _world.SetTrigger(_area, false);
    // The owners stand the other way round than in the Enter: 200 is now in the trigger place.
    EXPECT_EQ(StepAndTake(), (std::vector<Seen>{{T::Exit, 200, 100}}));
}

TEST(TriggerRule, RequireBodyPairsOnlyWhenOneSideHasABody) {
    PhysicsSettings settings;
    settings.triggerPairRule = TriggerPairRule::RequireBody;
    PhysicsWorld world(settings);
    const ColliderId area = world.AddCollider(SphereAt({0, 0, 0}, 1, 1, true));
    const ColliderId rock = world.AddCollider(SphereAt({1, 0, 0}, 0.5f, 2));
    world.Step(0.02f);
    EXPECT_TRUE(world.TriggerEvents().empty());
    // The body is kinematic and has no velocity, so the rock stays put and only the pair rule can
    // bring the contact about.
    ASSERT_TRUE(world.AddBody(rock, BodyDesc{{0, 0, 0}, false, true, 1}));
    world.Step(0.02f);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, area);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsWorldTest, BodyWithGravityFallsFreely) {
    const ColliderId ball = _world.AddCollider(SphereAt({0, 10, 0}, 0.25f));
    ASSERT_TRUE(_world.AddBody(ball));
    // Fifty steps of 0.02 make one second. Updating velocity before position gives a fall of 9.81
    // * 0.0004 * 1275 = 5.003, within the tolerance; position first would give 4.807 and fail.
    for (int i = 0; i < 50; ++i) _world.Step(0.02f);
    // About g/2 after one second.
    EXPECT_NEAR(_world.GetPose(ball).position.y, 10 - 5.0f, 0.1f);
    EXPECT_NEAR(_world.GetVelocity(ball).y, -9.81f, 1e-3f);
}

TEST_F(PhysicsWorldTest, BodyLandsOnGroundAndRests) {
    _world.AddCollider(BoxAt({0, -0.5f, 0}, {10, 0.5f, 10}));
    const ColliderId ball = _world.AddCollider(SphereAt({0, 3, 0}, 0.25f));
    ASSERT_TRUE(_world.AddBody(ball));
    // Three seconds, while the fall of 2.75 takes about 0.75, so most of the run tests resting.
    // The velocity tolerance of 0.25 leaves room for one step of gravity, about 0.196.
    for (int i = 0; i < 150; ++i) _world.Step(0.02f);
    EXPECT_NEAR(_world.GetPose(ball).position.y, 0.25f, 0.01f);
    EXPECT_NEAR(_world.GetVelocity(ball).y, 0, 0.25f);
}

TEST_F(PhysicsWorldTest, FastBodyStopsAtAThinWall) {
    _world.AddCollider(BoxAt({5, 0, 0}, {0.05f, 2, 2}));
    const ColliderId shot = _world.AddCollider(SphereAt({0, 0, 0}, 0.1f));
    // At 60 per second the shot covers 1.2 in a step. Its free positions 4.8 and 6.0 lie on either
    // side of the wall without touching it, so checking end positions alone would let it through.
    ASSERT_TRUE(_world.AddBody(shot, BodyDesc{{60, 0, 0}, false, false, 1}));
    for (int i = 0; i < 20; ++i) _world.Step(0.02f);
    EXPECT_LT(_world.GetPose(shot).position.x, 5 - 0.05f - 0.1f + 0.01f);
    EXPECT_NEAR(_world.GetVelocity(shot).x, 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodiesIgnoreTheirVelocity) {
    const ColliderId id = _world.AddCollider(SphereAt({0, 0, 0}, 0.5f));
    ASSERT_TRUE(_world.AddBody(id, BodyDesc{{3, 0, 0}, true, true, 1}));
    _world.Step(0.02f);
    EXPECT_EQ(_world.GetPose(id).position, Vector3(0, 0, 0));
    // The velocity is kept while the body is kinematic, and takes effect once it is not: 3 * 0.5 =
    // 1.5 in the next step.
    EXPECT_EQ(_world.GetVelocity(id), Vector3(3, 0, 0));
    _world.SetKinematic(id, false);
    _world.SetUseGravity(id, false);
    _world.Step(0.5f);
    EXPECT_NEAR(_world.GetPose(id).position.x, 1.5f, 1e-4f);
    // A collider without a body has no velocity to set, so the call is refused.
    EXPECT_FALSE(_world.SetVelocity(_world.AddCollider(SphereAt({9, 9, 9}, 1)), {1, 0, 0}));
}

TEST_F(PhysicsWorldTest, TriggerProjectileFliesThroughAndReportsItsHit) {
    const ColliderId target = _world.AddCollider(SphereAt({3, 0, 0}, 0.5f, 7));
    ColliderDesc arrow = SphereAt({0, 0, 0}, 0.1f, 8, true);
    const ColliderId shot = _world.AddCollider(arrow);
    ASSERT_TRUE(_world.AddBody(shot, BodyDesc{{20, 0, 0}, false, false, 1}));
    bool isHit = false;
    _world.OnTriggerEvent.Subscribe([&](const TriggerEvent& e) {
        if (e.type == T::Enter && e.trigger == shot && e.other == target) isHit = true;
    });
    // The arrow moves 0.4 a step and touches the target from x = 2.4 on, so it is well inside by
    // the seventh step at 2.8. The loop ends at the hit.
    for (int i = 0; i < 8 && !isHit; ++i) _world.Step(0.02f);
    EXPECT_TRUE(isHit);
    EXPECT_GT(_world.GetPose(shot).position.x, 2.3f);
}

}  // namespace
}  // namespace engine
