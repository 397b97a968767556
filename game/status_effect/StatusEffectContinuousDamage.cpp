/*
 * Deals a fixed damage at each application of a status effect, shows it as an optional floating
 * number, and plays a particle effect from start to end.
 */
#include "game/status_effect/StatusEffectContinuousDamage.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(StatusEffectContinuousDamage)

void StatusEffectContinuousDamage::Initialize(StatusEffect* prefab, Damageable* damageable, float damage) {
    // Stored before the base starts the effect, so an application cannot read the old damage.
    _damage = damage;
    StatusEffect::Initialize(prefab, damageable);
}

void StatusEffectContinuousDamage::OnStatusStarted() {
    StatusEffect::OnStatusStarted();
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

void StatusEffectContinuousDamage::ApplyTheEffect() {
    // Rounded for display only: 2.5 shows as 3, while the target takes 2.5.
    if (const WorldTextEffect* numberTemplate = damageNumberPrefab.Get())
        WorldTextEffect::Spawn(*numberTemplate, GetTransform().Position(),
                               std::to_string(static_cast<long long>(std::lround(_damage))));
    if (Damageable* target = Target()) target->GetHit(_damage, nullptr);
}

void StatusEffectContinuousDamage::OnStatusEnded() {
    StatusEffect::OnStatusEnded();
    if (engine::ParticleSystem* p = particle.Get()) p->Stop();
}

}  // namespace game
