/*
 * Declares the pop-up that shows one inventory entry and offers its actions through click
 * handlers. Initialize takes the entry, its definition and the tile it came from, the same values
 * a tile hands to InventoryUIManager when it asks for the pop-up. Upgrade, Sell and Salvage are
 * calls of their own beside the handlers, and OnCurrencyUpdated takes a new balance. The upgrade's
 * price and requirements are kept as members next to the shown entry.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItem.h"
#include "game/ui/UIPopUp.h"

namespace game {

// Used here only through pointers and Ref, so their names are enough. InventoryItem is included in
// full because the class stores a vector of them by value.
class InventoryEquipmentSlot;
class InventoryItemUIElement;
class InventoryUIManager;
class ItemData;
class StatUIElementsGroup;

// The item pop-up: an item's details and what can be done with it (sell,
// salvage, upgrade, equip, unequip). An equipped piece offers Unequip and
// neither sell nor salvage. The balance it pays from is the currency item.
class InventoryItemInfoPopUp : public UIPopUp {
public:
    // Between 0 and 1, so a group drawn at this alpha looks dimmed but stays visible.
    static constexpr float kUnusableAlpha = 0.6f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<InventoryItemUIElement> itemUIElement;
    engine::Ref<engine::GameObject> buttonsGroup;
    engine::Ref<engine::GameObject> descriptionGroup;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> statsGroup;
    engine::Ref<StatUIElementsGroup> statsElementsGroup;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Text> sellTitleText;
    engine::Ref<engine::Text> sellPriceText;
    engine::Ref<engine::GameObject> sellGroup;
    // The typed count of the sell group.
    engine::Ref<engine::Text> sellCountInputField;
    engine::Ref<engine::Text> sellGroupPriceText;
    engine::Ref<engine::Button> salvageButton;
    engine::Ref<InventoryItemUIElement> salvageCurrencyItemUIElement;
    std::vector<engine::Ref<InventoryItemUIElement>> salvageItemUIElements;
    engine::Ref<engine::GameObject> upgradeGroup;
    engine::Ref<engine::CanvasGroup> upgradeButtonCanvasGroup;
    engine::Ref<engine::GameObject> upgradePriceLabel;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::GameObject> upgradeItemRequirementsLabel;
    std::vector<engine::Ref<InventoryItemUIElement>> upgradeItemRequirementUIElements;
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::Button> unEquipButton;
    engine::Ref<engine::GameObject> emptyGroup;
    engine::Ref<engine::GameObject> mergeLevelInfoGroup;
    engine::Ref<engine::Text> currentMergeLevelText;
    engine::Ref<engine::Image> maxMergeLevelItemIcon;
    engine::Ref<engine::Text> maxMergeLevelText;
    engine::Ref<engine::Image> minMergeLevelItemIcon;
    engine::Ref<engine::Text> minMergeLevelText;
    // The upgrade and sell-group buttons, the sell group's back button and the pop-up's close.
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> sellGroupButton;
    engine::Ref<engine::Button> sellGroupBackButton;
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(InventoryUIManager* uiManager, InventoryItemUIElement* uiElement,
                    const InventoryItemPtr& inventoryItem, ItemData* itemData,
                    bool isItemListedInInventory);
    void Refresh();
    void HidePopUp() override;

    void OnClickEquipButton();
    void OnClickUnEquipButton();
    void OnClickUpgradeButton();
    void OnClickSellButton();
    void OnLongPressedSellButton();
    void OnClickSellGroupButton();
    void OnClickSellGroupBackButton();
    void OnEditEndSellGroupInputField(const std::string& text);
    void OnClickSalvageButton();
    bool Upgrade();
    int Sell(int count);
    void Salvage(int count);
    // When InventoryManager::Save raises the currency event, it passes the whole new balance, not
    // the change.
    void OnCurrencyUpdated(int currency);

    // Returns a reference to the member, so it follows a later change of the shown entry. Copy the
    // pointer to hold on to one entry.
    const InventoryItemPtr& ShownItem() const { return _inventoryItem; }
    bool IsUpgradeUsable() const { return _isUpgradeUsable; }
    // The sell group's count for a typed text: the count when it is no
    // whole number, else the number held to 1 ... count.
    int SellCountFor(const std::string& text) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HideAllButtons();
    void AfterSaleOrSalvage();
    InventoryEquipmentSlot* SlotHoldingShownItem() const;
    void SetShown(const engine::Ref<engine::GameObject>& object, bool isShown);
    void SetButtonShown(const engine::Ref<engine::Button>& button, bool isShown);
    void BindButtons();

    engine::Ref<InventoryUIManager> _uiManager;
    // A listed tile destroys its own object once its entry's count reaches 0, so the tile can go
    // while the pop-up still shows the item. Test the Ref before using it.
    engine::Ref<InventoryItemUIElement> _uiElement;
    // Shared ownership: an entry sold out and erased from the inventory's list stays alive here,
    // and its Count of 0 can still be read.
    InventoryItemPtr _inventoryItem;
    // Not owned. Null until an item is set.
    ItemData* _itemData = nullptr;
    bool _isSubToCurrencyChange = false;
    bool _isButtonsBound = false;
    bool _isItemListed = false;
    bool _isUpgradeUsable = false;
    // InventoryItemOperations::UpgradePrice depends on the entry's level, so a price kept here is
    // out of date as soon as the level rises.
    int _upgradePrice = 0;
    std::vector<InventoryItem> _upgradeItemRequirements;
    engine::SubscriptionId _currencySubscription = 0;
};

}  // namespace game
