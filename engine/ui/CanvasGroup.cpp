/*
 * Answers how visible and how touchable an object is under the canvas groups at and above it. The
 * three queries share one upward walk and differ only in how they combine groups.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(CanvasGroup)

namespace {

// Calls visit for each live group from the object up, until a group that
// ignores its parents; visit returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    // Groups that are disabled or inactive are skipped, so their ignoreParentGroups has no effect
    // either.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        // The group is visited before its ignoreParentGroups is tested, so it still counts itself.
        if (!visit(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

void CanvasGroup::Reflect(TypeBuilder& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    // Alphas of 0.5 and 0.5 give 0.25; a product of 0 ends the walk, since nothing above can raise
    // it.
    ForEachGroup(object, [&a](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return a > 0;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool result = true;
    // The lambda returns the value it assigns, so the first group that is off ends the walk with
    // false.
    ForEachGroup(object, [&result](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::IsBlockingRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&result](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

}  // namespace engine
