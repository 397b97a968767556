/*
 * Moves its object, and the Camera on it, to the pose of the registry's live shot, blending when
 * that shot changes. Each UpdateCamera compares the live shot with the active one, lets BeginShot
 * set up a cut or a blend, works out _output and then applies it. _output never contains the
 * shake: Apply adds that to the transform alone and remembers it, so RestingPose can take it off
 * again.
 */
#include "engine/world/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraRegistry.h"
#include "engine/world/camera/CameraService.h"

namespace engine {

ENGINE_REGISTER_TYPE(CameraBrain)

namespace {
// Float frame times summed over a blend fall a hair short of round totals.
constexpr double kBlendEndSlack = 1e-5;
}  // namespace

void CameraBrain::Reflect(TypeBuilder& t) {
    t.Field("defaultBlendTime", &CameraBrain::defaultBlendTime)
        .Field("isUnscaledTime", &CameraBrain::isUnscaledTime);
}

float CameraBrain::EaseInOut(float t) {
    t = Clamp01(t);
    // Flat at both ends, so a blend starts and stops gently: 0.25 gives about 0.156 and 0.5 gives
    // 0.5.
    return t * t * (3 - 2 * t);
}

void CameraBrain::OnEnable() {
    CameraService::Current();
    CameraRegistry::Current().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    CameraRegistry::Current().RemoveBrain(*this);
}

float CameraBrain::BlendTimeFor(const VirtualCamera& shot) const {
    // A negative time on the shot means the brain's default; zero is kept and makes a cut, as does
    // a time that is not finite.
    const float time = shot.blendTime >= 0 ? shot.blendTime : defaultBlendTime;
    return std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
}

bool CameraBrain::IsBlending() const {
    if (!IsActiveAndEnabled()) return false;
    if (_isBlending) return true;
    // A shot made live this frame blends from the next camera update on.
    VirtualCamera* live = CameraRegistry::Current().LiveShot();
    // Mirrors the conditions under which BeginShot starts a blend; the two must change together.
    return live && live != _active.Get() && _hasActive && BlendTimeFor(*live) > 0;
}

float CameraBrain::ActiveBlendProgress() const {
    // Without a blend the active shot has full weight, so progress reads as complete.
    if (!_isBlending || _blendDuration <= 0) return 1;
    return static_cast<float>(std::clamp(_blendElapsed / _blendDuration, 0.0, 1.0));
}

float CameraBrain::ActiveBlendWeight() const {
    return EaseInOut(ActiveBlendProgress());
}

CameraPose CameraBrain::RestingPose() const {
    const Transform& t = GetTransform();
    CameraPose pose;
    // Without this, each update with no live shot would add the new shake on top of the last one
    // and the camera would drift away.
    pose.position = t.Position() - _appliedShake;
    pose.rotation = t.Rotation();
    const Camera* camera = GetComponent<Camera>();
    pose.fieldOfView = camera ? camera->fieldOfView : _output.fieldOfView;
    return pose;
}

void CameraBrain::BeginShot(VirtualCamera* shot) {
    // Read before the members below are overwritten, as the choice between cut and blend depends
    // on the old values.
    VirtualCamera* previous = _active.Get();
    const bool wasBlending = _isBlending;
    const bool wasShowingShot = _hasActive;
    _active.Reset(shot);
    _from.Reset();
    _isBlending = false;
    _hasActive = shot != nullptr;
    if (!shot || !wasShowingShot) return;  // nothing left, or the first shot: a cut
    const float time = BlendTimeFor(*shot);
    if (time <= 0) return;
    // Start from what is on screen; an outgoing shot keeps moving while it
    // fades, an interrupted blend is frozen where it stood.
    _fromPose = _output;
    // If the previous shot is gone, _from stays empty and the blend starts from the frozen
    // _output.
    if (!wasBlending && previous) _from.Reset(previous);
    _isBlending = true;
    _blendElapsed = 0;
    _blendDuration = time;
}

void CameraBrain::UpdateCamera(float dt, float unscaledDt) {
    VirtualCamera* live = CameraRegistry::Current().LiveShot();
    VirtualCamera* previous = _active.Get();
    // The second test catches an active shot that already reads as null: both pointers are then
    // null and equal, but _hasActive still says a shot was showing.
    const bool isChanged = live != previous || (!live && _hasActive);
    // Must come before BeginShot, which copies _output as the start of a blend.
    if (!_hasOutput) {
        _output = RestingPose();
        _hasOutput = true;
    }
    if (isChanged)
        BeginShot(live);
    else if (_isBlending)
        _blendElapsed += std::max(0.0f, isUnscaledTime ? unscaledDt : dt);

    if (VirtualCamera* shot = _active.Get()) {
        const CameraPose target = shot->State();
        if (_isBlending) {
            VirtualCamera* from = _from.Get();
            // A source that is gone or disabled leaves _fromPose at its last value, so the blend
            // goes on without a jump.
            if (from && from->IsActiveAndEnabled()) _fromPose = from->State();
            if (_blendElapsed + kBlendEndSlack >= _blendDuration) {
                _isBlending = false;
                _from.Reset();
                _output = target;
            } else {
                const float weight = EaseInOut(static_cast<float>(_blendElapsed / _blendDuration));
                _output = CameraPose::Blend(_fromPose, target, weight);
            }
        } else {
            _output = target;
        }
    } else {
        _output = RestingPose();
    }
    Apply();
    // Raised after Apply, so listeners find the camera already in its new pose. Either shot may be
    // null.
    if (isChanged) OnCameraActivated.Raise(live, previous);
}

void CameraBrain::Apply() {
    // The offset is taken at the unshaken position, so one frame's shake does not feed into the
    // next.
    const Vector3 shake = CameraRegistry::Current().ImpulseOffset(_output.position);
    GetTransform().SetPositionAndRotation(_output.position + shake, _output.rotation);
    _appliedShake = shake;
    // Overwrites the camera's own field of view on each update; with no live shot RestingPose has
    // just read it from there, so it stays as it is.
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = _output.fieldOfView;
}

}  // namespace engine
