#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;

// A component with the lifecycle that game code expects: Awake once when its
// object is first active in the hierarchy, OnEnable and OnDisable at every
// change of the active or enabled state, Start once before the first update,
// the per-frame and per-step calls while enabled and active, and OnDestroy
// when it goes (only when it had woken). Calls to behaviours of inactive
// objects are never made.
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled);
    // False from the moment the behaviour or its object is destroyed.
    bool IsActiveAndEnabled() const { return _isLive && IsAlive(); }

    // Starts a timed sequence owned by this behaviour. It runs at once up to
    // its first wait. Refused (with an error line) while the behaviour is not
    // active and enabled.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Subscribes to a notification for as long as this behaviour lives: the
    // subscription ends when the behaviour is destroyed.
    template <class... Args, class F>
    void SubscribeWhileAlive(Event<Args...>& event, F&& callback) {
        const SubscriptionId id = event.Subscribe(std::forward<F>(callback));
        std::weak_ptr<bool> isEventAlive = event.Lifetime();
        _cleanups.push_back([&event, id, isEventAlive] {
            if (!isEventAlive.expired()) event.Unsubscribe(id);
        });
    }

    // Trigger contacts. An exit may name a collider that is being destroyed
    // (it reads as not alive but its fields can still be read).
    virtual void OnTriggerEnter(Collider&) {}
    // A behaviour that does not override OnTriggerStay is told of stays once
    // at most: the physics service skips it from then on.
    virtual void OnTriggerStay(Collider&) { _skipMask |= kSkipTriggerStay; }
    virtual void OnTriggerExit(Collider&) {}
    bool IsHandlingTriggerStay() const { return !(_skipMask & kSkipTriggerStay); }
    // Application pause (true when going to the background) and quit.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame calls. A behaviour that does not override one of them is
    // taken off that call's list after its first call, so only the ones that
    // do work are visited each frame.
    virtual void Update() { _skipMask |= kSkipUpdate; }
    virtual void FixedUpdate() { _skipMask |= kSkipFixedUpdate; }
    virtual void LateUpdate() { _skipMask |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Runtime;
    friend class BehaviourLists;
    static constexpr uint8_t kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipLateUpdate = 4,
                             kSkipTriggerStay = 8;

    bool _isEnabled = true;
    bool _isAwoken = false;
    bool _isStarted = false;
    bool _isLive = false;  // OnEnable ran and OnDisable has not yet
    bool _isStartPending = false;
    uint8_t _skipMask = 0;
    // Places in the runtime's call lists (-1 when not listed).
    int32_t _updateSlot = -1, _fixedSlot = -1, _lateSlot = -1;
    std::vector<std::function<void()>> _cleanups;
};

}  // namespace engine
