/*
 * Decides which camera shots are switched on and leaves showing them to the camera brain. Extra
 * targets get a copy of the template shot: SetCameraTarget keeps one until RemoveCameraTarget,
 * while AddCameraTarget queues timed visits that RunTransition works through one at a time. When a
 * copy is given up and no visit waits, ActivateVirtualCamera without a shot picks what the view
 * returns to. Initialize comes first, as it finds the brain and empties the queue.
 */
#include "game/managers/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/CameraImpulse.h"

namespace game {

ENGINE_REGISTER_TYPE(CameraManager)

namespace {

// The shake of a hit: a quarter unit sideways and forward, fading out over
// half a second.
constexpr float kShakeStrength = 0.25f;
constexpr float kShakeDuration = 0.5f;
constexpr float kShakeFrequency = 30;

}  // namespace

CameraManager* CameraManager::Initialize() {
    mainCameraBrain = GetGameObject().GetComponentInChildren<engine::CameraBrain>(true);
    if (!mainCameraBrain) engine::Log::Warning("CameraManager: no main camera brain among its children");
    _activeVirtualCamera = defaultVirtualCamera;
    _transitions.clear();
    return this;
}

bool CameraManager::CheckForCameraBrain() {
    mainCameraBrain = GetGameObject().GetComponentInChildren<engine::CameraBrain>(true);
    return !mainCameraBrain;
}

void CameraManager::SetShotActive(engine::VirtualCamera* shot, bool isActive) {
    if (!shot) return;
    // The component is enabled in both cases, which leaves the object's active state as the one
    // switch.
    shot->SetEnabled(true);
    shot->GetGameObject().SetActive(isActive);
}

void CameraManager::SetPlayerTarget(engine::Transform* playerTransform) {
    engine::VirtualCamera* shot = defaultVirtualCamera.Get();
    if (!shot) {
        engine::Log::Error("CameraManager: no default camera shot to follow the player with");
        return;
    }
    SetShotActive(shot, true);
    shot->follow = playerTransform;
    shot->lookAt = playerTransform;
}

void CameraManager::ActivateVirtualCamera(engine::VirtualCamera* shot, engine::VirtualCamera* removedShot) {
    if (!shot) {
        // The default shot stays on even when it is the one given up, because it is the fallback
        // below.
        if (removedShot && removedShot != defaultVirtualCamera.Get()) SetShotActive(removedShot, false);
        // Back to the newest of our shots still on; the brain already shows
        // it, so it is not switched on again (that would make it newer).
        engine::VirtualCamera* newest = nullptr;
        // Only the two copies compete: if the target copy has activation order 5 and the visit
        // copy 7, the visit copy wins. The default shot is taken when neither is on.
        for (engine::VirtualCamera* c : {_activeTargetCamera.Get(), _activeTransitionCamera.Get()})
            if (c && c != removedShot && c->IsActiveAndEnabled() &&
                (!newest || c->ActivationOrder() > newest->ActivationOrder()))
                newest = c;
        if (newest) {
            _activeVirtualCamera = newest;
            return;
        }
        shot = defaultVirtualCamera.Get();
    }
    _activeVirtualCamera = shot;
    SetShotActive(shot, true);
}

engine::VirtualCamera* CameraManager::CopyTargetedCamera(engine::Transform* target) {
    engine::VirtualCamera* original = targetedVirtualCamera.Get();
    if (!original) {
        engine::Log::Error("CameraManager: no targeted camera shot to copy");
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Runtime::Current().Instantiate(original->GetGameObject(), &GetTransform(), true);
    auto* shot = copy ? copy->GetComponent<engine::VirtualCamera>() : nullptr;
    if (!shot) return nullptr;
    // Aimed before the caller switches the copy on, so the shot goes live already following its
    // target.
    shot->follow = target;
    shot->lookAt = target;
    return shot;
}

void CameraManager::DestroyCopyLater(engine::VirtualCamera* copy) {
    if (copy) engine::Runtime::Current().Destroy(&copy->GetGameObject(), kCopyDestroyDelay);
}

void CameraManager::SetCameraTarget(engine::Transform* targetTransform) {
    engine::VirtualCamera* copy = CopyTargetedCamera(targetTransform);
    if (!copy) return;
    _activeTargetCamera = copy;
    ActivateVirtualCamera(copy);
}

void CameraManager::RemoveCameraTarget(engine::Transform* targetTransform) {
    engine::VirtualCamera* copy = _activeTargetCamera.Get();
    // Ignored unless the current copy follows this transform, so a late call for an earlier target
    // cannot end the one now shown.
    if (!copy || copy->follow.Get() != targetTransform) return;
    _activeTargetCamera = nullptr;
    ActivateVirtualCamera(nullptr, copy);
    DestroyCopyLater(copy);
}

void CameraManager::AddCameraTarget(engine::Transform* targetTransform, std::function<void()> onCompleteAction,
                                    float actionDelay) {
    _transitions.push_back(Transition{targetTransform, std::move(onCompleteAction), actionDelay});
    ShowNextTarget();
}

void CameraManager::ShowNextTarget() {
    if (_transitions.empty()) {
        ActivateVirtualCamera(nullptr);
        return;
    }
    // One visit runs at a time. A target added meanwhile, even by the running visit's own action,
    // stays queued until RunTransition calls this again at its end.
    if (!_activeTransition) StartSequence(RunTransition());
}

engine::Sequence CameraManager::RunTransition() {
    // Kept here for the whole visit, so IsHaveWaitingTransitions stays true after the queue itself
    // is empty.
    _activeTransition = _transitions.front();
    _transitions.pop_front();
    engine::VirtualCamera* copy = CopyTargetedCamera(_activeTransition->TransitionTarget.Get());
    _activeTransitionCamera = copy;
    // Without a copy the view stays where it is, but the waits and the action still run, so a
    // caller relying on the action gets it. With a delay of 1 s a visit takes about 3 s: 2 before
    // the action and 1 after.
    if (copy) ActivateVirtualCamera(copy);
    co_await engine::WaitSeconds{TransitionTime};
    // Copy: the action may queue further visits.
    const std::function<void()> action = _activeTransition->TransitionCompleteAction;
    if (action) action();
    co_await engine::WaitSeconds{_activeTransition->TransitionDelay};
    // Has to be cleared before ShowNextTarget, which starts a visit only when none is active.
    _activeTransition.reset();
    engine::VirtualCamera* used = _activeTransitionCamera.Get();
    _activeTransitionCamera = nullptr;
    // If more visits wait, this copy is just switched off and the next one takes over, with no
    // choice of a return shot in between.
    if (used) {
        // Off now, gone after the blend back.
        if (_transitions.empty()) ActivateVirtualCamera(nullptr, used);
        else SetShotActive(used, false);
        DestroyCopyLater(used);
    }
    ShowNextTarget();
}

void CameraManager::ShakeCamera() {
    // The shake is added to the camera's view; moving the followed object
    // instead would shift the follow point, or the place being visited.
    if (!_impulse) {
        // Created at the first shake and reused after that. The middle weight of 0 leaves the
        // vertical axis still.
        auto* impulse = GetGameObject().AddComponent<engine::CameraImpulse>();
        impulse->axisWeights = engine::Vector3(1, 0, 1);
        impulse->frequency = kShakeFrequency;
        _impulse = impulse;
    }
    _impulse->GenerateImpulse(kShakeStrength, kShakeDuration);
}

}  // namespace game
