/*
 * Signals the release of the bow rope to the player's animation event handler whenever its
 * animator state is entered. The handler is found on the animator's object and kept; without one,
 * nothing happens.
 */
#include "game/npc/UpperBodyNullAnimationBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/world/animation/Animator.h"
#include "game/player/PlayerAnimationEventHandler.h"

namespace game {

void UpperBodyNullAnimationBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!_playerAnimationEventHandler)
        _playerAnimationEventHandler = animator.GetGameObject().GetComponent<PlayerAnimationEventHandler>();
    if (PlayerAnimationEventHandler* handler = _playerAnimationEventHandler.Get()) handler->OnBowRopeRelease();
}

}  // namespace game
