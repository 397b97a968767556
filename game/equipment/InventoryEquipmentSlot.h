#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/ItemTypes.h"

namespace game {

class InventoryUIManager;
class ItemData;
class UIDraggableElement;
class UIElementSlot;

// The bridge between an equipment slot of the inventory screen and the
// player's equipment: a tile dropped in is worn, a tile taken out comes off.
// What it holds is saved by the entry's unique id under "EquipmentSlot_" + number.
class InventoryEquipmentSlot : public engine::Behaviour {
public:
    static constexpr const char* SaveKeyPrefix = "EquipmentSlot_";

    // Unique per slot.
    int equipmentSlotNo = 0;

    static void Reflect(engine::TypeBuilder& t);

    // Restores the saved occupant into the slot (after the screen's first list).
    void Initialize(InventoryUIManager* uiManager);
    void OnSlotUpdated(UIDraggableElement* draggableElement, bool isDropped);

    UIElementSlot* GetUIElementSlot();
    // The drag-and-drop slot's type (Weapon or Armor); Undefined without one.
    ItemTypes SlotType();
    const InventoryItemPtr& EquippedItem() const { return _equippedItem; }
    std::string EquippedItemUniqueIDSave() const;
    void SetEquippedItemUniqueIDSave(const std::string& uniqueID);
    bool IsInitialized() const { return _isInitialized; }

private:
    void Subscribe();

    engine::Ref<InventoryUIManager> _uiManager;
    engine::Ref<UIElementSlot> _uiElementSlot;
    InventoryItemPtr _equippedItem;
    const ItemData* _lastEquippedItemData = nullptr;
    bool _isSubToSlot = false;
    bool _isInitialized = false;
};

}  // namespace game
