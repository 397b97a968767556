// State machine playback: which state plays at which frame.
#include "AnimatorFixture.h"

namespace engine::animtest {
namespace {

using TransitionTest = AnimatorFixture;

TEST_F(TransitionTest, StartsInTheDefaultStateOfEveryLayer) {
    Bind();
    EXPECT_EQ(Current(0), "Idle");
    EXPECT_EQ(Current(1), "null");  // no default named: the first state
    Run(10);
    // Ten frames of 20 ms make 0.2 s, which is 0.2 of Idle's length of 1 s.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).isLooping);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).length, 1.0f);
}

// Each change is made between frames; the frame that follows takes the
// transition after advancing, and the new state starts from 0.
struct ConditionCase {
    const char* label;
    // Both hooks are plain function pointers, so only lambdas without captures fit in the table;
    // they reach the animator through their argument alone.
    void (*prepare)(Animator&);  // puts the animator where the case starts
    void (*change)(Animator&);   // the change that must lead to the state
    const char* expected;
};

// Where prepare is empty, the change is made from Idle. Where it raises Speed, its single Advance
// of 0.02 s first takes Idle to Run. That gives the falling float a state to leave, and shows the
// bool working from a state other than the default.
const ConditionCase kConditionCases[] = {
    {"float above threshold", [](Animator&) {}, [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Run"},
    {"float below threshold",
     [](Animator& a) {
         a.SetFloat("Speed", 1);
         a.Advance(0.02f);
     },
     [](Animator& a) { a.SetFloat("Speed", 0.4f); }, "Idle"},
    {"trigger", [](Animator&) {}, [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
    {"bool from any state",
     [](Animator& a) {
         a.SetFloat("Speed", 1);
         a.Advance(0.02f);
     },
     [](Animator& a) { a.SetBool("IsDead", true); }, "Die"},
};

TEST_F(TransitionTest, ConditionsTakeTheirTransitionOnTheFrameAfterTheChange) {
    for (const ConditionCase& c : kConditionCases) {
        SCOPED_TRACE(c.label);
        // The cases share the fixture's one animator. Taking the controller off before Bind keeps
        // a case from starting with the state or the parameters that the last one left behind.
        anim->SetController(nullptr);
        Bind();
        c.prepare(*anim);
        // Read after prepare, since two of the cases have moved on to Run by now.
        const std::string before = Current();
        Run(5);
        ASSERT_EQ(Current(), before) << "nothing changes while the condition does not hold";
        c.change(*anim);
        EXPECT_EQ(Current(), before) << "a parameter change alone does not switch states";
        Run(1);
        EXPECT_EQ(Current(), c.expected);
        // The time is 0 and not 0.02, because the frame that switches has spent its step on the
        // old state.
        EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);
        Run(1);
        EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    }
}

TEST_F(TransitionTest, ThresholdsAreStrictAndIntegersCompareWhole) {
    // Weapon starts at 2, so neither 2 nor 4 opens the way to Run: Equals wants 3 itself, not 3 or
    // more. The way back needs two conditions at once, which the steps below fulfil one after the
    // other.
    Base().transitions = {Link("Idle", "Run", {When("Weapon", "Equals", 3)}),
                          Link("Run", "Idle", {When("Weapon", "NotEqual", 3), When("Speed", "Greater", 0)})};
    Bind();
    EXPECT_EQ(anim->GetInteger("Weapon"), 2);  // the default
    anim->SetInteger("Weapon", 4);
    Run(1);
    EXPECT_EQ(Current(), "Idle");
    anim->SetInteger("Weapon", 3);
    Run(1);
    EXPECT_EQ(Current(), "Run");
    // Weapon 1 fulfils NotEqual 3, but Speed is still 0 and not above 0, so Run holds until Speed
    // becomes 0.01.
    anim->SetInteger("Weapon", 1);
    Run(3);
    EXPECT_EQ(Current(), "Run") << "every condition of a transition must hold";
    anim->SetFloat("Speed", 0.01f);
    Run(1);
    EXPECT_EQ(Current(), "Idle");

    // Editing the shared controller data is followed by another Bind, which has the animator start
    // over with the new transitions.
    Base().transitions = {Link("Idle", "Run", {When("Speed", "Greater", 0.5f)})};
    Bind();
    anim->SetFloat("Speed", 0.5f);
    Run(3);
    EXPECT_EQ(Current(), "Idle") << "Greater is strict";
}

TEST_F(TransitionTest, OneTransitionPerLayerAndFrame) {
    // Idle -> Run -> Attack would both hold; only the first is taken this frame.
    Base().transitions = {Link("Idle", "Run", {When("Stop", "If")}), Link("Run", "Attack", {When("Stop", "If")})};
    Bind();
    // The flag stays true, so both links hold from here on, and the chain needs two frames for its
    // two steps. Taking both in one frame would skip Run before anything could see it.
    anim->SetBool("Stop", true);
    Run(1);
    EXPECT_EQ(Current(), "Run");
    Run(1);
    EXPECT_EQ(Current(), "Attack");
}

TEST_F(TransitionTest, ExitTimeOfAStateThatPlaysOnce) {
    Bind();
    anim->SetTrigger("Attack");
    // This frame enters Attack at time 0, so the count of frames towards its end starts with the
    // next one.
    Run(1);
    ASSERT_EQ(Current(), "Attack");
    // 0.5 s at 20 ms: the 25th frame reaches the end and leaves at once.
    Run(24);
    EXPECT_EQ(Current(), "Attack");
    // 24 frames are 0.48 s, and 0.48 of 0.5 s is 0.96.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.96f, 1e-4f);
    Run(1);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(TransitionTest, ExitTimeOfALoopIsOfferedOncePerLoop) {
    Base().transitions = {Link("Idle", "Run", {When("Speed", "Greater", 0.5f)}), ExitLink("Run", "Idle", 0.5f)};
    // Index 1 is the link from Run to Idle. With the condition added it needs both things: the
    // exit mark at 0.5 of the loop, and Stop being true at the moment the mark is passed.
    Base().transitions[1].conditions = {When("Stop", "If")};
    Bind();
    anim->SetFloat("Speed", 1);
    Run(1);
    ASSERT_EQ(Current(), "Run");
    Run(30);  // 0.6 into the loop: the exit mark has passed
    anim->SetBool("Stop", true);
    // From 0.6, 44 frames add 0.88 s and end just short of the second loop's mark at 1.5. Stop has
    // been true all the while, so leaving earlier would mean that the mark at 0.5 was still open.
    Run(44);  // 1.48
    EXPECT_EQ(Current(), "Run") << "the condition came too late for this loop's exit";
    Run(1);  // 1.5
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(TransitionTest, CrossFadeWeightsFollowTheFadeDuration) {
    // Index 0 is the link from Idle to Run. At 0.2 s the fade takes ten frames of 20 ms, and each
    // adds 0.02 / 0.2 = 0.1 to the weight.
    Base().transitions[0].duration = 0.2f;
    Bind();
    anim->SetFloat("Speed", 1);
    Run(1);
    ASSERT_TRUE(anim->IsInTransition(0));
    // While a fade runs, the state being left stays the current one, and the target is found only
    // through the next-state calls.
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(anim->GetNextStateInfo(0).name, "Run");
    EXPECT_FLOAT_EQ(anim->GetNextStateWeight(0), 0.0f);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    for (float w : expected) {
        Run(1);
        ASSERT_TRUE(anim->IsInTransition(0));
        EXPECT_NEAR(anim->GetNextStateWeight(0), w, 1e-4f);
        const AnimatorLayerPose pose = anim->GetPose().layers[0];
        EXPECT_EQ(pose.currentState, "Idle");
        EXPECT_EQ(pose.nextState, "Run");
        EXPECT_NEAR(pose.blendWeight, w, 1e-4f);
        // The pose gives this time in seconds: at weight 0.5 the fade is 0.1 s old, and so is Run.
        EXPECT_NEAR(pose.nextTime, w * 0.2f, 1e-4f) << "the next state plays during the fade";
    }
    Run(1);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(Current(), "Run");
    // Run keeps the 0.2 s it has played during the fade; becoming the current state does not set
    // it back to 0.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    EXPECT_FALSE(anim->GetNextStateInfo(0).IsValid());
    EXPECT_TRUE(anim->GetPose().layers[0].nextState.empty());
}

TEST_F(TransitionTest, CrossFadeByCodeNormalisedAndInSeconds) {
    Bind();
    anim->SetFloat("Speed", 1);  // so that Run stays once reached
    // Half of Idle's 1 s length.
    anim->CrossFade("Run", 0.5f);
    EXPECT_TRUE(anim->IsInTransition(0));
    // Five frames are 0.1 s of a 0.5 s fade, hence 0.2. Speed 1 fulfils the condition from Idle to
    // Run as well, yet the running fade goes on undisturbed.
    Run(5);
    EXPECT_NEAR(anim->GetNextStateWeight(0), 0.2f, 1e-4f);
    anim->CrossFade("Run", 0.5f);  // asked again while fading: no restart
    EXPECT_NEAR(anim->GetNextStateWeight(0), 0.2f, 1e-4f);
    // Together with the first five, these 20 frames fill the 0.5 s. Had the second call restarted
    // the fade, it would still be running here.
    Run(20);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(Current(), "Run");

    anim->CrossFadeInFixedTime("Wave", 0.1f, 1);
    Run(2);
    // The duration is in seconds here, so the length of the state being left plays no part: 0.04 s
    // of 0.1 s is 0.4.
    EXPECT_NEAR(anim->GetNextStateWeight(1), 0.4f, 1e-4f);
    Run(3);
    EXPECT_EQ(Current(1), "Wave");

    anim->Play("Die");  // layer -1: the first layer that has it
    // No frame runs between Play and this check: unlike a parameter change, Play switches at once.
    EXPECT_EQ(Current(0), "Die");
    EXPECT_FALSE(anim->IsInTransition(0));
}

TEST_F(TransitionTest, AnimatorSpeedScalesPlaybackAndFades) {
    Base().transitions[0].duration = 0.2f;
    Bind();
    anim->speed = 2;
    Run(10);
    // Ten frames of 20 ms at double speed are 0.4 s of the 1 s loop.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    anim->SetFloat("Speed", 1);
    // The first of the three frames only starts the fade at weight 0. The other two add 0.04 / 0.2
    // = 0.2 each.
    Run(3);
    EXPECT_NEAR(anim->GetNextStateWeight(0), 0.4f, 1e-4f);
    anim->speed = 0;
    Run(10);
    EXPECT_NEAR(anim->GetNextStateWeight(0), 0.4f, 1e-4f);
    // A negative speed acts like 0: the fade holds its weight and does not run back.
    anim->speed = -1;  // no reverse play
    Run(10);
    EXPECT_NEAR(anim->GetNextStateWeight(0), 0.4f, 1e-4f);
}

TEST_F(TransitionTest, AStateWithASpeedParameterPlaysAtItsValue) {
    Base().states[0].speedParameter = "Speed";
    Bind();
    anim->SetFloat("Speed", 0.05f);  // below the walking threshold: Idle stays
    Run(10);
    // 0.2 s at a speed of 0.05 is 0.01 s.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.01f, 1e-4f);
    anim->speed = 2;  // the animator's own speed still multiplies
    Run(10);
    // Both speeds multiply: 0.2 s * 2 * 0.05 adds 0.02 to the 0.01 already played.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.03f, 1e-4f);
    anim->SetFloat("Speed", -1);  // no reverse play
    Run(10);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.03f, 1e-4f);
}

TEST_F(TransitionTest, AnyStateCutsIntoAFadeAndDoesNotRestartItsTarget) {
    Base().transitions[0].duration = 0.2f;
    Bind();
    anim->SetFloat("Speed", 1);
    // The first frame starts the fade and the next two bring it to 0.2, so the flag below arrives
    // in the middle of it.
    Run(3);
    ASSERT_TRUE(anim->IsInTransition(0));
    anim->SetBool("IsDead", true);
    Run(1);
    EXPECT_EQ(Current(), "Die");
    Run(20);
    EXPECT_EQ(Current(), "Die");
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f) << "held true, the flag never restarts Die";

    // The last link is the one from any state. It is turned from IsDead and Die to Attack and Run,
    // and may now enter the state it is already in.
    Base().transitions.back().canTransitionToSelf = true;
    Base().transitions.back().conditions = {When("Attack", "If")};
    Base().transitions.back().to = "Run";
    Bind();  // a re-checked controller: the animator starts over
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(anim->GetBool("IsDead"));
    anim->SetFloat("Speed", 1);
    anim->SetTrigger("Attack");
    Run(1);
    // Speed also fulfils the link from Idle to Run, but that one fades for 0.2 s and would leave
    // Idle current. Being in Run after one frame shows that the any-state link was taken first.
    EXPECT_EQ(Current(), "Run");
    Run(10);
    anim->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(Current(), "Run");
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f) << "allowed to restart itself";
}

TEST_F(TransitionTest, TriggersAreUsedUpOnlyByTheTransitionThatTakesThem) {
    // IfNot holds while the flag is false, so Stop now blocks the Attack link without touching its
    // trigger.
    Base().transitions[2].conditions.push_back(When("Stop", "IfNot"));
    Bind();
    anim->SetBool("Stop", true);
    anim->SetTrigger("Attack");
    Run(5);
    EXPECT_EQ(Current(), "Idle");
    // GetBool reads triggers too, which shows whether one is still waiting.
    EXPECT_TRUE(anim->GetBool("Attack")) << "a trigger waits while its transition is blocked";
    anim->SetBool("Stop", false);
    Run(1);
    EXPECT_EQ(Current(), "Attack");
    EXPECT_FALSE(anim->GetBool("Attack"));
    // 25 frames are the whole 0.5 s of Attack, so it leaves by its exit time and the trigger has
    // no part in the return.
    Run(25);
    EXPECT_EQ(Current(), "Idle");
    Run(5);
    EXPECT_EQ(Current(), "Idle") << "the used trigger does not fire again";

    anim->SetTrigger("Attack");
    // The reset comes before a frame could see the trigger, so nothing is left to take.
    anim->ResetTrigger("Attack");
    Run(2);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(TransitionTest, LayerWeightsStartAtTheirDefaultAndAreClamped) {
    Bind();
    EXPECT_EQ(anim->LayerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(anim->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(anim->GetLayerName(1), "Upper");
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.25f);
    anim->SetLayerWeight(1, 0.7f);
    EXPECT_FLOAT_EQ(anim->GetPose().layers[1].layerWeight, 0.7f);
    anim->SetLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
    anim->SetLayerWeight(1, -1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    // A layer at weight 0 still plays on, ready to be faded in.
    Run(10);
    EXPECT_NEAR(anim->GetCurrentStateInfo(1).normalizedTime, 0.2f, 1e-4f);

    // A layer index that does not exist is ignored with one warning, however often it is used, and
    // reads back as weight 0.
    anim->SetLayerWeight(5, 1);
    anim->SetLayerWeight(5, 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(5), 0.0f);
    EXPECT_EQ(CountLines("no layer 5", LogLevel::Warning), 1u);
}

TEST_F(TransitionTest, PoseReportsPhasesOfLoopsAndFinishedStates) {
    Bind();
    Run(60);  // 1.2 s into the 1 s loop
    AnimatorPose pose = anim->GetPose();
    ASSERT_EQ(pose.layers.size(), 2u);
    EXPECT_EQ(pose.layers[0].layerName, "Base");
    // The pose wraps the time of a loop into its length, 1.2 s becoming 0.2 s, while
    // normalizedTime goes on counting the loops.
    EXPECT_NEAR(pose.layers[0].currentTime, 0.2f, 1e-3f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 1.2f, 1e-3f);
    anim->Play("Die");
    Run(75);
    pose = anim->GetPose();
    EXPECT_EQ(pose.layers[0].currentState, "Die");
    // Die plays once and lasts 1 s, so after 1.5 s its pose stays on the last moment, although
    // normalizedTime goes on to 1.5.
    EXPECT_FLOAT_EQ(pose.layers[0].currentTime, 1.0f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 1.5f, 1e-3f);
}

TEST_F(TransitionTest, DampedFloatApproachesWithoutOvershoot) {
    Bind();
    float last = 0;
    for (int i = 0; i < 50; ++i) {
        // The damped form moves the value by itself on each call, using the time passed in, so no
        // frame has to run. 50 calls are 1 s, ten times the damping time.
        anim->SetFloat("Speed", 1, 0.1f, kFrame);
        const float v = anim->GetFloat("Speed");
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.0f);
        last = v;
    }
    EXPECT_NEAR(last, 1.0f, 1e-3f);
    // After a tenth of a second, a critically damped approach is well short.
    anim->SetFloat("Speed", 0);
    for (int i = 0; i < 5; ++i) anim->SetFloat("Speed", 1, 0.1f, kFrame);
    EXPECT_GT(anim->GetFloat("Speed"), 0.3f);
    EXPECT_LT(anim->GetFloat("Speed"), 0.8f);
    // With a damping time of 0 the value is taken whole in a single call.
    anim->SetFloat("Speed", 0.25f, 0, kFrame);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
}

TEST_F(TransitionTest, WrongNamesWarnOncePerNameAndChangeNothing) {
    Bind();
    for (int i = 0; i < 3; ++i) {
        anim->SetFloat("Sped", 1);
        anim->SetTrigger("Sped");
        anim->GetFloat("Sped");
    }
    anim->SetFloat("Other", 1);
    // Nine calls through three different methods share this one warning: it is counted per name,
    // not per method or call.
    EXPECT_EQ(CountLines("no parameter 'Sped'", LogLevel::Warning), 1u);
    EXPECT_EQ(CountLines("no parameter 'Other'", LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("Animator on 'Hero'", LogLevel::Warning));
    EXPECT_FALSE(anim->HasParameter("Sped"));
    EXPECT_TRUE(anim->HasParameter("Speed"));

    anim->SetBool("Speed", true);  // a float set as a flag
    anim->SetBool("Speed", true);
    EXPECT_EQ(CountLines("SetBool on float parameter 'Speed'", LogLevel::Warning), 1u);
    // The wrong type is refused, not converted: the float keeps its default and does not become 1.
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.0f);

    anim->Play("Fly");
    anim->CrossFade("Fly", 0.1f);
    // Play and CrossFade share the memory of names already warned about, so the second call stays
    // silent.
    EXPECT_EQ(CountLines("no state 'Fly'", LogLevel::Warning), 1u);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(TransitionTest, WithoutAControllerNothingPlays) {
    anim->SetFloat("Speed", 1);
    Run(3);
    EXPECT_EQ(anim->LayerCount(), 0);
    EXPECT_FALSE(anim->GetCurrentStateInfo(0).IsValid());
    EXPECT_TRUE(anim->GetPose().layers.empty());
    // The set, the frames and the reads all meet the missing controller, but only one line is
    // written.
    EXPECT_EQ(CountLines("has no controller", LogLevel::Warning), 1u);
}

TEST_F(TransitionTest, ServiceStepsLiveAnimatorsOnly) {
    Bind();
    GameObject* other = rt.CreateObject("Villager");
    auto* second = other->AddComponent<Animator>();
    // The field is assigned directly here, and the frames that follow are enough to start it
    // playing.
    second->controller = &data;
    Run(5);
    EXPECT_NEAR(second->GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-4f);
    second->SetEnabled(false);
    Run(5);
    EXPECT_NEAR(second->GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-4f) << "a disabled animator holds";
    other->SetActive(false);
    second->SetEnabled(true);
    Run(5);
    EXPECT_NEAR(second->GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-4f) << "so does one on an inactive object";
    other->SetActive(true);
    Run(5);
    // Playback goes on from 0.1. The ten frames it was held for are not caught up.
    EXPECT_NEAR(second->GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    EXPECT_EQ(AnimationService::Current().LiveCount(), 2);
    rt.Destroy(other);
    // The count is read after a frame has followed Destroy.
    Run(1);
    EXPECT_EQ(AnimationService::Current().LiveCount(), 1);
    // The first animator ran through all of it: 4 * 5 + 1 = 21 frames, or 0.42 s.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.42f, 1e-4f);
}

TEST_F(TransitionTest, AClonedAnimatorKeepsItsSettingsButNotItsPlayback) {
    Bind();
    anim->speed = 0.5f;
    anim->SetFloat("Speed", 1);
    Run(10);
    ASSERT_EQ(Current(), "Run");
    GameObject* copy = rt.Instantiate(*go);
    auto* cloned = copy->GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    // The copy points at the same controller data, and does not get its own.
    EXPECT_EQ(cloned->controller, &data);
    EXPECT_FLOAT_EQ(cloned->speed, 0.5f);
    // No frame has run since the copy was made, so it already answers with the default state and
    // default parameters, although the original is in Run with Speed 1.
    EXPECT_EQ(cloned->GetCurrentStateInfo(0).name, "Idle");
    EXPECT_FLOAT_EQ(cloned->GetFloat("Speed"), 0.0f);
}

}  // namespace
}  // namespace engine::animtest
