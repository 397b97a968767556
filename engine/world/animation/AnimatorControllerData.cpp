/*
 * Turns the raw records of a controller asset into index-based lookup tables and reports whatever
 * in them does not hold together. OnLoaded drives a full rebuild: parameters first, then each
 * layer's states and transitions, with each step resolving names through tables the earlier ones
 * filled. Parameters and states keep their record positions even when faulty, so one index serves
 * both the records and the checked tables, while a faulty transition is dropped. Faults are logged
 * and repaired or skipped, never raised to the caller. The name lookups at the end serve the
 * checks themselves as well as outside callers.
 */
#include "engine/world/animation/AnimatorControllerData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_TYPE(AnimatorControllerData)

namespace {

// Matches the exact lower-case spelling. On failure out is left untouched, so the value the caller
// preset stands.
bool ParseParameterType(const std::string& text, AnimatorParameterType& out) {
    static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger},
    };
    for (const auto& [name, type] : kTypes)
        if (text == name) {
            out = type;
            return true;
        }
    return false;
}

// Case matters here too: "If" matches, "if" does not.
bool ParseConditionMode(const std::string& text, AnimatorConditionMode& out) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    for (const auto& [name, mode] : kModes)
        if (text == name) {
            out = mode;
            return true;
        }
    return false;
}

// Which comparisons make sense for which kind of parameter.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    // Floats get no equality test, and a trigger can only be tested for being set.
    switch (type) {
        case AnimatorParameterType::Float:
            return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
        case AnimatorParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == M::If;
    }
    return false;
}

}  // namespace

std::string AnimatorControllerData::DisplayName() const {
    if (!ResourcePath().empty()) return ResourcePath();
    if (!AssetName().empty()) return AssetName();
    return "(unnamed)";
}

void AnimatorControllerData::Report(const std::string& item, const std::string& message) const {
    Log::Error("Animator controller '" + DisplayName() + "': " + item + ": " + message);
}

// Rebuilds from scratch, so a repeated call leaves no stale entries. The order matters: states
// look up speed parameters, and transitions look up both states and parameters.
void AnimatorControllerData::OnLoaded() {
    _parameterTypes.clear();
    _parameterIndex.clear();
    _layers.clear();
    CheckParameters();
    // Sized before the loop because FindState checks its layer argument against this table.
    _layers.resize(layers.size());
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        CheckStates(i);
        CheckTransitions(i);
    }
    _isChecked = true;
    // Rises even when faults were reported: the first check gives 1, the next 2.
    ++_revision;
}

void AnimatorControllerData::CheckParameters() {
    // A faulty parameter keeps its slot (so indices match the records) but
    // gets no name, so nothing can refer to it.
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameterData& p = parameters[i];
        const std::string item = "parameter " + std::to_string(i) + " '" + p.name + "'";
        AnimatorParameterType type = AnimatorParameterType::Float;
        // An unknown type leaves the Float preset in place, and the parameter can still be found
        // by its name.
        if (!ParseParameterType(p.type, type))
            Report(item, "unknown type '" + p.type + "' (float, int, bool or trigger); read as float");
        _parameterTypes.push_back(type);
        if (p.name.empty()) {
            Report(item, "has no name");
        } else if (!_parameterIndex.emplace(p.name, static_cast<int>(i)).second) {
            Report(item, "repeats a parameter name; the first one is used");
        }
    }
}

void AnimatorControllerData::CheckStates(int layerIndex) {
    AnimatorLayerData& data = layers[layerIndex];
    Layer& layer = _layers[layerIndex];
    const std::string layerItem = "layer '" + data.name + "'";
    for (size_t s = 0; s < data.states.size(); ++s) {
        // A mutable reference, because repairs are written back into the asset's own record.
        // State() then returns the repaired values, and a second check does not report them again.
        AnimatorStateData& state = data.states[s];
        const std::string item = layerItem + ", state '" + state.name + "'";
        // A state refused here cannot be found by name but keeps its index, so later states do not
        // shift.
        if (state.name.empty() || state.name == kAnyState)
            Report(item, "needs a name other than '' and 'Any State'");
        else if (!layer.stateIndex.emplace(state.name, static_cast<int>(s)).second)
            Report(item, "repeats a state name; the first one is used");
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // caught as well as zero and negatives.
        if (!(state.length > 0)) {
            Report(item, "length must be above 0 seconds; 1 is used");
            state.length = 1;
        }
        if (!(state.speed >= 0)) {
            Report(item, "speed must not be negative; 1 is used");
            state.speed = 1;
        }
        // Pushed once per state, with -1 for none, so the table can be indexed by state.
        layer.speedParameter.push_back(CheckSpeedParameter(item, state.speedParameter));
        for (size_t e = 0; e < state.events.size(); ++e) {
            AnimationEventData& event = state.events[e];
            const std::string eventItem = item + ", event " + std::to_string(e) + " '" + event.functionName + "'";
            if (event.functionName.empty()) Report(eventItem, "has no function name and never fires");
            if (!(event.normalizedTime >= 0 && event.normalizedTime <= 1)) {
                Report(eventItem, "normalizedTime must be within 0..1; clamped");
                // NaN is handled apart because clamp would hand it back unchanged. Otherwise 1.4
                // becomes 1 and -0.2 becomes 0.
                event.normalizedTime = std::isnan(event.normalizedTime) ? 0 : std::clamp(event.normalizedTime, 0.0f, 1.0f);
            }
        }
        // Removed only after the loop, so the event numbers in the messages match the record as it
        // was written.
        std::erase_if(state.events, [](const AnimationEventData& e) { return e.functionName.empty(); });
    }
    // CheckTransitions indexes this by source state without a range check, so it must have one
    // list per state by then.
    layer.fromState.resize(data.states.size());
    // A layer without states keeps defaultState at -1.
    if (data.states.empty()) {
        if (!data.defaultState.empty()) Report(layerItem, "default state '" + data.defaultState + "' on a layer without states");
        return;
    }
    layer.defaultState = 0;
    if (!data.defaultState.empty()) {
        const int found = FindState(layerIndex, data.defaultState);
        if (found < 0)
            Report(layerItem, "unknown default state '" + data.defaultState + "'; the first state is used");
        else
            layer.defaultState = found;
    }
}

