/*
 * Builds the ready-made tweens: moves, jumps, paths, scales, rotations, punches, shakes, plain
 * values and delays. Most factories pair a startup function, which reads the start value when the
 * tween begins, with a setter that turns eased progress into a new value and writes it. The two
 * closures share their state through a shared_ptr, so startup has to run before the setter has
 * anything useful to work with. The public functions mostly pick a property, axis or space and
 * pass it to a helper, and each new tween goes to the current TweenService, which plays it.
 */
#include "engine/world/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

// GameObject.h brings a complete Transform (Transform.h alone leaves GameObject incomplete).
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/world/tween/TweenSequence.h"
#include "engine/world/tween/TweenService.h"

namespace engine {
namespace {

TweenHandle AddTween(std::shared_ptr<Tween> tween) {
    return TweenService::Current().Add(std::move(tween));
}

// Without an owner the tween has no target, so it can't be found or killed by object.
std::shared_ptr<ObjectHandle> HandleOf(const Object* owner) {
    return owner ? owner->Handle() : nullptr;
}

// These overloads measure how far a value travels, which startup passes to ResolveSpeed.
float Distance(float a, float b) {
    return std::abs(b - a);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}
// The length covers the w component too, so a change of alpha alone still has a distance.
float Distance(const Color& a, const Color& b) {
    return glm::length(b - a);
}

// A tween from the value read at start to `to` (or to start + `to` when
// relative). The unclamped blend lets back and elastic eases overshoot and
// incremental loops carry on from the last end.
template <class T>
TweenHandle ValueTween(std::shared_ptr<ObjectHandle> target, std::function<T()> get,
                       std::function<void(const T&)> set, T to, float duration) {
    struct Range {
        T from{};
        T to{};
    };
    // Shared because startup fills the range and the setter reads it; captured by value, each
    // closure would keep its own copy.
    auto range = std::make_shared<Range>();
    // Reads the start value only when the tween begins, so a tween queued behind another continues
    // from where that one left off. From 3 with `to` 5, a plain tween ends at 5 and a relative one
    // at 8.
    auto startup = [range, get, to](Tween& tween) {
        range->from = get();
        range->to = tween.IsRelative() ? range->from + to : to;
        tween.ResolveSpeed(Distance(range->from, range->to));
    };
    // From 2 to 10, a t of 0.25 gives 4 and an overshooting t of 1.1 gives 10.8.
    auto setter = [range, set](float t) { set(range->from + (range->to - range->from) * t); };
    return AddTween(std::make_shared<Tween>(std::move(target), duration, setter, startup));
}

// The three transform properties the vector tweens drive.
enum class Property { Position, LocalPosition, LocalScale };

// The closures hold a bare Transform pointer. The helpers that use them also give the tween the
// transform's handle, which ties the tween to the transform's lifetime; keep the two together in
// any new helper.
std::function<Vector3()> Getter(Transform* t, Property p) {
    switch (p) {
        case Property::Position:
            return [t] { return t->Position(); };
        case Property::LocalPosition:
            return [t] { return t->LocalPosition(); };
        // Leaves the switch for the return below it, so the function returns a getter on every
        // path.
        case Property::LocalScale:
            break;
    }
    return [t] { return t->LocalScale(); };
}

std::function<void(const Vector3&)> Setter(Transform* t, Property p) {
    switch (p) {
        case Property::Position:
            return [t](const Vector3& v) { t->SetPosition(v); };
        case Property::LocalPosition:
            return [t](const Vector3& v) { t->SetLocalPosition(v); };
        case Property::LocalScale:
            break;
    }
    return [t](const Vector3& v) { t->SetLocalScale(v); };
}

TweenHandle PropertyTween(Transform& transform, Property p, const Vector3& to, float duration) {
    return ValueTween<Vector3>(transform.Handle(), Getter(&transform, p), Setter(&transform, p), to,
                               duration);
}

// One axis of a property; the other axes stay live, so other tweens may
// drive them at the same time.
TweenHandle AxisTween(Transform& transform, Property p, int axis, float to, float duration) {
    auto get = Getter(&transform, p);
    auto set = Setter(&transform, p);
    return ValueTween<float>(
        transform.Handle(), [get, axis] { return get()[axis]; },
        [get, set, axis](const float& v) {
            // Fetched again on each step: a vector kept from the start would overwrite what a
            // tween on another axis has written since.
            Vector3 value = get();
            value[axis] = v;
            set(value);
        },
        to, duration);
}

TweenHandle JumpTween(Transform& transform, Property p, const Vector3& to, float jumpPower,
                      int numJumps, float duration) {
    struct Range {
        Vector3 from{0};
        Vector3 to{0};
    };
    auto range = std::make_shared<Range>();
    auto get = Getter(&transform, p);
    auto set = Setter(&transform, p);
    // Zero or negative counts become one jump, as a count of 0 would hold u at 0 and flatten the
    // arc.
    const int jumps = std::max(1, numJumps);
    auto startup = [range, get, to](Tween& tween) {
        range->from = get();
        range->to = tween.IsRelative() ? range->from + to : to;
        // Measures the straight line from start to end; the height of the arcs isn't counted.
        tween.ResolveSpeed(Distance(range->from, range->to));
    };
    auto setter = [range, set, jumpPower, jumps](float t) {
        // Each jump is a parabola over its share of the progress.
        const float u = t * static_cast<float>(jumps);
        // The fraction runs from 0 towards 1 once per jump and is 0 again at t = 1, so the last
        // jump lands on the end point. With 2 jumps, t = 0.25 gives u = 0.5, the top of the first
        // one.
        const float f = u - std::floor(u);
        Vector3 at = range->from + (range->to - range->from) * t;
        // f * (1 - f) peaks at 0.25, so the factor 4 makes jumpPower the height above the straight
        // line.
        at.y += jumpPower * 4 * f * (1 - f);
        set(at);
    };
    return AddTween(std::make_shared<Tween>(transform.Handle(), duration, setter, startup));
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it, giving a slope of
// (p2 - p0) / 2 at p1.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// A Catmull-Rom curve through points, walked by distance along it.
class CurvePath {
public:
    // Samples the curve and stores the running length at each sample, so that Evaluate can turn a
    // distance into a curve parameter. Needs at least one point; Path ensures this by putting the
    // start value first. Three points make 2 segments and 33 samples.
    void Build(std::vector<Vector3> points) {
        _points = std::move(points);
        _lengths.assign(1, 0.0f);
        _samples.assign(1, _points.front());
        for (size_t s = 0; s + 1 < _points.size(); ++s) {
            // Starts at 1 because the beginning of a segment is already there as the last sample
            // of the one before.
            for (int i = 1; i <= kSamplesPerSegment; ++i) {
                const Vector3 p = At(s, static_cast<float>(i) / kSamplesPerSegment);
                _lengths.push_back(_lengths.back() + glm::length(p - _samples.back()));
                _samples.push_back(p);
            }
        }
    }
    float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }
    Vector3 Evaluate(float t) const {
        // Fewer than two samples means no segment exists: a path of one point stays on it.
        if (_samples.size() < 2) return _points.empty() ? Vector3{0} : _points.front();
        // Unlike ValueTween, a path doesn't overshoot: eases that leave 0 to 1 are held at its
        // ends.
        t = std::clamp(t, 0.0f, 1.0f);
        // Returns the stored point itself, so the path ends on it without rounding error.
        if (t >= 1) return _points.back();
        const float wanted = t * Length();
        // Finds the first sample beyond the wanted distance, so the place lies between i - 1 and
        // i. On a straight segment 10 long the samples are 0.625 apart; t = 0.5 wants 5, which
        // gives i = 9, f = 0 and sample 8, the middle of the segment.
        size_t i = std::upper_bound(_lengths.begin(), _lengths.end(), wanted) - _lengths.begin();
        i = std::clamp<size_t>(i, 1, _lengths.size() - 1);
        const float span = _lengths[i] - _lengths[i - 1];
        // Repeated waypoints can give a span of zero, which must not be divided by.
        const float f = span > 0 ? (wanted - _lengths[i - 1]) / span : 0;
        // Back from sample index to segment and curve parameter.
        const float sample = static_cast<float>(i - 1) + f;
        // The cap keeps the last sample inside the last segment: with 3 points, sample 32 would
        // give segment 2, but becomes segment 1 with local 1.
        const size_t segment =
            std::min(static_cast<size_t>(sample / kSamplesPerSegment), _points.size() - 2);
        const float local = sample / kSamplesPerSegment - static_cast<float>(segment);
        return At(segment, std::clamp(local, 0.0f, 1.0f));
    }

private:
    // More samples make the speed along the curve more even, at the price of a longer Build and a
    // larger table.
    static constexpr int kSamplesPerSegment = 16;
    // Segment s runs from point s to point s + 1, so s must be less than the number of points
    // minus one.
    Vector3 At(size_t s, float t) const {
        const Vector3& p1 = _points[s];
        const Vector3& p2 = _points[s + 1];
        // The ends continue straight, so the curve starts and ends on them.
        const Vector3 p0 = s > 0 ? _points[s - 1] : p1 * 2.0f - p2;
        // A missing neighbour is mirrored: for a last segment from 2 to 5, p3 becomes 8.
        const Vector3 p3 = s + 2 < _points.size() ? _points[s + 2] : p2 * 2.0f - p1;
        return CatmullRom(p0, p1, p2, p3, t);
    }
    std::vector<Vector3> _points;
    std::vector<float> _lengths;
    std::vector<Vector3> _samples;
};

// Offset of a punch at progress t: swings that shrink to nothing at the end.
float PunchWave(float t, int halfSwings, float elasticity) {
    // Exactly zero at and beyond both ends, so the property returns to its captured start value.
    if (t <= 0 || t >= 1) return 0;
    // With 4 half swings, t = 0.125 is the first peak: the sine is 1 and the fade leaves 0.875.
    float wave = std::sin(3.14159265f * static_cast<float>(halfSwings) * t);
    // Elasticity scales only the swings against the punch; at 0 the value never passes back behind
    // its start.
    if (wave < 0) wave *= elasticity;
    return wave * (1 - t);
}

// Vibrato counts swings per second: 10 over 1.5 seconds gives 15. Short or still settings get at
// least 2, so there is always a swing out and one back.
int SwingCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
}

// Applies start value + offset; how depends on the property.
using OffsetApply = std::function<void(const Vector3& offset)>;
using OffsetCapture = std::function<void()>;

// Capture has to run before apply. Since apply adds to the captured start and not to the current
// value, offsets don't pile up from step to step.
struct OffsetTarget {
    OffsetCapture capture;
    OffsetApply apply;
};

OffsetTarget LocalOffset(Transform& transform, Property p) {
    auto from = std::make_shared<Vector3>(0);
    auto get = Getter(&transform, p);
    auto set = Setter(&transform, p);
    // Both closures hold the same start value, written by the first and read by the second.
    return {[from, get] { *from = get(); }, [from, set](const Vector3& o) { set(*from + o); }};
}

// Treats the offset as Euler angles. Multiplying on the right turns around the axes of the start
// rotation, not those of the parent.
OffsetTarget RotationOffset(Transform& transform) {
    auto from = std::make_shared<Quaternion>(IdentityRotation());
    Transform* t = &transform;
    return {[from, t] { *from = t->LocalRotation(); },
            [from, t](const Vector3& o) {
                // No offset puts back the very start rotation, not a round trip of it.
                t->SetLocalRotation(o == Vector3{0} ? *from : *from * EulerToQuaternion(o));
            }};
}

TweenHandle PunchTween(Transform& transform, OffsetTarget target, const Vector3& punch,
                       float duration, int vibrato, float elasticity) {
    const int swings = SwingCount(vibrato, duration);
    const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
    auto startup = [capture = target.capture](Tween&) { capture(); };
    auto setter = [apply = target.apply, punch, swings, elastic](float t) {
        apply(punch * PunchWave(t, swings, elastic));
    };
    auto handle = AddTween(std::make_shared<Tween>(transform.Handle(), duration, setter, startup));
    // The wave has its own fade, and another ease would space its swings unevenly. A caller can
    // still set one on the returned handle.
    return handle.SetEase(Ease::Linear);
}

Vector3 Snapped(const Vector3& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

TweenHandle ShakeTween(Transform& transform, OffsetTarget target, float duration,
                       const Vector3& strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
    const int swings = SwingCount(vibrato, duration);
    // Offsets from the start: zero, one per swing, zero again at the end.
    auto offsets = std::make_shared<std::vector<Vector3>>();
    // Draws the random directions once, at start. The setter then only blends stored offsets, so
    // the same progress gives the same offset, also when played backward.
    auto startup = [capture = target.capture, offsets, strength, swings, randomness, snapping,
                    fadeOut](Tween&) {
        capture();
        Random& random = Random::Current();
        offsets->assign(1, Vector3{0});
        Vector3 direction = random.OnUnitSphere();
        for (int i = 0; i < swings; ++i) {
            // With 4 swings the fade gives 1, 0.75, 0.5 and 0.25, and the closing zero offset ends
            // the shake.
            const float amount = fadeOut ? static_cast<float>(swings - i) / swings : 1.0f;
            // Multiplies per component, so a strength of 0 on y keeps the shake off that axis.
            Vector3 offset = direction * strength * amount;
            offsets->push_back(snapping ? Snapped(offset) : offset);
            // Next swing: roughly opposite, turned by up to randomness degrees.
            Vector3 axis = glm::cross(direction, random.OnUnitSphere());
            // Parallel vectors have a cross product near zero, which can't be normalized. Up
            // stands in for the random vector, and Right is used when the direction itself is
            // vertical.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, Vectors::Up);
            if (glm::length(axis) < 1e-4f) axis = Vectors::Right;
            const float angle = glm::radians(random.Range(-randomness, randomness));
            // With a randomness of 0 the shake goes straight back and forth. Normalizing keeps
            // rounding errors from growing over many swings.
            direction = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -direction);
        }
        offsets->push_back(Vector3{0});
    };
    auto setter = [apply = target.apply, offsets](float t) {
        // Nothing is stored until startup has run.
        if (offsets->size() < 2) return;
        // Four swings make 6 offsets and 5 segments, so t = 0.5 gives s = 2.5, halfway between
        // offsets 2 and 3.
        const float segments = static_cast<float>(offsets->size() - 1);
        const float s = std::clamp(t, 0.0f, 1.0f) * segments;
        // At t = 1, s equals the segment count; the cap picks the last segment with f = 1, which
        // is the closing zero.
        const size_t i = std::min(static_cast<size_t>(s), offsets->size() - 2);
        const float f = s - static_cast<float>(i);
        apply((*offsets)[i] + ((*offsets)[i + 1] - (*offsets)[i]) * f);
    };
    auto handle = AddTween(std::make_shared<Tween>(transform.Handle(), duration, setter, startup));
    // Linear, as the offsets already carry the fade and are evenly spaced in time.
    return handle.SetEase(Ease::Linear);
}

TweenHandle RotateTween(Transform& transform, bool isLocal, std::function<Quaternion(Tween&)> end,
                        float duration) {
    struct Range {
        Quaternion from = IdentityRotation();
        Quaternion to = IdentityRotation();
    };
    auto range = std::make_shared<Range>();
    Transform* t = &transform;
    auto startup = [range, t, isLocal, end](Tween& tween) {
        range->from = isLocal ? t->LocalRotation() : t->Rotation();
        // The end is worked out at start too, so it can depend on the rotation or position the
        // transform has by then.
        range->to = end(tween);
    };
    auto setter = [range, t, isLocal](float p) {
        // Slerp takes the shorter way round, so this path never turns more than half a circle
        // between its ends.
        const Quaternion q = glm::normalize(glm::slerp(range->from, range->to, p));
        isLocal ? t->SetLocalRotation(q) : t->SetRotation(q);
    };
    return AddTween(std::make_shared<Tween>(transform.Handle(), duration, setter, startup));
}

TweenHandle EulerTween(Transform& transform, bool isLocal, const Vector3& euler, float duration,
                       RotateMode mode) {
    Transform* t = &transform;
    // Fast blends between two rotations: a full turn starts and ends on the same rotation and
    // shows no movement. The other modes blend the angles and do make the turn.
    if (mode == RotateMode::Fast) {
        return RotateTween(
            transform, isLocal,
            [t, isLocal, euler](Tween& tween) {
                if (!tween.IsRelative()) return EulerToQuaternion(euler);
                const Quaternion from = isLocal ? t->LocalRotation() : t->Rotation();
                // Relative angles are added to the current Euler angles, not applied as a second
                // rotation.
                return EulerToQuaternion(QuaternionToEuler(from) + euler);
            },
            duration);
    }
    // Through the angles themselves, so several turns are kept.
    auto get = [t, isLocal] {
        return QuaternionToEuler(isLocal ? t->LocalRotation() : t->Rotation());
    };
    auto set = [t, isLocal](const Vector3& e) {
        isLocal ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e);
    };
    return ValueTween<Vector3>(transform.Handle(), get, set, euler, duration);
}

}  // namespace

