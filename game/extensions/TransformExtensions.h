#pragma once
#include "engine/core/Sequence.h"

namespace engine {
class Transform;
}

namespace game {

// Small appearance animations of scene objects.
class TransformExtensions {
public:
    // Pop-in: the local scale drops to zero, grows to 1.1 times its value over
    // duration and settles back over duration * 0.4, after delay; out-cubic
    // over the whole when useEase, on unscaled time when isIsDependentUpdate.
    // Run it with StartSequence; it ends when the scale is back (or the
    // object is gone).
    static engine::Sequence DoScale(engine::Transform& transform, float duration, float delay,
                                    bool useEase, bool isIsDependentUpdate);
};

}  // namespace game
