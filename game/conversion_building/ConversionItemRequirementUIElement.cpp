/*
 * Shows one required item and follows its held count. Initialize binds the element to an inventory
 * entry, fills in the icon and name, and subscribes to the entry's count event, which then drives
 * Refresh. The weak lifetime token taken from that event guards the raw entry pointer, so Refresh
 * and Unwatch test it before they touch the entry.
 */
#include "game/conversion_building/ConversionItemRequirementUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(ConversionItemRequirementUIElement)

void ConversionItemRequirementUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("countText", &ConversionItemRequirementUIElement::countText)
        .Field("iconImage", &ConversionItemRequirementUIElement::iconImage)
        .Field("limitText", &ConversionItemRequirementUIElement::limitText);
}

void ConversionItemRequirementUIElement::Initialize(InventoryItem& item, int, int limit) {
    // Runs before the definition lookup, so an entry without a definition still ends the previous
    // watch.
    Unwatch();
    InventoryManager* inventory = InventoryManager::Instance();
    const ItemData* data = inventory ? inventory->GetItemDataByID(item.DataID) : nullptr;
    if (!data) return;
    _item = &item;
    _itemLifetime = item.OnCountChanged.Lifetime();
    _watch = item.OnCountChanged.Subscribe([this](int) { Refresh(); });
    // Must be set before the Refresh below, which prints it.
    _limit = limit;
    if (engine::Image* icon = iconImage.Get()) {
        icon->icon = data->Icon;
        icon->color = ItemIconPalette::ColorOf(data->Icon, icon->color);
    }
    if (engine::Text* name = countText.Get()) name->SetText(data->DisplayName);
    Refresh();
}

void ConversionItemRequirementUIElement::Refresh() {
    // Also true before the first Initialize, because an empty weak pointer counts as expired.
    if (_itemLifetime.expired()) return;
    if (engine::Text* text = limitText.Get())
        text->SetText(IntegerExtensions::LargeIntToString(_item->Count) + "/" +
                      IntegerExtensions::LargeIntToString(_limit));
}

void ConversionItemRequirementUIElement::Unwatch() {
    // An expired token means the entry's event is gone, and the subscription with it, so there is
    // nothing left to unsubscribe from.
    if (_item && !_itemLifetime.expired()) _item->OnCountChanged.Unsubscribe(_watch);
    _item = nullptr;
    _itemLifetime.reset();
}

void ConversionItemRequirementUIElement::OnDestroy() {
    // The subscribed callback captures this, so it must not outlive the element.
    Unwatch();
}

}  // namespace game
