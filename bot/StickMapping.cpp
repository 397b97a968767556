/*
 * Converts a direction in the world into stick input by undoing what the movement does with the
 * stick. ForPlayer picks the axes, the steering camera's or the world's, and FromWorld does the
 * arithmetic on the ground plane. Height is dropped throughout, and the result is either a unit
 * vector or zero.
 */
#include "bot/StickMapping.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace bot {

namespace {

constexpr float kTiny = 1e-5f;

// A vector too short to have a direction becomes zero instead of being divided by a length near
// zero.
engine::Vector2 Unit(engine::Vector2 v) {
    const float length = glm::length(v);
    return length < kTiny ? engine::Vector2(0, 0) : v / length;
}

engine::Vector3 FlatUnit(engine::Vector3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length < kTiny ? engine::Vector3(0, 0, 0) : v / length;
}

// The camera the movement steers by, found the way the movement finds it.
const engine::Transform* SteeringCamera() {
    // A break anywhere in this chain falls through to the main camera below.
    if (game::GameManager* gm = game::GameManager::Instance())
        if (game::CameraManager* cm = gm->cameraManager.Get())
            if (engine::CameraBrain* brain = cm->mainCameraBrain.Get())
                if (engine::Camera* camera = brain->GetComponent<engine::Camera>())
                    return &camera->GetTransform();
    if (engine::Camera* camera = engine::Camera::Main()) return &camera->GetTransform();
    return nullptr;
}

}  // namespace

engine::Vector2 StickMapping::FromWorld(const engine::Vector3& direction,
                                        const engine::Vector3& cameraForward,
                                        const engine::Vector3& cameraRight, bool isCameraRelative) {
    const engine::Vector3 wish = FlatUnit(direction);
    if (glm::length(wish) < kTiny) return {0, 0};
    const engine::Vector3 forward = FlatUnit(cameraForward);
    const engine::Vector3 right = FlatUnit(cameraRight);
    // The movement walks along stick.y * forward + stick.x * right: solve
    // that 2 by 2 system on the ground plane for the stick.
    const float det = right.x * forward.z - forward.x * right.z;
    // The determinant is near zero when a flattened axis vanishes or both are parallel; dividing
    // by it would blow up.
    if (!isCameraRelative || std::abs(det) < kTiny) return Unit({wish.x, wish.z});
    // Cramer's rule. With forward (1, 0, 0) and right (0, 0, -1) the determinant is 1, and a wish
    // of (0, 0, 1) gives x = -1 and y = 0: full left.
    const float x = (wish.x * forward.z - forward.x * wish.z) / det;
    const float y = (right.x * wish.z - wish.x * right.z) / det;
    // The flattened axes of a rolled camera need not be at right angles, so the solution can
    // differ from length 1.
    return Unit({x, y});
}

engine::Vector2 StickMapping::ForPlayer(const engine::Vector3& direction,
                                        const game::PlayerMovement& movement) {
    const engine::Transform* camera =
        movement.useCameraDirectionAsForward ? SteeringCamera() : nullptr;
    if (!camera) return FromWorld(direction, {0, 0, 1}, {1, 0, 0}, false);
    return FromWorld(direction, camera->Forward(), camera->Right(), true);
}

}  // namespace bot
