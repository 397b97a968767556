// The shaped tweens: jumps, punches, shakes, rotations, paths, and value,
// colour and fade tweens through getters and setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/tween/TweenFixture.h"

namespace engine {
namespace {

using TransformTweensTest = TweenFixture;

// The line from (0, 1, 0) to (4, 3, 0) is y = 1 + x / 2. Frame 25 of 50 is half way: x = 2 gives 2
// on the line, and the jump power of 2 lifts that to 4.
TEST_F(TransformTweensTest, JumpRisesJumpPowerAboveTheLineAndLandsOnTheEnd) {
    Box().SetPosition({0, 1, 0});
    Tweens::Jump(Box(), {4, 3, 0}, 2, 1, 1.0f).SetEase(Ease::Linear);
    float highest = -1;
    for (int i = 0; i < 50; ++i) {
        Run(1);
        const Vector3 p = Box().Position();
        highest = std::max(highest, p.y - (1 + p.x / 2));  // height above the straight line
        if (i == 24) {
            ExpectNear(p, {2, 4, 0});
        }
    }
    EXPECT_NEAR(highest, 2, 1e-3f);
    // Compared exactly: the last frame must land on the end value itself, not merely near it.
    EXPECT_EQ(Box().Position(), Vector3(4, 3, 0));
}

// Two jumps share one second, so each lasts 0.5. Steps of 0.25 seconds therefore meet the first
// peak, the touchdown at x = 2 and the second peak.
TEST_F(TransformTweensTest, SeveralJumpsTouchTheLineBetweenThem) {
    Tweens::LocalJump(Box(), {4, 0, 0}, 1, 2, 1.0f).SetEase(Ease::Linear);
    Run(2, 0.125f);
    ExpectNear(Box().LocalPosition(), {1, 1, 0});
    Run(2, 0.125f);
    ExpectNear(Box().LocalPosition(), {2, 0, 0});
    Run(2, 0.125f);
    ExpectNear(Box().LocalPosition(), {3, 1, 0});
}

TEST_F(TransformTweensTest, PunchSwingsAndReturnsExactlyToTheStart) {
    Box().SetLocalScale({1, 2, 1});
    Tweens::PunchScale(Box(), 0.5f, 0.5f, 10, 1);
    float highest = 0;
    float lowest = 10;
    for (int i = 0; i < 25; ++i) {
        Run(1);
        highest = std::max(highest, Box().LocalScale().x);
        lowest = std::min(lowest, Box().LocalScale().x);
        // The punch adds the same amount to each axis, so y stays 1 above x; scaling by a factor
        // would change the gap.
        EXPECT_NEAR(Box().LocalScale().y - Box().LocalScale().x, 1, 1e-5f);
    }
    EXPECT_GT(highest, 1.3f);
    // The bound is the start scale of 1 plus the punch of 0.5.
    EXPECT_LE(highest, 1.5f);
    EXPECT_LT(lowest, 0.9f);  // elastic: swings past the start
    EXPECT_EQ(Box().LocalScale(), Vector3(1, 2, 1));
}

// With elasticity 0 the swing stays on the punch's side, so z never drops below its start of 5.
TEST_F(TransformTweensTest, PunchWithoutElasticityNeverPassesTheStart) {
    Box().SetLocalPosition({0, 0, 5});
    Tweens::PunchPosition(Box(), {0, 0, 1}, 0.5f, 10, 0);
    for (int i = 0; i < 25; ++i) {
        Run(1);
        EXPECT_GE(Box().LocalPosition().z, 5.0f);
    }
    EXPECT_EQ(Box().LocalPosition(), Vector3(0, 0, 5));
}

TEST_F(TransformTweensTest, PunchRotationEndsOnTheStartRotation) {
    Box().SetLocalEulerAngles({0, 30, 0});
    const Quaternion start = Box().LocalRotation();
    Tweens::PunchRotation(Box(), {0, 0, 20}, 0.4f);
    // Three frames in, the box must be visibly turned, or the check at the end would also pass for
    // a tween that does nothing. The other 17 complete the 0.4 seconds.
    Run(3);
    EXPECT_GT(AngleBetween(Box().LocalRotation(), start), 1.0f);
    Run(17);
    // The transform renormalises what it is given; the turn left is nil.
    EXPECT_LT(AngleBetween(Box().LocalRotation(), start), 1e-3f);
}

// Offsets of a shake sampled every frame.
std::vector<Vector3> ShakeSamples(uint64_t seed) {
    // Each call has a runtime of its own, so the samples depend on the seed alone and not on what
    // the fixture has already run.
    Runtime rt(seed);
    Transform& t = rt.CreateObject("camera target")->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(t, 0.5f, {0.25f, 0, 0.25f}, 15, 15);
    std::vector<Vector3> out;
    for (int i = 0; i < 25; ++i) {
        rt.Frame(0.02f);
        out.push_back(t.LocalPosition() - Vector3(1, 2, 3));
    }
    return out;
}

TEST_F(TransformTweensTest, ShakeStaysInStrengthFadesAndReturnsToTheStart) {
    const std::vector<Vector3> samples = ShakeSamples(7);
    float early = 0;  // largest offset in the first third
    float late = 0;   // largest offset in the last fifth
    for (size_t i = 0; i < samples.size(); ++i) {
        const Vector3& o = samples[i];
        EXPECT_EQ(o.y, 0);  // no strength on y
        EXPECT_LE(std::abs(o.x), 0.25f + 1e-5f);
        EXPECT_LE(std::abs(o.z), 0.25f + 1e-5f);
        if (i < 8) early = std::max(early, glm::length(o));
        if (i >= 20) late = std::max(late, glm::length(o));
    }
    // The floor proves that the shake moves at all; the next check compares the late offsets with
    // it to show the fade.
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early * 0.5f);
    EXPECT_EQ(samples.back(), Vector3(0));
    // The runtime's seed decides the shake.
    EXPECT_EQ(ShakeSamples(7), samples);
    // A different seed must give different samples, which rules out a fixed pattern.
    EXPECT_NE(ShakeSamples(8), samples);
}

TEST_F(TransformTweensTest, ShakeRotationAndScaleReturnToTheStart) {
    Box().SetLocalScale({2, 2, 2});
    const Quaternion start = Box().LocalRotation();
    Tweens::ShakeRotation(Box(), 0.3f, 30);
    Tweens::ShakeScale(Box(), 0.3f, 0.5f, 10, 90, false);
    // Frame 7 of 15 is near the middle of the 0.3 seconds, where both shakes must be away from the
    // start.
    Run(7);
    EXPECT_GT(AngleBetween(Box().LocalRotation(), start), 0.5f);
    EXPECT_NE(Box().LocalScale(), Vector3(2));
    Run(8);
    EXPECT_LT(AngleBetween(Box().LocalRotation(), start), 1e-3f);
    EXPECT_EQ(Box().LocalScale(), Vector3(2));
}

TEST_F(TransformTweensTest, RotationsTurnTheShortWayOrThroughTheAnglesGiven) {
    Tweens::LocalRotate(Box(), {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Run(25);
    EXPECT_NEAR(Box().LocalEulerAngles().y, 45, 1e-2f);
    Run(25);
    EXPECT_NEAR(AngleBetween(Box().LocalRotation(), EulerToQuaternion({0, 90, 0})), 0, 1e-2f);

    // Relative, through the angles: a full turn passes 180 half way.
    Tweens::Rotate(Box(), {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    // The box starts this turn at 90 degrees, so half of 360 more gives 270. The short way would
    // not move it at all, since a full turn ends on the rotation it began with.
    Run(25);
    EXPECT_NEAR(Box().EulerAngles().y, 270, 1e-2f);
    Run(25);
    EXPECT_NEAR(AngleBetween(Box().Rotation(), EulerToQuaternion({0, 90, 0})), 0, 1e-2f);
}

// The point lies 4 units along +x from the box at the same height, so the forward direction must
// end as (1, 0, 0).
TEST_F(TransformTweensTest, LookAtEndsFacingThePoint) {
    Box().SetPosition({1, 0, 1});
    Tweens::LookAt(Box(), {5, 0, 1}, 0.5f);
    Run(25);
    ExpectNear(Box().Forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(TransformTweensTest, PathPassesItsWaypointsAndEndsOnTheLast) {
    Tweens::Path(Box(), {{2, 2, 0}, {4, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    float closest = 10;
    for (int i = 0; i < 50; ++i) {
        Run(1);
        // No frame has to fall exactly on the waypoint, so the nearest approach is kept and
        // allowed a small distance.
        closest = std::min(closest, glm::length(Box().Position() - Vector3(2, 2, 0)));
        if (i == 24) {
            EXPECT_NEAR(Box().Position().x, 2, 0.05f);  // even speed: half way
        }
    }
    EXPECT_LT(closest, 0.05f);
    EXPECT_EQ(Box().Position(), Vector3(4, 0, 0));
}

// Both tweens run at once on one scale. Each must write only its own axis, or one would undo the
// other; z stays at 1.
TEST_F(TransformTweensTest, ScaleAxesAndUniformScale) {
    Tweens::ScaleY(Box(), 3, 0.2f);
    Tweens::ScaleX(Box(), 0.5f, 0.2f);
    Run(10);
    EXPECT_EQ(Box().LocalScale(), Vector3(0.5f, 3, 1));
    // InBack leaves the 0 to 1 range on its way, yet the end must still be exactly zero.
    Tweens::Scale(Box(), 0, 0.2f).SetEase(Ease::InBack);
    Run(10);
    EXPECT_EQ(Box().LocalScale(), Vector3(0));
}

// What a renderer or canvas group offers: a colour behind a getter and setter.
struct Tint {
    Color color{1, 0, 0, 1};
};

TEST_F(TransformTweensTest, ValueColourAndFadeTweensGoThroughTheirSetters) {
    Tint tint;
    auto get = [&] { return tint.color; };
    auto set = [&](const Color& c) { tint.color = c; };
    Tweens::ColorTo(get, set, {0, 0, 1, 1}, 0.5f, go).SetEase(Ease::Linear);
    Run(25);
    EXPECT_EQ(tint.color, Color(0, 0, 1, 1));

    Tweens::Fade(get, set, 0, 0.5f, go).SetEase(Ease::Linear);
    // Stops part way through the 25 frames, so the change below falls in the middle of the fade.
    Run(12);
    tint.color.x = 0.5f;  // someone else changes the colour: the fade keeps it
    Run(13);
    // Red keeps the 0.5 set during the fade and only alpha has reached 0, so the fade must read
    // the current colour rather than one stored at its start.
    EXPECT_EQ(tint.color, Color(0.5f, 0, 1, 0));

    float volume = 1;
    Tweens::Value(0.2f, 0.8f, 0.5f, [&](float v) { volume = v; }).SetEase(Ease::Linear);
    Run(1);
    // One frame of 25 is 0.04 of the way: 0.2 + 0.6 * 0.04 = 0.224.
    EXPECT_NEAR(volume, 0.224f, 1e-4f);
    Run(24);
    EXPECT_FLOAT_EQ(volume, 0.8f);

    Vector3 offset{0};
    Tweens::Vector([&] { return offset; }, [&](const Vector3& v) { offset = v; }, {1, 2, 3}, 0.5f)
        .SetRelative();
    // Relative to a start of zero, the end equals the vector given.
    Run(25);
    EXPECT_EQ(offset, Vector3(1, 2, 3));
}

TEST_F(TransformTweensTest, CustomCurveEasesTheTween) {
    // A designer curve: holds at the start, then jumps.
    Tweens::MoveX(Box(), 10, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : t * t; });
    Run(20);
    EXPECT_EQ(Box().Position().x, 0);
    Run(20);
    EXPECT_NEAR(Box().Position().x, 6.4f, 1e-3f);
    Run(10);
    EXPECT_FLOAT_EQ(Box().Position().x, 10);
}

}  // namespace
}  // namespace engine
