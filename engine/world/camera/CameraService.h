#pragma once
#include "engine/core/RuntimeService.h"

namespace engine {

// Runs the camera rig once per frame, after every behaviour's late update, so
// that shots see their targets where game code left them: it moves every
// active shot toward its targets, moves the camera shakes on, then lets every
// camera brain show its live shot.
class CameraService final : public RuntimeService {
public:
    // The service of the current runtime, added to it on first use.
    static CameraService& Current();

    void LateUpdate(float dt) override;
};

}  // namespace engine
