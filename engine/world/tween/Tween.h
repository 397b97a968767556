#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/world/tween/Ease.h"

namespace engine {

class TweenSequence;

// How a tween with several loops plays them: each from the start, back and
// forth, or each continuing from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// One animation of a value over time. The setter receives eased progress
// (0 at the start, 1 at the end; loop number + progress for incremental loops);
// the start-up hook runs once when the tween starts, after its delay, and is
// where the "from" value is read, so a tween queued after another on the same
// property starts where the first one ended. A tween with a target stops
// silently, without completing, once the target is destroyed.
class Tween {
public:
    using Setter = std::function<void(float progress)>;
    using Startup = std::function<void(Tween& tween)>;
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;

    Tween(std::shared_ptr<ObjectHandle> target, float duration, Setter setter,
          Startup startup = {});
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Configuration (before the tween starts) ---------------------
    void SetEase(Ease ease);
    // A custom curve (e.g. a designer-authored one) instead of a named ease.
    void SetEase(Curve curve);
    void SetDelay(float seconds);
    // count 1 plays once; -1 loops until killed; 0 reads as 1.
    void SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on real time, unaffected by the time scale.
    void SetUnscaled(bool isUnscaled) { _isUnscaled = isUnscaled; }
    // The end value is an offset from the value at start.
    void SetRelative(bool isRelative) { _isRelative = isRelative; }
    // The duration given is a speed in units per second (moves and paths).
    void SetSpeedBased(bool isSpeedBased) { _isSpeedBased = isSpeedBased; }
    // The object whose destruction stops the tween and that Kill(target) finds.
    void SetTarget(const Object* target);

    void SetOnStart(Callback cb) { _onStart = std::move(cb); }
    void SetOnUpdate(Callback cb) { _onUpdate = std::move(cb); }
    void SetOnStepComplete(Callback cb) { _onStepComplete = std::move(cb); }
    void SetOnComplete(Callback cb) { _onComplete = std::move(cb); }
    void SetOnKill(Callback cb) { _onKill = std::move(cb); }

    // --- Control ------------------------------------------------------
    // Stops the tween; with complete, it first jumps to its end and raises
    // its completion. A tween inside a sequence acts on the outermost sequence.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop when looping forever), raises the
    // completion and stops.
    void Complete();
    void Pause() { _isPlaying = false; }
    void Play() { _isPlaying = true; }

    // --- State --------------------------------------------------------
    // False once the tween completed, was killed or lost its target.
    bool IsActive() const { return !_isKilled; }
    bool IsPlaying() const;
    bool IsStarted() const { return _isStarted; }
    bool IsComplete() const { return _isCompleted; }
    bool IsNested() const { return _parent != nullptr; }
    bool IsUnscaled() const { return _isUnscaled; }
    bool IsRelative() const { return _isRelative; }
    bool IsSpeedBased() const { return _isSpeedBased; }
    bool IsInfinite() const { return _loops < 0; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    int CompletedLoops() const;
    // Seconds of one loop, or of all loops (infinite when looping forever).
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, in the current loop or in all.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float EasedValue(float linear) const;

    const std::shared_ptr<ObjectHandle>& Target() const { return _target; }
    bool IsTargetAlive() const { return !_target || _target->target != nullptr; }
    // True when this tween (or, for a sequence, one inside it) animates target.
    virtual bool HasTarget(const ObjectHandle* target) const;

    // --- Driving ------------------------------------------------------
    // One frame of a free-standing tween: the delay first, then play time.
    void Advance(float dt);
    // Puts the tween at a play time (delay excluded, loops included), raising
    // the callbacks passed on the way forward.
    void GoTo(double position);
    // Stops without completion or kill callbacks (target destroyed).
    void KillSilently();
    // For start-up hooks of speed-based tweens: the duration given was a
    // speed; the distance to travel turns it into seconds.
    void ResolveSpeed(float distance);

protected:
    // Shows the state at a time inside one loop.
    virtual void Render(int loopIndex, double localTime);
    // A new loop begins going forward (restart loops rewind sequences here).
    virtual void OnLoopBegin() {}
    // The tween stopped for good; sequences pass it on to their tweens.
    virtual void OnStopped(bool isSilent);
    void SetDuration(float seconds) { _duration = seconds; }
    // Callback calls stop once the tween was killed by one of them.
    void Raise(const Callback& cb);
    double LinearProgress(int loopIndex, double localTime) const;

private:
    friend class TweenSequence;

    Tween& Root();
    double FullDuration() const;
    bool IsLastLoop() const { return _loops >= 0 && _loopIndex >= _loops - 1; }
    void Finish();
    void StepForward(double position);

    std::shared_ptr<ObjectHandle> _target;
    float _duration = 0;
    float _delay = 0;
    double _delayElapsed = 0;
    double _position = 0;
    int _loops = 1;
    int _loopIndex = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    Curve _curve;
    Setter _setter;
    Startup _startup;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
    TweenSequence* _parent = nullptr;
    bool _isUnscaled = false;
    bool _isRelative = false;
    bool _isSpeedBased = false;
    bool _isStarted = false;
    bool _isCompleted = false;
    bool _isKilled = false;
    bool _isPlaying = true;
};

}  // namespace engine
