/*
 * Keeps the list of running tweens, advances them each frame and stops them by target or all at
 * once. Tween callbacks may add or kill tweens in the middle of a walk, so Update and the kill
 * calls fix their count first, copy the shared pointer of the tween in hand and raise
 * _updateDepth. Ended tweens stay in the list until the outermost walk is over and Compact erases
 * them. Tweens placed in a sequence are passed over, since the sequence drives them.
 */
#include "engine/world/tween/TweenService.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

TweenService& TweenService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<TweenService>()) return *service;
    return runtime.AddService<TweenService>();
}

TweenHandle TweenService::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    // Made before the push, because the move leaves tween empty.
    TweenHandle handle(tween);
    _tweens.push_back(std::move(tween));
    return handle;
}

void TweenService::Update(float dt) {
    const float unscaledDt = Runtime::Current().GetTime().unscaledDeltaTime;
    ++_updateDepth;
    // Tweens added by callbacks from here on wait for the next frame.
    const size_t count = _tweens.size();
    // Walks by index, since a callback that adds a tween can reallocate the list and would break
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];  // kept alive through its callbacks
        if (!tween->IsActive() || tween->IsNested()) continue;
        // Caught per tween, so one throwing callback neither stops the other tweens nor skips the
        // depth decrement below.
        try {
            tween->Advance(tween->IsUnscaled() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween callback threw, the tween is stopped: ") + e.what());
            tween->KillSilently();
        } catch (...) {
            Log::Error("Tween callback threw, the tween is stopped");
            tween->KillSilently();
        }
    }
    --_updateDepth;
    Compact();
}

void TweenService::Compact() {
    if (_updateDepth > 0) return;
    // Erasing a nested tween only gives up this list's share; the sequence's item still owns it.
    std::erase_if(_tweens,
                  [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenService::KillAll(bool complete) {
    // Completion callbacks may kill or add tweens: the list is tidied once the
    // outermost pass is over, never under a pass that is still walking it.
    ++_updateDepth;
    int stopped = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];
        // Tested at each step, as the completion of an earlier tween may have killed this one.
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++stopped;
    }
    --_updateDepth;
    Compact();
    return stopped;
}

// A GameObject yields two handles because tweens such as Move register the transform's handle and
// not the object's.
void TweenService::TargetHandles(const Object* target, const ObjectHandle* out[2]) {
    out[0] = target ? target->Handle().get() : nullptr;
    out[1] = nullptr;
    if (auto* object = dynamic_cast<const GameObject*>(target))
        out[1] = object->GetTransform().Handle().get();
}

int TweenService::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectHandle* handles[2];
    TargetHandles(target, handles);
    ++_updateDepth;  // as in KillAll: callbacks may kill again
    int stopped = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];
        if (!tween->IsActive() || tween->IsNested()) continue;
        // A sequence matches through the tweens it holds, and is then stopped as a whole and
        // counted once.
        if (!tween->HasTarget(handles[0]) && !tween->HasTarget(handles[1])) continue;
        tween->Kill(complete);
        ++stopped;
    }
    --_updateDepth;
    Compact();
    return stopped;
}

bool TweenService::IsTweening(const Object* target) const {
    if (!target) return false;
    const ObjectHandle* handles[2];
    TargetHandles(target, handles);
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const std::shared_ptr<Tween>& t) {
        return t->IsActive() && !t->IsNested() &&
               (t->HasTarget(handles[0]) || t->HasTarget(handles[1]));
    });
}

int TweenService::ActiveCount() const {
    return static_cast<int>(std::count_if(
        _tweens.begin(), _tweens.end(),
        [](const std::shared_ptr<Tween>& t) { return t->IsActive() && !t->IsNested(); }));
}

}  // namespace engine
