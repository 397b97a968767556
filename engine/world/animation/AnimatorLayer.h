#pragma once
#include <vector>

#include "engine/world/animation/AnimationEventReceiver.h"
#include "engine/world/animation/AnimatorControllerData.h"
#include "engine/world/animation/AnimatorParameters.h"
#include "engine/world/animation/AnimatorPose.h"
#include "engine/world/animation/StateMachineBehaviour.h"

namespace engine {

// Something a layer step produced for the game: a state hook or an animation
// event. The animator hands them out once the step is over, so game code that
// reacts never sees a layer half-way through a change.
struct AnimatorNotice {
    enum class Kind { Enter, Update, Exit, Event };
    Kind kind = Kind::Enter;
    int layer = 0;
    AnimatorStateInfo info;
    AnimationEvent event;  // for Kind::Event
};

// The playback of one layer of an animator: the current state, the state a
// cross-fade leads to, and how a step moves them on.
class AnimatorLayer {
public:
    // What a step needs from its animator.
    struct Context {
        const AnimatorControllerData& data;
        int layerIndex;
        AnimatorParameters& parameters;
        std::vector<AnimatorNotice>& notices;
        bool wantsUpdateNotices;
    };

    // Back at the default state at time 0; its enter hook waits for the
    // first step or change.
    void Reset(const AnimatorControllerData& data, int layerIndex);

    // Advances by deltaTime seconds (already scaled by the animator's speed):
    // states and their events, the running fade, then at most one new
    // transition.
    void Step(Context& c, float deltaTime);
    // Starts playing state: a cross-fade over seconds, or at once for 0.
    void Begin(Context& c, int state, float seconds);

    bool HasState() const { return _current.state >= 0; }
    bool IsInTransition() const { return _next.state >= 0; }
    int CurrentState() const { return _current.state; }
    int NextState() const { return _next.state; }
    // The state a transition would leave: the one being faded into, if any.
    int LeadingState() const { return IsInTransition() ? _next.state : _current.state; }
    float NextWeight() const;
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }

    AnimatorStateInfo CurrentInfo(const AnimatorControllerData& data, int layerIndex) const;
    AnimatorStateInfo NextInfo(const AnimatorControllerData& data, int layerIndex) const;
    void FillPose(const AnimatorControllerData& data, int layerIndex, AnimatorLayerPose& out) const;

private:
    struct Playing {
        int state = -1;
        double time = 0;      // normalised, counting whole play-throughs
        double lastTime = 0;  // before the latest advance
        bool isFresh = true;  // not advanced yet: events at its start are due
        bool wasFresh = true;  // isFresh before the latest advance
    };

    void EnterPending(Context& c);
    void Advance(Context& c, Playing& p, float deltaTime);
    void FinishFade(Context& c);
    const AnimatorControllerData::Transition* ChooseTransition(const Context& c) const;
    bool IsExitTimeReached(const Context& c, const AnimatorControllerData::Transition& t) const;
    void Notify(Context& c, AnimatorNotice::Kind kind, const Playing& p) const;
    AnimatorStateInfo InfoOf(const AnimatorControllerData& data, int layerIndex, const Playing& p) const;

    Playing _current, _next;
    double _fadeElapsed = 0, _fadeDuration = 0;
    float _weight = 1;
    bool _isEnterPending = false;
};

}  // namespace engine
