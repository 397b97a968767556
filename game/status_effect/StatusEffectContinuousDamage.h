#pragma once
#include "engine/core/Ref.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/status_effect/StatusEffect.h"
#include "game/utility/WorldTextEffect.h"

namespace game {

// Damage at every application (burning, poison), with a particle effect
// while it runs and an optional floating number per hit.
class StatusEffectContinuousDamage : public StatusEffect {
public:
    engine::Ref<engine::ParticleSystem> particle;
    // Damage per application; kept from the configuration unless Initialize sets it.
    float _damage = 0;
    engine::Ref<WorldTextEffect> damageNumberPrefab;

    static void Reflect(engine::TypeBuilder& t) {
        StatusEffect::Reflect(t);
        t.Field("particle", &StatusEffectContinuousDamage::particle)
            .Field("_damage", &StatusEffectContinuousDamage::_damage)
            .Field("damageNumberPrefab", &StatusEffectContinuousDamage::damageNumberPrefab);
    }

    using StatusEffect::Initialize;
    void Initialize(StatusEffect* prefab, Damageable* damageable, float damage);

protected:
    void OnStatusStarted() override;
    void ApplyTheEffect() override;
    void OnStatusEnded() override;
};

}  // namespace game
