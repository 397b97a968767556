/*
 * Checks that a text script of timed input events is parsed, ordered and played into an
 * InputService at the right frames. Scripts come in through LoadText or LoadFile, which either
 * keep the whole script or refuse it with an error in the log and leave no entries. Playback then
 * goes through RunFrames, where Advance moves the replay clock and feeds the entries that are due,
 * and the runtime's frame makes them visible in the service. The file tests add a scratch folder
 * and cover block reading, file kinds and the size limit. Tests that count or search log lines
 * clear the capture first, so that earlier messages cannot count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

class InputReplayTest : public ::testing::Test {
protected:
    // Runs frames of 0.1 s, feeding the replay before each one as the loops do.
    void RunFrames(int count) {
        // Advance must come before Frame: fed changes show in the service only once a frame
        // starts, so the other order would make each entry visible one frame late.
        for (int i = 0; i < count; ++i) {
            replay.Advance(input, 0.1);
            runtime.Frame(0.1f);
        }
    }
    // Members are built in this order, so the runtime exists before the service is added to it.
    // The service is held by reference; the runtime hands it out.
    Runtime runtime;
    InputService& input = runtime.AddService<InputService>();
    InputReplay replay;
};

TEST_F(InputReplayTest, FeedsEntriesInTheFrameTheirTimeIsReached) {
    // The stick line stands before the earlier key line on purpose: the entries must play by time,
    // not by place in the text. The times lie between the 0.1 s frame ends, so rounding in the
    // summed clock cannot move an entry to another frame.
    ASSERT_TRUE(
        replay.LoadText("# walk up, then press and let go of a key\n"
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
    // The clock reaches about 0.6, past the last entry at 0.55, and only now is the replay
    // finished.
    RunFrames(1);
    EXPECT_EQ(input.GamepadStick(), Vector2(0, 0));
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, TapGoesDownInItsFrameAndUpInTheNextAtItsShareOfTheScreen) {
    replay.SetScreenSize(Vector2(800, 600));
    // The tap's time equals the clock after one frame, so an entry is due when the clock reaches
    // its time, not only when it passes it. The position is a share of the screen: 0.25 of 800 is
    // 200 and 0.5 of 600 is 300.
    ASSERT_TRUE(replay.LoadText("0.1 tap 0.25 0.5\n"));
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, FingerEvent::Phase::Down);
    EXPECT_EQ(input.FingerEvents()[0].screenPosition, Vector2(200, 300));
    EXPECT_FALSE(replay.IsFinished()) << "the tap has not lifted yet";
    // No entry is left for this frame. The Up comes from the tap itself, which is why the replay
    // may not count as finished between the two frames.
    RunFrames(1);
    ASSERT_EQ(input.FingerEvents().size(), 1u);
    EXPECT_EQ(input.FingerEvents()[0].phase, FingerEvent::Phase::Up);
    EXPECT_TRUE(input.ActiveFingers().empty());
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, AMalformedLineRefusesTheWholeScriptNamingTheLine) {
    // Each pair holds a bad line and text its error must contain. A negative time is refused with
    // the same message as a word, and wrong counts, values out of range, unknown names and surplus
    // words each have a case. Stick values run from -1 to 1, tap values from 0 to 1.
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
        // The bad line is put third, after a comment and a valid entry. The comment must count
        // towards the number in "rec.txt:3:", and the valid entry, already read by then, must be
        // dropped with the rest.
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
    // The gate is set on the class, not on this replay, so it outlives the test object. The lambda
    // refers to the local isOpen, which is why the gate has to be taken away again before the
    // function returns.
    InputReplay::SetClockGate([&] { return isOpen; });
    ASSERT_TRUE(replay.LoadText("0.1 stick 1 0\n"));
    // Five frames would bring the clock to 0.5, well past the entry at 0.1, if the closed gate did
    // not hold it at 0.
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
    // With no entries there is nothing to wait for, so a replay whose load failed counts as
    // finished at once.
    EXPECT_TRUE(replay.IsFinished());
}

TEST_F(InputReplayTest, EventsAtTheSameTimeKeepTheFileOrderWhenSorted) {
    ASSERT_TRUE(
        replay.LoadText("0.3 key A down\n"
                        "0.1 key B down\n"
                        "0.3 key C down\n"
                        "0.1 key D down\n"
                        "0.2 key E down\n"));
    std::vector<int> lines;
    for (const InputReplay::Entry& e : replay.Entries()) lines.push_back(e.line);
    // Sorted by time, the lines are 2 and 4 at 0.1, 5 at 0.2, then 1 and 3 at 0.3. A sort that is
    // not stable could swap the lines within a pair, and a key's down and up at the same time
    // could then play in reverse.
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 1, 3}));
    EXPECT_EQ(replay.Entries()[0].GetKey(), Key::B);
    EXPECT_EQ(replay.Entries()[4].GetKey(), Key::C);
}

// Recorded input read from files in a scratch folder.
class InputReplayFileTest : public InputReplayTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder.Path() / name;
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before a caller opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    testsupport::ScratchFolder folder{"tidehold-input"};
};

// Lines of every event kind, long enough that many of them straddle the
// blocks the file is read in, with CRLF endings, comments and no final newline.
std::string LongScript() {
    // Four of the five cases give an entry, so 20000 rounds make 16000, and the closing line makes
    // 16001. Each round writes one line and case 2 adds a blank one, which gives 24000 lines
    // before the last. The changing comment lengths shift where block borders fall within lines.
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        const std::string time = std::to_string(i * 0.01);
        switch (i % 5) {
            case 0:
                text += time + " stick 0.25 -1\n";
                break;
            case 1:
                text += time + "   key Space down   # a comment\r\n";
                break;
            case 2:
                text += time + " key Space up\n\n";
                break;
            case 3:
                text += "# comment only " + std::string(static_cast<size_t>(i % 97), 'x') + "\n";
                break;
            case 4:
                text += time + " tap 0.5 0.125\n";
                break;
        }
    }
    // The last round has time 199.99, so 300 keeps this entry at the back after sorting.
    return text + "300 stick 0 0";
}

TEST_F(InputReplayFileTest, AFileReadsAsTheSameTextWould) {
    const std::string text = LongScript();
    ASSERT_GT(text.size(), 4u * 64 * 1024) << "the script spans several read blocks";
    ASSERT_TRUE(replay.LoadText(text, "text"));
    // This has to be a copy: the same replay loads the file next, which replaces its entries.
    const std::vector<InputReplay::Entry> fromText = replay.Entries();
    ASSERT_TRUE(replay.LoadFile(Write("long.txt", text)));
    const std::vector<InputReplay::Entry>& fromFile = replay.Entries();
    ASSERT_EQ(fromFile.size(), fromText.size());
    EXPECT_EQ(fromFile.size(), 16001u);
    for (size_t i = 0; i < fromFile.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(fromFile[i].time, fromText[i].time);
        EXPECT_EQ(fromFile[i].kind, fromText[i].kind);
        EXPECT_EQ(fromFile[i].GetKey(), fromText[i].GetKey());
        EXPECT_EQ(fromFile[i].value, fromText[i].value);
        EXPECT_EQ(fromFile[i].line, fromText[i].line);
    }
    EXPECT_EQ(fromFile.back().line, 24001) << "the last line has no newline and still counts";
    EXPECT_EQ(fromFile.back().value, Vector2(0, 0));
}

TEST_F(InputReplayFileTest, ReadingStopsAtTheFirstBadLineWithOneErrorLine) {
    std::string text = "0 stick 0 1\n0.5 jump\n";
    for (int i = 0; i < 1000; ++i) text += "1 fly\n";
    const std::string path = Write("bad.txt", text);
    // Both ways of loading get the path as the script's name, so one expected message fits both.
    const std::vector<std::pair<const char*, std::function<bool()>>> loads = {
        {"file", [&] { return replay.LoadFile(path); }},
        {"text", [&] { return replay.LoadText(text, path); }},
    };
    for (const auto& [name, load] : loads) {
        // A valid script is loaded before each attempt, so empty entries afterwards show that a
        // failed load also discards what was there before.
        ASSERT_TRUE(replay.LoadText("0 key A down\n"));
        Log::ClearCapture();
        EXPECT_FALSE(load()) << name;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << name;
        EXPECT_TRUE(Log::Contains(path + ":2: unknown event 'jump'", LogLevel::Error)) << name;
        EXPECT_TRUE(replay.Entries().empty()) << name;
        EXPECT_TRUE(replay.IsFinished()) << name;
    }
}

TEST_F(InputReplayFileTest, OnlyRegularFilesAreRead) {
    const std::string pipe = (folder.Path() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "scripts");
    // The link points to a regular file and must be followed: what counts is the kind of the
    // target, not of the link itself.
    std::filesystem::create_symlink(Write("real.txt", "0 stick 1 0\n"), folder.Path() / "link.txt");
    struct Case {
        std::string path;
        std::string message;  // empty: the file is read
    };
    const std::vector<Case> cases = {
        {(folder.Path() / "scripts").string(), "is a folder, not a file"},
        {pipe, "is a pipe, not a file"},  // would block here if it were opened
        {"/dev/null", "is a device, not a file"},
        {(folder.Path() / "missing.txt").string(), "cannot be opened (No such file or directory)"},
        {(folder.Path() / "link.txt").string(), ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(replay.LoadText("0 key A down\n"));
        Log::ClearCapture();
        // A case without a message expects success. Its single entry must be the linked file's,
        // replacing the one loaded above.
        if (c.message.empty()) {
            EXPECT_TRUE(replay.LoadFile(c.path)) << c.path;
            EXPECT_EQ(replay.Entries().size(), 1u) << c.path;
            continue;
        }
        EXPECT_FALSE(replay.LoadFile(c.path)) << c.path;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.path;
        EXPECT_TRUE(Log::Contains("'" + c.path + "' " + c.message, LogLevel::Error)) << c.path;
        EXPECT_TRUE(replay.Entries().empty()) << "an earlier script is gone too: " << c.path;
    }
}

TEST_F(InputReplayFileTest, AFileOverTheSizeLimitIsRefusedUnread) {
    // Sparse: as large as the limit says, without writing it.
    const std::string path = Write("huge.txt", "");
    // Growing the empty file sets its size to one byte over the limit, the smallest size that must
    // be refused.
    std::filesystem::resize_file(path, InputReplay::kMaxBytes + 1);
    Log::ClearCapture();
    EXPECT_FALSE(replay.LoadFile(path));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("'" + path + "' is larger than the 64 MB limit", LogLevel::Error));
    EXPECT_TRUE(replay.Entries().empty());
}

TEST_F(InputReplayFileTest, TheSizeLimitHoldsForTextFilesAndWhatGrowsWhileRead) {
    const std::string script = "0 stick 0 1\n1 stick 0 0\n";  // 24 bytes
    const std::string path = Write("small.txt", script);
    struct Case {
        std::uint64_t limit;
        bool isRead;
    };
    // The limit is inclusive: 24 bytes pass at a limit of 24 and are refused at 23. File and text
    // must agree on this.
    for (const Case& c : {Case{24, true}, Case{23, false}}) {
        replay.SetMaxBytes(c.limit);
        Log::ClearCapture();
        EXPECT_EQ(replay.LoadFile(path), c.isRead) << c.limit;
        EXPECT_EQ(replay.LoadText(script, "small"), c.isRead) << c.limit;
        EXPECT_EQ(Log::Contains("is larger than the 23 bytes limit", LogLevel::Error), !c.isRead);
    }
    // A file that says it is empty yet holds more, as /proc files do, stops
    // at the limit while it is read.
    replay.SetMaxBytes(64);
    Log::ClearCapture();
    // The reported size of 0 passes a check made before reading, so the bytes have to be counted
    // as they arrive. The contents are no script either, yet the single error must be about the
    // size.
    EXPECT_FALSE(replay.LoadFile("/proc/self/maps"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        Log::Contains("'/proc/self/maps' is larger than the 64 bytes limit", LogLevel::Error));
}

}  // namespace
}  // namespace engine
