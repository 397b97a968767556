/*
 * Keeps a copy of one owed entry and redraws icon, count and visibility from it, whether the entry
 * is newly bound or marked as removed.
 */
#include "game/unlockable_areas/SpendAreaItemUIElement.h"

#include "engine/core/GameObject.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(SpendAreaItemUIElement)

void SpendAreaItemUIElement::Initialize(const InventoryItem& item) {
    _item = InventoryItem(item.DataID, item.UniqueInventoryIndex, item.Count);
    _boundUniqueID = item.UniqueID();
    Refresh();
}

void SpendAreaItemUIElement::Refresh() {
    if (engine::Image* icon = iconImage.Get()) {
        InventoryManager* inventory = InventoryManager::Instance();
        const ItemData* data = inventory ? inventory->GetItemDataByID(_item.DataID) : nullptr;
        // Without an inventory manager, known data or an icon name, the image keeps what it showed
        // before.
        if (data && !data->Icon.empty()) {
            icon->icon = data->Icon;
            icon->color = ItemIconPalette::ColorOf(data->Icon, icon->color);
        }
    }
    if (engine::Text* text = countText.Get())
        text->SetText(IntegerExtensions::LargeIntToString(_item.Count));
    GetGameObject().SetActive(_item.Count > 0);
}

void SpendAreaItemUIElement::MarkRemoved() {
    // The bound id is kept, so the view can still be matched to its entry.
    _item.Count = 0;
    Refresh();
}

}  // namespace game
