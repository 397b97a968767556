/*
 * Drives the command-line parser with flags as text and checks both outcomes: a filled
 * LaunchOptions, or false with a message of one line. The tests go through a small helper that
 * puts a program name in front and hands over a C-style argument array. Most of them are tables of
 * flags and expected results, with a new options object for each row, so that no row sees what
 * another has set. Accepted and refused values sit on both sides of each limit, which means that
 * moving a limit in the parser needs a change in both tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace app {
namespace {

// Parses the flags as the program's command line (after its name).
bool Parse(const std::vector<std::string>& flags, LaunchOptions& out, std::string& error) {
    // The parser gets the argument count with the program's name included, so the first slot must
    // be filled or the first flag would be lost.
    std::vector<const char*> argv = {"tidehold"};
    // The array only borrows the text of the flags. The loop must go by reference, since pointers
    // into a copy would dangle after each step. No null pointer closes the array, so the count
    // alone marks its end.
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    return LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(LaunchOptionsTest, BadValuesAreRefusedWithOneLineNamingTheFlag) {
    struct Case {
        std::vector<std::string> flags;
        // Only a part of the error is needed, so a row can name just the flag and its rule; the
        // first row of a group often spells out more of the line.
        std::string message;
    };
    // Many rows sit just past a limit. 2147483648 is one more than a 32-bit int holds,
    // 18446744073709551616 one more than 64 unsigned bits hold, and 1e400 is too large for a
    // double. "nan" and "inf" are there because the usual number readers accept them as numbers.
    // The run length is checked after both of its flags are known: 35791394.12 minutes are
    // 2147483647.2 frames of a second, a fraction above the largest count. An empty part is
    // refused as well, such as the name after the last comma of a tap list.
    const std::vector<Case> cases = {
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 2147483647, got '0'"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "2147483648"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--minutes", "nan"}, "--minutes needs a positive number of minutes, got 'nan'"},
        {{"--minutes", "inf"}, "--minutes needs a positive number of minutes, got 'inf'"},
        {{"--minutes", "-inf"}, "--minutes needs a positive number"},
        {{"--minutes", "infinity"}, "--minutes needs a positive number"},
        {{"--minutes", "1e400"}, "--minutes needs a positive number"},
        {{"--minutes", "0"}, "--minutes needs a positive number"},
        {{"--minutes", "-1"}, "--minutes needs a positive number"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds in (0, 1], got 'nan'"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs seconds in (0, 1]"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds in (0, 1]"},
        {{"--fixed-dt", "1.01"}, "--fixed-dt needs seconds in (0, 1]"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--seed", "nan"}, "--seed needs a whole number"},
        {{"--kill-after-writes", "0"}, "--kill-after-writes needs a whole number from 1"},
        {{"--kill-after-writes", "inf"}, "--kill-after-writes needs a whole number"},
        {{"--kill-after-writes", "99999999999"}, "--kill-after-writes needs a whole number"},
        {{"--kill-at-frame", "0"}, "--kill-at-frame needs a whole number from 1 to 2147483647"},
        {{"--kill-at-frame", "-5"}, "--kill-at-frame needs a whole number"},
        {{"--kill-at-frame", "12.5"}, "--kill-at-frame needs a whole number"},
        {{"--kill-at-frame"}, "Flag --kill-at-frame needs a value"},
        {{"--timeline", ""}, "--timeline needs a file name, got an empty text"},
        {{"--timeline"}, "Flag --timeline needs a value"},
        // The frames that --minutes makes at --fixed-dt, in either order.
        {{"--minutes", "1e9"}, "--minutes 1e+09 at --fixed-dt 0.0166667 would run more than"},
        {{"--fixed-dt", "1e-9", "--minutes", "0.5"}, "would run more than 2147483647 frames"},
        {{"--minutes", "1e300", "--fixed-dt", "1"}, "would run more than 2147483647 frames"},
        {{"--fixed-dt", "1", "--minutes", "35791394.12"}, "would run more than 2147483647 frames"},
        {{"--data-dir", ""}, "--data-dir needs a folder, got an empty text"},
        {{"--content", ""}, "--content needs a folder, got an empty text"},
        {{"--report", ""}, "--report needs a file name, got an empty text"},
        {{"--input", ""}, "--input needs a file name, got an empty text"},
        {{"--screenshot", ""}, "--screenshot needs a file name, got an empty text"},
        {{"--level", "-1"}, "--level needs a whole number from 0 to 2147483647, got '-1'"},
        {{"--level", "1.5"}, "--level needs a whole number"},
        {{"--level", "2147483648"}, "--level needs a whole number"},
        {{"--level", ""}, "--level needs a whole number"},
        {{"--level", "one"}, "--level needs a whole number"},
        {{"--window", "800"},
         "--window needs WIDTHxHEIGHT in pixels, each from 64 to 16384, got '800'"},
        {{"--window", ""}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "63x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x16385"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x0"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "-800x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "+800x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800 x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800X1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x1280x2"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800.5x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "99999999999x1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window"}, "Flag --window needs a value"},
        {{"--frames"}, "Flag --frames needs a value"},
        {{"--headless", "--data-dir"}, "Flag --data-dir needs a value"},
        {{"--no-such-flag"}, "Unknown flag '--no-such-flag'"},
        {{"--bot", "--input", "in.txt"}, "--bot and --input both steer the hero; give one"},
        {{"--bot", "--quests-off"}, "--bot plays the quest chain, which --quests-off keeps idle"},
        {{"--bot-goal", "1"}, "--bot-goal needs X,Z: two numbers from -100000 to 100000"},
        {{"--bot-goal", "1,nan"}, "--bot-goal needs X,Z"},
        {{"--bot-goal", "1,2,3"}, "--bot-goal needs X,Z"},
        {{"--bot-goal", "200000,0"}, "--bot-goal needs X,Z"},
        {{"--bot-task", "fly:1,2"},
         "--bot-task needs reach:X,Z, pay:X,Z, open:X,Z, unlock:X,Z, enter:X,Z, tap:NAME,... or "
         "gather:ITEM:COUNT"},
        {{"--bot-task", "tap:"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "tap:Gear Button,"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "tap:,Close"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "gather:Wood:0"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "gather:Wood"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "gather::3"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task", "pay:"}, "--bot-task needs reach:X,Z"},
        {{"--bot-task"}, "Flag --bot-task needs a value"},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.flags);
        // Made anew for each row, so a message left by the row before cannot pass for this one's.
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.flags, options, error)) << shown;
        // The whole error is printed on failure, since the position found would say nothing about
        // what was wrong.
        EXPECT_NE(error.find(c.message), std::string::npos) << shown << " said: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(LaunchOptionsTest, GoodValuesAreTakenAtTheirEdges) {
    LaunchOptions options;
    std::string error;
    // The flags are given all at once, which also shows that none takes its neighbour's value. The
    // frame count and the seed are the largest accepted, and --kill-after-writes is the smallest.
    ASSERT_TRUE(Parse({"--headless", "--frames", "2147483647", "--seed", "18446744073709551615",
                       "--fixed-dt", "1", "--kill-after-writes", "1", "--data-dir", "d", "--report",
                       "r.json", "--input", "in.txt", "--content", "c", "--screenshot", "s.png"},
                      options, error))
        << error;
    EXPECT_TRUE(options.isHeadless);
    EXPECT_EQ(options.frames, 2147483647);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    // The step's range is open at 0 and closed at 1, so 1 itself is taken while 1.01 is refused.
    EXPECT_EQ(options.fixedDt, 1.0f);
    EXPECT_EQ(options.killAfterWrites, 1);
    EXPECT_FALSE(options.isQuestChainOff);
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.reportFile, "r.json");
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.contentDir, "c");
    EXPECT_EQ(options.screenshotFile, "s.png");
    // Without --minutes the count comes back as given; the step of 1 s does not change it.
    EXPECT_EQ(options.FramesToRun(), 2147483647);
    // An empty optional means that the flag was not given. A plain 0 could not say so, because 0
    // is a valid level.
    EXPECT_FALSE(options.level.has_value());
    // For the window 0 can mean "not given", since the smallest side accepted is 64.
    EXPECT_EQ(options.windowWidth, 0);
}

TEST(LaunchOptionsTest, BotTasksAreReadAndTurnTheBotOn) {
    using Kind = LaunchOptions::BotTask::Kind;
    struct Case {
        std::vector<std::string> flags;
        Kind kind;
        // Stay 0 for a gather task, which has no point.
        float x, z;
        // Empty for the tasks that go to a point, with a count of 0.
        std::string item;
        int count;
    };
    // --bot-goal is a shorter way to write a reach task. Coordinates may be negative or have an
    // exponent, so 2e1 is 20. A gather task is split at its last colon: "Odd:Name:2" is 2 of
    // "Odd:Name", and an item's name may hold colons itself.
    const std::vector<Case> cases = {
        {{"--bot-goal", "5,-3"}, Kind::Reach, 5, -3, "", 0},
        {{"--bot-task", "reach:-1.5,2e1"}, Kind::Reach, -1.5f, 20, "", 0},
        {{"--bot-task", "pay:4.4,2.6"}, Kind::Pay, 4.4f, 2.6f, "", 0},
        {{"--bot-task", "open:-4.5,-0.9"}, Kind::Open, -4.5f, -0.9f, "", 0},
        {{"--bot-task", "unlock:0,7"}, Kind::Unlock, 0, 7, "", 0},
        {{"--bot-task", "gather:Wood:3"}, Kind::Gather, 0, 0, "Wood", 3},
        {{"--bot-task", "gather:Odd:Name:2"}, Kind::Gather, 0, 0, "Odd:Name", 2},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.flags);
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.flags, options, error)) << shown << ": " << error;
        // None of the rows gives --bot; a task alone turns it on.
        EXPECT_TRUE(options.isBot) << shown;
        // Must stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(options.botTasks.size(), 1u) << shown;
        const LaunchOptions::BotTask& task = options.botTasks.front();
        EXPECT_EQ(task.kind, c.kind) << shown;
        EXPECT_FLOAT_EQ(task.point[0], c.x) << shown;
        // The second number of the pair is z, not y: the points lie on the ground.
        EXPECT_FLOAT_EQ(task.point[1], c.z) << shown;
        EXPECT_EQ(task.item, c.item) << shown;
        EXPECT_EQ(task.count, c.count) << shown;
    }
    LaunchOptions taps;
    std::string error;
    // Giving the flag again adds a task and does not replace the first one. The tap list is split
    // at commas only, so "Gear Button" keeps its space.
    ASSERT_TRUE(Parse({"--bot-task", "enter:1,2", "--bot-task", "tap:Gear Button,Sound Switch"},
                      taps, error))
        << error;
    ASSERT_EQ(taps.botTasks.size(), 2u) << "tasks are played in the order given";
    EXPECT_EQ(taps.botTasks[0].kind, Kind::Enter);
    EXPECT_EQ(taps.botTasks[1].kind, Kind::Tap);
    // One tap task holds the whole list, in the order of the presses.
    EXPECT_EQ(taps.botTasks[1].buttons, (std::vector<std::string>{"Gear Button", "Sound Switch"}));

    LaunchOptions plain;
    ASSERT_TRUE(Parse({"--bot", "--headless"}, plain, error)) << error;
    EXPECT_TRUE(plain.isBot);
    EXPECT_TRUE(plain.botTasks.empty()) << "plain --bot plays the quest chain";
}

TEST(LaunchOptionsTest, LevelAndWindowSizeAreTakenAtTheirEdges) {
    struct Case {
        std::vector<std::string> flags;
        int level, width, height;
    };
    // The first two rows put the smallest and the largest side in opposite places, so swapped
    // width and height would show. The last row has leading zeros, which are read as decimal: 007
    // is 7 and 0800 is 800, where an octal reading would fail on the 8.
    const std::vector<Case> cases = {
        {{"--level", "0", "--window", "64x16384"}, 0, 64, 16384},
        {{"--level", "2147483647", "--window", "16384x64"}, 2147483647, 16384, 64},
        {{"--window", "800x1280", "--level", "1"}, 1, 800, 1280},
        {{"--window", "0800x01280", "--level", "007"}, 7, 800, 1280},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.flags);
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.flags, options, error)) << shown << ": " << error;
        // Comparing the optional with a number is false when it is empty, so a level that was
        // never stored fails here as well.
        EXPECT_EQ(options.level, c.level) << shown;
        EXPECT_EQ(options.windowWidth, c.width) << shown;
        EXPECT_EQ(options.windowHeight, c.height) << shown;
    }
}

TEST(LaunchOptionsTest, MinutesBecomeFramesAtTheFixedStep) {
    struct Case {
        std::vector<std::string> flags;
        int frames;
    };
    // Minutes are turned into seconds and divided by the step, with a started frame counted as a
    // whole one: 35791394.11 minutes at 1 s are 2147483646.6 frames and come out as 2147483647.
    // When both flags are given, --minutes wins over --frames: half a minute at 0.5 s is 60, not
    // 90. With neither of them the result is 0.
    const std::vector<Case> cases = {
        {{}, 0},
        {{"--frames", "90"}, 90},
        {{"--minutes", "1"}, 3600},
        {{"--minutes", "2", "--fixed-dt", "0.1"}, 1200},
        {{"--frames", "90", "--minutes", "0.5", "--fixed-dt", "0.5"}, 60},
        {{"--minutes", "1e-300"}, 1},  // a sliver of a minute still runs a frame
        // The largest run: 2147483647 frames of a second.
        {{"--fixed-dt", "1", "--minutes", "35791394.11"}, 2147483647},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.flags, options, error)) << error;
        // The count is worked out from the finished options, so the order in which --minutes and
        // --fixed-dt were given does not matter.
        EXPECT_EQ(options.FramesToRun(), c.frames) << ::testing::PrintToString(c.flags);
    }
}

// The testers' flag takes no value: what follows it is the next flag.
TEST(LaunchOptionsTest, TheQuestsOffFlagKeepsTheChainIdleAndTakesNoValue) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--quests-off", "--headless"}, options, error)) << error;
    EXPECT_TRUE(options.isQuestChainOff);
    // Would stay false if --quests-off had swallowed the next word as its value.
    EXPECT_TRUE(options.isHeadless);
}

TEST(LaunchOptionsTest, TheWaveAtOnceFlagTakesNoValue) {
    LaunchOptions options;
    std::string error;
    // Read before parsing, so the flag is known to be what turns it on.
    EXPECT_FALSE(options.isWaveAtOnce);
    ASSERT_TRUE(Parse({"--wave-at-once", "--headless"}, options, error)) << error;
    EXPECT_TRUE(options.isWaveAtOnce);
    EXPECT_TRUE(options.isHeadless);
}

TEST(LaunchOptionsTest, TheTimelineAndTheFrameKillAreTaken) {
    LaunchOptions options;
    std::string error;
    EXPECT_FALSE(options.timelineFile.has_value());
    // 0 means that no frame was chosen; it cannot clash with a real choice, as the flag accepts 1
    // and up.
    EXPECT_EQ(options.killAtFrame, 0);
    ASSERT_TRUE(Parse({"--timeline", "run.jsonl", "--kill-at-frame", "2147483647", "--headless"},
                      options, error))
        << error;
    // Also fails when the optional is empty, so no separate has_value() check is needed.
    EXPECT_EQ(options.timelineFile, "run.jsonl");
    EXPECT_EQ(options.killAtFrame, 2147483647);
    EXPECT_TRUE(options.isHeadless);
}

TEST(LaunchOptionsTest, TheTestersFlagsStayOutOfTheHelp) {
    const std::string help = LaunchOptions::HelpText();
    // These flags parse like the others but must not be shown to players. A new flag of either
    // kind belongs in one of the two lists here, or its place in the help goes unchecked.
    for (const char* flag :
         {"--kill-after-writes", "--kill-at-frame", "--quests-off", "--wave-at-once"})
        EXPECT_EQ(help.find(flag), std::string::npos) << flag;
    // The search is for plain text anywhere in the help, so a flag whose name begins a longer one
    // would be found through that one too.
    for (const char* flag :
         {"--frames", "--minutes", "--fixed-dt", "--seed", "--data-dir", "--report", "--input",
          "--content", "--screenshot", "--level", "--window", "--timeline"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

// The developer panel is opt-in: off unless --debug is given, in a window or
// headless alike, and the flag has its help line.
TEST(LaunchOptionsTest, DebugIsOffUnlessAskedFor) {
    struct Case {
        std::vector<std::string> flags;
        bool isDebug;
    };
    // The last row puts --debug between other flags, so it must neither take a value nor depend on
    // coming first.
    for (const Case& c : {Case{{}, false}, Case{{"--headless"}, false}, Case{{"--debug"}, true},
                          Case{{"--headless", "--debug", "--frames", "5"}, true}}) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.flags, options, error)) << error;
        EXPECT_EQ(options.isDebug, c.isDebug) << c.flags.size() << " flags";
    }
    LaunchOptions options;
    std::string error;
    // With no value to take, the "1" is left over as a word of its own, and the parser refuses it.
    EXPECT_FALSE(Parse({"--debug", "1"}, options, error)) << "--debug takes no value";
    // The spaces around the name tie the match to the flag's own indented line; a mention inside
    // another flag's text would not do.
    EXPECT_NE(std::string(LaunchOptions::HelpText()).find("  --debug "), std::string::npos);
}

}  // namespace
}  // namespace app
