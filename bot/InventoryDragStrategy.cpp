/*
 * Picks one inventory step per call from what the screen shows at that moment: open it, drag, wait
 * for the drag to end, close it. No step is remembered, so a drag that did not reach the goal is
 * simply offered again on a later call. The goal is tested before anything is opened or dragged,
 * so one already met with the screen shut ends at once.
 */
#include "bot/InventoryDragStrategy.h"

#include "bot/ButtonLocator.h"
#include "engine/core/GameObject.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"

namespace bot {

InventoryDragStrategy::InventoryDragStrategy(const game::ItemData& item,
                                             game::InventoryEquipmentSlot& slot)
    : _item(&item), _slot(&slot) {}

InventoryDragStrategy::InventoryDragStrategy(const game::ItemData& item)
    : _item(&item), _isMerge(true) {
    if (const game::InventoryManager* inventory = game::InventoryManager::Instance())
        if (item.MergeResultItemData)
            _startCount = inventory->GetTotalCountByData(*item.MergeResultItemData);
}

// Equipping compares data IDs, and an empty or vanished slot counts as not met. Merging asks the
// drag manager for its last merge result, which must hold the very ItemData this item merges into.
bool InventoryDragStrategy::IsGoalMet() const {
    if (!_isMerge) {
        const game::InventoryEquipmentSlot* slot = _slot.Get();
        return slot && slot->EquippedItem() && slot->EquippedItem()->DataID == _item->ID;
    }
    const game::UIDragManager* drag = game::UIDragManager::Instance();
    const game::InventoryItemUIElement* last = drag ? drag->LastMergeResultElement.Get() : nullptr;
    return last && last->GetItemData() == _item->MergeResultItemData;
}

BotAction InventoryDragStrategy::NextAction(const BotView&) {
    const std::string what = (_isMerge ? "merging two " : "equipping ") + _item->DisplayName;
    game::InventoryUIManager* ui = game::InventoryUIManager::Instance();
    if (!ui) return BotAction::Stand("waiting for the inventory screen for " + what);
    const bool isOpen = ui->IsOpen();
    if (IsGoalMet()) {
        // Done is held back until the screen is shut, so the next strategy does not start with the
        // inventory open.
        if (!isOpen) return BotAction::Done(what);
        if (!ButtonLocator::FindElement(kCloseButtonName))
            return BotAction::Stand("waiting for the inventory's close button after " + what);
        return BotAction::Tap(kCloseButtonName, "closing the inventory after " + what);
    }
    if (!isOpen) {
        if (!ButtonLocator::FindElement(kOpenButtonName))
            return BotAction::Stand("waiting for the inventory button to show for " + what);
        return BotAction::Tap(kOpenButtonName, "opening the inventory for " + what);
    }
    if (ui->IsItemInfoPopUpShowing())
        return BotAction::Stand("waiting for the item pop-up to close");
    game::UIDragManager* drag = game::UIDragManager::Instance();
    // A selected element means a drag is still under way, and a second one must not start on top
    // of it.
    if (drag && drag->SelectedElement()) return BotAction::Stand(what);
    // Tiles of the kind in the list, not the one already worn.
    std::vector<game::InventoryItemUIElement*> tiles;
    for (const auto& ref : ui->UIElements()) {
        game::InventoryItemUIElement* tile = ref.Get();
        if (!tile || tile->GetItemData() != _item || !tile->GetGameObject().IsActiveInHierarchy())
            continue;
        const game::UIDraggableElement* element = tile->DraggableElement();
        if (element && element->LastSlot() != ui->mainSlot.Get()) continue;
        // Only a tile the finger can reach (not under another one or a pop-up).
        engine::Vector2 point;
        // Only the yes or no matters here; the point itself is not used, since the drag is given
        // the tile's object.
        if (!ButtonLocator::TapPoint(tile->GetGameObject(), point)) continue;
        tiles.push_back(tile);
    }
    if (!_isMerge) {
        game::InventoryEquipmentSlot* slot = _slot.Get();
        if (tiles.empty() || !slot)
            return BotAction::Stand("waiting for a tile of " + _item->DisplayName);
        return BotAction::Drag(tiles.front()->GetGameObject(), slot->GetGameObject(), what);
    }
    if (tiles.size() < 2) return BotAction::Stand("waiting for two tiles of " + _item->DisplayName);
    // With at least two tiles the last and the first are different ones: of three, the third is
    // dropped on the first.
    return BotAction::Drag(tiles.back()->GetGameObject(), tiles.front()->GetGameObject(), what);
}

}  // namespace bot
