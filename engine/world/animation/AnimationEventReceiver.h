#pragma once
#include <string>

namespace engine {

class Animator;

// One animation event as it reaches the game: the name of the function to
// call, its optional argument, and where it came from.
struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    std::string stateName;
    int layer = 0;
    float normalizedTime = 0;  // the event's place in its state, 0..1
    Animator* animator = nullptr;
};

// Implemented by a behaviour on an animated object that answers animation
// events. Return true when the event's function name is one it handles.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