// --- Position ------------------------------------------------------------------

TweenHandle Tweens::Move(Transform& t, const Vector3& to, float duration) {
    return PropertyTween(t, Property::Position, to, duration);
}
TweenHandle Tweens::MoveX(Transform& t, float to, float duration) {
    return AxisTween(t, Property::Position, 0, to, duration);
}
TweenHandle Tweens::MoveY(Transform& t, float to, float duration) {
    return AxisTween(t, Property::Position, 1, to, duration);
}
TweenHandle Tweens::MoveZ(Transform& t, float to, float duration) {
    return AxisTween(t, Property::Position, 2, to, duration);
}
TweenHandle Tweens::LocalMove(Transform& t, const Vector3& to, float duration) {
    return PropertyTween(t, Property::LocalPosition, to, duration);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalPosition, 0, to, duration);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalPosition, 1, to, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalPosition, 2, to, duration);
}

TweenHandle Tweens::Jump(Transform& t, const Vector3& to, float jumpPower, int numJumps,
                         float duration) {
    return JumpTween(t, Property::Position, to, jumpPower, numJumps, duration);
}
TweenHandle Tweens::LocalJump(Transform& t, const Vector3& to, float jumpPower, int numJumps,
                              float duration) {
    return JumpTween(t, Property::LocalPosition, to, jumpPower, numJumps, duration);
}

