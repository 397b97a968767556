/*
 * Shows one upgrade option and passes clicks on it to the pick screen. The screen calls Initialize
 * to bind an option and reveal the view, then uses the two mark methods to move the highlight. The
 * view does not select itself, so the screen remains the single place that decides which option is
 * chosen.
 */
#include "game/player_upgrades/PlayerUpgradeOptionUIElement.h"

#include "engine/core/GameObject.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradeOptionUIElement)

void PlayerUpgradeOptionUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("titleText", &PlayerUpgradeOptionUIElement::titleText)
        .Field("iconImage", &PlayerUpgradeOptionUIElement::iconImage)
        .Field("descriptionText", &PlayerUpgradeOptionUIElement::descriptionText)
        .Field("categoryIcons", &PlayerUpgradeOptionUIElement::categoryIcons)
        .Field("outlineImage", &PlayerUpgradeOptionUIElement::outlineImage)
        .Field("defaultOutlineColor", &PlayerUpgradeOptionUIElement::defaultOutlineColor)
        .Field("selectedOutlineColor", &PlayerUpgradeOptionUIElement::selectedOutlineColor)
        .Field("button", &PlayerUpgradeOptionUIElement::button);
}

void PlayerUpgradeOptionUIElement::Awake() {
    // An assigned button is kept; otherwise one on the same object is used. This has to happen
    // before the subscription, which is skipped when there is still no button.
    if (!button) button = GetComponent<engine::Button>();
    engine::Ref<PlayerUpgradeOptionUIElement> self(this);
    if (engine::Button* b = button.Get())
        SubscribeWhileAlive(b->onClick, [self] {
            if (PlayerUpgradeOptionUIElement* view = self.Get()) view->OnClickButton();
        });
}

void PlayerUpgradeOptionUIElement::Initialize(PlayerUpgradeOptionSelectUI* ui,
                                              PlayerUpgradeOptionData* option) {
    _ui = ui;
    _option = option;
    // A null option is stored but leaves the old texts and active state alone; the screen's
    // ShownViews skips such a view because it has no option.
    if (!option) return;
    if (engine::Text* title = titleText.Get()) title->SetText(option->DisplayName);
    if (engine::Image* icon = iconImage.Get()) icon->icon = option->DisplayIcon;
    if (engine::Text* description = descriptionText.Get())
        description->SetText(option->Description);
    const size_t category = static_cast<size_t>(option->Category);
    // Exactly the icon at the category's index is turned on and the others off: Utility, which is
    // 2, lights entry 2 and clears 0 and 1. A list too short for the category simply shows no
    // icon.
    for (size_t i = 0; i < categoryIcons.size(); ++i)
        if (engine::GameObject* icon = categoryIcons[i].Get()) icon->SetActive(i == category);
    // Clears a highlight left from an earlier opening before the reused view becomes visible.
    MarkAsUnselected();
    GetGameObject().SetActive(true);
}

void PlayerUpgradeOptionUIElement::MarkAsSelected() {
    _isSelected = true;
    if (engine::Image* outline = outlineImage.Get()) outline->color = selectedOutlineColor;
    // The scale is set outright, not multiplied, so repeated marking cannot make the view grow or
    // shrink further.
    GetTransform().SetLocalScale(engine::Vector3(1));
}

void PlayerUpgradeOptionUIElement::MarkAsUnselected() {
    _isSelected = false;
    if (engine::Image* outline = outlineImage.Get()) outline->color = defaultOutlineColor;
    GetTransform().SetLocalScale(engine::Vector3(kUnselectedScale));
}

void PlayerUpgradeOptionUIElement::OnClickButton() {
    // Ignored until Initialize has supplied a screen. The screen then unmarks the other views
    // before marking this one.
    if (PlayerUpgradeOptionSelectUI* ui = _ui.Get()) ui->AnOptionSelected(this);
}

}  // namespace game
