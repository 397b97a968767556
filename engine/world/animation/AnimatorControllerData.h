#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// The starting value of a parameter: a number, or true/false for flags.
struct AnimatorDefaultValue {
    float value = 0;
};

template <>
struct FieldCodec<AnimatorDefaultValue> {
    static std::string TypeName() { return "number or boolean"; }
    static void Read(AnimatorDefaultValue& m, const Value& v, ReadContext& c) {
        if (v.IsBool())
            m.value = v.AsBool() ? 1.0f : 0.0f;
        else if (v.IsNumber())
            m.value = static_cast<float>(v.AsNumber());
        else
            codec::TypeError(c, "a number or a boolean", v);
    }
    static Value Write(const AnimatorDefaultValue& m, const WriteContext&) {
        return Value(codec::ShortestDouble(m.value));
    }
    static void Copy(AnimatorDefaultValue& d, const AnimatorDefaultValue& s, const CopyContext&) { d = s; }
};

// A named parameter that conditions read and game code sets.
struct AnimatorParameterData {
    std::string name;
    std::string type = "float";  // float, int, bool or trigger
    AnimatorDefaultValue defaultValue;
    static void Reflect(TypeBuilder& t) {
        t.Field("name", &AnimatorParameterData::name)
            .Field("type", &AnimatorParameterData::type)
            .Field("default", &AnimatorParameterData::defaultValue);
    }
};

// A named call back into the game at a point of a state's playback.
struct AnimationEventData {
    float normalizedTime = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    static void Reflect(TypeBuilder& t) {
        t.Field("normalizedTime", &AnimationEventData::normalizedTime)
            .Field("functionName", &AnimationEventData::functionName)
            .Field("intParameter", &AnimationEventData::intParameter)
            .Field("floatParameter", &AnimationEventData::floatParameter)
            .Field("stringParameter", &AnimationEventData::stringParameter);
    }
};

// One animation a layer can play.
struct AnimatorStateData {
    std::string name;
    float length = 1;  // seconds of one play-through at speed 1
    float speed = 1;
    // Optional: a float parameter that multiplies speed (a harvest or attack
    // speed the game raises); a negative value plays as 0.
    std::string speedParameter;
    bool isLooping = false;
    std::vector<AnimationEventData> events;
    static void Reflect(TypeBuilder& t) {
        t.Field("name", &AnimatorStateData::name)
            .Field("length", &AnimatorStateData::length)
            .Field("speed", &AnimatorStateData::speed)
            .Field("speedParameter", &AnimatorStateData::speedParameter)
            .Field("isLooping", &AnimatorStateData::isLooping)
            .Field("events", &AnimatorStateData::events);
    }
};

struct AnimatorConditionData {
    std::string parameter;
    std::string mode = "If";  // If, IfNot, Greater, Less, Equals, NotEqual
    float threshold = 0;
    static void Reflect(TypeBuilder& t) {
        t.Field("parameter", &AnimatorConditionData::parameter)
            .Field("mode", &AnimatorConditionData::mode)
            .Field("threshold", &AnimatorConditionData::threshold);
    }
};

struct AnimatorTransitionData {
    std::string from;  // a state name, or "Any State"
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 1;    // normalised time of the source state
    float duration = 0.25f;  // seconds of the cross-fade
    bool canTransitionToSelf = false;
    static void Reflect(TypeBuilder& t) {
        t.Field("from", &AnimatorTransitionData::from)
            .Field("to", &AnimatorTransitionData::to)
            .Field("conditions", &AnimatorTransitionData::conditions)
            .Field("hasExitTime", &AnimatorTransitionData::hasExitTime)
            .Field("exitTime", &AnimatorTransitionData::exitTime)
            .Field("duration", &AnimatorTransitionData::duration)
            .Field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
    }
};

struct AnimatorLayerData {
    std::string name;
    float defaultWeight = 1;
    std::vector<AnimatorStateData> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransitionData> transitions;
    static void Reflect(TypeBuilder& t) {
        t.Field("name", &AnimatorLayerData::name)
            .Field("defaultWeight", &AnimatorLayerData::defaultWeight)
            .Field("states", &AnimatorLayerData::states)
            .Field("defaultState", &AnimatorLayerData::defaultState)
            .Field("transitions", &AnimatorLayerData::transitions);
    }
};

// The state machines of an animated character: its parameters and layers,
// each layer with states, a default state and transitions. Checked when
// loaded; faulty items are reported (one line naming the asset and the item)
// and left out, so the rest still plays.
class AnimatorControllerData : public Asset {
public:
    static constexpr const char* kAnyState = "Any State";

    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    // A checked transition; from is -1 for Any State.
    struct Transition {
        int from = -1;
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        bool canTransitionToSelf = false;
    };
    struct Layer {
        int defaultState = -1;
        std::vector<Transition> anyState;
        std::vector<std::vector<Transition>> fromState;  // by source state
        std::unordered_map<std::string, int> stateIndex;
        // By state: the index of its speed parameter, or -1.
        std::vector<int> speedParameter;
    };

    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;

    static void Reflect(TypeBuilder& t) {
        t.Field("parameters", &AnimatorControllerData::parameters).Field("layers", &AnimatorControllerData::layers);
    }

    // Checks the records and builds the lookups; may be called again after
    // the records were changed in code.
    void OnLoaded() override;
    bool IsChecked() const { return _isChecked; }
    // Counts the checks, so players of the asset notice a re-check.
    int Revision() const { return _revision; }

    // The name error lines use: the resource path, else the asset name.
    std::string DisplayName() const;

    int ParameterCount() const { return static_cast<int>(_parameterTypes.size()); }
    int FindParameter(const std::string& name) const;
    AnimatorParameterType ParameterType(int index) const { return _parameterTypes[index]; }
    const AnimatorParameterData& Parameter(int index) const { return parameters[index]; }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    int FindLayer(const std::string& name) const;
    const Layer& CheckedLayer(int layer) const { return _layers[layer]; }
    int FindState(int layer, const std::string& name) const;
    const AnimatorStateData& State(int layer, int state) const { return layers[layer].states[state]; }
    // The state's speed parameter index, or -1 for none.
    int StateSpeedParameter(int layer, int state) const { return _layers[layer].speedParameter[state]; }

private:
    void CheckParameters();
    void CheckStates(int layerIndex);
    void CheckTransitions(int layerIndex);
    // The index of a state's speed parameter, or -1 (reported unless empty).
    int CheckSpeedParameter(const std::string& item, const std::string& name) const;
    bool CheckTransition(int layerIndex, int transitionIndex, Transition& out);
    // Empty when the condition is sound, else what is wrong with it.
    std::string CheckCondition(const AnimatorConditionData& data, Condition& out) const;
    void Report(const std::string& item, const std::string& message) const;

    bool _isChecked = false;
    int _revision = 0;
    std::vector<AnimatorParameterType> _parameterTypes;
    std::unordered_map<std::string, int> _parameterIndex;
    std::vector<Layer> _layers;
};

}  // namespace engine
