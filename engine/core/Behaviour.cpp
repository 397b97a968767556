/*
 * Passes changes of the enabled flag to the runtime and ties timed sequences and event
 * subscriptions to the behaviour that owns them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// The cleanups made by SubscribeWhileAlive check that their event still exists, so an event may go
// before the behaviour does.
Behaviour::~Behaviour() {
    for (auto& cleanup : _cleanups) cleanup();
}

void Behaviour::SetEnabled(bool isEnabled) {
    if (_isEnabled == isEnabled) return;
    _isEnabled = isEnabled;
    // The flag is already stored by now, so on an inactive object only the flag changes and the
    // runtime is not called.
    if (!HasGameObject() || !GetGameObject().IsActiveInHierarchy() || !IsAlive()) return;
    Runtime& runtime = GetGameObject().GetScene().GetRuntime();
    if (isEnabled)
        runtime.ActivateBehaviour(*this);
    else
        runtime.DeactivateBehaviour(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    // An active object's enabled behaviour may start one before its own
    // OnEnable has run (another object's Awake may ask it to).
    const bool isRunnable = _isLive || (_isEnabled && IsAlive() && HasGameObject() &&
                                        GetGameObject().IsActiveInHierarchy());
    if (!isRunnable) {
        Log::Error("Cannot start a timed sequence on '" + (HasGameObject() ? Name() : std::string("?")) +
                   "': it is not active and enabled");
        return {};
    }
    Runtime& runtime = GetGameObject().GetScene().GetRuntime();
    return runtime.Sequences().Start(this, std::move(sequence), runtime.GetTime());
}

void Behaviour::StopSequence(SequenceHandle& handle) {
    if (!handle.IsRunning()) return;
    // A sequence owned by another behaviour is left running, yet the caller's handle is cleared
    // either way.
    if (handle.State()->owner == this) Runtime::Current().Sequences().Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllSequences() { Runtime::Current().Sequences().StopAllOf(this); }

}  // namespace engine