TweenHandle Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                         bool isLocal) {
    const Property p = isLocal ? Property::LocalPosition : Property::Position;
    auto get = Getter(&t, p);
    auto set = Setter(&t, p);
    auto path = std::make_shared<CurvePath>();
    // The start value becomes the first point, so waypoints list only the places to go to.
    auto startup = [path, get, points = std::move(waypoints)](Tween& tween) {
        std::vector<Vector3> all{get()};
        // Relative waypoints all count from the start, not from each other: from x = 1, offsets 2
        // and 5 lead to 3 and 6.
        for (const Vector3& w : points) all.push_back(tween.IsRelative() ? all.front() + w : w);
        path->Build(std::move(all));
        // Speed is resolved against the sampled length of the curve, not the direct distance to
        // the last point.
        tween.ResolveSpeed(path->Length());
    };
    auto setter = [path, set](float progress) { set(path->Evaluate(progress)); };
    return AddTween(std::make_shared<Tween>(t.Handle(), duration, setter, startup));
}

// --- Scale -----------------------------------------------------------------------

TweenHandle Tweens::Scale(Transform& t, const Vector3& to, float duration) {
    return PropertyTween(t, Property::LocalScale, to, duration);
}
TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
    return PropertyTween(t, Property::LocalScale, Vector3{to}, duration);
}
TweenHandle Tweens::ScaleX(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalScale, 0, to, duration);
}
TweenHandle Tweens::ScaleY(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalScale, 1, to, duration);
}
TweenHandle Tweens::ScaleZ(Transform& t, float to, float duration) {
    return AxisTween(t, Property::LocalScale, 2, to, duration);
}

