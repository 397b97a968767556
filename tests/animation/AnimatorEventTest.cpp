// Animation events and state hooks: who is called, when, and how often.
#include <memory>

#include "AnimatorFixture.h"

namespace engine::animtest {
namespace {

// A behaviour that answers "Hit" and counts what reached it.
class HitReceiver : public Behaviour, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "Hit") return false;
        frames.push_back(Runtime::Current().GetTime().frameCount);
        arguments.push_back(e.floatParameter);
        states.push_back(e.stateName);
        return true;
    }
    void Release() { ++releases; }
    std::vector<int64_t> frames;
    std::vector<float> arguments;
    std::vector<std::string> states;
    int releases = 0;
};

// Writes every hook it gets into a shared journal.
class Journal : public StateMachineBehaviour {
public:
    explicit Journal(std::vector<std::string>& lines) : _lines(lines) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override { Write("enter", info, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override {
        Write("exit", info, layer);
        lastExitTime = info.normalizedTime;
    }
    int updates = 0;
    float lastExitTime = -1;

private:
    void Write(const char* what, const AnimatorStateInfo& info, int layer) {
        _lines.push_back(std::string(what) + " " + info.name + (layer ? " @" + std::to_string(layer) : ""));
    }
    std::vector<std::string>& _lines;
};

// Like the upper body's empty state: entering it lets go of what the
// character holds, through a behaviour on the animator's object.
class ReleaseOnEnter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        if (auto* receiver = animator.GetGameObject().GetComponent<HitReceiver>()) receiver->Release();
    }
};

class EventTest : public AnimatorFixture {
protected:
    // Idle becomes a 0.5 s loop with "Start" at 0 and "Late" at 0.9, whose
    // times (in normalised state time) are recorded.
    void UseLoopWithMarks() {
        Base().states[0] = MakeState("Idle", 0.5f, true, {MakeEvent(0, "Start"), MakeEvent(0.9f, "Late")});
        Bind();
        for (const char* name : {"Start", "Late"})
            anim->AddEventHandler(name, [this](const AnimationEvent& e) {
                marks.push_back(e.functionName + "@" + std::to_string(rt.GetTime().frameCount));
            });
    }
    std::vector<std::string> marks;
};

