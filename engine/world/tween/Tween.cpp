/*
 * Turns play time into eased progress for a setter and raises callbacks on the way. Advance spends
 * the frame step on the delay and hands the rest to GoTo, which runs the start-up hook once, moves
 * the position, crosses loop ends through StepForward and marks completion; Render eases the local
 * time. A callback or a lost target can stop the tween in mid-step, so the kill flag is tested
 * again after such calls. Inside a parent, Kill and Complete climb to the root.
 */
#include "engine/world/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/world/tween/TweenSequence.h"

namespace engine {
namespace {
// Frame steps add up in floats; a tween this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tween::Tween(std::shared_ptr<ObjectHandle> target, float duration, Setter setter, Startup startup)
    : _target(std::move(target)),
      _duration(std::max(0.0f, duration)),
      _setter(std::move(setter)),
      _startup(std::move(startup)) {}

void Tween::SetEase(Ease ease) {
    _ease = ease;
    // EasedValue prefers a custom curve, so a leftover one would hide the named ease.
    _curve = nullptr;
}

void Tween::SetEase(Curve curve) {
    _curve = std::move(curve);
}

void Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
}

void Tween::SetLoops(int count, LoopType type) {
    _loops = count == 0 ? 1 : (count < 0 ? -1 : count);
    _loopType = type;
}

void Tween::SetTarget(const Object* target) {
    _target = target ? target->Handle() : nullptr;
}

// --- Control -------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (_parent) {
        Root().Kill(complete);
        return;
    }
    if (_isKilled) return;
    if (complete) {
        Complete();
        return;
    }
    Finish();
}

void Tween::Complete() {
    if (_parent) {
        Root().Complete();
        return;
    }
    if (_isKilled) return;
    // An endless tween has no end to jump to, so the current loop becomes the last. In loop index
    // 3 with 2-second loops, _loops becomes 4 and the full duration 8.
    if (_loops < 0) _loops = _loopIndex + 1;
    _delayElapsed = _delay;
    GoTo(FullDuration());
    if (!_isKilled) Finish();
}

void Tween::Finish() {
    if (_isKilled) return;
    // Set before the hook and callback run, so a Kill made from inside them returns at once.
    // Advance also ends here after completion, so the kill callback follows a natural finish too.
    _isKilled = true;
    OnStopped(false);
    Raise(_onKill);
}

void Tween::KillSilently() {
    if (_isKilled) return;
    _isKilled = true;
    OnStopped(true);
}

void Tween::OnStopped(bool) {}

void Tween::Raise(const Callback& cb) {
    if (!cb) return;
    // A copy: the callback may replace itself while it runs.
    Callback call = cb;
    call();
}

// --- State ---------------------------------------------------------------

bool Tween::IsPlaying() const {
    if (_isKilled || !_isPlaying) return false;
    return _parent ? static_cast<const Tween*>(_parent)->IsPlaying() : true;
}

int Tween::CompletedLoops() const {
    return _loopIndex + (_isCompleted ? 1 : 0);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? static_cast<float>(FullDuration()) : _duration;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(_position);
    return static_cast<float>(
        std::max(0.0, _position - _loopIndex * static_cast<double>(_duration)));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    // Against an infinite total the share would stay at 0, so endless tweens report the current
    // loop.
    if (IsInfinite()) includeLoops = false;
    const float total = Duration(includeLoops);
    if (total <= 0) return _isCompleted ? 1.0f : 0.0f;
    return std::clamp(Elapsed(includeLoops) / total, 0.0f, 1.0f);
}

float Tween::EasedValue(float linear) const {
    return _curve ? _curve(linear) : Evaluate(_ease, linear);
}

