/*
 * Pins down when sequences, coroutines owned by a behaviour, run, wait and stop. StartSequence
 * runs the body up to its first wait, and later frames resume it once that wait is over. The tests
 * log steps or note frame numbers to show exactly when each part ran. A lambda's captures live in
 * the lambda and not in the coroutine, so each lambda is kept in a local that outlasts its
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

class SequenceTest : public ::testing::Test {
protected:
    Runtime rt;
    // Must stay below `rt`, as members are initialised in the order of their declaration.
    Host* host = rt.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    auto seq = [this]() -> Sequence {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("after frame");
    };
    SequenceHandle h = host->StartSequence(seq());
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_TRUE(h.IsRunning());
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after frame"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, WaitsOfEachKind) {
    bool isGo = false;
    int realDone = -1, gameDone = -1, untilDone = -1, whileDone = -1, endOfFrame = -1;
    auto frame = [] { return static_cast<int>(Time::FrameCount()); };
    auto game = [&]() -> Sequence {
        co_await WaitSeconds{0.25f};
        gameDone = frame();
    };
    auto real = [&]() -> Sequence {
        co_await WaitRealSeconds{0.25f};
        realDone = frame();
    };
    auto until = [&]() -> Sequence {
        co_await WaitUntil{[&] { return isGo; }};
        untilDone = frame();
    };
    auto whileSeq = [&]() -> Sequence {
        co_await WaitWhile{[&] { return !isGo; }};
        whileDone = frame();
    };
    auto end = [&]() -> Sequence {
        co_await EndOfFrame{};
        endOfFrame = frame();
    };
    // Frames of 1/16 s at half speed: every sum below is exact in binary.
    constexpr float dt = 0.0625f;
    // At half speed a frame adds 1/32 s of game time and 1/16 s of real time, so the same 0.25 s
    // takes eight frames in one and four in the other.
    Time::SetTimeScale(0.5f);
    host->StartSequence(game());
    host->StartSequence(real());
    host->StartSequence(until());
    host->StartSequence(whileSeq());
    rt.Frame(dt);
    host->StartSequence(end());
    EXPECT_EQ(endOfFrame, -1) << "the end of frame comes after drawing";
    rt.RunFrames(3, dt);  // frames 2..4: real time reaches 0.25 s
    EXPECT_EQ(endOfFrame, 2);
    EXPECT_EQ(realDone, 4);
    EXPECT_EQ(gameDone, -1) << "game time runs at half speed";
    EXPECT_EQ(untilDone, -1);
    // Set between frames 4 and 5, so both conditions are first seen to hold in frame 5.
    isGo = true;
    rt.Frame(dt);
    EXPECT_EQ(untilDone, 5);
    EXPECT_EQ(whileDone, 5);
    rt.RunFrames(3, dt);
    EXPECT_EQ(gameDone, 8);
}

TEST_F(SequenceTest, AwaitsAnotherSequence) {
    auto inner = [this]() -> Sequence {
        log.push_back("inner start");
        co_await WaitSeconds{0.05f};
        log.push_back("inner end");
    };
    auto outer = [&, this]() -> Sequence {
        // Awaiting a sequence runs it as part of this one, while awaiting a handle, as below,
        // waits for one that was started on its own. Each inner run needs three frames of 0.02 s
        // to pass 0.05 s, so ten frames cover both.
        co_await inner();
        log.push_back("outer after inner");
        SequenceHandle other = host->StartSequence(inner());
        co_await other;
        log.push_back("outer after handle");
    };
    host->StartSequence(outer());
    rt.RunFrames(10, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after inner", "inner start",
                                             "inner end", "outer after handle"}));
}

TEST_F(SequenceTest, StopsByHandleOwnerDisableAndDestroy) {
    int ticks[4] = {0, 0, 0, 0};
    // The counter is a parameter rather than a capture, so one lambda can serve four sequences.
    auto ticker = [](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    SequenceHandle byHandle = host->StartSequence(ticker(ticks[0]));
    host->StartSequence(ticker(ticks[1]));
    auto* other = rt.CreateObject("other")->AddComponent<Host>();
    other->StartSequence(ticker(ticks[2]));
    auto* third = rt.CreateObject("third")->AddComponent<Host>();
    third->StartSequence(ticker(ticks[3]));

    rt.Frame(0.02f);
    host->StopSequence(byHandle);
    other->SetEnabled(false);
    // The object is only removed at the end of the next frame, yet its sequence does not tick in
    // that frame. Each counter stands at 2 here: one tick from the start and one from the first
    // frame.
    rt.Destroy(&third->GetGameObject());
    rt.RunFrames(3, 0.02f);
    EXPECT_EQ(ticks[0], 2);
    EXPECT_EQ(ticks[1], 5);
    EXPECT_EQ(ticks[2], 2) << "disabling the owner stops its sequences";
    EXPECT_EQ(ticks[3], 2) << "destroying the owner stops its sequences";
    other->SetEnabled(true);
    rt.Frame(0.02f);
    EXPECT_EQ(ticks[2], 2) << "they do not come back on enable";
    EXPECT_EQ(rt.Sequences().RunningCount(), 1u);
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    SequenceHandle self;
    auto seq = [&]() -> Sequence {
        log.push_back("a");
        co_await NextFrame{};
        // Comes after a wait because `self` is still empty during the first part, which runs
        // inside StartSequence. Stopping does not cut the running code short: it only prevents the
        // next resume.
        host->StopSequence(self);
        log.push_back("still runs to its next wait");
        co_await NextFrame{};
        log.push_back("never");
    };
    self = host->StartSequence(seq());
    rt.RunFrames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "still runs to its next wait"}));
}

TEST_F(SequenceTest, StartingOnAnInactiveOwnerIsRefused) {
    host->SetEnabled(false);
    auto seq = [this]() -> Sequence {
        log.push_back("ran");
        co_return;
    };
    // Calling seq() only creates the sequence without running its body, so a refused start leaves
    // no trace in the log.
    SequenceHandle h = host->StartSequence(seq());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
}

}  // namespace
