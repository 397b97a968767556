#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/damageables/Damageable.h"
#include "game/utility/object_pooling/PoolObjectBase.h"

namespace game {

// A pooled effect attached to a damageable for a while: it registers with the
// target, applies itself every effectRepeatDelayTime seconds while its time
// runs and the target lives, then unregisters and goes back to its pool.
class StatusEffect : public PoolObjectBase {
public:
    // Kept on the target's transform this long after ending, so trailing
    // particles can finish.
    static constexpr float kReturnDelay = 1.5f;

    float totalDuration = 1;
    float effectRepeatDelayTime = 0.2f;

    static void Reflect(engine::TypeBuilder& t) {
        PoolObjectBase::Reflect(t);
        t.Field("totalDuration", &StatusEffect::totalDuration)
            .Field("effectRepeatDelayTime", &StatusEffect::effectRepeatDelayTime);
    }

    // Starts on the target, or renews the time of an effect already running.
    void Initialize(StatusEffect* prefab, Damageable* damageable);

    StatusEffect* Prefab() const { return _prefab.Get(); }
    Damageable* Target() const { return _damageable.Get(); }
    bool IsRunning() const { return _isRunning; }
    float DurationTimeLeft() const { return _durationTimeLeft; }

protected:
    // --- Overridable, in slot order ------------------------------------
    // Registers with the target.
    virtual void OnStatusStarted();
    virtual void ApplyTheEffect() {}
    // Unregisters and goes back to the pool after kReturnDelay.
    virtual void OnStatusEnded();

    // An effect switched off while running (its target taken away or
    // pooled) ends at once instead of staying registered for ever.
    void OnDisable() override;

private:
    engine::Sequence Run();
    void End();

    engine::Ref<Damageable> _damageable;
    float _durationTimeLeft = 0;
    float _nextEffectTime = 0;
    engine::Ref<StatusEffect> _prefab;
    bool _isRunning = false;
    // The target the effect registered with, so it can unregister even after
    // _damageable was cleared.
    engine::Ref<Damageable> _registeredWith;
};

}  // namespace game
