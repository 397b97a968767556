/*
 * Connects a controller's data to running layers, parameters and listeners. Calls that need the
 * controller go through EnsureBound first, which rebuilds the runtime state when the controller or
 * its revision has changed. Advance hands each layer the shared parameters and notice queue, and
 * FlushNotices then delivers the queue to state behaviours, event handlers and receivers. Play and
 * the cross-fades take the same path through FadeTo. A wrong name, type or layer is logged once,
 * and the call then does nothing or returns a default.
 */
#include "engine/world/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/animation/AnimationService.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator)

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------

void Animator::OnEnable() { AnimationService::Of(GetGameObject().GetScene().GetRuntime()).Register(*this); }

void Animator::OnDisable() {
    // GetService rather than Of, which would create the service just to unregister from it.
    if (auto* service = GetGameObject().GetScene().GetRuntime().GetService<AnimationService>())
        service->Unregister(*this);
}

void Animator::OnDestroy() {
    // OnDisable may have run already; a second unregistering finds no slot and changes nothing.
    // Clearing the queue ends a flush that is in progress.
    OnDisable();
    _notices.clear();
}

std::string Animator::Who() const {
    return "Animator on '" + (HasGameObject() ? GetGameObject().Name() : std::string("?")) + "'";
}

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    // insert reports true just for a key not seen before, so a mistake repeated each frame is
    // logged once per animator.
    if (_warned.insert(key).second) Log::Warning(Who() + ": " + text);
}

// --- Controller --------------------------------------------------------

void Animator::SetController(AnimatorControllerData* newController) {
    controller = newController;
    Bind();
}

void Animator::EnsureBound() const {
    if (controller && !controller->IsChecked()) controller->OnLoaded();
    // The revision is compared as well as the controller, so a new revision of the same controller
    // is bound again; -1 stands for no controller. The const_cast lets const getters bind on
    // demand.
    const int revision = controller ? controller->Revision() : -1;
    if (_bound != controller || _boundRevision != revision) const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
    if (controller && !controller->IsChecked()) controller->OnLoaded();
    _bound = controller;
    _boundRevision = controller ? controller->Revision() : -1;
    // Binding starts over: parameters and layers are reset, so values set and states playing
    // before are gone. With no controller the layer list is empty, which is why an index that
    // passes IsLayerValid also means _bound is set.
    _parameters.Reset(controller);
    _layers.assign(controller ? controller->LayerCount() : 0, AnimatorLayer{});
    for (int i = 0; i < static_cast<int>(_layers.size()); ++i) _layers[i].Reset(*controller, i);
    if (!controller) return;
    for (const AttachedBehaviour& b : _stateBehaviours)
        if (controller->FindState(b.layer, b.stateName) < 0)
            WarnOnce("behaviour:" + std::to_string(b.layer) + ":" + b.stateName,
                     "a state behaviour is attached to unknown state '" + b.stateName + "' of layer " +
                         std::to_string(b.layer));
}

AnimatorLayer::Context Animator::ContextFor(int layer) {
    return AnimatorLayer::Context{*_bound, layer, _parameters, _notices, !_stateBehaviours.empty()};
}

// --- Parameters --------------------------------------------------------

const AnimatorParameters::Slot* Animator::FindSlot(const std::string& name, AnimatorParameterType expected,
                                                   const char* use) const {
    EnsureBound();
    if (!_bound) {
        WarnOnce("#controller", "has no controller; parameter '" + name + "' is ignored");
        return nullptr;
    }
    const int index = _bound->FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter:" + name, "no parameter '" + name + "'");
        return nullptr;
    }
    const AnimatorParameters::Slot& slot = _parameters.At(index);
    // GetBool may read a trigger, which is kept in the same flag as a bool. Setters get no such
    // leeway: SetBool on a trigger warns and does nothing. use becomes a std::string because == on
    // the pointers would not compare the text.
    const bool isFlagRead = expected == AnimatorParameterType::Bool && slot.type == AnimatorParameterType::Trigger &&
                            std::string(use) == "GetBool";
    if (slot.type != expected && !isFlagRead) {
        WarnOnce("type:" + name, std::string(use) + " on " + TypeName(slot.type) + " parameter '" + name + "'");
        return nullptr;
    }
    return &slot;
}

