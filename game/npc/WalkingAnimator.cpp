/*
 * Moves the animator's figure to a walk point in a sequence that advances once per frame. Start
 * begins the walk, and a later StartToWalk replaces the running one. The "IsMoving" flag goes on
 * before the sequence starts and off when its loop ends, also when the walk point vanishes midway.
 */
#include "game/npc/WalkingAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_TYPE(WalkingAnimator)

void WalkingAnimator::Start() { StartToWalk(); }

void WalkingAnimator::StartToWalk() {
    if (!animator || !walkPoint) {
        engine::Log::Warning("WalkingAnimator on '" + GetGameObject().Name() + "' needs an animator and a walk point");
        return;
    }
    animator->SetBool("IsMoving", true);
    // Two walks at once would both move the same figure.
    StopSequence(_walk);
    _walk = StartSequence(Walk());
}

engine::Sequence WalkingAnimator::Walk() {
    const engine::Vector3 target = walkPoint->Position();
    while (animator && walkPoint &&
           glm::distance(animator->GetTransform().Position(), walkPoint->Position()) > kArriveDistance) {
        engine::Transform& figure = animator->GetTransform();
        const float dt = engine::Time::DeltaTime();
        const engine::Vector3 position = figure.Position();
        // Covers a share of the remaining distance, so the figure slows as it nears: at speed 4
        // and 0.02 s, 8% per frame. Such an ease never quite arrives, hence kArriveDistance.
        figure.SetPosition(glm::mix(position, target, engine::Clamp01(walkSpeed * dt)));
        engine::Vector3 direction = target - position;
        direction.y = 0;
        if (glm::length(direction) > 0.00001f) {
            const engine::Quaternion look = engine::LookRotation(glm::normalize(direction));
            figure.SetRotation(glm::slerp(figure.Rotation(), look, engine::Clamp01(walkSpeed * 10 * dt)));
        }
        co_await engine::NextFrame{};
    }
    if (animator) animator->SetBool("IsMoving", false);
}

}  // namespace game