bool Tween::HasTarget(const ObjectHandle* target) const {
    return target && _target.get() == target;
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

double Tween::FullDuration() const {
    if (_duration <= 0) return 0;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(_duration) * _loops;
}

// --- Driving ---------------------------------------------------------------

void Tween::Advance(float dt) {
    if (_isKilled) return;
    if (!IsTargetAlive()) {
        KillSilently();
        return;
    }
    if (!_isPlaying) return;
    double step = std::max(0.0f, dt);
    // With a delay of 0.5, 0.48 already waited and a step of 0.05, the wait ends and 0.03 seconds
    // go to play.
    if (_delayElapsed < _delay) {
        _delayElapsed += step;
        if (_delayElapsed < _delay - kTimeEpsilon) return;
        // The rest of the frame after the delay already counts as play time.
        step = std::max(0.0, _delayElapsed - _delay);
        _delayElapsed = _delay;
    }
    GoTo(_position + step);
    if (_isCompleted) Finish();
}

void Tween::GoTo(double position) {
    if (_isKilled) return;
    if (!IsTargetAlive()) {
        KillSilently();
        return;
    }
    if (!_isStarted) {
        _isStarted = true;
        if (_startup) _startup(*this);
        Raise(_onStart);
        if (_isKilled) return;
    }
    // Read after the start-up hook, which may have changed the duration through ResolveSpeed.
    const double full = FullDuration();
    position = std::max(0.0, position);
    if (position >= full - kTimeEpsilon) position = full;

    // No time to divide into loops: it jumps to the last loop and LinearProgress reports 1. The
    // full duration is 0 here even when looping forever, so the tween completes at once.
    if (_duration <= 0) {
        _loopIndex = _loops > 0 ? _loops - 1 : 0;
        _position = 0;
        Render(_loopIndex, 0);
    } else if (position >= _position) {
        StepForward(position);
    } else {
        // Backward: only sequences do this (yoyo loops, rewinds).
        int loop = static_cast<int>(std::floor(position / _duration));
        if (_loops > 0) loop = std::min(loop, _loops - 1);
        _loopIndex = std::max(0, loop);
        _position = position;
        _isCompleted = false;
        Render(_loopIndex, position - _loopIndex * static_cast<double>(_duration));
    }
    if (_isKilled) return;
    Raise(_onUpdate);
    // A pass that has already completed does not raise its completion again; moving backward
    // clears the flag.
    if (_isKilled || _isCompleted || position < full) return;
    _isCompleted = true;
    Raise(_onStepComplete);
    if (_isKilled) return;
    Raise(_onComplete);
}

// Visits every loop end on the way, so a long step skips no callback. With 1-second loops and a
// count of 3, going from 0.9 to 2.3 renders the ends of loops 0 and 1, then loop 2 at 0.3. The
// last loop's step callback is left to GoTo.
void Tween::StepForward(double position) {
    while (!_isKilled) {
        const double loopStart = _loopIndex * static_cast<double>(_duration);
        const double loopEnd = loopStart + _duration;
        if (IsLastLoop() || position < loopEnd - kTimeEpsilon) {
            _position = position;
            Render(_loopIndex,
                   std::clamp(position - loopStart, 0.0, static_cast<double>(_duration)));
            return;
        }
        _position = loopEnd;
        Render(_loopIndex, _duration);
        if (_isKilled) return;
        Raise(_onStepComplete);
        if (_isKilled) return;
        ++_loopIndex;
        OnLoopBegin();
    }
}

double Tween::LinearProgress(int loopIndex, double localTime) const {
    double linear = _duration <= 0 ? 1.0 : std::clamp(localTime / _duration, 0.0, 1.0);
    // Odd loops run backward: a quarter into loop 1 gives 0.75.
    if (_loopType == LoopType::Yoyo && loopIndex % 2 == 1) linear = 1.0 - linear;
    return linear;
}

void Tween::Render(int loopIndex, double localTime) {
    if (!_setter) return;
    const float eased = EasedValue(static_cast<float>(LinearProgress(loopIndex, localTime)));
    _setter(_loopType == LoopType::Incremental ? static_cast<float>(loopIndex) + eased : eased);
}

void Tween::ResolveSpeed(float distance) {
    if (!_isSpeedBased) return;
    // Covering 10 units at a speed of 4 takes 2.5 seconds. The speed is overwritten by the result,
    // so a second call would read seconds as a speed. A speed of zero gives no duration.
    _duration = _duration > 0 ? std::max(0.0f, distance) / _duration : 0;
}

}  // namespace engine
