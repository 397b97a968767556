/*
 * Restarts the pop on each enable: kills the tweens held under the game object, zeroes the scale,
 * then eases it to one, OutBack carrying it briefly past.
 */
#include "game/utility/ScaleUpAppear.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(ScaleUpAppear)

void ScaleUpAppear::OnEnable() {
    engine::TweenService::Current().Kill(&GetGameObject());
    GetTransform().SetLocalScale(engine::Vectors::Zero);
    engine::Tweens::Scale(GetTransform(), engine::Vector3{1, 1, 1}, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay);
}

}  // namespace game
