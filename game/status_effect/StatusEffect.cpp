#include "game/status_effect/StatusEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(StatusEffect)

void StatusEffect::Initialize(StatusEffect* prefab, Damageable* damageable) {
    _prefab = prefab;
    _durationTimeLeft = totalDuration;
    _nextEffectTime = totalDuration - effectRepeatDelayTime;
    if (_isRunning || !damageable) return;  // a running effect only renews its time
    _damageable = damageable;
    _isRunning = true;
    StartSequence(Run());
}

engine::Sequence StatusEffect::Run() {
    OnStatusStarted();
    for (;;) {
        Damageable* target = _damageable.Get();
        if (_durationTimeLeft <= 0 || !target || !target->IsAlive()) {
            End();
            co_return;
        }
        _durationTimeLeft -= engine::Time::DeltaTime();
        // At most one application per frame, however long the frame.
        if (_nextEffectTime > _durationTimeLeft) {
            ApplyTheEffect();
            _nextEffectTime -= effectRepeatDelayTime;
        }
        co_await engine::NextFrame{};
    }
}

void StatusEffect::End() {
    _isRunning = false;
    OnStatusEnded();
    _damageable = nullptr;
}

void StatusEffect::OnStatusStarted() {
    if (Damageable* target = _damageable.Get()) {
        target->AStatusEffectStarted(this);
        _registeredWith = target;
    }
}

void StatusEffect::OnStatusEnded() {
    if (Damageable* target = _registeredWith.Get()) target->AStatusEffectEnded(this);
    _registeredWith = nullptr;
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance(); pools && OwnerPoolIndex >= 0)
        pools->ReturnObjectToPool(this, kReturnDelay);
    else
        engine::Runtime::Current().Destroy(&GetGameObject(), kReturnDelay);
}

void StatusEffect::OnDisable() {
    // Its sequence stops with it; without this the target would keep the
    // effect listed and refuse a new one of the same kind.
    if (_isRunning) End();
}

}  // namespace game