TEST_F(EventTest, EventFiresOnTheFrameItsTimeIsReachedAndOnlyOnce) {
    Bind();
    auto* receiver = go->AddComponent<HitReceiver>();
    anim->Play("Attack");  // plays from the first frame: 0.4 of 0.5 s is frame 10
    Run(9);
    EXPECT_TRUE(receiver->frames.empty());
    Run(1);
    ASSERT_EQ(receiver->frames.size(), 1u);
    EXPECT_EQ(receiver->frames[0], 10);
    EXPECT_FLOAT_EQ(receiver->arguments[0], 2.5f);
    EXPECT_EQ(receiver->states[0], "Attack");
    Run(40);  // to the end, out through the exit time and on in Idle
    EXPECT_EQ(receiver->frames.size(), 1u);

    // Through a trigger: the state starts at the frame of the transition,
    // so the mark comes one frame later.
    anim->SetTrigger("Attack");
    const int64_t start = rt.GetTime().frameCount;
    Run(20);
    ASSERT_EQ(receiver->frames.size(), 2u);
    EXPECT_EQ(receiver->frames[1], start + 11);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(EventTest, LoopingStateFiresItsEventsEveryLoopIncludingTheStart) {
    UseLoopWithMarks();
    Run(100);  // 2 s: four loops of 25 frames
    const std::vector<std::string> expected = {"Start@1", "Late@23", "Start@25", "Late@48", "Start@50",
                                               "Late@73", "Start@75", "Late@98", "Start@100"};
    EXPECT_EQ(marks, expected);
}

TEST_F(EventTest, BigStepsFireEveryMarkPassedInTimeOrder) {
    UseLoopWithMarks();
    anim->Advance(1.3f);  // 2.6 loops at once
    EXPECT_EQ(marks, (std::vector<std::string>{"Start@0", "Late@0", "Start@0", "Late@0", "Start@0"}));
    marks.clear();
    anim->Advance(0.2f);  // 2.6 -> 3.0
    EXPECT_EQ(marks, (std::vector<std::string>{"Late@0", "Start@0"}));
    marks.clear();
    anim->Advance(0);
    EXPECT_TRUE(marks.empty()) << "a mark already passed is not passed again";

    // A state that plays once fires once however far a step goes.
    auto* receiver = go->AddComponent<HitReceiver>();
    anim->Play("Attack");
    anim->Advance(2.0f);
    anim->Advance(2.0f);
    EXPECT_EQ(receiver->frames.size(), 1u);
    // Frames capped at a third of a second still catch the mark.
    anim->Play("Attack");
    Run(3, 0.3f);
    EXPECT_EQ(receiver->frames.size(), 2u);
}

TEST_F(EventTest, EventsReachHandlersAndLiveReceiversAndReportWhenNobodyAnswers) {
    Bind();
    auto* first = go->AddComponent<HitReceiver>();
    auto* second = go->AddComponent<HitReceiver>();
    auto* disabled = go->AddComponent<HitReceiver>();
    disabled->SetEnabled(false);
    int handled = 0;
    anim->AddEventHandler("Hit", [&](const AnimationEvent& e) {
        EXPECT_EQ(e.animator, anim);
        ++handled;
    });
    anim->Play("Attack");
    Run(12);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(first->frames.size(), 1u);
    EXPECT_EQ(second->frames.size(), 1u);
    EXPECT_TRUE(disabled->frames.empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);

    // An event nobody knows: one error line naming it, however often it fires.
    Base().states[2].events[0].functionName = "OnSwing";
    Bind();
    for (int i = 0; i < 3; ++i) {
        anim->Play("Attack");
        Run(12);
    }
    EXPECT_EQ(CountLines("animation event 'OnSwing' of state 'Attack' has no receiver", LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("Animator on 'Hero'", LogLevel::Error));
}

TEST_F(EventTest, HandlersMayChangeOrDestroyTheAnimator) {
    UseLoopWithMarks();
    anim->AddEventHandler("Late", [this](const AnimationEvent&) { anim->Play("Die"); });
    anim->Advance(1.3f);
    // Late at 0.9 switched to Die; the marks found in the same step still
    // reach the game, and Die plays from the next step.
    EXPECT_EQ(Current(), "Die");
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);

    anim->RemoveEventHandlers("Start");
    anim->RemoveEventHandlers("Late");
    int starts = 0, lates = 0;
    anim->AddEventHandler("Start", [&](const AnimationEvent&) { ++starts; });
    anim->AddEventHandler("Late", [&](const AnimationEvent&) {
        ++lates;
        rt.Destroy(go);
    });
    anim->Play("Idle");
    anim->Advance(1.3f);
    EXPECT_EQ(starts, 1) << "nothing reaches the game once the animator is destroyed";
    EXPECT_EQ(lates, 1);
    Run(2);
    EXPECT_EQ(AnimationService::Current().LiveCount(), 0);
}

TEST_F(EventTest, StateHooksRunInPlaybackOrder) {
    Base().transitions[0].duration = 0.04f;
    Bind();
    std::vector<std::string> lines;
    auto* idle = static_cast<Journal*>(anim->AddStateBehaviour(0, "Idle", std::make_unique<Journal>(lines)));
    auto* run = static_cast<Journal*>(anim->AddStateBehaviour(0, "Run", std::make_unique<Journal>(lines)));
    anim->AddStateBehaviour(0, "Attack", std::make_unique<Journal>(lines));
    anim->AddStateBehaviour(1, "Wave", std::make_unique<Journal>(lines));
    EXPECT_EQ(anim->GetBehaviour<Journal>(), idle);
    EXPECT_TRUE(lines.empty()) << "the default state is entered at the first step";

    Run(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter Idle"}));
    anim->SetFloat("Speed", 1);
    Run(1);  // the fade starts: Run is entered, Idle still plays
    EXPECT_EQ(lines, (std::vector<std::string>{"enter Idle", "enter Run"}));
    Run(2);  // the fade ends: Idle is left
    EXPECT_EQ(lines, (std::vector<std::string>{"enter Idle", "enter Run", "exit Idle"}));
    EXPECT_NEAR(idle->lastExitTime, 0.08f, 1e-4f);
    EXPECT_EQ(idle->updates, 3);  // every step it played, the fade included
    EXPECT_EQ(run->updates, 3);

    anim->Play("Attack");  // an instant switch leaves before it enters
    anim->CrossFadeInFixedTime("Wave", 0.1f, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter Idle", "enter Run", "exit Idle", "exit Run", "enter Attack",
                                               "enter Wave @1"}));
}

TEST_F(EventTest, StateHookReachesBehavioursOfTheAnimatedObject) {
    Bind();
    auto* receiver = go->AddComponent<HitReceiver>();
    anim->AddStateBehaviour(1, "null", std::make_unique<ReleaseOnEnter>());
    Run(1);
    EXPECT_EQ(receiver->releases, 1);
    anim->CrossFadeInFixedTime("Wave", 0.1f, 1);
    Run(10);
    anim->CrossFade("null", 0.2f, 1);
    EXPECT_EQ(receiver->releases, 2);
    Run(20);
    EXPECT_EQ(Current(1), "null");
    EXPECT_EQ(receiver->releases, 2);

    anim->AddStateBehaviour(0, "Fly", std::make_unique<ReleaseOnEnter>());
    EXPECT_EQ(CountLines("unknown state 'Fly' of layer 0", LogLevel::Warning), 1u);
    EXPECT_EQ(anim->AddStateBehaviour(0, "Idle", nullptr), nullptr);
}

}  // namespace
}  // namespace engine::animtest