// --- Rotation --------------------------------------------------------------------

TweenHandle Tweens::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return EulerTween(t, false, euler, duration, mode);
}
TweenHandle Tweens::LocalRotate(Transform& t, const Vector3& euler, float duration,
                                RotateMode mode) {
    return EulerTween(t, true, euler, duration, mode);
}
TweenHandle Tweens::RotateQuaternion(Transform& t, const Quaternion& to, float duration) {
    return RotateTween(
        t, false, [to](Tween&) { return to; }, duration);
}
TweenHandle Tweens::LocalRotateQuaternion(Transform& t, const Quaternion& to, float duration) {
    return RotateTween(
        t, true, [to](Tween&) { return to; }, duration);
}
TweenHandle Tweens::LookAt(Transform& t, const Vector3& worldPoint, float duration,
                           const Vector3& up) {
    Transform* tr = &t;
    return RotateTween(
        t, false,
        [tr, worldPoint, up](Tween&) {
            // Taken once when the tween starts; movement of the transform after that doesn't
            // change the final rotation.
            const Vector3 direction = worldPoint - tr->Position();
            // A point on the transform itself gives no direction, so the rotation stays as it is.
            if (glm::length(direction) < 1e-6f) return tr->Rotation();
            return LookRotation(direction, up);
        },
        duration);
}

