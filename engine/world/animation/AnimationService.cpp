/*
 * Steps the registered animators on each Update, in registration order, and keeps the list steady
 * while it runs. Register appends, Unregister empties slots, and Compact erases the empty ones
 * when no step is running.
 */
#include "engine/world/animation/AnimationService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/world/animation/Animator.h"

namespace engine {

AnimationService& AnimationService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AnimationService>()) return *service;
    return runtime.AddService<AnimationService>();
}

AnimationService& AnimationService::Current() { return Of(Runtime::Current()); }

void AnimationService::Register(Animator& animator) {
    for (const Ref<Animator>& a : _animators)
        if (a == &animator) return;
    _animators.emplace_back(&animator);
}

void AnimationService::Unregister(Animator& animator) {
    // Slots are emptied, not erased, so a step in progress keeps its place.
    for (Ref<Animator>& a : _animators)
        if (a == &animator) a = nullptr;
    Compact();
}

void AnimationService::Update(float dt) {
    _isUpdating = true;
    // The count is taken once, so an animator registered during the step waits for the next one.
    // Slots are read by index because that same Register may reallocate the vector.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->IsActiveAndEnabled()) animator->Advance(dt);
    }
    _isUpdating = false;
    Compact();
}

int AnimationService::LiveCount() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(),
                                          [](const Ref<Animator>& a) { return a.Get() != nullptr; }));
}

void AnimationService::Compact() {
    // Erasing in mid-step would shift later animators down, and one could be skipped; Update
    // compacts at its end instead.
    if (_isUpdating) return;
    std::erase_if(_animators, [](const Ref<Animator>& a) { return a.Get() == nullptr; });
}

}  // namespace engine
