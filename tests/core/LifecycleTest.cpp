/*
 * Pins down the order of lifecycle calls and the rules for activation, destruction, fixed steps
 * and component lookup. Recorder components append each call to one global list, and a test drives
 * a Runtime frame by frame and compares the whole list, so a missing, extra or misplaced call
 * fails it. Hooks on the recorder create or destroy objects from inside a call, where ordering is
 * most delicate. Many tests clear the list after a first frame to leave out the waking and
 * starting calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Global so that it outlives the fixture's runtime, which still runs destroy hooks while it is
// being torn down, after the test body has ended.
std::vector<std::string> calls;

// Records every lifecycle call as "object name.Call"; hooks let a test act
// inside one.
class Recorder : public Behaviour {
public:
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy;

protected:
    std::string label;
    void Awake() override {
        // Stored on waking, so the later calls, OnDestroy included, use the name the object had
        // then.
        label = Name();
        // Recorded before the hook runs, so whatever the hook causes appears after the call that
        // caused it.
        calls.push_back(label + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override {
        calls.push_back(label + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        calls.push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        calls.push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

// Counts fixed steps only.
class FixedCounter : public Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// The component wakes inside AddComponent when the object is active, so an onAwake hook set on the
// result comes too late. A test that needs one adds the recorder to an inactive object instead.
Recorder* Make(Runtime& rt, const std::string& label, Transform* parent = nullptr) {
    GameObject* go = rt.CreateObject(label, parent);
    return go->AddComponent<Recorder>();
}

class LifecycleTest : public ::testing::Test {
protected:
    // Also drops the calls that the previous test's runtime made while it was ending.
    void SetUp() override { calls.clear(); }
    Runtime rt;
};

TEST_F(LifecycleTest, CallsRunInFrameOrder) {
    Make(rt, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeRunsParentFirstWhenATreeActivates) {
    GameObject* root = rt.CreateObject("root");
    root->SetActive(false);
    for (const char* name : {"p", "c"}) {
        // "p" goes under the root and "c" under "p", which is the root's first child by then.
        Transform* parent = std::string(name) == "p" ? &root->GetTransform() : root->GetTransform().GetChild(0);
        GameObject* go = rt.CreateObject(name, parent);
        go->AddComponent<Recorder>();
    }
    EXPECT_TRUE(calls.empty()) << "inactive objects get no calls";
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisablingAndDeactivatingStopCalls) {
    Recorder* a = Make(rt, "a");
    rt.Frame(0.02f);
    calls.clear();
    // Switching off and on reports at once, outside any frame. The two frames run while switched
    // off add nothing, and the last one has no second Start, because a behaviour starts once in
    // its life.
    a->SetEnabled(false);
    rt.Frame(0.02f);
    a->SetEnabled(true);
    a->GetGameObject().SetActive(false);
    rt.Frame(0.02f);
    a->GetGameObject().SetActive(true);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotStartUntilEnabled) {
    GameObject* go = rt.CreateObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Awake depends only on the object being active, while OnEnable and Start also need the
    // behaviour to be enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
    r->SetEnabled(true);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    Recorder* a = Make(rt, "a");
    a->onUpdate = [&](Recorder& self) {
        // "b" wakes and is enabled inside this call, but gets neither Update nor LateUpdate in
        // this frame, as it has not started. In frame 2 its Start comes before every Update, even
        // that of "a".
        if (Time::FrameCount() == 1) Make(rt, "b");
        self.onUpdate = nullptr;
    };
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake",
                                               "b.OnEnable", "a.LateUpdate", "b.Start", "a.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInStartStartInTheSamePass) {
    Recorder* a = Make(rt, "a");
    // The pass that runs Start also picks up behaviours added while it runs, so "b" gets its first
    // Update in this same frame.
    a->onStart = [&](Recorder&) { Make(rt, "b"); };
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "b.Awake", "b.OnEnable",
                                               "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButReadsNullAtOnce) {
    Recorder* a = Make(rt, "a");
    Recorder* b = Make(rt, "b");
    Ref<Recorder> refB = b;
    Ref<GameObject> objB = &b->GetGameObject();
    rt.Frame(0.02f);
    calls.clear();
    a->onUpdate = [&](Recorder& self) {
        // "b" has not been updated yet in this frame, and the call alone is enough to keep its
        // Update and LateUpdate from running. Its OnDisable and OnDestroy wait until after the
        // late updates.
        rt.Destroy(&b->GetGameObject());
        EXPECT_FALSE(refB) << "a destroyed object reads as null from the call on";
        EXPECT_FALSE(objB);
        EXPECT_EQ(rt.FindObjectOfType<Recorder>(), &self);
        self.onUpdate = nullptr;
    };
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(rt.ActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyInAwakePreventsEveryLaterCall) {
    GameObject* go = rt.CreateObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // OnEnable never ran, so no OnDisable is paired with it: only Awake and OnDestroy are
    // recorded.
    r->onAwake = [&](Recorder& self) { rt.Destroy(&self.GetGameObject()); };
    go->SetActive(true);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    Recorder* p = Make(rt, "p");
    Recorder* c = Make(rt, "c", &p->GetTransform());
    rt.Frame(0.02f);
    calls.clear();
    rt.Destroy(&p->GetGameObject());
    // The child is already going with its parent, so this second request must not run its hooks
    // again.
    rt.Destroy(&c->GetGameObject());
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(rt.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyHooksMayDestroyMore) {
    Recorder* a = Make(rt, "a");
    Recorder* b = Make(rt, "b");
    // "b" is asked for while destruction is already under way, and must still be gone by the end
    // of the same frame.
    a->onDestroy = [&](Recorder&) { rt.Destroy(&b->GetGameObject()); };
    rt.Destroy(&a->GetGameObject());
    rt.Frame(0.02f);
    EXPECT_EQ(rt.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Recorder* a = Make(rt, "a");
    Ref<Recorder> ref = a;
    rt.Destroy(&a->GetGameObject(), 0.1f);
    // Four frames make 0.08 s, short of the delay, and two more make 0.12 s, past it. Nothing is
    // checked at exactly 0.1 s, where rounding would decide.
    rt.RunFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    rt.RunFrames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Recorder* a = Make(rt, "a");
    rt.Frame(0.02f);
    calls.clear();
    rt.Destroy(a);
    // `a` may still be used here because the component is only freed during the next frame, though
    // lookups skip it already.
    EXPECT_EQ(a->GetGameObject().GetComponent<Recorder>(), nullptr);
    rt.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(rt.ActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledGameTime) {
    auto* counter = rt.CreateObject("f")->AddComponent<FixedCounter>();
    // Each frame is worth 2.5 steps, so the unused half must carry over to the next one: dropping
    // it would give 20 steps, not 25.
    rt.RunFrames(10, 0.05f);  // 0.5 s at 50 steps per second
    EXPECT_EQ(counter->steps, 25);
    Time::SetTimeScale(0);
    rt.RunFrames(10, 0.05f);
    EXPECT_EQ(counter->steps, 25);
}

TEST_F(LifecycleTest, ATimeScaleBelowZeroOrNotANumberStopsTime) {
    // NaN compares false with every number, so a plain test for below zero would let it through.
    for (const float asked : {-2.0f, -0.0001f, std::nanf("")}) {
        Time::SetTimeScale(asked);
        EXPECT_EQ(Time::TimeScale(), 0.0f) << asked;
    }
    Time::SetTimeScale(3);
    EXPECT_EQ(Time::TimeScale(), 3.0f);
}

TEST_F(LifecycleTest, QuitAndRuntimeEndRunEveryDestroyHookOnce) {
    {
        Runtime inner;
        GameObject* kept = inner.CreateObject("kept");
        kept->AddComponent<Recorder>();
        // Puts one recorder in the persistent scene and leaves the other in the active one, as
        // both must be taken down when the runtime ends.
        inner.DontDestroyOnLoad(*kept);
        inner.CreateObject("plain")->AddComponent<Recorder>();
        calls.clear();
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "kept.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "plain.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ComponentLookupInChildrenParentsAndScenes) {
    GameObject* root = rt.CreateObject("root");
    GameObject* mid = rt.CreateObject("mid", &root->GetTransform());
    GameObject* leaf = rt.CreateObject("leaf", &mid->GetTransform());
    auto* r = leaf->AddComponent<Recorder>();
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The search upwards begins at the object itself and does not mind that it is inactive.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    auto* top = root->AddComponent<FixedCounter>();
    EXPECT_EQ(leaf->GetComponentInParent<FixedCounter>(), top);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(true), r);
    rt.DontDestroyOnLoad(*root);
    EXPECT_EQ(rt.FindObjectOfType<FixedCounter>(), top) << "kept objects are found too";
}

}  // namespace
