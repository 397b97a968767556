#include "game/extensions/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/Tweens.h"

namespace game {

engine::Sequence TransformExtensions::DoScale(engine::Transform& transform, float duration, float delay,
                                              bool useEase, bool isIsDependentUpdate) {
    const engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(engine::Vectors::Zero);
    engine::TweenHandle pop = engine::Tweens::Sequence();
    pop.Append(engine::Tweens::Scale(transform, scale * 1.1f, duration))
        .Append(engine::Tweens::Scale(transform, scale, duration / 10.0f * 4.0f))
        .SetDelay(delay)
        .SetUnscaled(isIsDependentUpdate);
    if (useEase) pop.SetEase(engine::Ease::OutCubic);
    // The handle reads inactive once the sequence completed or lost its target.
    // A named awaiter: g++ 12 mishandles temporaries holding a std::function
    // across co_await.
    engine::WaitWhile isPlaying{[pop] { return pop.IsActive(); }};
    co_await isPlaying;
}

}  // namespace game
