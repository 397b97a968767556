#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// How a rotation tween turns: the short way to the end rotation, or through
// the Euler angles given (so 360 about y is a full turn).
enum class RotateMode { Fast, FastBeyond360 };

// The tweens game code starts. Each adds its tween to the current runtime's
// tween service (adding the service when missing) and returns a handle to
// configure and keep; the "from" value is read when the tween starts, after
// its delay. Transform tweens stop silently once the transform's object is
// destroyed; value tweens do so for the owner given.
class Tweens {
public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    using VectorGetter = std::function<Vector3()>;
    using VectorSetter = std::function<void(const Vector3&)>;
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(const Color&)>;

    // --- Position (world, or local to the parent) ----------------------
    static TweenHandle Move(Transform& transform, const Vector3& to, float duration);
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);
    static TweenHandle LocalMove(Transform& transform, const Vector3& to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);
    // Moves to the end position along numJumps arcs that rise jumpPower above
    // the straight line; the ease applies to the whole move.
    static TweenHandle Jump(Transform& transform, const Vector3& to, float jumpPower, int numJumps,
                            float duration);
    static TweenHandle LocalJump(Transform& transform, const Vector3& to, float jumpPower,
                                 int numJumps, float duration);
    // Follows a smooth curve (Catmull-Rom) from the position at start through
    // the waypoints, at an even speed along the curve.
    static TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                            bool isLocal = false);

    // --- Local scale -----------------------------------------------------
    static TweenHandle Scale(Transform& transform, const Vector3& to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);
    static TweenHandle ScaleX(Transform& transform, float to, float duration);
    static TweenHandle ScaleY(Transform& transform, float to, float duration);
    static TweenHandle ScaleZ(Transform& transform, float to, float duration);

    // --- Rotation (Euler angles in degrees) ------------------------------
    static TweenHandle Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, const Vector3& eulerDegrees,
                                   float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateQuaternion(Transform& transform, const Quaternion& to, float duration);
    static TweenHandle LocalRotateQuaternion(Transform& transform, const Quaternion& to,
                                             float duration);
    // Turns the forward toward a world point (direction taken at start).
    static TweenHandle LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                              const Vector3& up = Vectors::Up);

    // --- Punch and shake: back to the start value at the end -------------
    // Swings by punch and back, vibrato swings per second; elasticity 0 never
    // passes the start value, 1 swings as far past it. Local values.
    static TweenHandle PunchPosition(Transform& transform, const Vector3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Transform& transform, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Transform& transform, float punch, float duration,
                                  int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchRotation(Transform& transform, const Vector3& punchDegrees,
                                     float duration, int vibrato = 10, float elasticity = 1);
    // Random offsets up to strength per axis, vibrato per second, each turning
    // from the last by up to randomness degrees; snapping rounds them to whole
    // units; fadeOut shrinks them toward the end. The runtime's random source
    // draws them. Local values.
    static TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // --- Any value through a getter and setter ---------------------------
    // owner (may be null) is the object whose destruction stops the tween and
    // that Kill(target) finds: a material, a canvas group, a sound source...
    static TweenHandle Float(FloatGetter getter, FloatSetter setter, float to, float duration,
                             const Object* owner = nullptr);
    // From a fixed start value instead of the value at start.
    static TweenHandle Value(float from, float to, float duration, FloatSetter setter,
                             const Object* owner = nullptr);
    static TweenHandle Vector(VectorGetter getter, VectorSetter setter, const Vector3& to,
                              float duration, const Object* owner = nullptr);
    static TweenHandle ColorTo(ColorGetter getter, ColorSetter setter, const Color& to,
                               float duration, const Object* owner = nullptr);
    // The alpha of a colour only; the other channels are read each frame.
    static TweenHandle Fade(ColorGetter getter, ColorSetter setter, float toAlpha, float duration,
                            const Object* owner = nullptr);

    // --- Time ------------------------------------------------------------
    // A tween that only waits; configure its OnComplete.
    static TweenHandle Delay(float seconds, bool isUnscaled = false);
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool isUnscaled = false);
    // An empty sequence to build with Append, Join, Insert...
    static TweenHandle Sequence();
};

}  // namespace engine
