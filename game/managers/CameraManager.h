#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"

namespace engine {
class CameraImpulse;
}

namespace game {

// The game camera: a default shot that follows the player, shots copied from
// a template to show another place (until removed, or as a queue of timed
// visits that each hold their target, run an action and go back to the
// player), and a short shake.
class CameraManager : public engine::Behaviour {
public:
    struct Transition {
        engine::Ref<engine::Transform> TransitionTarget;
        std::function<void()> TransitionCompleteAction;
        float TransitionDelay = 0;
    };

    static constexpr float TransitionTime = 2.0f;
    // A copy is destroyed this long after it stops being used, so the blend
    // back is never cut short.
    static constexpr float kCopyDestroyDelay = 2.1f;

    engine::Ref<engine::CameraBrain> mainCameraBrain;
    engine::Ref<engine::VirtualCamera> defaultVirtualCamera;
    // An inactive shot, copied for every extra target.
    engine::Ref<engine::VirtualCamera> targetedVirtualCamera;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("mainCameraBrain", &CameraManager::mainCameraBrain)
            .Field("defaultVirtualCamera", &CameraManager::defaultVirtualCamera)
            .Field("targetedVirtualCamera", &CameraManager::targetedVirtualCamera);
    }

    CameraManager* Initialize();
    void SetPlayerTarget(engine::Transform* playerTransform);
    // Makes the shot live. With none, `removedShot` (the shot being given up)
    // is switched off and the view returns to the newest shot still on, or to
    // the default; no other shot is switched off.
    void ActivateVirtualCamera(engine::VirtualCamera* shot, engine::VirtualCamera* removedShot = nullptr);
    void SetCameraTarget(engine::Transform* targetTransform);
    void RemoveCameraTarget(engine::Transform* targetTransform);
    void AddCameraTarget(engine::Transform* targetTransform, std::function<void()> onCompleteAction = {},
                         float actionDelay = 0);
    void ShowNextTarget();
    // Shakes the view, not the followed object.
    void ShakeCamera();
    // Finds the main-camera component again; true when there is none.
    bool CheckForCameraBrain();

    bool IsHaveWaitingTransitions() const { return !_transitions.empty() || _activeTransition.has_value(); }
    bool IsCameraBlending() const { return mainCameraBrain && mainCameraBrain->IsBlending(); }
    engine::VirtualCamera* ActiveVirtualCamera() const { return _activeVirtualCamera.Get(); }
    engine::VirtualCamera* ActiveTargetCamera() const { return _activeTargetCamera.Get(); }
    size_t WaitingTransitionCount() const { return _transitions.size(); }

private:
    engine::VirtualCamera* CopyTargetedCamera(engine::Transform* target);
    static void SetShotActive(engine::VirtualCamera* shot, bool isActive);
    engine::Sequence RunTransition();
    void DestroyCopyLater(engine::VirtualCamera* copy);

    engine::Ref<engine::VirtualCamera> _activeVirtualCamera;
    std::deque<Transition> _transitions;
    engine::Ref<engine::VirtualCamera> _activeTargetCamera;
    engine::Ref<engine::VirtualCamera> _activeTransitionCamera;
    std::optional<Transition> _activeTransition;
    engine::Ref<engine::CameraImpulse> _impulse;
};

}  // namespace game
