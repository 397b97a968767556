/*
 * Fills one card from a building option and reports taps on it to the selection screen. The screen
 * calls Initialize each time it opens, then SetIsSelected whenever the choice changes; the card
 * never marks itself on a tap but lets the screen do so, since the other cards must be cleared
 * too.
 */
#include "game/building/BuildingOptionUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/building/BuildingOption.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(BuildingOptionUIElement)

void BuildingOptionUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("titleText", &BuildingOptionUIElement::titleText)
        .Field("iconImage", &BuildingOptionUIElement::iconImage)
        .Field("featureInfos", &BuildingOptionUIElement::featureInfos)
        .Field("outlineImage", &BuildingOptionUIElement::outlineImage)
        .Field("defaultOutlineColor", &BuildingOptionUIElement::defaultOutlineColor)
        .Field("selectedOutlineColor", &BuildingOptionUIElement::selectedOutlineColor);
}

void BuildingOptionUIElement::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    // Without a button the card cannot be tapped, yet the screen can still select it by its random
    // pick.
    if (!button) return;
    engine::Ref<BuildingOptionUIElement> self(this);
    SubscribeWhileAlive(button->onClick, [self] {
        if (BuildingOptionUIElement* card = self.Get()) card->OnClickButton();
    });
}

void BuildingOptionUIElement::Initialize(BuildingOptionSelectUI& ui, BuildingOption& option) {
    _ui = &ui;
    _option = &option;
    GetGameObject().SetName("Option Card " + option.GetGameObject().Name());
    if (engine::Text* title = titleText.Get()) title->SetText(option.DisplayName());
    if (engine::Image* icon = iconImage.Get()) {
        icon->icon = option.DisplayIcon();
        icon->color = ItemIconPalette::ColorOf(option.DisplayIcon(), icon->color);
    }
    // All lines are switched off first, or those of a longer, earlier option would remain below a
    // shorter one.
    for (const engine::Ref<engine::Text>& line : featureInfos)
        if (line) line->GetGameObject().SetActive(false);
    const std::vector<OptionFeatureInfo>& features = option.FeatureInfos();
    // Stops at the shorter of the two lists: four features on a card with three lines show the
    // first three.
    for (size_t i = 0; i < features.size() && i < featureInfos.size(); ++i) {
        engine::Text* line = featureInfos[i].Get();
        if (!line) continue;
        line->GetGameObject().SetActive(true);
        line->SetText(features[i].Info);
        if (auto* icon = line->GetGameObject().GetComponentInChildren<engine::Image>(true)) {
            icon->icon = features[i].Icon;
            icon->color = ItemIconPalette::ColorOf(features[i].Icon, icon->color);
        }
    }
    // Clears the mark a reused card may still carry from the previous building, before it becomes
    // visible.
    SetIsSelected(false);
    GetGameObject().SetActive(true);
}

void BuildingOptionUIElement::OnClickButton() {
    if (BuildingOptionSelectUI* ui = _ui.Get()) ui->AnOptionSelected(*this);
}

void BuildingOptionUIElement::SetIsSelected(bool isSelected) {
    _isSelected = isSelected;
    if (engine::Image* outline = outlineImage.Get())
        outline->color = isSelected ? selectedOutlineColor : defaultOutlineColor;
    // The scale is set outright, not multiplied, so repeated calls do not shrink the card further:
    // it is 0.9 or 1.
    const float scale = isSelected ? 1.0f : kUnselectedScale;
    GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
