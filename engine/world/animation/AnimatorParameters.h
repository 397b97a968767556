#pragma once
#include <vector>

#include "engine/world/animation/AnimatorControllerData.h"

namespace engine {

// The live values of an animator's parameters, in the controller's order,
// and the tests its transitions make on them.
class AnimatorParameters {
public:
    struct Slot {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0;  // floats
        int integer = 0;   // ints
        bool flag = false;  // bools and triggers
        float dampVelocity = 0;  // for damped float changes
    };

    // Every parameter back to its default value.
    void Reset(const AnimatorControllerData* data);
    int Count() const { return static_cast<int>(_slots.size()); }
    Slot& At(int index) { return _slots[index]; }
    const Slot& At(int index) const { return _slots[index]; }

    bool Holds(const AnimatorControllerData::Condition& condition) const;
    bool HoldAll(const std::vector<AnimatorControllerData::Condition>& conditions) const;
    // A transition that is taken uses up the triggers it tested.
    void ConsumeTriggers(const std::vector<AnimatorControllerData::Condition>& conditions);

    // Moves a float toward target as a critically damped spring that reaches
    // it in about smoothTime seconds (no overshoot).
    static float Damp(float current, float target, float& velocity, float smoothTime, float deltaTime);

private:
    std::vector<Slot> _slots;
};

}  // namespace engine
