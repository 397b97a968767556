#include "engine/world/camera/CameraService.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/CameraRegistry.h"
#include "engine/world/camera/VirtualCamera.h"

namespace engine {

CameraService& CameraService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<CameraService>()) return *service;
    return runtime.AddService<CameraService>();
}

void CameraService::LateUpdate(float dt) {
    CameraRegistry& registry = CameraRegistry::Current();
    const float unscaledDt = Runtime::Current().GetTime().unscaledDeltaTime;
    // Copies: a brain's notification may activate or destroy shots and brains.
    registry.CopyLiveShots(_shots);
    for (const Ref<VirtualCamera>& shot : _shots)
        if (shot && shot->IsActiveAndEnabled()) shot->UpdateState(dt);
    // Shakes move on first, so the frame a shake ends shows none of it.
    registry.AdvanceImpulses(dt);
    registry.CopyLiveBrains(_brains);
    for (const Ref<CameraBrain>& brain : _brains)
        if (brain && brain->IsActiveAndEnabled()) brain->UpdateCamera(dt, unscaledDt);
    // Hold no handles between frames.
    _shots.clear();
    _brains.clear();
}

}  // namespace engine
