#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/AnimationEventReceiver.h"
#include "engine/world/animation/AnimatorControllerData.h"
#include "engine/world/animation/AnimatorLayer.h"
#include "engine/world/animation/AnimatorParameters.h"
#include "engine/world/animation/AnimatorPose.h"
#include "engine/world/animation/StateMachineBehaviour.h"

namespace engine {

// Plays the state machines of a controller on its object: named parameters
// drive the transitions of each layer, cross-fades blend states, state hooks
// and animation events call back into the game. The animation service steps
// every live animator once per frame after Update; triggers stay set until a
// transition that tests them is taken (or they are reset).
//
// Animation events go to the handlers added with AddEventHandler and to every
// live behaviour of this object that implements AnimationEventReceiver.
// Wrong names (parameters, states, layers) are refused with one warning per
// name and change nothing.
class Animator : public Behaviour {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    AnimatorControllerData* controller = nullptr;
    float speed = 1;  // playback speed of every layer; below 0 reads as 0

    static void Reflect(TypeBuilder& t) {
        t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    }

    // Switches to another controller: parameters back to their defaults and
    // every layer at its default state.
    void SetController(AnimatorControllerData* newController);

    // --- Parameters ---------------------------------------------------
    bool HasParameter(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves the float toward value, reaching it in about dampTime seconds
    // when called every frame with that frame's deltaTime.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    // Also reads whether a trigger is set.
    bool GetBool(const std::string& name) const;

    // --- Layers -------------------------------------------------------
    int LayerCount() const;
    // -1 (without a warning) when there is no such layer.
    int GetLayerIndex(const std::string& layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    // --- Playing states -----------------------------------------------
    // A layer of -1 means the first layer that has the state. A state starts
    // at time 0 and plays from the next animator step on.
    void Play(const std::string& stateName, int layer = -1);
    // Cross-fades over normalizedDuration times the length of the state
    // being left. Asking for the state already being faded into changes
    // nothing.
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1);
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state a cross-fade leads to; empty when none runs.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The weight of the next state in the running cross-fade, 0..1.
    float GetNextStateWeight(int layer) const;
    AnimatorPose GetPose() const;
    void GetPose(AnimatorPose& out) const;

    // --- Game code hooks ----------------------------------------------
    void AddEventHandler(const std::string& functionName, EventHandler handler);
    void RemoveEventHandlers(const std::string& functionName);
    // Attaches code to a state; the animator owns it. Returns it, or null
    // when none was given.
    StateMachineBehaviour* AddStateBehaviour(int layer, const std::string& stateName,
                                             std::unique_ptr<StateMachineBehaviour> behaviour);
    // The first attached state behaviour of type T, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& entry : _stateBehaviours)
            if (auto* t = dynamic_cast<T*>(entry.behaviour.get())) return t;
        return nullptr;
    }

    // One animator step of deltaTime game seconds; the animation service
    // calls it every frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct AttachedBehaviour {
        int layer;
        std::string stateName;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };

    // Follows a change of the controller field or of the controller itself.
    void EnsureBound() const;
    void Bind();
    AnimatorLayer::Context ContextFor(int layer);
    // The parameter slot of name when it has the expected type, else null
    // (with its warning).
    AnimatorParameters::Slot* FindSlot(const std::string& name, AnimatorParameterType expected, const char* use);
    const AnimatorParameters::Slot* FindSlot(const std::string& name, AnimatorParameterType expected,
                                             const char* use) const;
    bool IsLayerValid(int layer, const char* use) const;
    int ResolveStateLayer(const std::string& stateName, int layer, int& state) const;
    void FadeTo(const std::string& stateName, int layer, float seconds, bool isNormalized, const char* use);
    void FlushNotices();
    void Dispatch(const AnimatorNotice& notice);
    void DispatchEvent(AnimationEvent event);
    void WarnOnce(const std::string& key, const std::string& text) const;
    std::string Who() const;

    // Playback is derived from the controller, so the const queries may bind.
    mutable const AnimatorControllerData* _bound = nullptr;
    mutable int _boundRevision = -1;
    mutable AnimatorParameters _parameters;
    mutable std::vector<AnimatorLayer> _layers;
    std::vector<AnimatorNotice> _notices;
    bool _isFlushing = false;
    std::vector<AttachedBehaviour> _stateBehaviours;
    std::unordered_map<std::string, std::vector<EventHandler>> _eventHandlers;
    mutable std::unordered_set<std::string> _warned;
};

}  // namespace engine