// --- Punch and shake -------------------------------------------------------------

TweenHandle Tweens::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
    // Works in local space, so a parent that moves meanwhile still carries the transform along.
    return PunchTween(t, LocalOffset(t, Property::LocalPosition), punch, duration, vibrato,
                      elasticity);
}
TweenHandle Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
    return PunchTween(t, LocalOffset(t, Property::LocalScale), punch, duration, vibrato,
                      elasticity);
}
TweenHandle Tweens::PunchScale(Transform& t, float punch, float duration, int vibrato,
                               float elasticity) {
    return PunchScale(t, Vector3{punch}, duration, vibrato, elasticity);
}
TweenHandle Tweens::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
    // The punch is given as Euler angles here, and scaled by the wave like any other offset.
    return PunchTween(t, RotationOffset(t), punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength,
                                  int vibrato, float randomness, bool snapping, bool fadeOut) {
    return ShakeTween(t, LocalOffset(t, Property::LocalPosition), duration, strength, vibrato,
                      randomness, snapping, fadeOut);
}
TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength}, vibrato, randomness, snapping, fadeOut);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, const Vector3& strength,
                                  int vibrato, float randomness, bool fadeOut) {
    // Snapping is off for rotation and scale; only ShakePosition offers it.
    return ShakeTween(t, RotationOffset(t), duration, strength, vibrato, randomness, false,
                      fadeOut);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength}, vibrato, randomness, fadeOut);
}
TweenHandle Tweens::ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    return ShakeTween(t, LocalOffset(t, Property::LocalScale), duration, strength, vibrato,
                      randomness, false, fadeOut);
}
TweenHandle Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3{strength}, vibrato, randomness, fadeOut);
}

