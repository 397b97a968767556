#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;
class TypeBuilder;

// Opacity and input switches for a whole subtree. Nested groups multiply
// their alphas and combine their switches, unless a group ignores the groups
// above it.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    // Off: buttons, sliders and toggles below ignore the pointer.
    bool interactable = true;
    // Off: nothing below is hit by the pointer (touches pass to what is under).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder& t);

    // The product of the alphas of the live groups on the object and above.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool IsBlockingRaycasts(const GameObject& object);
};

}  // namespace engine
