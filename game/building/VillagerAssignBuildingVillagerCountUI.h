#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// The "assigned/capacity" label over a villager building, faded in while the
// player stands by the building and out when the player leaves.
class VillagerAssignBuildingVillagerCountUI : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.25f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> countText;

    static void Reflect(engine::TypeBuilder& t);

    // Writes "{current}/{max}".
    void SetText(int currentCount, int maxCount);
    // Stops a running fade, turns the label on and fades it to full.
    void Show();
    // Fades the label out and turns it off at the end.
    void Hide();

private:
    void StopFade();

    engine::TweenHandle _fade;
};

}  // namespace game
