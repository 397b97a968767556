#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/damageables/HealthUIManager.h"

namespace game {

class Damageable;

// The health of a damageable on the same object: damage, healing, death, a
// changing maximum, regain over time and the optional world-space bar.
//
// Regain runs as one timed sequence per controller while the object is alive
// and enabled: it ends at death, comes back with the first heal after death,
// and is started again whenever the object is enabled again while alive
// (sequences stop when their owner is deactivated).
class HealthController : public engine::Behaviour {
public:
    // Flat addition applied at the next write of the maximum.
    float MaxHealthAddition = 0;
    float maxHealth = 100;
    engine::Ref<HealthUIManager> healthUIManager;
    // The player's bar is never switched on by healing.
    bool isPlayer = false;
    bool isCanDoHealthRegain = false;
    // Seconds after the last damage before regain starts.
    float healthRegainDelay = 5;
    // Fraction of the maximum regained per second.
    float healthRegainSpeed = 0.1f;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("maxHealth", &HealthController::maxHealth)
            .Field("healthUIManager", &HealthController::healthUIManager)
            .Field("isPlayer", &HealthController::isPlayer)
            .Field("isCanDoHealthRegain", &HealthController::isCanDoHealthRegain)
            .Field("healthRegainDelay", &HealthController::healthRegainDelay)
            .Field("healthRegainSpeed", &HealthController::healthRegainSpeed);
    }

    bool IsAlive() const { return _currentHealth > 0; }
    float MaxHealth() const { return maxHealth; }
    // New maximum = MaxHealthAddition + value; the health fraction is kept.
    void SetMaxHealth(float value);
    float CurrentHealth() const { return _currentHealth; }
    float LastHealthDecreasedTime() const { return _lastHealthDecreasedTime; }
    bool IsRegainRunning() const { return _regainSequence.IsRunning(); }

    // Damage; the health may go below zero. Nothing happens when dead.
    void DecreaseHealth(float decreaseAmount);
    // Healing up to the maximum; from below zero it starts at zero.
    void IncreaseHealth(float increaseAmount);
    // Hides the bar and tells the damageable. The flag changes nothing.
    void Die(bool isByCriticalDamage);

    void CompletelyShowTheUI();
    void CompletelyHideTheUI();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshBar();
    void StartRegain();
    engine::Sequence Regain();

    engine::Ref<Damageable> _damageable;
    float _currentHealth = 0;
    float _lastHealthDecreasedTime = 0;
    engine::SequenceHandle _regainSequence;
};

}  // namespace game
