// Sequences: placement of tweens and callbacks on the timeline, loops, ease
// over the whole, kill and complete, and refused edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/tween/TweenFixture.h"

namespace engine {
namespace {

// The recorded strings carry both a name and a time, so comparing the whole list checks order,
// timing and that nothing extra ran.
class TweenSequenceTest : public TweenFixture {
protected:
    // Records what happened at which game time.
    Tween::Callback Mark(std::string what) {
        // The text is captured by value because the callback runs long after Mark has returned.
        // The time is read when the callback runs, not when it is made.
        return
            [this, what] { events.push_back(what + "@" + std::to_string(Time::TimeSinceStart())); };
    }
    static std::string At(const char* what, float seconds) {
        return std::string(what) + "@" + std::to_string(seconds);
    }
    std::vector<std::string> events;
};

// The timeline is A from 0 to 1, B joined from 0 to 0.5, a gap to 1.5, then C from 1.5 to 2. D is
// inserted from 0.25 to 0.5 and a callback at 0.75.
TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksRunAtTheirTimes) {
    TweenHandle seq = Tweens::Sequence();
    seq.Append(Tweens::MoveX(Box(), 1, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("A end")))
        .Join(Tweens::Scale(Box(), 2, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("B end")))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("call"))
        .Append(Tweens::MoveY(Box(), 1, 0.5f).SetEase(Ease::Linear).OnStart(Mark("C start")))
        .Insert(0.25f,
                Tweens::MoveZ(Box(), 1, 0.25f).SetEase(Ease::Linear).OnStart(Mark("D start")))
        .InsertCallback(0.75f, Mark("inserted"))
        .OnComplete(Mark("done"));
    // 1 + 0.5 + 0.5. The joined and inserted parts end before the appended ones do, so they add
    // nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(Service().ActiveCount(), 1);  // the placed tweens play through the sequence

    // At 0.5 s A is half way, while B and D have just ended and hold their final values.
    Run(4, 0.125f);
    ExpectNear(Box().Position(), {0.5f, 0, 1});
    EXPECT_FLOAT_EQ(Box().LocalScale().x, 2);
    // At 1.25 s the sequence is inside the interval, so y has not moved yet.
    Run(6, 0.125f);
    ExpectNear(Box().Position(), {1, 0, 1});
    // At 1.75 s C is half way through its half second.
    Run(4, 0.125f);
    ExpectNear(Box().Position(), {1, 0.5f, 1});
    Run(4, 0.125f);
    ExpectNear(Box().Position(), {1, 1, 1});
    // Listed by time, not by the order of the calls above. "call" and "C start" share 1.5 s, and
    // the callback comes first because it was appended first.
    const std::vector<std::string> expected = {
        At("D start", 0.25f), At("B end", 0.5f),   At("inserted", 0.75f), At("A end", 1.0f),
        At("call", 1.5f),     At("C start", 1.5f), At("done", 2.0f)};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(seq.IsActive());
}

