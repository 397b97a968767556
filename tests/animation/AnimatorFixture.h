/*
 * Shared base for the animator tests: short builders for controller data, a log counter and a
 * fixture with a ready character. SetUp builds the controller and an object with an animator but
 * does not connect them. A test first changes the data if it needs to, then calls Bind to check
 * and assign it, and then steps time with Run and reads the state through Current. Runtime, object
 * and data live as long as the one test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/animation/AnimationService.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/animation/AnimatorControllerData.h"

namespace engine::animtest {

inline AnimatorStateData MakeState(std::string name, float length, bool isLooping,
                                   std::vector<AnimationEventData> events = {}) {
    AnimatorStateData s;
    s.name = std::move(name);
    s.length = length;
    s.isLooping = isLooping;
    s.events = std::move(events);
    return s;
}

inline AnimationEventData MakeEvent(float normalizedTime, std::string functionName, float floatParameter = 0) {
    AnimationEventData e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(functionName);
    e.floatParameter = floatParameter;
    return e;
}

// The threshold matters for number comparisons; conditions on bools and triggers leave it at 0.
inline AnimatorConditionData When(std::string parameter, std::string mode, float threshold = 0) {
    return AnimatorConditionData{std::move(parameter), std::move(mode), threshold};
}

// A duration of 0 switches at once, without a fade.
inline AnimatorTransitionData Link(std::string from, std::string to, std::vector<AnimatorConditionData> conditions,
                                   float duration = 0) {
    AnimatorTransitionData t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// A transition without conditions, driven by time alone. exitTime is in normalised state time, so
// 1.0 means the end of the state. Setting hasExitTime is required: with neither it nor conditions,
// the controller check reports an error.
inline AnimatorTransitionData ExitLink(std::string from, std::string to, float exitTime, float duration = 0) {
    AnimatorTransitionData t = Link(std::move(from), std::move(to), {}, duration);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The default is given as a float whatever the type, so an int default of 2 is passed as 2.
inline AnimatorParameterData Param(std::string name, std::string type, float value = 0) {
    AnimatorParameterData p;
    p.name = std::move(name);
    p.type = std::move(type);
    p.defaultValue.value = value;
    return p;
}

// Counts the captured lines of exactly this level that contain the text, so a test can tell one
// report from a repeated one.
inline size_t CountLines(const std::string& text, LogLevel level) {
    const auto lines = Log::Captured();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}

// A character with an animator on a small controller, stepped in frames of
// 20 ms. Base layer: Idle and Run loop for 1 s, Attack plays 0.5 s once with
// "Hit" at 0.4, Die plays 1 s once; an upper layer at weight 0.25.
class AnimatorFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Tests compare error counts with fixed numbers, so each must start with an empty capture.
        Log::ClearCapture();
        // This origin is the name that error lines give for the controller.
        data.SetOrigin("Animators/Test Hero", "Test Hero");
        data.parameters = {Param("Speed", "float"), Param("Attack", "trigger"), Param("IsDead", "bool"),
                           Param("Stop", "bool"), Param("Weapon", "int", 2)};
        AnimatorLayerData base;
        base.name = "Base";
        base.defaultState = "Idle";
        base.states = {MakeState("Idle", 1, true), MakeState("Run", 1, true),
                       MakeState("Attack", 0.5f, false, {MakeEvent(0.4f, "Hit", 2.5f)}), MakeState("Die", 1, false)};
        // Tests address these by index, so add new ones at the end: 0 Idle -> Run, 1 Run -> Idle,
        // 2 Idle -> Attack, 3 Attack -> Idle, 4 Any State -> Die.
        base.transitions = {Link("Idle", "Run", {When("Speed", "Greater", 0.5f)}),
                            Link("Run", "Idle", {When("Speed", "Less", 0.5f)}),
                            Link("Idle", "Attack", {When("Attack", "If")}), ExitLink("Attack", "Idle", 1.0f),
                            Link("Any State", "Die", {When("IsDead", "If")})};
        AnimatorLayerData upper;
        upper.name = "Upper";
        upper.defaultWeight = 0.25f;
        // No default state is named, so the layer starts in its first state, "null".
        upper.states = {MakeState("null", 1, true), MakeState("Wave", 1, true)};
        data.layers = {base, upper};
        go = rt.CreateObject("Hero");
        anim = go->AddComponent<Animator>();
    }

    // Checks the (possibly changed) controller and hands it to the animator.
    void Bind() {
        // The check comes before the assignment, so the animator is handed data whose faults have
        // already been dealt with.
        data.OnLoaded();
        anim->controller = &data;
    }
    AnimatorLayerData& Base() { return data.layers[0]; }
    // At the default step 50 frames make one second.
    void Run(int frames, float dt = kFrame) { rt.RunFrames(frames, dt); }
    std::string Current(int layer = 0) const { return anim->GetCurrentStateInfo(layer).name; }

    // The asset outlives the runtime that plays it, as loaded assets do.
    AnimatorControllerData data;
    // Declared after data because members are destroyed in reverse order.
    Runtime rt;
    // Plain pointers to objects that the runtime owns; they must not be used once a test has
    // destroyed the object.
    GameObject* go = nullptr;
    Animator* anim = nullptr;
};

}  // namespace engine::animtest
