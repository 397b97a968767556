#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/AnimationEventReceiver.h"

namespace game {

// Sits next to a non-player character's animator and passes its attack
// animation's hit moment ("OnAttacked") on to the attacker above it, which
// listens on OnAttacked.
class NPCAnimationEventHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    engine::Event<> OnAttacked;

    static void Reflect(engine::TypeBuilder&) {}
    bool OnAnimationEvent(const engine::AnimationEvent& e) override;
};

}  // namespace game
