/*
 * Forwards calls to a tween through a weak pointer, so a handle does not keep its tween alive.
 * Control, configuration and sequence building go through Get, which turns away a stopped tween,
 * while duration, elapsed time, loop count and completion lock the pointer directly. Setters
 * funnel through Configure and building calls through Build; both return the handle, so a chain
 * carries on when a call had no effect.
 */
#include "engine/world/tween/TweenHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/world/tween/TweenSequence.h"

namespace engine {

// The shared pointer returned keeps the tween alive for the length of the caller's work, even if a
// callback makes its owner drop it.
std::shared_ptr<Tween> TweenHandle::Get() const {
    auto tween = _tween.lock();
    return tween && tween->IsActive() ? tween : nullptr;
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto t = Get();
    return t && t->IsPlaying();
}

// Uses the raw lock because a finished tween is no longer active and Get would hide it. The answer
// falls back to false once the tween object is gone.
bool TweenHandle::IsComplete() const {
    auto t = _tween.lock();
    return t && t->IsComplete();
}

void TweenHandle::Kill(bool complete) {
    if (auto t = Get()) t->Kill(complete);
}

void TweenHandle::Complete() {
    if (auto t = Get()) t->Complete();
}

void TweenHandle::Pause() {
    if (auto t = Get()) t->Pause();
}

void TweenHandle::Play() {
    if (auto t = Get()) t->Play();
}

// Still readable after the tween stops, for as long as something owns it; 0 afterwards. The next
// three getters work the same way.
float TweenHandle::Duration(bool includeLoops) const {
    auto t = _tween.lock();
    return t ? t->Duration(includeLoops) : 0.0f;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    auto t = _tween.lock();
    return t ? t->Elapsed(includeLoops) : 0.0f;
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    auto t = _tween.lock();
    return t ? t->ElapsedPercentage(includeLoops) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    auto t = _tween.lock();
    return t ? t->CompletedLoops() : 0;
}

// Calls f at most once and before returning, which is what lets the setters below capture their
// parameters by reference and move callbacks out of them. On an inactive handle f is not run and
// the argument is simply dropped.
template <class F>
TweenHandle& TweenHandle::Configure(F&& f) {
    if (auto t = Get()) f(*t);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return Configure([&](Tween& t) { t.SetEase(ease); });
}
TweenHandle& TweenHandle::SetEase(Tween::Curve curve) {
    return Configure([&](Tween& t) { t.SetEase(std::move(curve)); });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    return Configure([&](Tween& t) { t.SetDelay(seconds); });
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    return Configure([&](Tween& t) { t.SetLoops(count, type); });
}
TweenHandle& TweenHandle::SetUnscaled(bool isUnscaled) {
    return Configure([&](Tween& t) { t.SetUnscaled(isUnscaled); });
}
TweenHandle& TweenHandle::SetRelative(bool isRelative) {
    return Configure([&](Tween& t) { t.SetRelative(isRelative); });
}
TweenHandle& TweenHandle::SetSpeedBased(bool isSpeedBased) {
    return Configure([&](Tween& t) { t.SetSpeedBased(isSpeedBased); });
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    return Configure([&](Tween& t) { t.SetTarget(target); });
}
TweenHandle& TweenHandle::OnStart(Tween::Callback cb) {
    return Configure([&](Tween& t) { t.SetOnStart(std::move(cb)); });
}
TweenHandle& TweenHandle::OnUpdate(Tween::Callback cb) {
    return Configure([&](Tween& t) { t.SetOnUpdate(std::move(cb)); });
}
TweenHandle& TweenHandle::OnStepComplete(Tween::Callback cb) {
    return Configure([&](Tween& t) { t.SetOnStepComplete(std::move(cb)); });
}
TweenHandle& TweenHandle::OnComplete(Tween::Callback cb) {
    return Configure([&](Tween& t) { t.SetOnComplete(std::move(cb)); });
}
TweenHandle& TweenHandle::OnKill(Tween::Callback cb) {
    return Configure([&](Tween& t) { t.SetOnKill(std::move(cb)); });
}

// An inactive handle returns quietly; the error is logged just for a live tween that is not a
// sequence, with the operation's name in the message.
template <class F>
TweenHandle& TweenHandle::Build(const char* operation, F&& f) {
    auto t = Get();
    if (!t) return *this;
    if (auto* sequence = dynamic_cast<TweenSequence*>(t.get())) {
        f(*sequence);
    } else {
        Log::Error(std::string("Tween: ") + operation + " refused, the tween is not a sequence");
    }
    return *this;
}

TweenHandle& TweenHandle::Append(const TweenHandle& tween) {
    // The sequence receives a shared pointer to the tween, or null when the handle passed in is
    // inactive. Join and Insert pass theirs the same way.
    return Build("Append", [&](TweenSequence& s) { s.Append(tween.Get()); });
}
TweenHandle& TweenHandle::Join(const TweenHandle& tween) {
    return Build("Join", [&](TweenSequence& s) { s.Join(tween.Get()); });
}
TweenHandle& TweenHandle::Insert(float atTime, const TweenHandle& tween) {
    return Build("Insert", [&](TweenSequence& s) { s.Insert(atTime, tween.Get()); });
}
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    return Build("AppendInterval", [&](TweenSequence& s) { s.AppendInterval(seconds); });
}
TweenHandle& TweenHandle::PrependInterval(float seconds) {
    return Build("PrependInterval", [&](TweenSequence& s) { s.PrependInterval(seconds); });
}
TweenHandle& TweenHandle::AppendCallback(Tween::Callback cb) {
    return Build("AppendCallback", [&](TweenSequence& s) { s.AppendCallback(std::move(cb)); });
}
TweenHandle& TweenHandle::InsertCallback(float atTime, Tween::Callback cb) {
    return Build("InsertCallback",
                 [&](TweenSequence& s) { s.InsertCallback(atTime, std::move(cb)); });
}

}  // namespace engine
