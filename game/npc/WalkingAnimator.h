#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/Animator.h"

namespace game {

// Walks a decorative figure to a point on its first frame: "IsMoving" on,
// ease toward the point while turning to it, "IsMoving" off within a unit.
class WalkingAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> walkPoint;
    float walkSpeed = 4;

    static constexpr float kArriveDistance = 1;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("animator", &WalkingAnimator::animator)
            .Field("walkPoint", &WalkingAnimator::walkPoint)
            .Field("walkSpeed", &WalkingAnimator::walkSpeed);
    }

    void StartToWalk();
    bool IsWalking() const { return _walk.IsRunning(); }

protected:
    void Start() override;

private:
    engine::Sequence Walk();
    engine::SequenceHandle _walk;
};

}  // namespace game
