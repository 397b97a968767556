#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "game/inventory/InventoryItem.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class CollectedInventoryItemInfoUIElement;
class InventoryEquipmentSlot;
class InventoryItemInfoPopUp;
class InventoryItemUIElement;
class ItemData;
class NewItemUnlockedPopUp;
class StatUIElement;
class UIElementSlot;

// The inventory screen: the weapon and armour tiles, the equipment slots and
// the health and damage bars. Opening it brings the hero's close-up; a tile
// released without a drag opens the item pop-up.
class InventoryUIManager : public MonoSingleton<InventoryUIManager> {
public:
    static constexpr float kHealthBarMin = 1, kHealthBarMax = 100;
    static constexpr float kDamageBarMin = 0, kDamageBarMax = 20;

    engine::Ref<engine::GameObject> openButtonObject;
    // The screen's root: open while active.
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::GameObject> itemUIElementPrefab;
    engine::Ref<InventoryItemInfoPopUp> inventoryItemInfoPopUp;
    std::vector<engine::Ref<InventoryEquipmentSlot>> equipmentSlots;
    engine::Ref<UIElementSlot> mainSlot;
    engine::Ref<CollectedInventoryItemInfoUIElement> collectedInventoryItemInfoUIElementReference;
    engine::Ref<StatUIElement> statUIElementHealth;
    engine::Ref<StatUIElement> statUIElementDamage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<NewItemUnlockedPopUp> newItemUnlockedPopUp;

    static void Reflect(engine::TypeBuilder& t);

    bool IsOpen() const;
    const std::vector<engine::Ref<InventoryItemUIElement>>& UIElements() const {
        return _uiElements;
    }
    bool IsItemInfoPopUpShowing() const;
    bool IsInitialized() const { return _isInitialized; }

    void OnClickShowInventoryButton();
    void OnClickCloseInventoryButton();
    void ShowOpenButton();
    void HideOpenButton();
    void RefreshList();
    void Initialize();
    void RefreshStatTexts();
    void ShowInventoryItemInfoPopUp(InventoryItemUIElement* uiElement,
                                    const InventoryItemPtr& inventoryItem, ItemData* itemData,
                                    bool isItemListedInInventory);
    void ShowCollectedInventoryItemInfo(ItemData* collectItemData);
    void RefreshTargetUIElement(const InventoryItemPtr& item);
    void ResetList();
    // The tile of that entry in the list, or null.
    InventoryItemUIElement* FindUIElement(const std::string& uniqueID) const;
    // A tile leaving the list (its entry emptied, or merged away).
    void RemoveUIElement(InventoryItemUIElement* element);
    const std::vector<engine::Ref<CollectedInventoryItemInfoUIElement>>& CollectedInfoUIElements()
        const {
        return _collectedInventoryItemInfoUIElements;
    }

protected:
    void Init() override;
    void Start() override;

private:
    engine::Sequence RefreshAfterTwoFrames();
    void SetOtherScreensShown(bool isShown);

    std::vector<engine::Ref<InventoryItemUIElement>> _uiElements;
    std::vector<engine::Ref<CollectedInventoryItemInfoUIElement>>
        _collectedInventoryItemInfoUIElements;
    bool _isInitialized = false;
};

}  // namespace game
