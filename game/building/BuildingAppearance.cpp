/*
 * Animates an object's local scale up from zero or down to zero, with tweens keyed on its
 * transform. Both paths first stop tweens already running on that transform, so that two of them
 * never drive one scale. What must follow the animation sits in tween callbacks holding checked
 * references, since the object may be gone by then.
 */
#include "game/building/BuildingAppearance.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshObstacle.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace game {

void BuildingAppearance::GrowIn(engine::GameObject& object, const engine::Vector3& fullScale,
                                float duration, float delay) {
    std::vector<engine::Ref<engine::NavMeshObstacle>> heldOff;
    for (engine::NavMeshObstacle* obstacle :
         object.GetComponentsInChildren<engine::NavMeshObstacle>(false)) {
        // An obstacle that is already off stays out of the list, so the end of the growth does not
        // switch it on.
        if (!obstacle->IsActiveAndEnabled()) continue;
        obstacle->SetEnabled(false);
        heldOff.emplace_back(obstacle);
    }
    engine::Transform& transform = object.GetTransform();
    engine::TweenService::Current().Kill(&transform);
    transform.SetLocalScale(engine::Vector3(0));
    // OnKill runs when the tween ends, completed or stopped.
    engine::Tweens::Scale(transform, fullScale, duration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .OnKill([heldOff] {
            for (const auto& obstacle : heldOff)
                if (obstacle) obstacle->SetEnabled(true);
        });
}

void BuildingAppearance::ShrinkAway(engine::GameObject& object, const engine::Vector3& fullScale,
                                    float duration) {
    engine::Transform& transform = object.GetTransform();
    engine::TweenService::Current().Kill(&transform);
    engine::Ref<engine::GameObject> target(&object);
    engine::Tweens::Scale(transform, engine::Vector3(0), duration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([target, fullScale] {
            if (!target) return;
            // Deactivating comes first; otherwise the object would be back at full size while
            // still active.
            target->SetActive(false);
            target->GetTransform().SetLocalScale(fullScale);
        });
}

}  // namespace game