AnimatorParameters::Slot* Animator::FindSlot(const std::string& name, AnimatorParameterType expected,
                                             const char* use) {
    return const_cast<AnimatorParameters::Slot*>(std::as_const(*this).FindSlot(name, expected, use));
}

bool Animator::HasParameter(const std::string& name) const {
    EnsureBound();
    return _bound && _bound->FindParameter(name) >= 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* s = FindSlot(name, AnimatorParameterType::Float, "SetFloat")) {
        s->number = value;
        // A direct set drops leftover damping speed, so a later damped call starts from rest.
        s->dampVelocity = 0;
    }
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    auto* s = FindSlot(name, AnimatorParameterType::Float, "SetFloat");
    if (!s) return;
    if (dampTime <= 0) {
        s->number = value;
        s->dampVelocity = 0;
        return;
    }
    s->number = AnimatorParameters::Damp(s->number, value, s->dampVelocity, dampTime, deltaTime);
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* s = FindSlot(name, AnimatorParameterType::Int, "SetInteger")) s->integer = value;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* s = FindSlot(name, AnimatorParameterType::Bool, "SetBool")) s->flag = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* s = FindSlot(name, AnimatorParameterType::Trigger, "SetTrigger")) s->flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* s = FindSlot(name, AnimatorParameterType::Trigger, "ResetTrigger")) s->flag = false;
}

float Animator::GetFloat(const std::string& name) const {
    const auto* s = FindSlot(name, AnimatorParameterType::Float, "GetFloat");
    return s ? s->number : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    const auto* s = FindSlot(name, AnimatorParameterType::Int, "GetInteger");
    return s ? s->integer : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const auto* s = FindSlot(name, AnimatorParameterType::Bool, "GetBool");
    return s && s->flag;
}

// --- Layers ------------------------------------------------------------

int Animator::LayerCount() const {
    EnsureBound();
    return static_cast<int>(_layers.size());
}

bool Animator::IsLayerValid(int layer, const char* use) const {
    EnsureBound();
    if (layer >= 0 && layer < static_cast<int>(_layers.size())) return true;
    WarnOnce("layer:" + std::to_string(layer), std::string(use) + ": no layer " + std::to_string(layer));
    return false;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    EnsureBound();
    return _bound ? _bound->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    return IsLayerValid(layer, "GetLayerName") ? _bound->layers[layer].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return IsLayerValid(layer, "GetLayerWeight") ? _layers[layer].Weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!IsLayerValid(layer, "SetLayerWeight")) return;
    // NaN is caught first because clamp passes it through; 1.5 becomes 1 and -0.2 becomes 0.
    _layers[layer].SetWeight(std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f));
}

// --- Playing states ----------------------------------------------------

int Animator::ResolveStateLayer(const std::string& stateName, int layer, int& state) const {
    EnsureBound();
    state = -1;
    if (!_bound) return -1;
    if (layer >= 0) {
        state = _bound->FindState(layer, stateName);
        return state >= 0 ? layer : -1;
    }
    // A negative layer means any: layers are searched from 0 up and the first with that state
    // wins.
    for (int i = 0; i < static_cast<int>(_layers.size()); ++i)
        if ((state = _bound->FindState(i, stateName)) >= 0) return i;
    return -1;
}

