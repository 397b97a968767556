/*
 * Checks the static helpers for number text, log colours, canvas positions, random picks, a scale
 * sequence and nav mesh points. The formatting and canvas tests are pure input and output tables.
 * The others create an engine::Runtime first, because the helpers draw from the current random
 * generator or query the current navigation service. The runtime's seed makes the random tests
 * repeatable, and the nav mesh tests must also build a mesh before asking for points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshGeometry.h"
#include "engine/world/navigation/NavigationService.h"
#include "game/extensions/ConversionExtensions.h"
#include "game/extensions/ListExtensions.h"
#include "game/extensions/StringExtensions.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/extensions/FloatExtensions.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/extensions/NumberFormat.h"
#include "game/extensions/MyExtensions.h"
#include "game/extensions/TransformExtensions.h"

using game::FloatExtensions;
using game::IntegerExtensions;
using game::NumberFormat;

namespace {

struct IntFormat {
    int value;
    const char* expected;
};

struct FloatFormat {
    float value;
    const char* format;
    const char* expected;
};

TEST(NumberFormat, CompactCounterTexts) {
    // Digits past the first decimal are cut, not rounded: 1999 is 1.999 thousand and gives 1.9K,
    // and 999999 stays 999.9K instead of becoming 1000.0K. The lowest int is written as a
    // subtraction because the literal 2147483648 does not fit an int.
    const std::vector<IntFormat> ints = {
        {0, "0"},           {999, "999"},         {1000, "1.0K"},      {1999, "1.9K"},
        {25400, "25.4K"},   {999999, "999.9K"},   {1250000, "1.2M"},   {-1500, "-1.5K"},
        {-999, "-999"},     {1000000000, "1.0B"}, {2147483647, "2.1B"}, {-2147483647 - 1, "-2.1B"},
    };
    for (const IntFormat& c : ints) EXPECT_EQ(IntegerExtensions::LargeIntToString(c.value), c.expected) << c.value;

    // Floats are rounded to a whole number before the unit is chosen, then cut like ints: 999.5
    // becomes 1000 and gives 1.0K, 1999.6 becomes 2000 and gives 2.0K. Below a thousand the
    // pattern applies to the unrounded value, so 999.4 keeps its decimal. A negative value that
    // rounds to zero loses its minus sign. The last two values are powers of two, which a float
    // holds exactly.
    const std::vector<FloatFormat> floats = {
        {999, "0.0", "999.0"},        {1000, "0.0", "1.0K"},        {1999, "0.0", "1.9K"},
        {999999, "0.0", "999.9K"},    {1250000, "0.0", "1.2M"},      {-1500, "0.0", "-1.5K"},
        {1e9f, "0.0", "1.0B"},        {999.5f, "0.0", "1.0K"},       {999.4f, "0.0", "999.4"},
        {1999.6f, "0.0", "2.0K"},     {-250, "0.0", "-250.0"},       {-1234.4f, "0.0", "-1.2K"},
        {-999.4f, "0.0", "-999.4"},   {12.5f, "0.0", "12.5"},        {3, "0.0", "3.0"},
        {2.5f, "0", "3"},             {0.04f, "0.0", "0.0"},         {-0.04f, "0.0", "0.0"},
        {7.25f, "0.##", "7.25"},      {7.2f, "0.##", "7.2"},         {1234.5f, "F1", "1.2K"},
        {4398046511104.0f, "0.0", "4.3T"}, {9007199254740992.0f, "0.0", "9.0Q"},
    };
    for (const FloatFormat& c : floats)
        EXPECT_EQ(FloatExtensions::LargeFloatToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, PatternsWithoutLocale) {
    EXPECT_EQ(NumberFormat::FormatNumber(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(NumberFormat::FormatNumber(250.0, "N2"), "250.00");
    // As a float, 0.15 lies slightly above the decimal 0.15, so it rounds up to 0.2.
    EXPECT_EQ(NumberFormat::FormatNumber(0.15f, "0.0"), "0.2");
    // Rounding has to carry into the integer part and add a digit.
    EXPECT_EQ(NumberFormat::FormatNumber(9.96, "0.0"), "10.0");
    EXPECT_EQ(NumberFormat::FormatNumber(1234567.0, "#,##0"), "1,234,567");
    // A # prints no digit for a zero integer part, so the text starts with the point.
    EXPECT_EQ(NumberFormat::FormatNumber(0.5, "#.#"), ".5");
}

TEST(LogColor, WrapsTextInTruncatedHexBytes) {
    // The channels times 255 give 255, 235 and 4, which are FF, EB and 04. Alpha is not written.
    EXPECT_EQ(game::StringExtensions::LogColor("Level Initialized From Scene !", {1, 0.92156863f, 0.015686275f, 1}),
              "<color=#FFEB04>Level Initialized From Scene !</color>");
    // 0.5 * 255 = 127.5 truncates to 7F; out-of-range channels are held.
    EXPECT_EQ(game::StringExtensions::LogColor("x", {0.5f, -1, 2, 0}), "<color=#7F00FF>x</color>");
}

TEST(CanvasPositions, AreRelativeToTheCanvasCentre) {
    using game::ConversionExtensions;
    const engine::Vector2 canvas{1080, 1920};
    // The result is (viewport - 0.5) * canvas size: the centre maps to zero, and (0, 1) maps to
    // -0.5 * 1080 = -540 and 0.5 * 1920 = 960.
    EXPECT_EQ(ConversionExtensions::CalculateRectPositionByViewportPosition({0.5f, 0.5f}, canvas), engine::Vector2(0, 0));
    EXPECT_EQ(ConversionExtensions::CalculateRectPositionByViewportPosition({0, 1}, canvas), engine::Vector2(-540, 960));
    // A screen of a different resolution than the canvas.
    EXPECT_EQ(ConversionExtensions::CalculateRectPositionByScreenPosition({540, 0, 0}, {720, 1280}, canvas),
              engine::Vector2(270, -960));
    // An orthographic camera 10 wide and 10 high around the origin.
    const engine::Matrix4 vp = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -1.0f, 1.0f);
    // In the range -5 to 5, x = 2.5 is 0.75 of the width and y = -5 is the lower edge, so the
    // result matches the screen case above. The matrix arithmetic may round, hence the float
    // comparison.
    const engine::Vector2 p = ConversionExtensions::CalculateRectPositionByWorldPosition({2.5f, -5, 0}, vp, canvas);
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, -960);
}

TEST(ListHelpers, RandomItemOfAnEmptyListDrawsNothing) {
    engine::Runtime a(7);
    const std::vector<int> empty;
    EXPECT_EQ(game::ListExtensions::RandomItem(empty), nullptr);
    // If the empty pick had used up a number, this would be the second value of seed 7 and differ
    // from the first value of a fresh generator.
    const float afterEmptyPick = engine::Random::Current().Value01();
    engine::Random fresh(7);
    EXPECT_EQ(afterEmptyPick, fresh.Value01());
}

TEST(ListHelpers, RandomItemAndShuffleCoverTheList) {
    engine::Runtime rt(99);
    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::set<int> picked;
    // With 400 draws over 8 items, missing one is practically impossible, and the fixed seed
    // repeats the same draws on each run.
    for (int i = 0; i < 400; ++i) {
        const int* item = game::ListExtensions::RandomItem(list);
        ASSERT_NE(item, nullptr);
        picked.insert(*item);
    }
    EXPECT_EQ(picked.size(), list.size());

    const std::vector<int> copy = list;
    // A single shuffle may legitimately return the original order, so one changed order out of
    // five is enough.
    bool isEverReordered = false;
    for (int i = 0; i < 5; ++i) {
        std::vector<int> shuffled = game::ListExtensions::Shuffle(list);
        EXPECT_EQ(list, copy) << "the input is left as it is";
        isEverReordered = isEverReordered || shuffled != list;
        // The input is ascending, so sorting the result must restore it exactly; a lost or doubled
        // element would show.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list) << "the same elements";
    }
    EXPECT_TRUE(isEverReordered);
}

TEST(RandomRanges, IntegerUpperBoundExcludedFloatIncluded) {
    engine::Runtime rt(3);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(game::MyExtensions::GetRandom(glm::ivec2(2, 5)));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // Equal bounds leave an empty range when the upper one is excluded; the bound itself comes
    // back.
    EXPECT_EQ(game::MyExtensions::GetRandom(glm::ivec2(3, 3)), 3);
    for (int i = 0; i < 300; ++i) {
        const float f = game::MyExtensions::GetRandom(engine::Vector2(-1, 1));
        EXPECT_GE(f, -1);
        EXPECT_LE(f, 1);
    }
    EXPECT_EQ(game::MyExtensions::GetRandom(engine::Vector2(4, 4)), 4);
}

// Adds nothing to Behaviour; it exists so that the sequence has a component to run on.
struct SequenceHost : engine::Behaviour {};

TEST(PopInScale, GrowsPastTheScaleAndSettles) {
    engine::Runtime rt;
    engine::GameObject* object = rt.CreateObject("Popup");
    // A scale other than 1 shows that the sequence returns to the object's own scale. It must be
    // set before DoScale, as the object is at zero once the sequence has started.
    object->GetTransform().SetLocalScale({2, 2, 2});
    auto* host = object->AddComponent<SequenceHost>();
    engine::SequenceHandle run =
        host->StartSequence(game::TransformExtensions::DoScale(object->GetTransform(), 0.5f, 0.1f, true, false));
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
    float peak = 0;
    for (int i = 0; i < 60 && run.IsRunning(); ++i) {
        rt.Frame(0.02f);
        peak = std::max(peak, object->GetTransform().LocalScale().x);
    }
    EXPECT_FALSE(run.IsRunning()) << "0.1 s delay + 0.5 s + 0.2 s is over within 1.2 s";
    // The overshoot is a tenth of the scale, 2 * 1.1 = 2.2. The tolerance is there because the
    // peak is sampled only every 0.02 s.
    EXPECT_NEAR(peak, 2.2f, 0.05f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

// A 20 x 20 walkable square at height 0 from (0, 0) to (20, 20).
void BuildSquare() {
    // Needs a live Runtime. A failed ASSERT_TRUE leaves only this helper, and the calling test
    // goes on.
    engine::NavMeshGeometry geometry;
    geometry.AddBoxTop({0, -1, 0}, {20, 0, 20});
    ASSERT_TRUE(
        engine::NavigationService::Current().Mesh(engine::NavMeshKind::Ground).Build(geometry, {}));
}

TEST(NavigationPoints, FoundNearTheCentreOnTheMesh) {
    engine::Runtime rt(5);
    BuildSquare();
    for (int i = 0; i < 20; ++i) {
        engine::Vector3 p;
        ASSERT_TRUE(game::NavmeshExtensions::RandomPoint({10, 0, 10}, 3, p, 0, -1));
        // RandomPoint may search out to twice the range, here 6, while RandomPointRanged stays
        // within 3. The extra 1.01 allows for the point being moved onto the mesh.
        EXPECT_LE(glm::distance(p, engine::Vector3(10, 0, 10)), 2 * 3 + 1.01f);
        ASSERT_TRUE(game::NavmeshExtensions::RandomPointRanged({10, 0, 10}, 3, p));
        EXPECT_LE(glm::distance(p, engine::Vector3(10, 0, 10)), 3 + 1.01f);
    }
}

TEST(NavigationPoints, MissReturnsTheCentre) {
    engine::Runtime rt(5);
    BuildSquare();
    // The start value differs from the centre, so the check proves that a miss writes the output
    // too.
    engine::Vector3 p{1, 2, 3};
    EXPECT_FALSE(game::NavmeshExtensions::RandomPoint({100, 0, 100}, 2, p, 0, -1));
    EXPECT_EQ(p, engine::Vector3(100, 0, 100));
    p = {1, 2, 3};
    EXPECT_FALSE(game::NavmeshExtensions::RandomPointRanged({100, 0, 100}, 2, p));
    EXPECT_EQ(p, engine::Vector3(100, 0, 100));
}

TEST(NavigationPoints, MinimumRangeBeyondTwiceTheRangeWins) {
    // A walkable field with an 8 x 8 hole around the centre: radius 2
    // (twice the range) never reaches the mesh, the minimum radius 10 does.
    engine::Runtime rt(11);
    engine::NavMeshGeometry geometry;
    // Two strips of full width and two side pieces leave x and z from -4 to 4 uncovered.
    geometry.AddBoxTop({-20, -1, -20}, {20, 0, -4});
    geometry.AddBoxTop({-20, -1, 4}, {20, 0, 20});
    geometry.AddBoxTop({-20, -1, -4}, {-4, 0, 4});
    geometry.AddBoxTop({4, -1, -4}, {20, 0, 4});
    ASSERT_TRUE(
        engine::NavigationService::Current().Mesh(engine::NavMeshKind::Ground).Build(geometry, {}));
    engine::Vector3 p;
    EXPECT_FALSE(game::NavmeshExtensions::RandomPoint({0, 0, 0}, 1, p, 0, -1));
    ASSERT_TRUE(game::NavmeshExtensions::RandomPoint({0, 0, 0}, 1, p, 10, -1));
    // The hole is square, so a point outside it has at least one coordinate of 4 or more in size.
    EXPECT_GE(std::max(std::abs(p.x), std::abs(p.z)), 4.0f);
}

}  // namespace
