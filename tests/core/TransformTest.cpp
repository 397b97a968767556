/*
 * Checks how a transform derives its world pose from its local pose and its parent chain. The
 * tests share a fixture that holds a new runtime with one parent and one child; they set one side
 * of a pose, world or local, and read back the other. Reparenting, sibling order, path lookup and
 * the pose version are exercised on the same pair, with round numbers whose results can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt;
    Transform& parent = rt.CreateObject("parent")->GetTransform();
    // Members initialise in declaration order, so the runtime and the parent exist by the time the
    // child needs the parent's address.
    Transform& child = rt.CreateObject("child", &parent)->GetTransform();
};

TEST_F(TransformTest, WorldPoseFollowsTheParent) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // forward turns toward +x
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(parent.Forward(), {1, 0, 0});
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // The child sits at world offset (0, 5, 0) from the parent; the yaw leaves that axis alone and
    // the scale of 2 halves it, giving local (0, 2.5, 0).
    child.SetPosition({10, 5, 0});
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsOrReplacesTheWorldPose) {
    parent.SetPosition({5, 0, 0});
    Transform& other = rt.CreateObject("other")->GetTransform();
    other.SetPosition({0, 0, 3});
    child.SetLocalPosition({1, 0, 0});  // world (6, 0, 0)
    child.SetParent(&other, true);
    ExpectNear(child.Position(), {6, 0, 0});
    ExpectNear(child.LocalPosition(), {6, 0, -3});
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {6, 0, -3});
    ExpectNear(child.Position(), {11, 0, -3});
    // With no second argument the world pose is kept; keeping the local one would give (6, 0, -3).
    // The three roots are now parent, other and child.
    child.SetParent(nullptr);
    EXPECT_EQ(rt.ActiveScene().RootCount(), 3u);
    ExpectNear(child.Position(), {11, 0, -3});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    parent.SetParent(&child);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 0}};
    for (const Vector3& e : cases) {
        parent.SetEulerAngles(e);
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the angles.
        const Quaternion back = EulerToQuaternion(parent.EulerAngles());
        EXPECT_LT(AngleBetween(back, parent.Rotation()), 0.1f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    parent.SetPosition({1, 1, 1});
    parent.LookAt({1, 1, 5});
    ExpectNear(parent.Forward(), {0, 0, 1});
    parent.LookAt({4, 1, 1});
    ExpectNear(parent.Forward(), {1, 0, 0});
    ExpectNear(parent.Up(), {0, 1, 0});
}

TEST_F(TransformTest, PoseVersionChangesWhenAnAncestorMoves) {
    const uint64_t before = child.PoseVersion();
    parent.SetPosition({1, 0, 0});
    const uint64_t afterFirst = child.PoseVersion();
    EXPECT_NE(afterFirst, before);
    // Two moves with no read between them must still show as a change.
    parent.SetPosition({2, 0, 0});
    parent.SetPosition({3, 0, 0});
    EXPECT_NE(child.PoseVersion(), afterFirst);
    const uint64_t still = child.PoseVersion();
    EXPECT_EQ(child.PoseVersion(), still);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& b = rt.CreateObject("b", &parent)->GetTransform();
    rt.CreateObject("deep", &b);
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(child.SiblingIndex(), 1u);
    EXPECT_EQ(parent.Find("b/deep")->GetGameObject().Name(), "deep");
    EXPECT_EQ(parent.Find("b/none"), nullptr);
}

}  // namespace