void Animator::FadeTo(const std::string& stateName, int layer, float seconds, bool isNormalized, const char* use) {
    if (layer >= 0 && !IsLayerValid(layer, use)) return;
    int state = -1;
    const int found = ResolveStateLayer(stateName, layer, state);
    if (found < 0) {
        WarnOnce("state:" + std::to_string(layer) + ":" + stateName,
                 std::string(use) + ": no state '" + stateName + "'" +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    AnimatorLayer& l = _layers[found];
    // A fade to the state already being faded to is ignored, so calling CrossFade every frame does
    // not restart it. Play passes 0 seconds and is not held back by this.
    if (seconds > 0 && l.IsInTransition() && l.NextState() == state) return;
    // CrossFade gives its duration as a share of the leading state: 0.25 of a 2-second state is
    // 0.5 seconds. With no state yet, the number is taken as seconds.
    if (isNormalized && l.HasState()) seconds *= _bound->State(found, l.LeadingState()).length;
    // Written as a negation so that NaN, which fails the comparison, also becomes 0.
    if (!(seconds > 0)) seconds = 0;
    AnimatorLayer::Context c = ContextFor(found);
    l.Begin(c, state, seconds);
    // Anything Begin queued is delivered before this returns, unless a hook made the call; then
    // the flush already running delivers it.
    FlushNotices();
}

void Animator::Play(const std::string& stateName, int layer) { FadeTo(stateName, layer, 0, false, "Play"); }

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer) {
    FadeTo(stateName, layer, normalizedDuration, true, "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer) {
    FadeTo(stateName, layer, seconds, false, "CrossFadeInFixedTime");
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!IsLayerValid(layer, "GetCurrentStateInfo")) return {};
    return _layers[layer].CurrentInfo(*_bound, layer);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!IsLayerValid(layer, "GetNextStateInfo")) return {};
    return _layers[layer].NextInfo(*_bound, layer);
}

bool Animator::IsInTransition(int layer) const {
    return IsLayerValid(layer, "IsInTransition") && _layers[layer].IsInTransition();
}

float Animator::GetNextStateWeight(int layer) const {
    return IsLayerValid(layer, "GetNextStateWeight") ? _layers[layer].NextWeight() : 0.0f;
}

AnimatorPose Animator::GetPose() const {
    AnimatorPose pose;
    GetPose(pose);
    return pose;
}

void Animator::GetPose(AnimatorPose& out) const {
    EnsureBound();
    out.layers.resize(_layers.size());
    for (int i = 0; i < static_cast<int>(_layers.size()); ++i) _layers[i].FillPose(*_bound, i, out.layers[i]);
}

// --- Hooks and events --------------------------------------------------

void Animator::AddEventHandler(const std::string& functionName, EventHandler handler) {
    // An empty handler is dropped here, as DispatchEvent calls the stored ones without checking.
    if (handler) _eventHandlers[functionName].push_back(std::move(handler));
}

void Animator::RemoveEventHandlers(const std::string& functionName) { _eventHandlers.erase(functionName); }

StateMachineBehaviour* Animator::AddStateBehaviour(int layer, const std::string& stateName,
                                                   std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (!behaviour) {
        WarnOnce("behaviour:null", "AddStateBehaviour was given no behaviour");
        return nullptr;
    }
    EnsureBound();
    // Kept even for an unknown state: another controller may have it.
    if (_bound && _bound->FindState(layer, stateName) < 0)
        WarnOnce("behaviour:" + std::to_string(layer) + ":" + stateName,
                 "a state behaviour is attached to unknown state '" + stateName + "' of layer " +
                     std::to_string(layer));
    // Ownership moves to the list. The raw pointer survives growth of the list, because the vector
    // moves the unique_ptr and not the object.
    StateMachineBehaviour* raw = behaviour.get();
    _stateBehaviours.push_back({layer, stateName, std::move(behaviour)});
    return raw;
}

