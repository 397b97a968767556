/*
 * Writes the count label and fades it through a canvas group. Show and Hide share one tween handle
 * and stop the earlier fade first, so two fades don't pull at the same alpha.
 */
#include "game/building/VillagerAssignBuildingVillagerCountUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerAssignBuildingVillagerCountUI)

void VillagerAssignBuildingVillagerCountUI::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &VillagerAssignBuildingVillagerCountUI::canvasGroup)
        .Field("countText", &VillagerAssignBuildingVillagerCountUI::countText);
}

void VillagerAssignBuildingVillagerCountUI::SetText(int currentCount, int maxCount) {
    if (engine::Text* text = countText.Get())
        text->SetText(std::to_string(currentCount) + "/" + std::to_string(maxCount));
}

void VillagerAssignBuildingVillagerCountUI::StopFade() {
    _fade.Kill();
}

void VillagerAssignBuildingVillagerCountUI::Show() {
    // A fade-out left running would switch the object off at its end, although the player has come
    // back.
    StopFade();
    GetGameObject().SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    // Without a canvas group the label is still turned on, just without a fade.
    if (!group) return;
    _fade = engine::Tweens::Float([group] { return group->alpha; },
                                  [group](float a) { group->alpha = a; }, 1, kShowSeconds, group)
                .SetEase(engine::Ease::OutSine);
}

void VillagerAssignBuildingVillagerCountUI::Hide() {
    StopFade();
    engine::CanvasGroup* group = canvasGroup.Get();
    // The completion runs later, when the object may be destroyed, so it holds a Ref and tests it
    // instead of keeping this.
    engine::Ref<engine::GameObject> self = &GetGameObject();
    if (!group) {
        GetGameObject().SetActive(false);
        return;
    }
    _fade = engine::Tweens::Float([group] { return group->alpha; },
                                  [group](float a) { group->alpha = a; }, 0, kHideSeconds, group)
                .OnComplete([self] {
                    if (engine::GameObject* o = self.Get()) o->SetActive(false);
                });
}

}  // namespace game
