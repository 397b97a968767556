#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/Animator.h"

namespace game {

class Player;

// The names of the player's animator parameters.
struct AnimatorParameterKey {
    static constexpr const char* Speed = "Speed";
};

// Feeds the player's walk blend ("Speed", 0 standing to 1 at full pace) from
// how far the model actually moved, so sliding along a wall or being pushed
// reads right. The measure is taken per second and scaled to a 60-frame
// step, so it holds at any frame rate.
class PlayerAnimator : public engine::Behaviour {
public:
    // The frame rate the blend's scale was tuned at.
    static constexpr float kReferenceFrameRate = 60;
    // Distance per reference frame that counts as full pace, as a factor.
    static constexpr float kDistanceFactor = 10;
    static constexpr const char* kUpperBodyLayer = "UpperBody";
    static constexpr const char* kUpperBodyNullState = "Null";

    static void Reflect(engine::TypeBuilder&) {}

    PlayerAnimator* Initialize(Player* player);
    engine::Animator* GetAnimator();
    float BlendTreeSpeed() const { return _blendTreeSpeed; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<Player> _player;
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _lastPosition{0, 0, 0};
    float _blendTreeSpeed = 0;
    bool _hasAttachedStateHooks = false;
};

}  // namespace game
