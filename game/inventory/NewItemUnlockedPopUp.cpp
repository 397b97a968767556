/*
 * Fills and plays the announcement of a newly unlocked item. Initialize sets the title, shuts the
 * close area, shows the pop-up and grows the icon; the end of that growth opens the close area.
 * The later steps run from tween callbacks, so they hold Refs and check them instead of relying on
 * the pop-up still existing.
 */
#include "game/inventory/NewItemUnlockedPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/Tweens.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(NewItemUnlockedPopUp)

namespace {
constexpr float kIconGrowSeconds = 0.6f;
constexpr float kIconGrowDelay = 0.2f;
constexpr float kCloseFadeSeconds = 0.5f;
}  // namespace

void NewItemUnlockedPopUp::Reflect(engine::TypeBuilder& t) {
    UIPopUp::Reflect(t);
    t.Field("titleText", &NewItemUnlockedPopUp::titleText)
        .Field("iconImage", &NewItemUnlockedPopUp::iconImage)
        .Field("closeButtonAreaCanvasGroup", &NewItemUnlockedPopUp::closeButtonAreaCanvasGroup)
        .Field("closeButton", &NewItemUnlockedPopUp::closeButton);
}

std::string NewItemUnlockedPopUp::TitleFor(const ItemData& data) {
    if (data.Type == ItemTypes::Weapon) return "NEW WEAPON UNLOCKED";
    if (data.Type == ItemTypes::Armor) return "NEW ARMOR UNLOCKED";
    return "NEW ITEM UNLOCKED";
}

void NewItemUnlockedPopUp::Initialize(ItemData* itemData) {
    if (!itemData) return;
    // The flag keeps a second Initialize from subscribing again, which would run HidePopUp more
    // than once per tap.
    if (engine::Button* close = closeButton.Get(); close && !_isCloseBound) {
        _isCloseBound = true;
        SubscribeWhileAlive(close->onClick, [this] { HidePopUp(); });
    }
    if (engine::Text* title = titleText.Get()) title->SetText(TitleFor(*itemData));
    engine::CanvasGroup* close = closeButtonAreaCanvasGroup.Get();
    // Shut on each showing, because an earlier one leaves the area visible and tappable.
    if (close) {
        close->alpha = 0;
        close->interactable = false;
        close->blocksRaycasts = false;
    }
    ShowPopUp();
    engine::Ref<NewItemUnlockedPopUp> self = this;
    auto showClose = [self] {
        engine::CanvasGroup* group = self ? self->closeButtonAreaCanvasGroup.Get() : nullptr;
        if (!group) return;
        // Taps count from the start of the fade, not from its end.
        group->interactable = true;
        group->blocksRaycasts = true;
        engine::Ref<engine::CanvasGroup> g = group;
        engine::Tweens::Value(
            0, 1, kCloseFadeSeconds,
            [g](float a) {
                if (g) g->alpha = a;
            },
            group);
    };
    if (engine::Image* icon = iconImage.Get()) {
        icon->icon = itemData->Icon;
        // The icon's present colour is handed over as the fallback for the palette lookup.
        icon->color = ItemIconPalette::ColorOf(itemData->Icon, icon->color);
        engine::Transform& t = icon->GetTransform();
        // The scale has to be zero before the tween starts, since the delay would otherwise show
        // the icon at its old size.
        t.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(t, 1.0f, kIconGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kIconGrowDelay)
            .OnComplete(showClose);
    } else {
        // Without an icon no tween would ever complete, so the close area is opened at once and
        // the player can still leave.
        showClose();
    }
}

}  // namespace game
