#pragma once
#include <memory>

#include "engine/world/tween/Tween.h"

namespace engine {

// What game code keeps of a tween: a weak handle that reads inactive once the
// tween completed, was killed or lost its target. Every call on an inactive
// handle does nothing. Configuration calls chain:
//   Tweens::Move(t, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(cb);
// The sequence calls (Append, Join, ...) apply to handles of Tweens::Sequence().
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Tween>& tween) : _tween(tween) {}

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    // The tween while it is active, otherwise null.
    std::shared_ptr<Tween> Get() const;
    bool operator==(const TweenHandle& other) const { return Get() == other.Get(); }

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(Tween::Curve curve);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetUnscaled(bool isUnscaled = true);
    TweenHandle& SetRelative(bool isRelative = true);
    TweenHandle& SetSpeedBased(bool isSpeedBased = true);
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& OnStart(Tween::Callback cb);
    TweenHandle& OnUpdate(Tween::Callback cb);
    TweenHandle& OnStepComplete(Tween::Callback cb);
    TweenHandle& OnComplete(Tween::Callback cb);
    TweenHandle& OnKill(Tween::Callback cb);

    // Sequence building; on any other tween they log an error and do nothing.
    TweenHandle& Append(const TweenHandle& tween);
    TweenHandle& Join(const TweenHandle& tween);
    TweenHandle& Insert(float atTime, const TweenHandle& tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& PrependInterval(float seconds);
    TweenHandle& AppendCallback(Tween::Callback cb);
    TweenHandle& InsertCallback(float atTime, Tween::Callback cb);

private:
    template <class F>
    TweenHandle& Configure(F&& f);
    template <class F>
    TweenHandle& Build(const char* operation, F&& f);

    std::weak_ptr<Tween> _tween;
};

}  // namespace engine
