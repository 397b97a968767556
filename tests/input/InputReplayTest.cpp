#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"

namespace engine {
namespace {

class InputReplayTest : public ::testing::Test {
protected:
    // Runs frames of 0.1 s, feeding the replay before each one as the loops do.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            replay.Advance(input, 0.1);
            runtime.Frame(0.1f);
        }
    }
    Runtime runtime;
    InputService& input = runtime.AddService<InputService>();
    InputReplay replay;
};

TEST_F(InputReplayTest, FeedsEntriesInTheFrameTheirTimeIsReached) {
    ASSERT_TRUE(replay.LoadText(
        "# walk up, then press and let go of a key\n"
        "0.25 stick 0 1   # straight up\n"
        "0.15 key W down\n"
        "0.45 key W up\n"
        "0.55 stick 0 0\n"));
    ASSERT_EQ(replay.Entries().size(), 4u);
    RunFrames(2);  // clock 0.2: only the key
    EXPECT_TRUE(input.IsKeyHeld(Key::W));
    EXPECT_EQ(input.GamepadStick(), Vector2(0, 0));
    RunFrames(1);  // 0.3: the stick
    EXPECT_EQ(input.GamepadStick(), Vector2(0, 1));
    RunFrames(2);  // 0.5: the key is let go
    EXPECT_FALSE(input.IsKeyHeld(Key::W));
    EXPECT_FALSE(replay.IsFinished());
    RunFrames(1);
    EXPECT_EQ(input.GamepadStick(), Vector2(0, 0));
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, TapGoesDownInItsFrameAndUpInTheNextAtItsShareOfTheScreen) {
    replay.SetScreenSize(Vector2(800, 600));
    ASSERT_TRUE(replay.LoadText("0.1 tap 0.25 0.5\n"));
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, FingerEvent::Phase::Down);
    EXPECT_EQ(input.FingerEvents()[0].screenPosition, Vector2(200, 300));
    EXPECT_FALSE(replay.IsFinished()) << "the tap has not lifted yet";
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, FingerEvent::Phase::Up);
    EXPECT_TRUE(input.ActiveFingers().empty());
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, AMalformedLineRefusesTheWholeScriptNamingEveryBadLine) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"soon stick 0 1", "expected a time"},
        {"-1 stick 0 1", "expected a time"},
        {"0.5", "expected an event"},
        {"0.5 jump", "unknown event 'jump'"},
        {"0.5 down 1 2 3", "unknown event 'down'"},
        {"0.5 stick 1", "'stick' needs x y"},
        {"0.5 stick 0 1.5", "'stick' needs x y, each from -1 to 1"},
        {"0.5 tap 0.5", "'tap' needs x y"},
        {"0.5 tap 1.2 0.5", "'tap' needs x y, each from 0 to 1"},
        {"0.5 key Hyper down", "unknown key 'Hyper'"},
        {"0.5 key W sideways", "'key W' needs down or up"},
        {"0.5 stick 0 1 4", "unexpected '4'"},
    };
    for (const auto& [line, message] : bad) {
        Log::ClearCapture();
        EXPECT_FALSE(replay.LoadText("# header\n0 key A down\n" + line + "\n", "rec.txt")) << line;
        EXPECT_TRUE(replay.Entries().empty()) << "nothing of a refused script plays: " << line;
        EXPECT_TRUE(Log::Contains("rec.txt:3: " + message, LogLevel::Error)) << line;
    }
}

TEST_F(InputReplayTest, CommentsAndBlankLinesAreSkipped) {
    EXPECT_TRUE(replay.LoadText("\n   \n# only a comment\n1 key Up down # trailing note\n"));
    ASSERT_EQ(replay.Entries().size(), 1u);
    EXPECT_EQ(replay.Entries()[0].line, 4);
}

TEST_F(InputReplayTest, TheClockStandsStillWhileTheGateIsClosed) {
    bool isOpen = false;
    InputReplay::SetClockGate([&] { return isOpen; });
    ASSERT_TRUE(replay.LoadText("0.1 stick 1 0\n"));
    RunFrames(5);
    EXPECT_EQ(replay.Clock(), 0);
    EXPECT_EQ(input.GamepadStick(), Vector2(0, 0));
    isOpen = true;
    RunFrames(1);
    EXPECT_NEAR(replay.Clock(), 0.1, 1e-9) << "seconds count from the gate's opening";
    EXPECT_EQ(input.GamepadStick(), Vector2(1, 0));
    InputReplay::SetClockGate(nullptr);
}

TEST_F(InputReplayTest, MissingFileIsReportedAndPlaysNothing) {
    Log::ClearCapture();
    EXPECT_FALSE(replay.LoadFile("/nonexistent/input.txt"));
    EXPECT_TRUE(Log::Contains("'/nonexistent/input.txt' cannot be opened", LogLevel::Error));
    EXPECT_TRUE(replay.IsFinished());
}

}  // namespace
}  // namespace engine
