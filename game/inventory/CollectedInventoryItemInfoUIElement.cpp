/*
 * Shows one collected item on a banner and runs its short life as a timed sequence: fade in, stay,
 * fade out, switch itself off. Show does everything: it places the banner, fills it, stops the
 * previous run and starts a new one, so a banner can be reused at any time.
 */
#include "game/inventory/CollectedInventoryItemInfoUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(CollectedInventoryItemInfoUIElement)

void CollectedInventoryItemInfoUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &CollectedInventoryItemInfoUIElement::canvasGroup)
        .Field("groupTransform", &CollectedInventoryItemInfoUIElement::groupTransform)
        .Field("iconImage", &CollectedInventoryItemInfoUIElement::iconImage)
        .Field("nameText", &CollectedInventoryItemInfoUIElement::nameText);
}

void CollectedInventoryItemInfoUIElement::Show(const ItemData& data,
                                               CollectedInventoryItemInfoUIElement* reference,
                                               int position) {
    engine::RectTransform* rect = GetRectTransform();
    engine::RectTransform* referenceRect = reference ? reference->GetRectTransform() : nullptr;
    // A banner never stacks on itself. With the reference at y 100, a height of 60 and position 2,
    // this one lands at y 220.
    if (rect && referenceRect && reference != this)
        rect->anchoredPosition =
            referenceRect->anchoredPosition +
            engine::Vector2{0, referenceRect->Size().y * static_cast<float>(position)};
    GetGameObject().SetActive(true);
    if (engine::Image* icon = iconImage.Get()) {
        icon->icon = data.Icon;
        icon->color = ItemIconPalette::ColorOf(data.Icon, icon->color);
    }
    if (engine::Text* name = nameText.Get()) name->SetText(data.DisplayName);
    engine::CanvasGroup* fade = canvasGroup.Get();
    engine::Transform* slide = groupTransform.Get();
    // The sequence below carries this banner as its target, so this ends an earlier run, whose
    // last callback would otherwise switch the banner off in the middle of the new showing.
    engine::TweenService::Current().Kill(this);
    if (slide) {
        slide->SetLocalPosition({0, -kSlideFrom, 0});
        engine::Tweens::LocalMove(*slide, {0, 0, 0}, kFadeSeconds);
    }
    // The tweens can outlive the banner, so the callbacks hold a Ref and test it before use.
    engine::Ref<CollectedInventoryItemInfoUIElement> self = this;
    auto setAlpha = [self](float a) {
        if (self && self->canvasGroup) self->canvasGroup->alpha = a;
    };
    if (fade) fade->alpha = 0;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Value(0, 1, kFadeSeconds, setAlpha, this))
        .AppendInterval(kStaySeconds)
        .Append(engine::Tweens::Value(1, 0, kFadeSeconds, setAlpha, this))
        .AppendCallback([self] {
            if (self) self->GetGameObject().SetActive(false);
        })
        .SetTarget(this);
}

}  // namespace game
