/*
 * Turns a controller's defaults into one live slot per parameter and answers the condition tests
 * that pick a layer's transitions. A layer asks HoldAll first and passes the chosen transition's
 * conditions to ConsumeTriggers, so a trigger is spent only when a transition is taken. Indices
 * are not checked, so Reset must have run with the controller the conditions come from.
 */
#include "engine/world/animation/AnimatorParameters.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorParameters::Reset(const AnimatorControllerData* data) {
    _slots.clear();
    // Without a controller the list stays empty, so no index is valid until the next Reset.
    if (!data) return;
    _slots.resize(data->ParameterCount());
    for (int i = 0; i < data->ParameterCount(); ++i) {
        Slot& s = _slots[i];
        s.type = data->ParameterType(i);
        const float v = data->Parameter(i).defaultValue.value;
        s.number = v;
        // lround takes halves away from zero, so a default of 2.5 starts the integer at 3.
        s.integer = static_cast<int>(std::lround(v));
        // Triggers always start unset.
        s.flag = s.type == AnimatorParameterType::Bool && v != 0;
    }
}

bool AnimatorParameters::Holds(const AnimatorControllerData::Condition& c) const {
    const Slot& s = _slots[c.parameter];
    const float value = s.type == AnimatorParameterType::Int ? static_cast<float>(s.integer) : s.number;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return s.flag;
        case AnimatorConditionMode::IfNot:
            return !s.flag;
        case AnimatorConditionMode::Greater:
            return value > c.threshold;
        case AnimatorConditionMode::Less:
            return value < c.threshold;
        case AnimatorConditionMode::Equals:
            return s.integer == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual:
            return s.integer != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

bool AnimatorParameters::HoldAll(const std::vector<AnimatorControllerData::Condition>& conditions) const {
    // An empty list holds, so a transition without conditions can be taken on its exit time alone.
    for (const auto& c : conditions)
        if (!Holds(c)) return false;
    return true;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorControllerData::Condition>& conditions) {
    for (const auto& c : conditions)
        if (_slots[c.parameter].type == AnimatorParameterType::Trigger) _slots[c.parameter].flag = false;
}

// The caller keeps velocity between calls, as it carries the motion on. From 0 toward 10 at rest,
// with smoothTime 1 and deltaTime 0.1, x is 0.2 and decay about 0.819, giving about 0.17 and a
// velocity of about 3.28.
float AnimatorParameters::Damp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace engine
