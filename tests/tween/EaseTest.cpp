// The easing curves and their names.
#include <gtest/gtest.h>

#include "engine/world/tween/Ease.h"

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the curves being numbered from 0 without gaps; a curve added within kEaseCount is
    // covered without touching this test.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5f);
        // Outside the range the ends hold.
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1.5f), 1, 1e-5f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the usual formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // and InExpo is 2 to the power -5 = 0.03125. The Back and Elastic entries lie outside 0 to 1
    // on purpose, so clamping the result would fail here.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, NamesReadInTheUsualSpellings) {
    // Case, hyphens, underscores and spaces must not matter.
    for (const char* name : {"OutBack", "outBack", "out-back", "out_back", "OUTBACK", "Out Back"}) {
        Ease ease = Ease::Linear;
        EXPECT_TRUE(EaseFromName(name, ease)) << name;
        EXPECT_EQ(ease, Ease::OutBack) << name;
    }
    Ease ease = Ease::Linear;
    EXPECT_TRUE(EaseFromName("in-out-sine", ease));
    EXPECT_EQ(ease, Ease::InOutSine);
    // Round trip: each name EaseName gives must read back as the same curve, so two curves cannot
    // share a name.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease read = Ease::Linear;
        EXPECT_TRUE(EaseFromName(EaseName(static_cast<Ease>(i)), read));
        EXPECT_EQ(read, static_cast<Ease>(i));
    }
}

TEST(EaseTest, UnknownNameLeavesTheEaseAlone) {
    // Starts from a curve other than Linear, so a failed read that reset the value to Linear would
    // show. "OutBackX" checks that a valid beginning is not enough.
    Ease ease = Ease::InCirc;
    EXPECT_FALSE(EaseFromName("wobble", ease));
    EXPECT_FALSE(EaseFromName("", ease));
    EXPECT_FALSE(EaseFromName("OutBackX", ease));
    EXPECT_EQ(ease, Ease::InCirc);
}

}  // namespace
}  // namespace engine
