/*
 * Poses limbs procedurally from the names and phases of the states an animator plays. On each call
 * Apply reads every known rig's pose, blends the swing of the current and next states over the
 * layers, and writes the limbs' local rotations. Refresh rebuilds the rig list now and then and
 * carries the rest rotations over, because each swing is applied to that rest pose.
 */
#include "engine/front/LimbPoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/world/animation/Animator.h"

namespace engine::front {

namespace {

// Refresh reads the first letter to tell arms from legs and the fifth to tell right from left, so
// a new name must keep this shape.
constexpr const char* kLimbNames[] = {"Arm.L", "Arm.R", "Leg.L", "Leg.R"};
// Animators come and go rarely: look for new rigs every half second or so.
constexpr int kRefreshFrames = 30;

// Only the text is lowered, so the word must be given in lower case. The match is a substring:
// "Running" counts as "run".
bool Contains(const std::string& text, const char* word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

float LimbPoser::SwingDegrees(const std::string& state, float phase, bool isArm, bool isRight) {
    constexpr float kTwoPi = 6.2831853f;
    // Both arms held out in front around the load; the legs still walk.
    if (isArm && Contains(state, "carry")) return -75.0f;
    // Tested before the attack states, so a name holding both "run" and "attack" swings as a run.
    // Walking at phase 0.25 puts the left leg and right arm at 25 degrees, the right leg and left
    // arm at -25.
    if (Contains(state, "run") || Contains(state, "walk") || Contains(state, "move")) {
        const float amplitude = Contains(state, "run") ? 40.0f : 25.0f;
        // Opposite arm and leg swing together; the two sides alternate.
        float s = std::sin(phase * kTwoPi);
        if (isRight) s = -s;
        if (isArm) s = -s;
        return s * amplitude;
    }
    // Phase 0.2 gives -60 degrees, 0.4 the full -120, and from 0.7 on the arm stays at 50.
    if (isArm && isRight &&
        (Contains(state, "attack") || Contains(state, "chop") || Contains(state, "mine"))) {
        // Raise, then strike down.
        return phase < 0.4f ? -120.0f * (phase / 0.4f)
                            : -120.0f + 170.0f * std::min(1.0f, (phase - 0.4f) / 0.3f);
    }
    return 0;
}

// Fading from standing into lying at blend 0.3 on a full layer gives 0.3. Several layers can add
// up to more than 1, hence the clamp.
float LimbPoser::LyingWeight(const AnimatorPose& pose) {
    float weight = 0;
    for (const AnimatorLayerPose& layer : pose.layers) {
        float w = Contains(layer.currentState, "lying") ? 1 - layer.blendWeight : 0;
        if (!layer.nextState.empty() && Contains(layer.nextState, "lying")) w += layer.blendWeight;
        weight += w * layer.layerWeight;
    }
    return std::clamp(weight, 0.0f, 1.0f);
}

void LimbPoser::Refresh(Runtime& runtime) {
    std::vector<Rig> rigs;
    for (Animator* animator : runtime.FindObjectsOfType<Animator>()) {
        Rig rig;
        rig.animator = animator;
        for (const char* name : kLimbNames) {
            Transform* limb = animator->GetTransform().Find(name);
            if (!limb) continue;
            Limb entry{limb, limb->LocalRotation(), name[0] == 'A', name[4] == 'R'};
            // A limb known from before keeps its rest pose, not its swung one.
            for (const Rig& old : _rigs)
                for (const Limb& l : old.limbs)
                    if (l.transform.Get() == limb) entry.rest = l.rest;
            rig.limbs.push_back(entry);
        }
        // An animator with none of the four limbs gets no rig, so Apply will not lay it down
        // either.
        if (!rig.limbs.empty()) rigs.push_back(std::move(rig));
    }
    _rigs = std::move(rigs);
}

void LimbPoser::Apply(Runtime& runtime) {
    // The counter starts at zero, so the first call already builds the rigs.
    if (--_framesToRefresh <= 0) {
        Refresh(runtime);
        _framesToRefresh = kRefreshFrames;
    }
    AnimatorPose pose;
    for (Rig& rig : _rigs) {
        Animator* animator = rig.animator.Get();
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        animator->GetPose(pose);
        // A lying state lays the animated object on its back, its feet where
        // it stood; the object stands upright again (its owner resets it) after.
        const float lying = LyingWeight(pose);
        // wasLying grants one last pass at weight 0, which sets the root upright at its parent's
        // origin; after that the root is left alone. At weight 0.5 it tilts by -45 degrees and
        // rises 0.125.
        if (lying > 0 || rig.wasLying) {
            Transform& root = animator->GetTransform();
            root.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f * lying), Vector3(1, 0, 0)));
            root.SetLocalPosition(Vector3(0, kLyingLift * lying, 0));
            rig.wasLying = lying > 0;
        }
        for (Limb& limb : rig.limbs) {
            Transform* t = limb.transform.Get();
            if (!t) continue;
            float degrees = 0;
            for (const AnimatorLayerPose& layer : pose.layers) {
                float swing =
                    SwingDegrees(layer.currentState, layer.currentTime, limb.isArm, limb.isRight) *
                    (1 - layer.blendWeight);
                if (!layer.nextState.empty())
                    swing +=
                        SwingDegrees(layer.nextState, layer.nextTime, limb.isArm, limb.isRight) *
                        layer.blendWeight;
                degrees += swing * layer.layerWeight;
            }
            // Built from the rest pose rather than the current rotation, so swings do not pile up
            // from frame to frame and 0 degrees restores the rest.
            t->SetLocalRotation(limb.rest *
                                glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0)));
        }
    }
}

}  // namespace engine::front
