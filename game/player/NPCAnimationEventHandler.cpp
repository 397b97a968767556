/*
 * Raises OnAttacked for the animation event of that name; returns false for any other.
 */
#include "game/player/NPCAnimationEventHandler.h"

namespace game {

ENGINE_REGISTER_TYPE(NPCAnimationEventHandler)

bool NPCAnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != "OnAttacked") return false;
    OnAttacked.Raise();
    return true;
}

}  // namespace game
