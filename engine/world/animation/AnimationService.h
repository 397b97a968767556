#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace engine {

class Animator;
class Runtime;

// Steps every live animator of a runtime once per frame, after Update and
// the timed sequences, in the order they became live. An animator that goes
// live during the step starts with the next frame.
class AnimationService final : public RuntimeService {
public:
    // The service of the runtime, added to it on first use.
    static AnimationService& Of(Runtime& runtime);
    static AnimationService& Current();

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Update(float dt) override;
    int LiveCount() const;

private:
    void Compact();

    std::vector<Ref<Animator>> _animators;
    bool _isUpdating = false;
};

}  // namespace engine
