#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// The grow-in and shrink-away of construction phases and building levels.
class BuildingAppearance {
public:
    // Stops the object's running tweens, sets its local scale to zero and
    // grows it to fullScale (out-back) after delay. The navigation obstacles
    // active under it stay off until the growth ends (or is stopped), so
    // agents are not pushed around by a shape that is still growing.
    static void GrowIn(engine::GameObject& object, const engine::Vector3& fullScale, float duration,
                       float delay);
    // Stops the object's running tweens, shrinks it to zero (in-back) and
    // deactivates it at the end, giving it back fullScale so that it shows
    // at its size when it is activated again.
    static void ShrinkAway(engine::GameObject& object, const engine::Vector3& fullScale,
                           float duration);
};

}  // namespace game
