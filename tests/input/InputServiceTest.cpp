/*
 * Checks how InputService turns fed changes into the state and events of one frame. The Feed calls
 * only queue changes; the next runtime frame applies them in order, and the queries then show the
 * result, so the tests feed, run a frame and look. Finger events and key presses last for one
 * frame, while fingers that are down, held keys and the stick position stay until a later change.
 * A last test, which needs no service, checks the names of the keys.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"

namespace engine {
namespace {

using Phase = FingerEvent::Phase;

class InputServiceTest : public ::testing::Test {
protected:
    // The runtime is declared first because the service is added to it while the members are being
    // built.
    Runtime runtime;
    InputService& input = runtime.AddService<InputService>();
};

TEST_F(InputServiceTest, FedChangesTakeEffectAtTheNextFrameInOrder) {
    input.FeedFingerDown(3, {10, 20});
    input.FeedFingerMove(3, {15, 18});
    EXPECT_TRUE(input.FingerEvents().empty()) << "nothing changes before the frame starts";
    runtime.Frame(0.02f);
    ASSERT_EQ(input.FingerEvents().size(), 2u);
    EXPECT_EQ(input.FingerEvents()[0].phase, Phase::Down);
    EXPECT_EQ(input.FingerEvents()[1].phase, Phase::Moved);
    // A delta is measured from the finger's last position: (15, 18) minus (10, 20) is (5, -2). The
    // start position stays where the finger went down.
    EXPECT_EQ(input.FingerEvents()[1].delta, Vector2(5, -2));
    ASSERT_NE(input.GetFinger(3), nullptr);
    EXPECT_EQ(input.GetFinger(3)->startPosition, Vector2(10, 20));

    runtime.Frame(0.02f);
    EXPECT_TRUE(input.FingerEvents().empty()) << "a frame's events do not repeat";
    EXPECT_EQ(input.ActiveFingers().size(), 1u);

    input.FeedFingerUp(3, {30, 18});
    runtime.Frame(0.02f);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, Phase::Up);
    // An Up can carry movement of its own: the finger was last at (15, 18) and lifts at (30, 18),
    // so its delta is (15, 0) without a separate Moved event.
    EXPECT_EQ(input.FingerEvents()[0].delta, Vector2(15, 0));
    EXPECT_TRUE(input.ActiveFingers().empty());
}

TEST_F(InputServiceTest, TapWithinOneFrameReportsDownAndUp) {
    input.FeedFingerDown(1, {5, 5});
    input.FeedFingerUp(1, {5, 5});
    input.FeedFingerDown(1, {6, 6});  // a second tap of the same finger in the frame
    runtime.Frame(0.02f);
    // Down, Up and Down are all kept. Merging changes per finger would lose the first tap, and the
    // finger ends up down at the second position.
    ASSERT_EQ(input.FingerEvents().size(), 3u);
    EXPECT_EQ(input.FingerEvents()[2].phase, Phase::Down);
    ASSERT_NE(input.GetFinger(1), nullptr);
    EXPECT_EQ(input.GetFinger(1)->screenPosition, Vector2(6, 6));
}

TEST_F(InputServiceTest, InconsistentFingerChangesAreIgnoredWithAWarning) {
    Log::ClearCapture();
    input.FeedFingerUp(7, {0, 0});
    input.FeedFingerDown(2, {0, 0});
    input.FeedFingerDown(2, {9, 9});
    input.FeedFingerMove(8, {1, 1});  // hovering finger: silently nothing
    runtime.Frame(0.02f);
    EXPECT_TRUE(Log::Contains("finger 7 lifted without being down", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("finger 2 went down twice", LogLevel::Warning));
    // Of the four changes only the first Down of finger 2 becomes an event. The second Down must
    // not move the finger either, so it stays at (0, 0) rather than (9, 9).
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.GetFinger(2)->screenPosition, Vector2(0, 0));
}

TEST_F(InputServiceTest, MouseButtonActsAsFingerZero) {
    input.FeedMouseMove({100, 100});
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.FingerEvents().empty()) << "hovering is not a finger";
    EXPECT_EQ(input.MousePosition(), Vector2(100, 100));

    input.FeedMouseButton(true, {100, 100});
    input.FeedMouseMove({120, 90});
    input.FeedMouseButton(true, {120, 90});  // repeated press: no second Down
    runtime.Frame(0.02f);
    // Only the press and the move count. The delta runs from the press at (100, 100) to (120, 90),
    // which is (20, -10).
    ASSERT_EQ(input.FingerEvents().size(), 2u);
    EXPECT_EQ(input.FingerEvents()[0].id, InputService::kMouseFinger);
    EXPECT_EQ(input.FingerEvents()[1].delta, Vector2(20, -10));

    input.FeedMouseButton(false, {120, 90});
    runtime.Frame(0.02f);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, Phase::Up);
}

TEST_F(InputServiceTest, KeysReportHeldPressedAndReleasedPerFrame) {
    input.FeedKey(Key::Escape, true);
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.WasKeyPressed(Key::Escape));
    EXPECT_TRUE(input.IsKeyHeld(Key::Escape));
    runtime.Frame(0.02f);
    EXPECT_FALSE(input.WasKeyPressed(Key::Escape)) << "pressed only in the frame it went down";
    EXPECT_TRUE(input.IsKeyHeld(Key::Escape));
    input.FeedKey(Key::Escape, false);
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.WasKeyReleased(Key::Escape));
    EXPECT_FALSE(input.IsKeyHeld(Key::Escape));

    // Pressed and released between two frames: the press is not lost.
    input.FeedKey(Key::F12, true);
    // Held tells the state after all the frame's changes, while pressed tells that a press took
    // place in it. So a quick key press reads as pressed but not held.
    input.FeedKey(Key::F12, false);
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.WasKeyPressed(Key::F12));
    EXPECT_FALSE(input.IsKeyHeld(Key::F12));
    EXPECT_FALSE(input.IsKeyHeld(Key::Unknown));
}

// Keys held down together and the direction they should give.
struct DirectionCase {
    std::vector<Key> keys;
    Vector2 expected;
};

TEST_F(InputServiceTest, KeyboardDirectionCombinesWasdAndArrows) {
    // One over the square root of two: W and D add up to (1, 1), which is scaled back to length 1
    // so that diagonals are no faster.
    const float d = 0.70710678f;
    const std::vector<DirectionCase> cases = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A, Key::Left}, {-1, 0}},
        {{Key::W, Key::D}, {d, d}},
        {{Key::Up, Key::S}, {0, 0}},
        {{Key::Left, Key::Right, Key::Up}, {0, 1}},
    };
    for (const DirectionCase& c : cases) {
        // Lets go of the previous case's keys. The release is queued before the new presses and
        // applied first, so both fit in one frame and the new keys stay held.
        input.FeedReleaseAll();
        for (Key k : c.keys) input.FeedKey(k, true);
        runtime.Frame(0.02f);
        const Vector2 got = input.KeyboardDirection();
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.keys.size() << " keys";
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.keys.size() << " keys";
    }
}

TEST_F(InputServiceTest, GamepadDirectionHasADeadZoneAndReachesFullLength) {
    // Set here so that the numbers below do not depend on the default. Beyond the dead zone the
    // rest of the range is stretched to start at 0: a stick at 0.6 gives (0.6 - 0.2) / (1 - 0.2) =
    // 0.5, and a full push still gives 1.
    input.gamepadDeadZone = 0.2f;
    const std::vector<std::pair<Vector2, Vector2>> cases = {
        {{0.1f, 0.1f}, {0, 0}},
        {{0.6f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},
        {{3, 0}, {1, 0}},  // clamped to the axis range
    };
    for (const auto& [stick, expected] : cases) {
        input.FeedGamepadStick(stick);
        runtime.Frame(0.02f);
        EXPECT_NEAR(input.GamepadDirection().x, expected.x, 1e-5f);
        EXPECT_NEAR(input.GamepadDirection().y, expected.y, 1e-5f);
    }
}

TEST_F(InputServiceTest, CanvasMarkLastsUntilTheFrameAfterTheFingerLifts) {
    input.FeedFingerDown(4, {1, 1});
    runtime.Frame(0.02f);
    // The mark is set once the finger is down. It has to outlive the finger by the frame that
    // reports the Up, so that code handling the lift can still tell that the finger belonged to
    // the canvas.
    input.MarkFingerOverCanvas(4);
    EXPECT_TRUE(input.IsFingerOverCanvas(4));
    input.FeedFingerUp(4, {1, 1});
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.IsFingerOverCanvas(4)) << "readers of the Up still see the mark";
    runtime.Frame(0.02f);
    EXPECT_FALSE(input.IsFingerOverCanvas(4));
    EXPECT_FALSE(input.IsFingerOverCanvas(5));
}

TEST_F(InputServiceTest, ReleaseAllLiftsFingersKeysAndStick) {
    input.FeedFingerDown(1, {1, 1});
    input.FeedMouseButton(true, {2, 2});
    input.FeedKey(Key::W, true);
    input.FeedGamepadStick({1, 0});
    runtime.Frame(0.02f);
    input.FeedReleaseAll();
    runtime.Frame(0.02f);
    EXPECT_TRUE(input.ActiveFingers().empty());
    // One Up for the touching finger and one for the mouse: letting go of everything is reported
    // through ordinary events, so readers that follow a finger see it end.
    EXPECT_EQ(input.FingerEvents().size(), 2u);
    EXPECT_FALSE(input.IsKeyHeld(Key::W));
    EXPECT_EQ(input.GamepadDirection(), Vector2(0, 0));
    // The mouse can press again afterwards.
    input.FeedMouseButton(true, {2, 2});
    runtime.Frame(0.02f);
    EXPECT_NE(input.GetFinger(InputService::kMouseFinger), nullptr);
}

TEST(KeyNameTest, NamesRoundTripAndUnknownNamesAreRefused) {
    // Walks the key values from 1 up to, but not including, Count, so a key added before Count is
    // covered without a change here. Each key needs a name of its own: if two shared one, at least
    // one of them would come back as the other.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    // The lower-case spelling is accepted too, and a name that fits no key gives Unknown instead
    // of some default key.
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::Unknown);
}

}  // namespace
}  // namespace engine
