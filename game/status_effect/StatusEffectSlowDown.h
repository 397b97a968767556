/*
 * Declares a status effect that scales a navigation agent's speeds and keeps the originals for
 * restoring.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/status_effect/StatusEffect.h"

namespace game {

// Slows the target's navigation agent while it runs (ice).
class StatusEffectSlowDown : public StatusEffect {
public:
    // The share of speed kept, not taken away: 0.1 leaves a tenth.
    float slowDownMultiplier = 0.1f;

    static void Reflect(engine::TypeBuilder& t) {
        StatusEffect::Reflect(t);
        t.Field("slowDownMultiplier", &StatusEffectSlowDown::slowDownMultiplier);
    }

    void OnReturnedToPool() override;

protected:
    void OnStatusStarted() override;
    void OnStatusEnded() override;

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    // Meaningful only while _agent is set.
    float _defaultAgentSpeed = 0;
    float _defaultAgentAngularSpeed = 0;
};

}  // namespace game
