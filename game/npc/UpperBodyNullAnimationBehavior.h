#pragma once
#include "engine/core/Ref.h"
#include "engine/world/animation/StateMachineBehaviour.h"

namespace game {

class PlayerAnimationEventHandler;

// Attached to the upper body's empty state: entering it lets go of the bow
// string, so an interrupted draw never leaves it held.
class UpperBodyNullAnimationBehavior : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    engine::Ref<PlayerAnimationEventHandler> _playerAnimationEventHandler;
};

}  // namespace game
