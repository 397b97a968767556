/*
 * Pins down how a value is worked out from a level: read from a list and continued by a fixed step
 * past its end, or sampled from a curve at level divided by maximum level. Curve results are
 * rounded, to whole numbers for the integer type and to two decimal places for the float type,
 * with exact halves going to the even digit. The table tests build their data in memory with small
 * helpers. The fixture tests write JSON into a scratch content root, load it through Resources,
 * and check values, logged errors and the written form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

using engine::AnimationCurve;
using game::IncrementalFloatData;
using game::IncrementalIntegerData;

namespace {

using IntData = std::shared_ptr<IncrementalIntegerData>;
using FloatData = std::shared_ptr<IncrementalFloatData>;

IntData IntList(std::vector<int> values, int step) {
    auto d = std::make_shared<IncrementalIntegerData>();
    d->valuesByLevel = std::move(values);
    d->valueIncreaseAmountPerLevel = step;
    return d;
}

// Fills the list as well as the curve, so a case can show which of the two supplied the result.
IntData IntCurve(std::vector<int> values, int step, AnimationCurve curve, bool isActive = true) {
    IntData d = IntList(std::move(values), step);
    d->isCurveActive = isActive;
    d->valueIncreaseCurve = std::move(curve);
    return d;
}

FloatData FloatList(std::vector<float> values, float step, bool isCurveActive = false) {
    auto d = std::make_shared<IncrementalFloatData>();
    d->valuesByLevel = std::move(values);
    d->valueIncreaseAmountPerLevel = step;
    d->isCurveActive = isCurveActive;  // with the default curve, (0, 0) to (1, 1)
    return d;
}

// A curveMaxLevel of -1 or 0 selects the list even when the curve is active; the curve cases pass
// a maximum above 0.
struct IntCase {
    const char* name;
    IntData data;
    int level, curveMaxLevel, expected;
};

TEST(IncrementalValue, IntegerListAndCurveTable) {
    // Runs from 5 at time 0 to 50 at time 1. With maximum level 10, level 0 samples time 0 and
    // gives 5, level 10 gives 50, and level 20 samples time 2, where the last key's 50 is held.
    const AnimationCurve prices = AnimationCurve::Linear(0, 5, 1, 50);
    // Past the end, the step is added once for each level beyond the last index: level 5 on {10,
    // 20, 35} is three steps on, 35 + 3 * 15 = 80. The rounding cases sample at 1 / 2, so a line
    // from 0 to 15 gives 7.5 and then 8, while 0 to 13 gives 6.5 and then 6. The saturating case
    // would reach 2000000000 + 100 * 1000000000, far above the int range, and is held at the
    // largest int.
    const std::vector<IntCase> cases = {
        {"list level 0", IntList({10, 20, 35}, 15), 0, -1, 10},
        {"list last entry", IntList({10, 20, 35}, 15), 2, -1, 35},
        {"one step past the list", IntList({10, 20, 35}, 15), 3, -1, 50},
        {"three steps past the list", IntList({10, 20, 35}, 15), 5, -1, 80},
        {"single value, no step, low level", IntList({7}, 0), 0, -1, 7},
        {"single value, no step, high level", IntList({7}, 0), 40, -1, 7},
        {"curve active but max -1 uses the list", IntCurve({1, 2, 3}, 1, prices), 2, -1, 3},
        {"curve active but max 0 uses the list", IntCurve({1, 2, 3}, 1, prices), 4, 0, 5},
        {"curve inactive uses the list", IntCurve({1, 2, 3}, 1, prices, false), 1, 10, 2},
        {"curve 7.5 rounds to 8", IntCurve({100}, 0, AnimationCurve::Linear(0, 0, 1, 15)), 1, 2, 8},
        {"curve 6.5 rounds to 6", IntCurve({100}, 0, AnimationCurve::Linear(0, 0, 1, 13)), 1, 2, 6},
        {"curve -2.5 rounds to -2", IntCurve({100}, 0, AnimationCurve::Linear(0, 0, 1, -5)), 1, 2, -2},
        {"curve is the value at level 0", IntCurve({1, 2, 3}, 1, prices), 0, 10, 5},
        {"curve is the value at the maximum", IntCurve({1, 2, 3}, 1, prices), 10, 10, 50},
        {"curve held beyond its last key", IntCurve({1, 2, 3}, 1, prices), 20, 10, 50},
        {"huge level saturates instead of wrapping", IntList({2000000000}, 1000000000), 100, -1, 2147483647},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(c.data->CalculateInt(c.level, c.curveMaxLevel), c.expected) << c.name;
        // The tagged form must agree with the typed call and say which kind of number it carries.
        const game::IncrementalValue tagged = c.data->Calculate(c.level, c.curveMaxLevel);
        EXPECT_TRUE(tagged.IsInteger()) << c.name;
        EXPECT_EQ(tagged.AsInt(), c.expected) << c.name;
    }
}

struct FloatCase {
    const char* name;
    FloatData data;
    int level, curveMaxLevel;
    float expected;
};

TEST(IncrementalValue, FloatListAndCurveTable) {
    // The default curve returns its own time, so level 1 of 8 gives 0.125 and level 3 of 8 gives
    // 0.375. Both are exact in binary and therefore true ties, which go to 0.12 and 0.38. The list
    // cases are not sampled: 1.5 + 4 * 0.25 = 2.5.
    const std::vector<FloatCase> cases = {
        {"list level 0", FloatList({1.5f}, 0.25f), 0, -1, 1.5f},
        {"four steps past the list", FloatList({1.5f}, 0.25f), 4, -1, 2.5f},
        {"list middle entry", FloatList({1, 2.5f, 4}, 3), 1, -1, 2.5f},
        {"curve active but max -1 uses the list", FloatList({9}, 0, true), 3, -1, 9},
        {"curve 0.125 rounds to 0.12", FloatList({9}, 0, true), 1, 8, 0.12f},
        {"curve 0.375 rounds to 0.38", FloatList({9}, 0, true), 3, 8, 0.38f},
        {"curve 0.5 stays", FloatList({9}, 0, true), 4, 8, 0.5f},
        {"curve one third to two places", FloatList({9}, 0, true), 1, 3, 0.33f},
    };
    for (const FloatCase& c : cases) {
        EXPECT_FLOAT_EQ(c.data->CalculateFloat(c.level, c.curveMaxLevel), c.expected) << c.name;
        const game::IncrementalValue tagged = c.data->Calculate(c.level, c.curveMaxLevel);
        EXPECT_FALSE(tagged.IsInteger()) << c.name;
        EXPECT_FLOAT_EQ(tagged.AsFloat(), c.expected) << c.name;
    }
}

TEST(IncrementalValue, CallersHoldingTheBaseReadTheTag) {
    const IntData ints = IntList({3, 4}, 1);
    const FloatData floats = FloatList({0.5f}, 0.5f);
    // Calls through the base reference must still reach the derived calculation. Level 3 is two
    // steps past the last index of {3, 4}, giving 4 + 2 * 1 = 6; level 2 of the float data gives
    // 0.5 + 2 * 0.5 = 1.5.
    const game::IncrementalValueData& a = *ints;
    const game::IncrementalValueData& b = *floats;
    EXPECT_TRUE(a.Calculate(3, -1).IsInteger());
    EXPECT_EQ(a.Calculate(3, -1).AsInt(), 6);
    EXPECT_FALSE(b.Calculate(2, -1).IsInteger());
    EXPECT_FLOAT_EQ(b.Calculate(2, -1).AsFloat(), 1.5f);
}

TEST(IncrementalValue, BadInputIsReportedAndReadsSafely) {
    engine::Log::ClearCapture();
    const IntData d = IntList({10, 20}, 5);
    // A negative level logs an error and reads the first entry; an empty list, tried below, yields
    // 0.
    EXPECT_EQ(d->CalculateWithoutCurve(-3), 10);
    EXPECT_TRUE(engine::Log::Contains("level -3 is negative", engine::LogLevel::Error));
    IncrementalIntegerData empty;
    EXPECT_EQ(empty.CalculateWithoutCurve(4), 0);
}

// Content files: both curve forms, the list, and the reported faults.
class IncrementalValueContent : public ::testing::Test {
protected:
    // Remembers the current content root before replacing it, and clears leftovers so that files
    // of an earlier run cannot be loaded.
    void SetUp() override {
        _previousRoot = engine::Resources::ContentRoot();
        _root = std::filesystem::path(TIDEHOLD_BINARY_DIR) / "test-content-incremental";
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Resources" / "Values");
        engine::Resources::SetContentRoot(_root);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        // The root is switched back before the scratch folder is deleted, so it does not point at
        // a missing directory.
        engine::Resources::SetContentRoot(_previousRoot);
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& name, const std::string& json) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a following Load. A name such as "Prices" is then loaded as "Values/Prices".
        std::ofstream(_root / "Resources" / "Values" / (name + ".json")) << json;
    }
    std::filesystem::path _root, _previousRoot;
};

TEST_F(IncrementalValueContent, ReadsListsAndBothCurveForms) {
    // Both tangents equal the slope between the keys, (50 - 5) / 1 = 45, so the curve is a
    // straight line and its middle is exactly 27.5.
    Write("Prices", R"({"type": "IncrementalIntegerData", "fields": {
        "isCurveActive": true,
        "valueIncreaseCurve": {"keys": [{"time": 0, "value": 5, "inTangent": 45, "outTangent": 45},
                                        {"time": 1, "value": 50, "inTangent": 45, "outTangent": 45}]},
        "valuesByLevel": [10, 20, 35], "valueIncreaseAmountPerLevel": 15}})");
    // Gives the keys as a bare array, where the file above wraps them in an object under "keys".
    Write("Speeds", R"({"type": "IncrementalFloatData", "fields": {
        "isCurveActive": true,
        "valueIncreaseCurve": [{"time": 0, "value": 1}, {"time": 1, "value": 3, "inTangent": "Infinity"}],
        "valuesByLevel": [1.5], "valueIncreaseAmountPerLevel": 0.25}})");
    const auto* prices = engine::Resources::Load<IncrementalIntegerData>("Values/Prices");
    const auto* speeds = engine::Resources::Load<IncrementalFloatData>("Values/Speeds");
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    // The same data answers both ways: without a maximum the list gives 35 + 3 * 15 = 80, and with
    // maximum 10 the curve is sampled at 0.5.
    EXPECT_EQ(prices->CalculateInt(5, -1), 80);
    EXPECT_EQ(prices->CalculateInt(5, 10), 28);  // 27.5 ties to 28
    EXPECT_FLOAT_EQ(speeds->CalculateFloat(4, -1), 2.5f);
    // An infinite in-tangent makes the segment a step that holds the left value.
    EXPECT_FLOAT_EQ(speeds->CalculateFloat(9, 10), 1.0f);
    // Time 0.9 above still lies inside the step and reads 1; exactly at time 1 the second key's
    // own value takes over.
    EXPECT_FLOAT_EQ(speeds->CalculateFloat(10, 10), 3.0f);

    // Written back, the curve keeps its keys and its step tangent.
    const engine::Value written = engine::TypeRegistry::Of<IncrementalFloatData>().WriteFields(speeds, {});
    // The curve was read from a bare array but is written in the object form, hence the lookup of
    // "keys".
    const engine::Value* curve = written.Find("valueIncreaseCurve");
    ASSERT_NE(curve, nullptr);
    const engine::Value* keys = curve->Find("keys");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->Size(), 2u);
    // JSON has no number for infinity, so the tangent travels as a string.
    EXPECT_EQ(*keys->AsArray()[1].Find("inTangent"), engine::Value("Infinity"));
}

TEST_F(IncrementalValueContent, ReportsBadKeysAndEmptyLists) {
    // Puts three faults into one file to show that loading reports each of them and still returns
    // an object. An unknown member such as "slope" is reported without costing the key that holds
    // it.
    Write("Broken", R"({"type": "IncrementalIntegerData", "fields": {
        "valueIncreaseCurve": {"keys": [{"time": "soon", "value": 1}, {"time": 1, "value": 2, "slope": 3}]},
        "valuesByLevel": []}})");
    const auto* broken = engine::Resources::Load<IncrementalIntegerData>("Values/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(engine::Log::Contains("valueIncreaseCurve.keys[0].time", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("unknown key member 'slope'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("valuesByLevel is empty", engine::LogLevel::Error));
    // The bad key is left out; the good one is kept.
    ASSERT_EQ(broken->valueIncreaseCurve.Keys().size(), 1u);
    // The value 2 belongs to the second key, which shows that the right one survived.
    EXPECT_FLOAT_EQ(broken->valueIncreaseCurve.Keys()[0].value, 2.0f);
}

}  // namespace