// The sequence's own delay comes before its timeline, while the tween's delay takes up room inside
// it.
TEST_F(TweenSequenceTest, DelayAndPrependIntervalShiftTheTimeline) {
    TweenHandle seq = Tweens::Sequence();
    // Appended at time 0, then moved to 0.5 by PrependInterval, which shifts what is already
    // placed.
    seq.AppendCallback(Mark("first"))
        .Append(Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
        .PrependInterval(0.5f)
        .SetDelay(0.25f)
        .OnComplete(Mark("done"));
    // 0.5 prepended + 0.25 tween delay + 0.5 move. The sequence's own delay of 0.25 is not
    // counted.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(8, 0.125f);  // 1 s: 0.25 delay, 0.5 prepended, 0.25 of the tween's own delay
    EXPECT_NEAR(Box().Position().x, 0, 1e-5f);
    // At 1.25 s the move has run for 0.25 of its 0.5 s.
    Run(2, 0.125f);
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-5f);
    Run(2, 0.125f);
    // The callback comes after 0.25 + 0.5 s, and the end after 0.25 + 1.25 s.
    const std::vector<std::string> expected = {At("first", 0.75f), At("done", 1.5f)};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunCallbacksAgain) {
    int calls = 0;
    Tweens::Sequence()
        .Append(Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::MoveX(Box(), 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    // The first move is half way from 0 to 1 again, so the loop returned to the original start and
    // not to the 3 where the first loop ended. The callback at 0.5 s of this loop is still ahead.
    Run(10, 0.125f);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 1);
    Run(6, 0.125f);
    EXPECT_FLOAT_EQ(Box().Position().x, 3);
    EXPECT_EQ(calls, 2);
}

// Loops 1 and 3 run forward and loop 2 runs backward, each 1 s long.
TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackward) {
    int calls = 0;
    TweenHandle seq = Tweens::Sequence();
    seq.Append(Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::MoveX(Box(), 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    // Sequence time 0.75 is half way through the move from 1 to 3, which gives 2.
    Run(10, 0.125f);  // second loop, back at sequence time 0.75
    EXPECT_NEAR(Box().Position().x, 2, 1e-5f);
    // The callback at 0.5 has now been passed in reverse without running.
    Run(4, 0.125f);  // back at 0.25
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 1);  // callbacks run going forward only
    // Frame 24 is 3 s, the end of the third loop, which ran forward and so counts the callback a
    // second time.
    Run(10, 0.125f);
    EXPECT_FLOAT_EQ(Box().Position().x, 3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
}

// Both moves are linear at 1 unit per second, so x equals the eased sequence time and shows the
// outer ease directly.
TEST_F(TweenSequenceTest, EaseAppliesToTheWholeTimeline) {
    Tweens::Sequence()
        .Append(Tweens::MoveX(Box(), 0.5f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    // Half of the time squared is 0.25, still inside the first move.
    Run(4, 0.125f);
    EXPECT_NEAR(Box().Position().x, 0.25f, 1e-5f);
    // 0.75 squared is 0.5625, now inside the second move.
    Run(2, 0.125f);
    EXPECT_NEAR(Box().Position().x, 0.5625f, 1e-5f);
}

TEST_F(TweenSequenceTest, KillStopsEveryPlacedTweenAndCompleteRunsTheRestInOrder) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        events.clear();
        // The first pass leaves the box at x 0.5, and the second must start from 0 as well.
        Box().SetPosition({0, 0, 0});
        TweenHandle inner = Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear);
        inner.OnComplete(Mark("A end")).OnKill(Mark("A kill"));
        TweenHandle seq = Tweens::Sequence();
        seq.Append(inner)
            .AppendCallback(Mark("call"))
            .Append(Tweens::MoveY(Box(), 2, 0.5f).OnComplete(Mark("B end")))
            .OnComplete(Mark("done"))
            .OnKill(Mark("kill"));
        // 0.25 s is half of the first move, with the callback and the second move still to come.
        Run(2, 0.125f);
        events.clear();
        // Killing a placed tween kills the whole sequence.
        inner.Kill(complete);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(inner.IsActive());
        // Kill runs the callbacks within the call and no frame passes, so all of them carry this
        // same time.
        const float now = Time::TimeSinceStart();
        std::vector<std::string> expected;
        if (complete) {
            // With completion, even the callback and tween that had not been reached run, in
            // timeline order, and leave their end values.
            expected = {At("A end", now), At("call", now), At("B end", now), At("done", now)};
            ExpectNear(Box().Position(), {1, 2, 0});
        } else {
            ExpectNear(Box().Position(), {0.5f, 0, 0});
        }
        // The kill callbacks run with or without completion, after the completions, the placed
        // tween's before the sequence's.
        expected.push_back(At("A kill", now));
        expected.push_back(At("kill", now));
        EXPECT_EQ(events, expected);
        // Further frames must neither resume the sequence nor repeat a callback.
        Run(10, 0.125f);
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TweenSequenceTest, KillByTargetFindsSequencesHoldingItsTweens) {
    GameObject* other = rt.CreateObject("other");
    TweenHandle seq = Tweens::Sequence();
    // The box's tween is second and has not started, yet the sequence is found through it.
    seq.Append(Tweens::MoveX(other->GetTransform(), 1, 0.5f)).Append(Tweens::Scale(Box(), 2, 0.5f));
    EXPECT_TRUE(Service().IsTweening(&Box()));
    // The sequence counts as one, and killing it also stops the move of the other object, which
    // stays at 0.
    EXPECT_EQ(Service().Kill(&Box()), 1);
    EXPECT_FALSE(seq.IsActive());
    Run(40);
    EXPECT_EQ(other->GetTransform().Position().x, 0);
}

TEST_F(TweenSequenceTest, ADestroyedTargetDropsOutAndTheRestPlaysOn) {
    GameObject* other = rt.CreateObject("other");
    int calls = 0;
    Tweens::Sequence()
        .Append(Tweens::MoveX(other->GetTransform(), 1, 0.5f).OnComplete([&] { calls += 100; }))
        .Join(Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    // The target is destroyed in the middle of its move, at 0.25 of 0.5 s.
    Run(2, 0.125f);
    rt.Destroy(other);
    Run(4, 0.125f);
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
    // 1 and not 101: the lost tween does not report completion, but the callback placed after it
    // still runs.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInsideItsParent) {
    TweenHandle inner = Tweens::Sequence();
    inner.Append(Tweens::MoveX(Box(), 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(Box(), 0, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2);
    TweenHandle outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Tweens::MoveY(Box(), 1, 0.5f));
    // 0.5 interval + 2 loops of 0.5 + 0.5 for the last move.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Run(7, 0.125f);  // 0.875: 0.375 into the inner, second half of its first loop
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-5f);
    Run(3, 0.125f);  // 1.25: a quarter into the inner's second loop
    EXPECT_NEAR(Box().Position().x, 1, 1e-5f);
    // At 2 s the inner sequence has ended its second loop at x 0, and the last move has reached y
    // 1.
    Run(6, 0.125f);
    ExpectNear(Box().Position(), {0, 1, 0});
}

TEST_F(TweenSequenceTest, EditsThatCannotWorkAreRefusedWithAnErrorLine) {
    TweenHandle running = Tweens::MoveX(Box(), 1, 1.0f);
    TweenHandle seq = Tweens::Sequence();
    TweenHandle placed = Tweens::ScaleX(Box(), 2, 0.5f);
    seq.Append(placed);
    // One frame starts both the single tween and the sequence, which is what makes the edits below
    // invalid.
    Run(1);
    TweenHandle late = Tweens::Sequence();
    late.Append(running);  // already playing
    EXPECT_TRUE(Log::Contains("already started", LogLevel::Error));
    // Cleared after each check so that a message left by an earlier refusal cannot satisfy the
    // next one.
    Log::ClearCapture();
    late.Append(placed);  // already in a sequence
    EXPECT_TRUE(Log::Contains("already in a sequence", LogLevel::Error));
    Log::ClearCapture();
    seq.AppendInterval(1);  // the sequence is playing
    EXPECT_TRUE(Log::Contains("AppendInterval refused", LogLevel::Error));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Log::ClearCapture();
    // A tween without an end would leave no time at which a following part could be placed.
    late.Append(Tweens::MoveZ(Box(), 1, 1).SetLoops(-1));
    EXPECT_TRUE(Log::Contains("loops forever", LogLevel::Error));
    Log::ClearCapture();
    running.Append(placed);
    EXPECT_TRUE(Log::Contains("not a sequence", LogLevel::Error));
    // Nothing of the refused calls changed the running tween.
    Run(49);
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
}

}  // namespace
}  // namespace engine
