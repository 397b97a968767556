#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/world/camera/VirtualCamera.h"

namespace engine {

class TypeBuilder;

// Shows the live camera shot through the camera of its object. Once per frame,
// after every behaviour's late update (through the camera service), it picks
// the live shot; when that changes it blends position, rotation and field of
// view from what was on screen to the new shot over the shot's blend time (or
// the default), on an ease-in-out curve. The first shot after none is cut to.
// Camera shakes are added on top of the result.
class CameraBrain : public Behaviour {
public:
    float defaultBlendTime = 2;
    // Blends run on unscaled time, so they finish while the game is paused.
    bool isUnscaledTime = false;

    static void Reflect(TypeBuilder& t);

    // The shot shown (or blended to) since the last camera update.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    // A blend is running, or a change of live shot that will blend waits for
    // the next camera update.
    bool IsBlending() const;
    // Share of the running blend's time that has passed; 1 when not blending.
    float ActiveBlendProgress() const;
    // The eased weight of the new shot in the running blend; 1 when not blending.
    float ActiveBlendWeight() const;
    // The pose shown, without the shake.
    const CameraPose& OutputPose() const { return _output; }
    // The blend curve: ease in and out, 0 at 0, 1 at 1, flat at both ends.
    static float EaseInOut(float t);

    // Raised when the live shot changes: the new shot (null when none is left)
    // and the previous one (null when none or destroyed).
    Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;

    // One camera update; called by the camera service.
    void UpdateCamera(float dt, float unscaledDt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float BlendTimeFor(const VirtualCamera& shot) const;
    void BeginShot(VirtualCamera* shot);
    CameraPose RestingPose() const;
    void Apply();

    Ref<VirtualCamera> _active;
    bool _hasActive = false;  // a shot was shown (it may have been destroyed since)
    Ref<VirtualCamera> _from;
    CameraPose _fromPose;
    CameraPose _output;
    bool _hasOutput = false;
    bool _isBlending = false;
    double _blendElapsed = 0;
    double _blendDuration = 0;
    Vector3 _appliedShake{0, 0, 0};
};

}  // namespace engine
