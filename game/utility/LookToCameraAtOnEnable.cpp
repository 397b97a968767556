/*
 * Enabling starts a sequence that finds and keeps a camera transform, then copies its forward
 * direction onto the object; disabling stops that sequence.
 */
#include "game/utility/LookToCameraAtOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/world/camera/Camera.h"

namespace game {

ENGINE_REGISTER_TYPE(LookToCameraAtOnEnable)

void LookToCameraAtOnEnable::OnEnable() {
    _isOnEnabled = true;
    if (alwaysUpdate && _sequence.IsRunning()) return;
    _sequence = StartSequence(FaceCamera());
}

void LookToCameraAtOnEnable::OnDisable() {
    _isOnEnabled = false;
    StopSequence(_sequence);
}

engine::Sequence LookToCameraAtOnEnable::FaceCamera() {
    while (!_cameraTransform) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            _cameraTransform = &camera->GetTransform();
        } else {
            co_await engine::NextFrame{};
        }
    }
    // The test comes last so the object turns once even without alwaysUpdate, and clearing the
    // flag later ends the loop.
    do {
        if (_cameraTransform) GetTransform().SetForward(_cameraTransform->Forward());
        co_await engine::NextFrame{};
    } while (alwaysUpdate);
}

}  // namespace game
