#pragma once
#include <memory>
#include <vector>

#include "engine/core/RuntimeService.h"
#include "engine/world/tween/TweenHandle.h"

namespace engine {

class Object;

// Owns and plays every tween of a runtime, after Update and the timed
// sequences of each frame. Tweens on real time advance by the frame's
// unscaled time. A tween whose target was destroyed stops without completing
// and without callbacks. Tweens may be added or killed from any callback; a
// tween added while the tweens play starts with the next frame.
class TweenService final : public RuntimeService {
public:
    // The service of the current runtime, added to it on first use.
    static TweenService& Current();

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Update(float dt) override;

    // Each returns how many tweens it stopped. With complete, the tweens jump
    // to their end and raise their completion first.
    int KillAll(bool complete = false);
    // Stops the tweens on target, and the sequences holding one; for a scene
    // object, also those on its transform.
    int Kill(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens playing or waiting on their delay, sequences counted once.
    int ActiveCount() const;

private:
    // The tween handles that identify target (itself, and its transform).
    static void TargetHandles(const Object* target, const ObjectHandle* out[2]);
    void Compact();

    std::vector<std::shared_ptr<Tween>> _tweens;
    int _updateDepth = 0;
};

}  // namespace engine
