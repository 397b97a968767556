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
    replay.LoadText(
        "# a drag and a key\n"
        "0.25 down 1 100 200\n"
        "0.45 move 1 130 200   # to the right\n"
        "0.15 key W down\n"
        "0.55 up 1 130 200\n"
        "0.30 stick 0.5 -1\n");
    ASSERT_EQ(replay.Entries().size(), 5u);
    RunFrames(2);  // clock 0.2: only the key
    EXPECT_TRUE(input.IsKeyHeld(Key::W));
    EXPECT_TRUE(input.ActiveFingers().empty());
    RunFrames(1);  // 0.3: the finger and the stick
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].screenPosition, Vector2(100, 200));
    EXPECT_EQ(input.GamepadStick(), Vector2(0.5f, -1));
    RunFrames(2);  // 0.5: the move
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].delta, Vector2(30, 0));
    EXPECT_FALSE(replay.IsFinished());
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, FingerEvent::Phase::Up);
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, MouseEntriesDriveFingerZero) {
    replay.LoadText("0 mouse down 10 10\n0 mouse move 20 10\n0.15 mouse up 20 10\n");
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 2u);
    EXPECT_EQ(input.FingerEvents()[0].id, InputService::kMouseFinger);
    RunFrames(1);
    EXPECT_TRUE(input.ActiveFingers().empty());
}

TEST_F(InputReplayTest, BadLinesAreSkippedWithTheirLineNumber) {
    Log::ClearCapture();
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"soon down 1 2 3", "expected a time"},
        {"-1 down 1 2 3", "expected a time"},
        {"0.5", "expected an event"},
        {"0.5 jump", "unknown event 'jump'"},
        {"0.5 down 1 2", "'down' needs a finger id"},
        {"0.5 down -2 1 1", "'down' needs a finger id"},
        {"0.5 key Hyper down", "unknown key 'Hyper'"},
        {"0.5 key W sideways", "'key W' needs down or up"},
        {"0.5 mouse click 1 1", "'mouse' needs down, up or move"},
        {"0.5 stick 1", "'stick' needs x y"},
        {"0.5 up 1 2 3 4", "unexpected '4'"},
    };
    std::string text = "0 key A down\n";
    for (const auto& [line, _] : bad) text += line + "\n";
    replay.LoadText(text, "rec.txt");
    EXPECT_EQ(replay.Entries().size(), 1u) << "the good line still plays";
    for (size_t i = 0; i < bad.size(); ++i) {
        const std::string where = "rec.txt:" + std::to_string(i + 2) + ": ";
        EXPECT_TRUE(Log::Contains(where + bad[i].second, LogLevel::Error)) << bad[i].first;
    }
}

TEST_F(InputReplayTest, MissingFileIsReportedAndPlaysNothing) {
    Log::ClearCapture();
    EXPECT_FALSE(replay.LoadFile("/nonexistent/input.txt"));
    EXPECT_TRUE(Log::Contains("'/nonexistent/input.txt' cannot be opened", LogLevel::Error));
    EXPECT_TRUE(replay.IsFinished());
}

}  // namespace
}  // namespace engine
