/*
 * Holds the health value and drives the bar, death and regain from it. Damage and healing change
 * the value and then refresh the bar; damage that reaches zero also calls Die, which hides the bar
 * and tells the Damageable. Regain is a per-frame sequence that heals through IncreaseHealth once
 * enough time has passed since the last damage.
 */
#include "game/damageables/HealthController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthUIManager.h"

namespace game {

ENGINE_REGISTER_TYPE(HealthController)

void HealthController::Awake() {
    _damageable = GetComponent<Damageable>();
    _currentHealth = maxHealth;
    // Refreshing also shows the bar, so an object that starts with no health keeps it hidden.
    if (healthUIManager && _currentHealth > 0) RefreshBar();
}

void HealthController::OnEnable() {
    // Also on the first enable, right after waking.
    if (IsAlive()) StartRegain();
}

void HealthController::StartRegain() {
    // The running check keeps a single regain sequence alive. While the object is inactive nothing
    // starts; OnEnable tries again later.
    if (!isCanDoHealthRegain || _regainSequence.IsRunning() || !IsActiveAndEnabled()) return;
    _regainSequence = StartSequence(Regain());
}

engine::Sequence HealthController::Regain() {
    while (_currentHealth > 0) {
        // Keeps polling at full health too, so later damage needs no restart. With a maximum of
        // 100, speed 0.1 and a frame of 0.02 seconds, one step heals 0.2.
        if (_currentHealth < maxHealth &&
            engine::Time::TimeSinceStart() > _lastHealthDecreasedTime + healthRegainDelay)
            IncreaseHealth(maxHealth * healthRegainSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

void HealthController::RefreshBar() {
    if (healthUIManager) healthUIManager->Refresh(maxHealth, _currentHealth);
}

void HealthController::DecreaseHealth(float decreaseAmount) {
    // Makes Die run once per life, however many hits follow.
    if (_currentHealth <= 0) return;
    _currentHealth -= decreaseAmount;
    _lastHealthDecreasedTime = engine::Time::TimeSinceStart();
    // Must come before Die: a refresh shows the bar, and after Die it would undo the fade-out.
    RefreshBar();
    if (_currentHealth <= 0) Die(false);
}

void HealthController::IncreaseHealth(float increaseAmount) {
    // Overkill is not carried over: at -15, a heal of 40 gives 40, not 25.
    if (_currentHealth < 0) _currentHealth = 0;
    const bool wasDead = _currentHealth <= 0;
    _currentHealth = std::min(_currentHealth + increaseAmount, maxHealth);
    // Started once the health is up: the sequence runs at once and would end
    // on the spot while the health is still zero.
    if (wasDead && increaseAmount > 0) StartRegain();
    if (healthUIManager) {
        if (!isPlayer) healthUIManager->GetGameObject().SetActive(true);
        RefreshBar();
    }
}

void HealthController::Die(bool) {
    if (healthUIManager) healthUIManager->Hide();
    if (_damageable) _damageable->Died();
}

void HealthController::SetMaxHealth(float value) {
    const float oldMax = maxHealth;
    maxHealth = MaxHealthAddition + value;
    if (oldMax > 0) {
        // Keeps the fraction: 50 of 100 with a value of 200 and an addition of 20 becomes 110 of
        // 220.
        _currentHealth = _currentHealth / oldMax * maxHealth;
    } else {
        engine::Log::Error(GetGameObject().Name() + ": maximum health was " +
                           std::to_string(oldMax) + "; health left at " +
                           std::to_string(_currentHealth));
    }
    RefreshBar();
}

void HealthController::CompletelyShowTheUI() {
    if (healthUIManager) healthUIManager->CompletelyShowTheUI();
}

void HealthController::CompletelyHideTheUI() {
    if (healthUIManager) healthUIManager->CompletelyHideTheUI();
}

}  // namespace game