void Animator::Advance(float deltaTime) {
    EnsureBound();
    if (!_bound) return;
    // Negative time and negative speed both become 0, so time never runs backwards; a 0.02 s frame
    // at speed 1.5 steps 0.03 s. Layers are stepped even when dt is 0.
    const float dt = std::max(0.0f, deltaTime) * (speed > 0 ? speed : 0.0f);
    for (int i = 0; i < static_cast<int>(_layers.size()); ++i) {
        AnimatorLayer::Context c = ContextFor(i);
        _layers[i].Step(c, dt);
    }
    // Flushed after the loop because a hook may set another controller, which rebuilds _layers;
    // that must not happen while they are being stepped.
    FlushNotices();
}

void Animator::FlushNotices() {
    // Hooks may change this animator; what they cause is queued behind.
    if (_isFlushing) return;
    _isFlushing = true;
    // size() is read on each pass, so notices queued by a hook are delivered by this same loop, in
    // order. Each is moved to a local first, since a growing queue may reallocate while a hook
    // still reads its notice. IsAlive stops the loop once a hook has destroyed the animator.
    for (size_t i = 0; i < _notices.size() && IsAlive(); ++i) {
        const AnimatorNotice notice = std::move(_notices[i]);
        Dispatch(notice);
    }
    _notices.clear();
    _isFlushing = false;
}

void Animator::Dispatch(const AnimatorNotice& notice) {
    if (notice.kind == AnimatorNotice::Kind::Event) {
        AnimationEvent e = notice.event;
        e.animator = this;
        DispatchEvent(std::move(e));
        return;
    }
    // By index: a hook may attach further behaviours.
    for (size_t i = 0; i < _stateBehaviours.size() && IsAlive(); ++i) {
        // Layer and state name both have to match; several behaviours on one state are called in
        // the order they were attached.
        if (_stateBehaviours[i].layer != notice.layer || !notice.info.IsName(_stateBehaviours[i].stateName))
            continue;
        StateMachineBehaviour* b = _stateBehaviours[i].behaviour.get();
        switch (notice.kind) {
            case AnimatorNotice::Kind::Enter:
                b->OnStateEnter(*this, notice.info, notice.layer);
                break;
            case AnimatorNotice::Kind::Update:
                b->OnStateUpdate(*this, notice.info, notice.layer);
                break;
            case AnimatorNotice::Kind::Exit:
                b->OnStateExit(*this, notice.info, notice.layer);
                break;
            case AnimatorNotice::Kind::Event:
                break;
        }
    }
}

void Animator::DispatchEvent(AnimationEvent event) {
    bool isHandled = false;
    if (auto it = _eventHandlers.find(event.functionName); it != _eventHandlers.end() && !it->second.empty()) {
        // A copy: a handler may add or remove handlers.
        const std::vector<EventHandler> handlers = it->second;
        for (const EventHandler& h : handlers) {
            // A handler may destroy the animator; the remaining handlers and the components are
            // then not asked.
            if (!IsAlive()) return;
            h(event);
        }
        isHandled = true;
    }
    GameObject& object = GetGameObject();
    // Components are asked even after a handler took the event. The count is read again each time
    // because a receiver may add or remove components.
    for (size_t i = 0; i < object.ComponentCount() && IsAlive(); ++i) {
        Component* component = object.GetComponentAt(i);
        auto* behaviour = ComponentCast::To<Behaviour>(component);
        if (!behaviour || !behaviour->IsAlive() || !behaviour->IsActiveAndEnabled()) continue;
        // The receiver stands on the left of ||, so it is called even when the event is already
        // handled; the other way round, the first success would silence the rest.
        if (auto* receiver = ComponentCast::To<AnimationEventReceiver>(component))
            isHandled = receiver->OnAnimationEvent(event) || isHandled;
    }
    // Reported once per function name; WarnOnce is bypassed because this is logged as an error.
    if (!isHandled && IsAlive())
        if (_warned.insert("event:" + event.functionName).second)
            Log::Error(Who() + ": animation event '" + event.functionName + "' of state '" + event.stateName +
                       "' has no receiver");
}

}  // namespace engine
