/*
 * Start records the starting angles, picks the target and applies the flips to the local scale;
 * LateUpdate then rewrites the rotation from the target and puts the fixed angles back.
 */
#include "game/utility/LookAtTransform.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(LookAtTransform)

void LookAtTransform::Start() {
    _camera = engine::Camera::Main();
    const engine::Vector3 start = GetTransform().EulerAngles();
    _startXAngle = start.x;
    _startYAngle = start.y;
    _startZAngle = start.z;
    if (!toLookAt && _camera) toLookAt = &_camera->GetTransform();
    engine::Vector3 scale = GetTransform().LocalScale();
    if (flipXAxis) scale.x = -scale.x;
    if (flipYAxis) scale.y = -scale.y;
    GetTransform().SetLocalScale(scale);
}

void LookAtTransform::LateUpdate() {
    if (!toLookAt) return;
    engine::Transform& t = GetTransform();
    // Aiming at a point one forward step from itself copies the target's direction instead of
    // pointing at it: with forward (0,0,1), an object at (3,0,0) looks at (3,0,1).
    t.LookAt(t.Position() + toLookAt->Forward(), toLookAt->Up());
    // One axis at a time: each replacement starts from the angles the
    // previous one left.
    if (fixedXAxis) {
        engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({_startXAngle, e.y, e.z});
    }
    if (fixedYAxis) {
        engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, _startYAngle, e.z});
    }
    if (fixedZAxis) {
        engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, _startZAngle});
    }
}

}  // namespace game