int AnimatorControllerData::CheckSpeedParameter(const std::string& item, const std::string& name) const {
    if (name.empty()) return -1;
    const int index = FindParameter(name);
    if (index < 0 || _parameterTypes[index] != AnimatorParameterType::Float) {
        Report(item, "speedParameter '" + name + "' is not a float parameter; the state plays at its own speed");
        return -1;
    }
    return index;
}

void AnimatorControllerData::CheckTransitions(int layerIndex) {
    Layer& layer = _layers[layerIndex];
    const auto& list = layers[layerIndex].transitions;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // Fresh on each pass, since a rejected transition may already have collected some
        // conditions.
        Transition checked;
        if (!CheckTransition(layerIndex, i, checked)) continue;
        // An unknown source was already rejected, so a negative index here can only mean Any
        // State. Each list keeps the order of the records.
        if (checked.from < 0)
            layer.anyState.push_back(std::move(checked));
        else
            layer.fromState[checked.from].push_back(std::move(checked));
    }
}

bool AnimatorControllerData::CheckTransition(int layerIndex, int transitionIndex, Transition& out) {
    const AnimatorTransitionData& data = layers[layerIndex].transitions[transitionIndex];
    const std::string item = "layer '" + layers[layerIndex].name + "', transition " + std::to_string(transitionIndex) +
                             " (" + data.from + " -> " + data.to + ")";
    // Every fault that leaves the transition out goes into one line.
    std::vector<std::string> faults;
    const bool isFromAny = data.from == kAnyState;
    out.from = isFromAny ? -1 : FindState(layerIndex, data.from);
    if (!isFromAny && out.from < 0) faults.push_back("unknown state '" + data.from + "'");
    out.to = FindState(layerIndex, data.to);
    if (out.to < 0) faults.push_back("unknown state '" + data.to + "'");
    for (const AnimatorConditionData& c : data.conditions) {
        Condition condition;
        std::string fault = CheckCondition(c, condition);
        if (!fault.empty())
            faults.push_back(std::move(fault));
        else
            out.conditions.push_back(condition);
    }
    // An exit time on Any State is discarded before the test below, so such a transition without
    // conditions is left out. That test counts the written conditions, not the accepted ones, so a
    // single faulty condition reports only its own fault.
    out.hasExitTime = data.hasExitTime && !isFromAny;
    out.exitTime = data.exitTime;
    out.duration = data.duration;
    out.canTransitionToSelf = data.canTransitionToSelf;
    // Without either it would be taken every frame.
    if (!out.hasExitTime && data.conditions.empty()) faults.push_back("has neither conditions nor an exit time");
    if (!faults.empty()) {
        std::string text;
        for (const std::string& f : faults) text += f + "; ";
        Report(item, text + "the transition is left out");
        return false;
    }
    if (isFromAny && data.hasExitTime) Report(item, "a transition from Any State has no exit time; it is ignored");
    // These repairs go to the checked copy alone. The record keeps its value, so a re-check
    // reports it again.
    if (out.hasExitTime && !(data.exitTime >= 0)) {
        Report(item, "exitTime must not be negative; 0 is used");
        out.exitTime = 0;
    }
    if (!(data.duration >= 0)) {
        Report(item, "duration must not be negative; 0 is used");
        out.duration = 0;
    }
    return true;
}

// Stops at the first fault, because the mode can only be judged once the parameter index is known
// to be valid.
std::string AnimatorControllerData::CheckCondition(const AnimatorConditionData& data, Condition& out) const {
    out.parameter = FindParameter(data.parameter);
    if (out.parameter < 0) return "unknown parameter '" + data.parameter + "'";
    if (!ParseConditionMode(data.mode, out.mode))
        return "unknown condition mode '" + data.mode + "' on '" + data.parameter + "'";
    if (!ModeFits(_parameterTypes[out.parameter], out.mode))
        return "mode '" + data.mode + "' does not apply to " + parameters[out.parameter].type + " parameter '" +
               data.parameter + "'";
    out.threshold = data.threshold;
    return {};
}

int AnimatorControllerData::FindParameter(const std::string& name) const {
    auto it = _parameterIndex.find(name);
    return it == _parameterIndex.end() ? -1 : it->second;
}

// Searches the records directly; when two layers share a name, the lower index wins.
int AnimatorControllerData::FindLayer(const std::string& name) const {
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (layers[i].name == name) return i;
    return -1;
}

// A layer out of range, -1 included, gives -1 just as an unknown name does, so callers need not
// test the layer first.
int AnimatorControllerData::FindState(int layer, const std::string& name) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const auto& index = _layers[layer].stateIndex;
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

}  // namespace engine
