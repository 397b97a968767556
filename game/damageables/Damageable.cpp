/*
 * Connects hits to health, hit flash, collider and listeners. GetHit passes the damage to the
 * HealthController, which calls back into Died when the health runs out, so death is handled
 * inside the hit. Revive reverses this by refilling the health and turning the collider on again.
 * The health queries forward to the controller and fall back to 0 or false without one.
 */
#include "game/damageables/Damageable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/Collider.h"
#include "game/damageables/HealthController.h"
#include "game/utility/EmissionHitEffector.h"

namespace game {

ENGINE_REGISTER_TYPE(Damageable)

void Damageable::Awake() {
    _healthController = GetComponent<HealthController>();
    _emissionHitEffector = GetComponent<EmissionHitEffector>();
    // A building's damageable sits on a hit box just below the object whose
    // renderers flash.
    if (!_emissionHitEffector && GetTransform().Parent())
        _emissionHitEffector =
            GetTransform().Parent()->GetGameObject().GetComponent<EmissionHitEffector>();
    // Waking the controller does not change maxHealth, so it does not matter which of the two
    // components wakes first.
    if (_healthController) {
        _defaultMaxHealth = _healthController->maxHealth;
    } else {
        engine::Log::Error(GetGameObject().Name() +
                           ": Damageable without a HealthController; it cannot be hurt");
    }
    // Comes last so that overrides find the component references and the default maximum already
    // set.
    ManualAwake();
}

void Damageable::Start() {
    ManualStart();
}

bool Damageable::IsTargetable() const {
    return IsAlive();
}

void Damageable::GetHit(float damage, engine::Transform*) {
    // Flashes even when the object is already dead or has no health.
    if (_emissionHitEffector) _emissionHitEffector->DoEffect();
    if (_healthController) _healthController->DecreaseHealth(damage);
    // Raised after the damage is applied, so listeners see the new health, and on a lethal hit
    // Died has already run.
    OnGotHit.Raise(damage);
}

void Damageable::Died() {
    SetColliderEnabled(false);
}

void Damageable::Revive() {
    // The full maximum is enough from any state: IncreaseHealth lifts negative health to 0 first
    // and caps the result at the maximum.
    if (_healthController) _healthController->IncreaseHealth(_healthController->maxHealth);
    SetColliderEnabled(true);
}

void Damageable::SetColliderEnabled(bool isEnabled) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(isEnabled);
}

void Damageable::AStatusEffectStarted(StatusEffect* statusEffect) {
    if (statusEffect) _activeStatusEffects.push_back(statusEffect);
}

void Damageable::AStatusEffectEnded(StatusEffect* statusEffect) {
    auto it = std::find(_activeStatusEffects.begin(), _activeStatusEffects.end(), statusEffect);
    // Removes one entry per call, so an effect that was started twice stays listed until its
    // second end. An unknown effect is ignored.
    if (it != _activeStatusEffects.end()) _activeStatusEffects.erase(it);
}

void Damageable::KillForcefully() {
    if (!_healthController || _healthController->CurrentHealth() <= 0) return;
    // Set before the hit so that Died overrides and OnGotHit listeners can already tell this death
    // from a normal one.
    _isKilledForcefully = true;
    // Goes through the virtual GetHit, so flash, death and event happen as for a normal hit. With
    // a maximum of 100 the damage is 1000, well above the health left.
    GetHit(_healthController->maxHealth * 10, nullptr);
}

void Damageable::Editor_GetHit() {
    GetHit(MaxHealth() * engine::Runtime::Current().GetRandom().Range(0.2f, 0.5f), nullptr);
}

bool Damageable::IsAlive() const {
    return _healthController && _healthController->IsAlive();
}

float Damageable::CurrentHealth() const {
    return _healthController ? _healthController->CurrentHealth() : 0;
}

float Damageable::MaxHealth() const {
    return _healthController ? _healthController->MaxHealth() : 0;
}

void Damageable::SetMaxHealth(float value) {
    if (_healthController) _healthController->SetMaxHealth(value);
}

float Damageable::HealthPercent() const {
    const float max = MaxHealth();
    // A fraction, not a number up to 100: 30 of 120 gives 0.25. A maximum of 0 gives 0 instead of
    // a division by zero.
    return max > 0 ? CurrentHealth() / max : 0;
}

bool Damageable::IsMaxHealth() const {
    return MaxHealth() <= CurrentHealth();
}

}  // namespace game
