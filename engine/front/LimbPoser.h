#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct AnimatorPose;
class Runtime;
class Transform;
}  // namespace engine

namespace engine::front {

// Turns what each animator plays into a simple limb swing: the children named
// "Arm.L", "Arm.R", "Leg.L" and "Leg.R" of an animated object rock about their
// x axis while a walking or running state plays (weighted by its blend), arms
// against legs, and rest in their own pose otherwise. Attack or chop states
// swing the right arm alone; carry states hold both arms out in front. A
// lying state lays the animated object itself on its back (a rig whose
// object rests upright at its parent's origin, as a villager's model does).
class LimbPoser {
public:
    void Apply(Runtime& runtime);

    // The swing angle in degrees of a limb for a state at a playback phase
    // (0..1). Positive: forward. Exposed for tests.
    static float SwingDegrees(const std::string& state, float phase, bool isArm, bool isRight);
    // How far (0..1) the pose lies down: the weight of its "lying" states.
    static float LyingWeight(const AnimatorPose& pose);
    // Height of the lying figure's back above the ground.
    static constexpr float kLyingLift = 0.25f;

private:
    struct Limb {
        Ref<Transform> transform;
        Quaternion rest;
        bool isArm = false;
        bool isRight = false;
    };
    struct Rig {
        Ref<Animator> animator;
        std::vector<Limb> limbs;
        bool wasLying = false;
    };
    void Refresh(Runtime& runtime);

    std::vector<Rig> _rigs;
    int _framesToRefresh = 0;
};

}  // namespace engine::front
