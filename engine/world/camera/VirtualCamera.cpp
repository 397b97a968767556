/*
 * Computes the pose a shot offers. Each update takes the target pose, damps the position toward
 * it, turns toward the look-at target from the new position, and writes the result to the shot's
 * own transform. _hasState tells whether there is an earlier pose to damp from; without one the
 * shot lands on its targets. Enabling a shot clears that flag and gives it a new activation order,
 * which the registry uses to break ties.
 */
#include "engine/world/camera/VirtualCamera.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/CameraRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(VirtualCamera)

namespace {

// -ln(0.01): a damping time is the time to close all but 1% of a gap.
constexpr float kDampingRate = 4.60517f;

// Share of the remaining gap closed in dt by damping of the given time.
float DampFactor(float dampingTime, float dt) {
    // Tested before dt, so a shot without damping lands on its target even in a frame of zero
    // length. NaN and infinite times count as no damping too.
    if (!(dampingTime > 0) || !std::isfinite(dampingTime)) return 1;
    if (!(dt > 0)) return 0;
    // The exponential makes the result independent of the frame rate: with a damping time of 1,
    // one step of 1 s closes 99%, and two steps of 0.5 s close 90% each, which also leaves 1%.
    return 1.0f - std::exp(-kDampingRate * dt / dampingTime);
}

}  // namespace

CameraPose CameraPose::Blend(const CameraPose& a, const CameraPose& b, float weight) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, weight);
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, weight));
    out.fieldOfView = Lerp(a.fieldOfView, b.fieldOfView, weight);
    return out;
}

void VirtualCamera::Reflect(TypeBuilder& t) {
    t.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("damping", &VirtualCamera::damping)
        .Field("aimDamping", &VirtualCamera::aimDamping)
        .Field("blendTime", &VirtualCamera::blendTime);
}

void VirtualCamera::Awake() {
    // Called for its error line alone, so a bad value is reported at the start.
    ValidFieldOfView();
}

void VirtualCamera::OnEnable() {
    CameraRegistry& registry = CameraRegistry::Current();
    _activationOrder = registry.NextActivationOrder();
    _hasState = false;  // a shot comes in on its targets, not from where it was left
    registry.AddShot(*this);
}

void VirtualCamera::OnDisable() {
    CameraRegistry::Current().RemoveShot(*this);
}

float VirtualCamera::ValidFieldOfView() const {
    if (std::isfinite(fieldOfView) && fieldOfView >= 0.01f && fieldOfView <= 179)
        return fieldOfView;
    if (!_hasWarned) {
        _hasWarned = true;
        Log::Error("VirtualCamera '" + Name() + "': field of view " + std::to_string(fieldOfView) +
                   " out of range (0.01 to 179), 60 is used");
    }
    return 60;
}

CameraPose VirtualCamera::TargetPose() const {
    const Transform& own = GetTransform();
    CameraPose pose;
    pose.position = follow ? follow->Position() + followOffset : own.Position();
    pose.rotation = own.Rotation();
    pose.fieldOfView = ValidFieldOfView();
    return pose;
}

void VirtualCamera::UpdateState(float dt) {
    const CameraPose target = TargetPose();
    if (!_hasState) {
        _state = target;
    } else {
        for (int axis = 0; axis < 3; ++axis)
            _state.position[axis] +=
                (target.position[axis] - _state.position[axis]) * DampFactor(damping[axis], dt);
        _state.fieldOfView = target.fieldOfView;
        // This rotation was read from the own transform, which the last update wrote, so the aim
        // damping below goes on from the last aim unless the object was turned since.
        _state.rotation = target.rotation;
    }
    if (lookAt) {
        // The aim starts from the damped position, not the target one, so the position has to be
        // settled first.
        const Quaternion aim = LookRotation(lookAt->Position() - _state.position);
        // Looking at a point on the camera itself leaves the rotation alone.
        if (glm::length(lookAt->Position() - _state.position) > 1e-5f)
            _state.rotation =
                _hasState
                    ? glm::normalize(glm::slerp(_state.rotation, aim, DampFactor(aimDamping, dt)))
                    : aim;
    }
    // Set after the aim step, which reads the old value to choose between turning at once and
    // turning gradually.
    _hasState = true;
    GetTransform().SetPositionAndRotation(_state.position, _state.rotation);
}

const CameraPose& VirtualCamera::State() {
    // A dt of 0 is enough, since without a state the update lands on the targets without damping.
    if (!_hasState) UpdateState(0);
    return _state;
}

}  // namespace engine
