#pragma once
#include "engine/core/Math.h"

namespace game {
class PlayerMovement;
}

namespace bot {

// Turns a wished world direction into the stick direction that makes the
// hero walk that way: the inverse of how the hero's movement reads the stick
// (straight onto world x and z, or along the camera's flattened forward and
// right when the movement follows the camera).
class StickMapping {
public:
    // The stick (each axis in [-1, 1], length 1, or zero for a zero or
    // vertical direction) for a world direction. With isCameraRelative the
    // stick's y pushes along cameraForward and its x along cameraRight, both
    // flattened onto the ground; a camera looking straight down or up gives
    // no forward of its own, and the mapping falls back to world axes.
    static engine::Vector2 FromWorld(const engine::Vector3& direction,
                                     const engine::Vector3& cameraForward,
                                     const engine::Vector3& cameraRight, bool isCameraRelative);
    // The same for the hero's own movement and the camera it steers by.
    static engine::Vector2 ForPlayer(const engine::Vector3& direction,
                                     const game::PlayerMovement& movement);
};

}  // namespace bot
