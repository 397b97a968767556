// Single tweens: timing, delay, loops, kill, lost targets, real time and
// callbacks that change the tween list while it plays.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/tween/TweenFixture.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesTargetExactlyAtTheEndAndCompletesOnce) {
    int completed = 0;
    TweenHandle h = Tweens::Move(Box(), {3, 0, -6}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    // 25 frames of 20 ms are 0.5 s, half of the move.
    Run(25);
    ExpectNear(Box().Position(), {1.5f, 0, -3});
    EXPECT_NEAR(h.ElapsedPercentage(), 0.5f, 1e-4f);
    // Frame 49 is 0.98 s, so the move must be close to its target but neither there nor completed.
    Run(24);
    EXPECT_LT(Box().Position().x, 3.0f);
    EXPECT_EQ(completed, 0);
    // The last frame is compared with == and not with ExpectNear, so no rounding remainder may be
    // left in the position.
    Run(1);
    EXPECT_EQ(Box().Position(), Vector3(3, 0, -6));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // An ended tween must not complete again in later frames.
    Run(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, TweensEaseOutQuadByDefault) {
    Tweens::MoveX(Box(), 1, 1.0f);
    Run(25);
    // Out-quad half way is 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(Box().Position().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    int started = 0;
    Tweens::MoveX(Box(), 2, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    // 0.2 s is still inside the delay, so neither the start callback nor the position may have
    // changed.
    Run(10);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Box().Position().x, 0);
    // Moved by someone else during the delay: the tween starts from there.
    Box().SetPosition({1, 0, 0});
    // Frame 25 is 0.5 s, the end of the delay.
    Run(15);
    EXPECT_EQ(started, 1);
    // Half way from 1 to 2 is 1.5. A start value read at creation would give 1, half way from 0 to
    // 2.
    Run(25);
    EXPECT_NEAR(Box().Position().x, 1.5f, 1e-4f);
}

TEST_F(TweenTest, ChainedTweensOnOnePropertyStartWhereThePreviousEnded) {
    Tweens::MoveX(Box(), 1, 0.5f).SetEase(Ease::Linear);
    // Created while x is still 0, but its delay ends when the first move does, so it starts from
    // 1.
    Tweens::MoveX(Box(), 3, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(25);
    EXPECT_NEAR(Box().Position().x, 1, 1e-4f);
    // 13 frames are 0.26 s of the second move's 0.5 s, which gives 1 + 2 * 0.52 = 2.04.
    Run(13);
    EXPECT_NEAR(Box().Position().x, 1 + 2 * 0.26f / 0.5f, 1e-3f);
    Run(20);
    EXPECT_FLOAT_EQ(Box().Position().x, 3);
}

TEST_F(TweenTest, LoopsPlayByTheirType) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAQuarter;  // x at 1.25 s (second loop)
        float atEnd;
    };
    // A quarter into the second loop, Restart is at 0.25 again, Yoyo is on its way back at 0.75,
    // and Incremental continues from 1 to 1.25. Yoyo ends at 0 after an even number of loops and
    // at 1 after an odd one.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 1},
        {LoopType::Yoyo, 2, 0.75f, 0},
        {LoopType::Yoyo, 3, 0.75f, 1},
        {LoopType::Incremental, 3, 1.25f, 3},
    };
    for (const Case& c : cases) {
        // The trace shows the type's number followed by the loop count as its last digit.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        Box().SetPosition({0, 0, 0});
        int steps = 0;
        int completed = 0;
        TweenHandle h = Tweens::MoveX(Box(), 1, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completed; });
        // The duration covers all loops: three loops of 1 s give 3.
        EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(c.loops));
        Run(10, 0.125f);
        EXPECT_NEAR(Box().Position().x, c.atOneAndAQuarter, 1e-5f);
        EXPECT_EQ(h.CompletedLoops(), 1);
        // 8 frames make one loop, so with the 10 already run the tween is past its end.
        Run(8 * c.loops, 0.125f);
        EXPECT_FLOAT_EQ(Box().Position().x, c.atEnd);
        // The final loop counts as a step too, besides completing the tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int completed = 0;
    TweenHandle h = Tweens::MoveX(Box(), 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completed; });
    // 10.25 s / 0.5 s = 20.5 loops. Counted from 0, loop 20 is even and runs forward.
    Run(82, 0.125f);  // 10.25 s: in the middle of loop 20, going out
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(h.CompletedLoops(), 20);
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-4f);
    // With no last loop to go to, Complete moves to the end of the current one, here x 1.
    h.Complete();
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillByHandleStopsWhereItIsOrCompletes) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Box().SetPosition({0, 0, 0});
        int completed = 0;
        int killed = 0;
        TweenHandle h = Tweens::MoveX(Box(), 4, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { ++completed; })
                            .OnKill([&] { ++killed; });
        // Half of the move: the position stays at 2 if killed here and jumps to 4 if completed.
        Run(25);
        h.Kill(complete);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FLOAT_EQ(Box().Position().x, complete ? 4.0f : 2.0f);
        // Runs past the planned end of 1 s, to show that nothing still moves the box.
        Run(30);
        EXPECT_FLOAT_EQ(Box().Position().x, complete ? 4.0f : 2.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        // The kill callback runs once in both cases, so a completing kill calls both OnComplete
        // and OnKill.
        EXPECT_EQ(killed, 1);
        h.Kill(true);  // an ended tween ignores further calls
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* other = rt.CreateObject("other");
    Tweens::MoveX(Box(), 4, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(Box(), 3, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(other->GetTransform(), 4, 1.0f).SetEase(Ease::Linear);
    Run(25);
    EXPECT_TRUE(Service().IsTweening(&Box()));
    // The result is the number of tweens ended: the move and the scale of the box, not the other
    // object's move.
    EXPECT_EQ(Service().Kill(&Box(), true), 2);
    EXPECT_FALSE(Service().IsTweening(&Box()));
    EXPECT_FLOAT_EQ(Box().Position().x, 4);
    EXPECT_FLOAT_EQ(Box().LocalScale().y, 3);
    // 30 frames are 0.6 s, and 0.6 * 4 = 2.4, so the other move lost no time to the kill.
    Run(5);
    EXPECT_NEAR(other->GetTransform().Position().x, 2.4f, 1e-4f);
    // A scene object stands for its transform too.
    EXPECT_TRUE(Service().IsTweening(other));
    EXPECT_EQ(Service().Kill(other), 1);
    // The position stays at 2.4 because this kill does not complete the tween.
    Run(5);
    EXPECT_NEAR(other->GetTransform().Position().x, 2.4f, 1e-4f);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
    int calls = 0;
    TweenHandle move =
        Tweens::MoveX(Box(), 4, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // Still in its delay when the target goes, so it covers a tween that has never started.
    TweenHandle waiting = Tweens::Scale(Box(), 2, 1.0f).SetDelay(2).OnStart([&] { ++calls; });
    int updates = 0;
    move.OnUpdate([&] { ++updates; });
    Run(10);
    // Taken before the target is destroyed, so that any later update shows up as a difference.
    const int updatesBefore = updates;
    rt.Destroy(go);
    // 110 frames are 2.2 s in all, past the end of the move and of the 2 s delay, so each callback
    // would have had its chance to run.
    Run(100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, ObjectDestroyedAtOnceIsNeverTouchedAgain) {
    GameObject* other = rt.CreateObject("other");
    int calls = 0;
    Tweens::Jump(other->GetTransform(), {5, 0, 0}, 2, 1, 1.0f).OnComplete([&] { ++calls; });
    // This tween works through functions and does not touch the object itself. Passing the object
    // as the last argument ties its life to it.
    Tweens::Float([] { return 0.0f; }, [&](float) { ++calls; }, 1, 1.0f, other);
    Run(1);
    // The first frame already called the setter, and only calls after the destruction matter here.
    calls = 0;
    rt.DestroyImmediate(other);
    Run(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    // Game time now stands still while real time goes on with each frame.
    Time::SetTimeScale(0);
    GameObject* other = rt.CreateObject("other");
    int calls = 0;
    TweenHandle real = Tweens::MoveX(Box(), 1, 1.0f).SetUnscaled();
    Tweens::MoveX(other->GetTransform(), 1, 1.0f);
    Tweens::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    // Adds 100 so that the sum tells the two delayed calls apart: 1 is the real-time call alone,
    // 101 is both.
    Tweens::DelayedCall(0.5f, [&] { calls += 100; });
    Run(50);
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(other->GetTransform().Position().x, 0);
    EXPECT_EQ(calls, 1);
    // 50 frames are 1 s of real time and now 0.5 s of game time, enough for the scaled call and
    // half of the scaled move.
    Time::SetTimeScale(0.5f);
    Run(50);
    EXPECT_EQ(calls, 101);
    EXPECT_NEAR(other->GetTransform().Position().x, 0.75f, 1e-4f);  // half way, out-quad
}

TEST_F(TweenTest, CallbacksMayAddAndKillTweensWhileTweensPlay) {
    GameObject* other = rt.CreateObject("other");
    TweenHandle follow;
    TweenHandle victim;
    int victimUpdates = 0;
    // The first tween kills a later one mid-frame and chains a new one at its end.
    TweenHandle first = Tweens::MoveX(Box(), 1, 0.1f).SetEase(Ease::Linear);
    // Elapsed time passes 0.05 in the third frame, at 0.06 s. The victim comes later in the list,
    // so it misses that frame and has had 2 updates.
    first.OnUpdate([&] {
        if (first.Elapsed() > 0.05f) victim.Kill();
    });
    // Runs in the fifth frame, while the service is still going through its tweens, and adds both
    // a tween and a sequence.
    first.OnComplete([&] {
        follow = Tweens::MoveX(Box(), 2, 0.1f).SetEase(Ease::Linear);
        Tweens::Sequence().AppendCallback([] {}).Append(Tweens::ScaleX(Box(), 2, 0.1f));
    });
    victim = Tweens::MoveX(other->GetTransform(), 1, 1.0f).OnUpdate([&] { ++victimUpdates; });
    Run(5);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(victimUpdates, 2);
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
    // Added during the update: it waits for the next frame.
    ASSERT_TRUE(follow.IsActive());
    EXPECT_FLOAT_EQ(follow.Elapsed(), 0);
    // Five frames are 0.1 s, just enough for both the chained move and the sequence's scale.
    Run(5);
    EXPECT_FLOAT_EQ(Box().Position().x, 2);
    EXPECT_FLOAT_EQ(Box().LocalScale().x, 2);
}

TEST_F(TweenTest, KillAllFromACallbackStopsEveryOtherTween) {
    int completed = 0;
    // KillAll runs from inside the update, at 0.1 s, while the two tweens below are still under
    // way. Without an argument it does not complete them.
    Tweens::DelayedCall(0.1f, [&] { Service().KillAll(); });
    Tweens::MoveX(Box(), 1, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(Box(), 2, 1.0f).OnComplete([&] { ++completed; });
    // 2 s, twice the length of the tweens, so a survivor would have completed.
    Run(100);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Service().ActiveCount(), 0);
    EXPECT_LT(Box().Position().x, 1);
}

TEST_F(TweenTest, CompletingKillsMayKillAgainFromTheirCallbacks) {
    // Killing with completion runs callbacks that kill other targets'
    // tweens: the outer pass must still reach every tween of its own target.
    GameObject* other = rt.CreateObject("other");
    int completed = 0;
    Tweens::MoveX(other->GetTransform(), 4, 1.0f);
    Tweens::MoveX(Box(), 1, 1.0f).OnComplete([&] {
        ++completed;
        Service().Kill(other, true);
    });
    Tweens::Scale(Box(), 2, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveZ(Box(), 3, 1.0f).OnComplete([&] {
        ++completed;
        Service().KillAll(true);
    });
    Run(5);
    // 3 counts the box's own tweens. The other object's tween is completed by the nested kill and
    // is not part of the result.
    EXPECT_EQ(Service().Kill(&Box(), true), 3);
    // Each callback runs once, although the last one asks for KillAll with completion while its
    // own tween is being completed.
    EXPECT_EQ(completed, 3);
    EXPECT_FLOAT_EQ(other->GetTransform().Position().x, 4);
    EXPECT_FLOAT_EQ(Box().LocalScale().y, 2);
    EXPECT_FLOAT_EQ(Box().Position().z, 3);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    TweenHandle h = Tweens::MoveX(Box(), 1, 1.0f).SetEase(Ease::Linear);
    Run(25);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // 0.5 s of paused frames must not count towards the tween.
    Run(25);
    EXPECT_NEAR(Box().Position().x, 0.5f, 1e-4f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    // Together with the first 25 frames this makes 1 s of playing time.
    Run(25);
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
}

TEST_F(TweenTest, RelativeAndSpeedBasedMoves) {
    Box().SetPosition({0, 5, 0});
    // Relative, so -2 is an offset: from 5 down to 3.
    Tweens::MoveY(Box(), -2, 0.5f).SetRelative();
    // 6 units at 12 units per second: half a second.
    TweenHandle fast = Tweens::MoveX(Box(), 6, 12).SetSpeedBased().SetEase(Ease::Linear);
    // 24 frames are 0.48 s, one frame short of the half second.
    Run(24);
    EXPECT_TRUE(fast.IsActive());
    Run(1);
    EXPECT_FALSE(fast.IsActive());
    ExpectNear(Box().Position(), {6, 3, 0});
}

TEST_F(TweenTest, ThrowingCallbackStopsItsTweenWithAnErrorLine) {
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
    TweenHandle other = Tweens::MoveX(Box(), 1, 0.5f);
    // 0.6 s is enough for the second tween to end, so the exception neither left the frame loop
    // nor stopped other tweens.
    Run(30);
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));
    EXPECT_FLOAT_EQ(Box().Position().x, 1);
    EXPECT_FALSE(other.IsActive());
}

// Uses a runtime of its own instead of the fixture, so that no tween has been made before the
// first check.
TEST(TweenServiceTest, TheFirstTweenAddsTheServiceToTheRuntime) {
    Runtime rt;
    GameObject* go = rt.CreateObject("box");
    // Creating an object alone does not add the service.
    EXPECT_EQ(rt.GetService<TweenService>(), nullptr);
    Tweens::LocalMoveZ(go->GetTransform(), 1, 0.1f);
    ASSERT_NE(rt.GetService<TweenService>(), nullptr);
    EXPECT_EQ(rt.GetService<TweenService>()->ActiveCount(), 1);
    rt.RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().z, 1);
}

}  // namespace
}  // namespace engine
