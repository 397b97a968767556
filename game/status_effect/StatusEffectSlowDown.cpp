/*
 * Lowers the target agent's move and turn speed when the effect starts, puts the remembered speeds
 * back when it ends, and forgets the agent once pooled.
 */
#include "game/status_effect/StatusEffectSlowDown.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(StatusEffectSlowDown)

void StatusEffectSlowDown::OnStatusStarted() {
    StatusEffect::OnStatusStarted();
    // Speeds are read only while no agent is held; read again on a restart, the slowed values
    // would become the defaults.
    if (!_agent) {
        Damageable* target = Target();
        engine::NavMeshAgent* agent = target ? target->GetGameObject().GetComponent<engine::NavMeshAgent>() : nullptr;
        if (!agent) return;  // nothing to slow: the effect only registers
        _agent = agent;
        _defaultAgentSpeed = agent->Speed();
        _defaultAgentAngularSpeed = agent->AngularSpeed();
    }
    _agent->SetSpeed(slowDownMultiplier * _defaultAgentSpeed);
    // Turning loses less than moving: at 0.1, speed falls to 10% and turning to 20%.
    _agent->SetAngularSpeed(_defaultAgentAngularSpeed * slowDownMultiplier * 2);
}

void StatusEffectSlowDown::OnStatusEnded() {
    StatusEffect::OnStatusEnded();
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetSpeed(_defaultAgentSpeed);
        agent->SetAngularSpeed(_defaultAgentAngularSpeed);
    }
}

void StatusEffectSlowDown::OnReturnedToPool() {
    StatusEffect::OnReturnedToPool();
    _agent = nullptr;  // the next use reads its own target's values
}

}  // namespace game
