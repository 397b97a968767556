/*
 * Measures how far the model moved since the last frame and feeds a smoothed value to the
 * animator. Update needs the position left by the previous frame, or by Awake and Initialize at
 * the start. GetAnimator finds the animator on first need, also for Player.
 */
#include "game/player/PlayerAnimator.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/npc/UpperBodyNullAnimationBehavior.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerAnimator)

void PlayerAnimator::Awake() { _lastPosition = GetTransform().Position(); }

engine::Animator* PlayerAnimator::GetAnimator() {
    if (!_animator) {
        _animator = GetComponent<engine::Animator>();
        // A failed search is not remembered, so the next call tries again.
        if (!_animator) _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    }
    return _animator.Get();
}

PlayerAnimator* PlayerAnimator::Initialize(Player* player) {
    _player = player;
    // Movement made before this point must not count as walking.
    _lastPosition = GetTransform().Position();
    engine::Animator* animator = GetAnimator();
    // The upper body's empty state lets go of a drawn bow string.
    if (animator && !_hasAttachedStateHooks) {
        const int layer = animator->GetLayerIndex(kUpperBodyLayer);
        if (layer >= 0)
            animator->AddStateBehaviour(layer, kUpperBodyNullState, std::make_unique<UpperBodyNullAnimationBehavior>());
        // Keeps a second Initialize from adding the behaviour twice.
        _hasAttachedStateHooks = true;
    }
    return this;
}

void PlayerAnimator::Update() {
    const engine::Vector3 position = GetTransform().Position();
    const float dt = engine::Time::DeltaTime();
    if (dt > 0) {
        // Per-frame distance at the reference rate: d × 10 at 60 frames a second.
        const float perReferenceFrame = glm::length(position - _lastPosition) / dt / kReferenceFrameRate;
        // At 3 units a second: 3 / 60 = 0.05 per reference frame, times 10 gives 0.5. From 6 units
        // a second on, it stays at 1.
        const float s = std::min(perReferenceFrame * kDistanceFactor, 1.0f);
        _blendTreeSpeed += (s - _blendTreeSpeed) * engine::Clamp01(dt * 10);
    }
    if (engine::Animator* animator = GetAnimator()) animator->SetFloat(AnimatorParameterKey::Speed, _blendTreeSpeed);
    _lastPosition = position;
}

}  // namespace game
