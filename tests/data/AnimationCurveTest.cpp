/*
 * Checks the evaluation and editing of keyframe curves. A table of curves, times and expected
 * values covers interpolation, steps, times outside the keys and degenerate curves, and one test
 * walks through it with a small tolerance. Separate tests pin exact results at ties, the index and
 * order that adding a key produces, and the refusal of keys whose time is not finite, which is
 * counted through the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Evaluation {
    const char* name;
    AnimationCurve curve;
    float t;
    float expected;
};

// Expected values are worked out by hand from the Hermite basis
// h01 = 3s^2 - 2s^3, h10 = s^3 - 2s^2 + s, h11 = s^3 - s^2, tangents scaled by the key gap.
const AnimationCurve kDefault = AnimationCurve::Linear(0, 0, 1, 1);
const AnimationCurve kEase({{0, 0, 0, 0}, {1, 1, 0, 0}});
// An infinite tangent on either side of a segment turns it into a step: the left value holds until
// the right key's time. This curve has it on the left key's out side, the next on the right key's
// in side.
const AnimationCurve kStep({{0, 1, 0, kInf}, {1, 3, 0, 0}});
const AnimationCurve kStepIn({{0, 1, 0, 0}, {1, 3, kInf, 0}});
const AnimationCurve kShaped({{0, 0, 0, 2}, {2, 4, 0, 0}});
const AnimationCurve kThree({{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 5, 2, 2}});
const AnimationCurve kPrices = AnimationCurve::Linear(0, 5, 1, 50);
// The keys of kThree in another order, so both must give 2.75 at time 2.
const AnimationCurve kUnsorted({{3, 5, 2, 2}, {0, 0, 1, 1}, {1, 1, 1, 1}});

const std::vector<Evaluation>& Cases() {
    static const std::vector<Evaluation> cases = {
        {"default line at 0", kDefault, 0, 0},
        {"default line at 0.25", kDefault, 0.25f, 0.25f},
        {"default line at 0.5", kDefault, 0.5f, 0.5f},
        {"default line at 1", kDefault, 1, 1},
        {"before the first key holds its value", kDefault, -3, 0},
        {"after the last key holds its value", kDefault, 2.5f, 1},
        {"far beyond the last key", kPrices, 1e9f, 50},
        {"price line midpoint is an exact tie", kPrices, 0.5f, 27.5f},
        {"price line at 0.1", kPrices, 0.1f, 9.5f},
        {"flat tangents ease in", kEase, 0.25f, 0.15625f},
        {"flat tangents at the middle", kEase, 0.5f, 0.5f},
        {"flat tangents ease out", kEase, 0.75f, 0.84375f},
        {"infinite out tangent holds the left value", kStep, 0.999f, 1},
        {"step reaches the right key at its time", kStep, 1, 3},
        {"infinite in tangent of the right key steps too", kStepIn, 0.5f, 1},
        // dt = 2, m0 = 4, m1 = 0, s = 0.5: 0 + 0.5 * 4 + 0.125 * 4 = 2.5
        {"out tangent bends the segment", kShaped, 1, 2.5f},
        // dt = 2, m0 = 2, m1 = 4, s = 0.5: 1 + 0.5 * 4 + 0.125 * 2 - 0.125 * 4 = 2.75
        {"second segment of three keys", kThree, 2, 2.75f},
        {"key time gives the key value", kThree, 1, 1},
        {"unsorted keys are sorted first", kUnsorted, 2, 2.75f},
        {"unsorted keys, first segment", kUnsorted, 0.5f, 0.5f},
        {"single key before", AnimationCurve({{2, 7, 1, 1}}), 0, 7},
        {"single key after", AnimationCurve({{2, 7, 1, 1}}), 9, 7},
        {"empty curve", AnimationCurve(), 0.5f, 0},
        {"constant curve", AnimationCurve::Constant(0, 1, 4.5f), 0.3f, 4.5f},
        {"NaN time reads the first key", kPrices, std::nanf(""), 5},
    };
    return cases;
}

TEST(AnimationCurveTest, EvaluatesTheTable) {
    for (const Evaluation& e : Cases()) {
        // The tolerance is absolute. Near 27.5 neighbouring floats lie about 1.9e-6 apart, so the
        // larger expected values have to match exactly.
        EXPECT_NEAR(e.curve.Evaluate(e.t), e.expected, 1e-6f) << e.name;
    }
}

TEST(AnimationCurveTest, TieValuesComeOutExact) {
    // Level curves are rounded ties-to-even afterwards: an x.5 must not come out as x.4999.
    for (int level = 0; level <= 10; ++level) {
        float t = static_cast<float>(level) / 10.0f;
        // The expected value is computed in double and rounded to float once, so an evaluation
        // that collects rounding errors on the way fails here. At level 5 it is 5 + 45 * 0.5 =
        // 27.5.
        EXPECT_EQ(kPrices.Evaluate(t), static_cast<float>(5.0 + 45.0 * double(t))) << level;
    }
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 15).Evaluate(0.5f), 7.5f);
}

TEST(AnimationCurveTest, AddKeyKeepsKeysSortedAndReshapesTheCurve) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // AddKey returns the index at which the key ended up, or -1 when it is refused.
    EXPECT_EQ(curve.AddKey({0.5f, 2, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({-1, -1, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), 3);  // after the key of the same time
    std::vector<float> times;
    for (const Keyframe& k : curve.Keys()) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{-1, 0, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(curve.Evaluate(-2), -1);
    // At a time shared by two keys the later one rules from there on.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
}

TEST(AnimationCurveTest, KeysWithoutAFiniteTimeAreRefused) {
    engine::Log::ClearCapture();
    AnimationCurve curve({{0, 0, 1, 1}, {std::nanf(""), 9, 0, 0}, {1, 1, 1, 1}, {kInf, 9, 0, 0}});
    EXPECT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.AddKey({std::nanf(""), 9, 0, 0}), -1);
    EXPECT_EQ(curve.Keys().size(), 2u);
    // One error for each of the two keys dropped by the constructor and one for the refused
    // AddKey; the clear at the top keeps earlier messages out of the count.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

}  // namespace