// --- Values ------------------------------------------------------------------------

TweenHandle Tweens::Float(FloatGetter getter, FloatSetter setter, float to, float duration,
                          const Object* owner) {
    // Getter and setter may run long after this call. Without an owner to tie the tween to,
    // whatever they capture must outlive it.
    return ValueTween<float>(
        HandleOf(owner), std::move(getter),
        [setter = std::move(setter)](const float& v) { setter(v); }, to, duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, FloatSetter setter,
                          const Object* owner) {
    // The start is fixed here, so unlike Float this begins at the same value whenever it starts.
    return ValueTween<float>(
        HandleOf(owner), [from] { return from; },
        [setter = std::move(setter)](const float& v) { setter(v); }, to, duration);
}

TweenHandle Tweens::Vector(VectorGetter getter, VectorSetter setter, const Vector3& to,
                           float duration, const Object* owner) {
    return ValueTween<Vector3>(HandleOf(owner), std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::ColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                            const Object* owner) {
    return ValueTween<Color>(HandleOf(owner), std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::Fade(ColorGetter getter, ColorSetter setter, float toAlpha, float duration,
                         const Object* owner) {
    return ValueTween<float>(
        HandleOf(owner), [getter] { return getter().w; },
        [getter, setter](const float& a) {
            // Reads the colour afresh and replaces only the alpha, so changes made to the other
            // channels during the fade are kept.
            Color c = getter();
            c.w = a;
            setter(c);
        },
        toAlpha, duration);
}

// --- Time --------------------------------------------------------------------------

TweenHandle Tweens::Delay(float seconds, bool isUnscaled) {
    // No target and an empty setter: the tween only lets time pass, and killing by object doesn't
    // reach it.
    auto tween = std::make_shared<Tween>(nullptr, seconds, Tween::Setter{});
    tween->SetUnscaled(isUnscaled);
    return AddTween(std::move(tween));
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool isUnscaled) {
    // The callback is tied to completion, so it isn't raised if the tween is killed without
    // completing.
    return Delay(seconds, isUnscaled).OnComplete(std::move(callback));
}

TweenHandle Tweens::Sequence() {
    // The sequence joins the service while still empty. Fill it before an update starts it,
    // because edits are refused from then on.
    return AddTween(std::make_shared<TweenSequence>());
}

}  // namespace engine
