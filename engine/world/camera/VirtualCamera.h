#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeBuilder;

// Where a camera stands, where it looks and how wide it sees: the state a
// shot offers and the brain blends.
struct CameraPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation = IdentityRotation();
    float fieldOfView = 60;

    // Straight blend of position and field of view, shortest-arc blend of the
    // rotation; weight 0 gives a, 1 gives b.
    static CameraPose Blend(const CameraPose& a, const CameraPose& b, float weight);
};

// A camera shot: while active it offers a viewpoint, and the camera brain
// shows the live one (the active shot of highest priority; among equal
// priorities the one activated last). With a follow target the shot stands at
// the target plus `followOffset` (world axes), reaching it with per-axis
// damping; with a look-at target it turns to face it. The shot moves its own
// transform to the pose it offers, so without targets it offers its placement.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // Offset from the follow target, in world axes.
    Vector3 followOffset{0, 5, -10};
    // Vertical field of view in degrees.
    float fieldOfView = 60;
    // Seconds to close 99% of the gap to the follow point, per world axis;
    // 0 follows hard.
    Vector3 damping{1, 1, 1};
    // Seconds to close 99% of the turn toward the look-at target; 0 turns hard.
    float aimDamping = 0;
    // Seconds of the blend into this shot; negative uses the brain's default.
    float blendTime = -1;

    static void Reflect(TypeBuilder& t);

    // The pose this shot offers, computed on first use after it was activated.
    const CameraPose& State();
    // Moves the pose toward the targets by one frame of dt seconds.
    void UpdateState(float dt);
    // Drops the damping history: the next update lands on the targets.
    void ResetDamping() { _hasState = false; }
    // Increases with every activation; the higher wins among equal priorities.
    uint64_t ActivationOrder() const { return _activationOrder; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose TargetPose() const;
    float ValidFieldOfView() const;

    CameraPose _state;
    bool _hasState = false;
    mutable bool _hasWarned = false;
    uint64_t _activationOrder = 0;
};

}  // namespace engine
