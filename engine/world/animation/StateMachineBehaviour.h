#pragma once
#include <string>

namespace engine {

class Animator;

// What a layer is playing: the state, how far it is through it (whole
// play-throughs count up, so 2.25 is a quarter into the third loop) and its
// clip length in seconds. An empty name means nothing plays.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool isLooping = false;

    bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
    bool IsValid() const { return !name.empty(); }
};

// Code attached to one state of an animator's layer: told when the state
// starts playing, on every animator step while it plays, and when it stops.
// A state starts playing when a cross-fade into it begins and stops when the
// fade out of it ends.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

}  // namespace engine
