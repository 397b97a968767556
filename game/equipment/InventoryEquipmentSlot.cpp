/*
 * Keeps three things in step: the tile in a drag-and-drop slot, the saved id of the item, and what
 * the player wears. Initialize subscribes to the slot and then drops the saved tile into it.
 * OnSlotUpdated does the rest for each change: it works out which tile the slot now holds, saves
 * its id and tells the player's equipment manager.
 */
#include "game/equipment/InventoryEquipmentSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/inventory/ArmorData.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/WeaponData.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(InventoryEquipmentSlot)

namespace {

// Searched for anew on each call, by way of the GameManager or else the scene. The result is null
// without a player or a manager under it, and callers must check.
PlayerEquipmentManager* PlayerEquipment() {
    GameManager* gm = GameManager::Instance();
    Player* player =
        gm && gm->Player ? gm->Player.Get() : engine::Runtime::Current().FindObjectOfType<Player>();
    return player ? player->GetGameObject().GetComponentInChildren<PlayerEquipmentManager>(true)
                  : nullptr;
}

}  // namespace

void InventoryEquipmentSlot::Reflect(engine::TypeBuilder& t) {
    t.Field("equipmentSlotNo", &InventoryEquipmentSlot::equipmentSlotNo);
}

UIElementSlot* InventoryEquipmentSlot::GetUIElementSlot() {
    // The slot is cached on first success; a failed lookup is repeated on the next call.
    if (!_uiElementSlot) _uiElementSlot = GetComponent<UIElementSlot>();
    return _uiElementSlot.Get();
}

ItemTypes InventoryEquipmentSlot::SlotType() {
    const UIElementSlot* slot = GetUIElementSlot();
    return slot ? slot->SlotType() : ItemTypes::Undefined;
}

std::string InventoryEquipmentSlot::EquippedItemUniqueIDSave() const {
    // Slot number 2 is stored under "EquipmentSlot_2", so two slots sharing a number would
    // overwrite each other's save.
    return engine::Preferences::Current().GetString(SaveKeyPrefix + std::to_string(equipmentSlotNo),
                                                    "");
}

void InventoryEquipmentSlot::SetEquippedItemUniqueIDSave(const std::string& uniqueID) {
    engine::Preferences::Current().SetString(SaveKeyPrefix + std::to_string(equipmentSlotNo),
                                             uniqueID);
}

void InventoryEquipmentSlot::Subscribe() {
    // Repeated calls to Initialize must not add a second handler. The flag is set only once a slot
    // is found, so a failed call can be repeated.
    if (_isSubToSlot) return;
    UIElementSlot* slot = GetUIElementSlot();
    if (!slot) {
        engine::Log::Error("InventoryEquipmentSlot '" + GetGameObject().Name() +
                           "' has no UIElementSlot");
        return;
    }
    _isSubToSlot = true;
    SubscribeWhileAlive(slot->OnSlotUpdated, [this](UIDraggableElement* e, bool isDropped) {
        OnSlotUpdated(e, isDropped);
    });
}

void InventoryEquipmentSlot::Initialize(InventoryUIManager* uiManager) {
    // Must come before the drop below, so that the handler is already listening when the saved
    // tile goes in.
    Subscribe();
    _uiManager = uiManager;
    const std::string saved = EquippedItemUniqueIDSave();
    if (!saved.empty() && uiManager) {
        InventoryItemUIElement* tile = uiManager->FindUIElement(saved);
        UIDraggableElement* drag = tile ? tile->DraggableElement() : nullptr;
        UIElementSlot* slot = GetUIElementSlot();
        if (drag && slot) {
            // The tile leaves its former slot first, so that it is not held by two slots at once.
            if (UIElementSlot* from = drag->LastSlot(); from && from != slot)
                from->AnElementRemoved(drag);
            slot->AnElementDropped(drag);
        } else {
            // Sold, merged away or lost to a death before this save.
            SetEquippedItemUniqueIDSave("");
        }
    }
    // Set after the restore: until then OnSlotUpdated equips a tile but skips the stat texts.
    _isInitialized = true;
}

void InventoryEquipmentSlot::OnSlotUpdated(UIDraggableElement* draggableElement, bool isDropped) {
    UIElementSlot* slot = GetUIElementSlot();
    PlayerEquipmentManager* equipment = PlayerEquipment();
    UIDraggableElement* held = draggableElement;
    // On a removal the event's tile is not the one to wear. The first element still in the slot is
    // taken instead, and an empty slot gives null, which takes the piece off below.
    if (!isDropped && slot) {
        const std::vector<UIDraggableElement*> current = slot->CurrentElements();
        held = current.empty() ? nullptr : current.front();
    }
    auto* tile = held ? held->GetGameObject().GetComponent<InventoryItemUIElement>() : nullptr;
    if (tile && tile->Item() && tile->GetItemData()) {
        ItemData* data = tile->GetItemData();
        // The upgrade particle (equal or higher rung) comes with the player upgrades.
        _lastEquippedItemData = data;
        _equippedItem = tile->Item();
        SetEquippedItemUniqueIDSave(_equippedItem->UniqueID());
        if (equipment) {
            // The casts are unchecked, so the data's own type must agree with the slot's before
            // either is made.
            if (SlotType() == ItemTypes::Armor && data->Type == ItemTypes::Armor)
                equipment->ChangeArmor(static_cast<ArmorData*>(data));
            else if (SlotType() == ItemTypes::Weapon && data->Type == ItemTypes::Weapon)
                equipment->ChangeWeapon(static_cast<WeaponData*>(data));
        }
        if (!_isInitialized) return;
    } else if (!isDropped) {
        // Reached only on a removal that leaves no usable tile. A dropped tile without item data
        // changes neither the save nor the equipment.
        _equippedItem = nullptr;
        SetEquippedItemUniqueIDSave("");
        if (equipment) {
            if (SlotType() == ItemTypes::Armor) equipment->ChangeArmor(nullptr);
            if (SlotType() == ItemTypes::Weapon) equipment->ChangeWeapon(nullptr);
        }
    }
    if (InventoryUIManager* ui = _uiManager.Get()) ui->RefreshStatTexts();
}

}  // namespace game
