#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

// Runs the camera rig once per frame, after every behaviour's late update, so
// that shots see their targets where game code left them: it moves every
// active shot toward its targets, moves the camera shakes on, then lets every
// camera brain show its live shot.
class CameraService final : public RuntimeService {
public:
    // The service of the current runtime, added to it on first use.
    static CameraService& Current();

    void LateUpdate(float dt) override;

private:
    // The frame's copies of the lists, kept so that a steady frame allocates nothing.
    std::vector<Ref<VirtualCamera>> _shots;
    std::vector<Ref<CameraBrain>> _brains;
};

}  // namespace engine
