#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"

namespace game {

class EmissionHitEffector;
class HealthController;
class StatusEffect;

// Everything that can be hit: the player, villagers, attackers, ships, and
// the damageable of each building and resource node. The numbers live in the
// HealthController on the same object; this class reacts to hits, death and
// revival and tells listeners about every hit.
class Damageable : public engine::Behaviour {
public:
    // Attackers prefer targets with a higher level.
    int targetingPriorityLevel = 0;
    // Raised on every hit with its damage, also when the object is already
    // dead and the hit changed nothing.
    engine::Event<float> OnGotHit;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("targetingPriorityLevel", &Damageable::targetingPriorityLevel);
    }

    // --- Overridable, in slot order ------------------------------------
    // True while alive.
    virtual bool IsTargetable() const;
    // End of the wake step.
    virtual void ManualAwake() {}
    // First frame.
    virtual void ManualStart() {}
    // damageResourcePoint is where the hit came from, or null.
    virtual void GetHit(float damage, engine::Transform* damageResourcePoint);
    // Death: turns the object's collider off so queries stop finding it.
    virtual void Died();
    // Back to full health, collider on again.
    virtual void Revive();
    virtual void AStatusEffectStarted(StatusEffect* statusEffect);
    virtual void AStatusEffectEnded(StatusEffect* statusEffect);

    // Kills at once, as a lethal hit does, when alive.
    void KillForcefully();
    // A test hit of a random 20 % to 50 % of the maximum health.
    void Editor_GetHit();

    int TargetingPriorityLevel() const { return targetingPriorityLevel; }
    bool IsAlive() const;
    HealthController* GetHealthController() const { return _healthController.Get(); }
    float CurrentHealth() const;
    float DefaultMaxHealth() const { return _defaultMaxHealth; }
    float MaxHealth() const;
    void SetMaxHealth(float value);
    float HealthPercent() const;
    bool IsMaxHealth() const;
    bool IsKilledForcefully() const { return _isKilledForcefully; }
    // Effects from AStatusEffectStarted until AStatusEffectEnded; a status
    // effect reports its end before it is returned or destroyed.
    const std::vector<StatusEffect*>& ActiveStatusEffects() const { return _activeStatusEffects; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetColliderEnabled(bool isEnabled);

    engine::Ref<HealthController> _healthController;
    float _defaultMaxHealth = 0;
    engine::Ref<EmissionHitEffector> _emissionHitEffector;
    bool _isKilledForcefully = false;
    std::vector<StatusEffect*> _activeStatusEffects;
};

}  // namespace game
