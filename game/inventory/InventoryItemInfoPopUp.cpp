/*
 * Fills a pop-up with one inventory entry and carries out what its buttons ask: upgrade, sell,
 * salvage, equip and unequip. Initialize stores the entry and its data, sets what depends on the
 * item kind, opens the pop-up and calls Refresh, which recomputes what depends on level, count and
 * currency. Refresh ends in OnCurrencyUpdated, which also runs on currency changes and decides
 * whether the upgrade button is usable from the price and requirements Refresh stored. Upgrades,
 * sales and salvage go through InventoryItemOperations, after which the pop-up and the inventory
 * list are refreshed.
 */
#include "game/inventory/InventoryItemInfoPopUp.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryItemOperations.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/inventory/StatUIElementsGroup.h"
#include "game/managers/DataManager.h"
#include "game/managers/UIManager.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(InventoryItemInfoPopUp)

namespace {

// Missing data counts as no equipment, so callers need no null check of their own.
bool IsEquipment(const ItemData* data) {
    return data && (data->Type == ItemTypes::Weapon || data->Type == ItemTypes::Armor);
}

// Flies gained units to their counter from a button (the count is already held).
void FlyGain(const std::string& dataID, int amount, engine::Button* from) {
    // This is display only: when the inventory, the overlay, the entry or its data is missing, the
    // flight is skipped and the gain itself is unaffected.
    InventoryManager* inventory = InventoryManager::Instance();
    UIManager* ui = UIManager::Instance();
    UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr;
    if (!inventory || !overlay || amount <= 0) return;
    const InventoryItemPtr entry = inventory->GetTheFirstUniqueInventoryItemByDataID(dataID);
    const ItemData* data = inventory->GetItemDataByID(dataID);
    if (!entry || !data) return;
    // The middle of the screen is the starting point when there is no button or it has no
    // rectangle.
    engine::Vector2 start = engine::Canvas::ScreenSize() * 0.5f;
    if (from)
        if (engine::RectTransform* rect =
                from->GetGameObject().GetComponent<engine::RectTransform>())
            start = UIDragManager::ScreenPointOf(*rect);
    // The number passed on is capped at 10, so a gain of 250 asks for 10 and a gain of 3 asks for
    // 3.
    overlay->ShowUIEffectForAnItemCollected(entry, *data, start, std::min(amount, 10));
}

}  // namespace

void InventoryItemInfoPopUp::Reflect(engine::TypeBuilder& t) {
    UIPopUp::Reflect(t);
    using P = InventoryItemInfoPopUp;
    t.Field("titleText", &P::titleText)
        .Field("itemUIElement", &P::itemUIElement)
        .Field("buttonsGroup", &P::buttonsGroup)
        .Field("descriptionGroup", &P::descriptionGroup)
        .Field("descriptionText", &P::descriptionText)
        .Field("statsGroup", &P::statsGroup)
        .Field("statsElementsGroup", &P::statsElementsGroup)
        .Field("sellButton", &P::sellButton)
        .Field("sellTitleText", &P::sellTitleText)
        .Field("sellPriceText", &P::sellPriceText)
        .Field("sellGroup", &P::sellGroup)
        .Field("sellCountInputField", &P::sellCountInputField)
        .Field("sellGroupPriceText", &P::sellGroupPriceText)
        .Field("salvageButton", &P::salvageButton)
        .Field("salvageCurrencyItemUIElement", &P::salvageCurrencyItemUIElement)
        .Field("salvageItemUIElements", &P::salvageItemUIElements)
        .Field("upgradeGroup", &P::upgradeGroup)
        .Field("upgradeButtonCanvasGroup", &P::upgradeButtonCanvasGroup)
        .Field("upgradePriceLabel", &P::upgradePriceLabel)
        .Field("upgradePriceText", &P::upgradePriceText)
        .Field("upgradeItemRequirementsLabel", &P::upgradeItemRequirementsLabel)
        .Field("upgradeItemRequirementUIElements", &P::upgradeItemRequirementUIElements)
        .Field("equipButton", &P::equipButton)
        .Field("unEquipButton", &P::unEquipButton)
        .Field("emptyGroup", &P::emptyGroup)
        .Field("mergeLevelInfoGroup", &P::mergeLevelInfoGroup)
        .Field("currentMergeLevelText", &P::currentMergeLevelText)
        .Field("maxMergeLevelItemIcon", &P::maxMergeLevelItemIcon)
        .Field("maxMergeLevelText", &P::maxMergeLevelText)
        .Field("minMergeLevelItemIcon", &P::minMergeLevelItemIcon)
        .Field("minMergeLevelText", &P::minMergeLevelText)
        .Field("upgradeButton", &P::upgradeButton)
        .Field("sellGroupButton", &P::sellGroupButton)
        .Field("sellGroupBackButton", &P::sellGroupBackButton)
        .Field("closeButton", &P::closeButton);
}

// Initialize calls this for each item shown, so the flag keeps the handlers to one subscription; a
// second one would make a single click sell or upgrade twice.
void InventoryItemInfoPopUp::BindButtons() {
    if (_isButtonsBound) return;
    _isButtonsBound = true;
    using P = InventoryItemInfoPopUp;
    auto bind = [this](const engine::Ref<engine::Button>& button, void (P::*handler)()) {
        if (engine::Button* b = button.Get())
            SubscribeWhileAlive(b->onClick, [this, handler] { (this->*handler)(); });
    };
    bind(equipButton, &P::OnClickEquipButton);
    bind(unEquipButton, &P::OnClickUnEquipButton);
    bind(upgradeButton, &P::OnClickUpgradeButton);
    bind(sellButton, &P::OnClickSellButton);
    bind(sellGroupButton, &P::OnClickSellGroupButton);
    bind(sellGroupBackButton, &P::OnClickSellGroupBackButton);
    bind(salvageButton, &P::OnClickSalvageButton);
    bind(closeButton, &P::HidePopUp);
}

void InventoryItemInfoPopUp::Start() {
    // Tiles inside the pop-up only show items.
    std::vector<engine::Ref<InventoryItemUIElement>> shown = salvageItemUIElements;
    // The requirement tiles, the main tile and the currency tile join the salvage tiles in one
    // list, so they are all locked in the same way. Empty references and tiles without a drag
    // element are passed over.
    shown.insert(shown.end(), upgradeItemRequirementUIElements.begin(),
                 upgradeItemRequirementUIElements.end());
    shown.push_back(itemUIElement);
    shown.push_back(salvageCurrencyItemUIElement);
    for (const auto& ref : shown)
        if (InventoryItemUIElement* tile = ref.Get())
            if (UIDraggableElement* drag = tile->DraggableElement()) {
                drag->IsDraggable = false;
                drag->SetEnabled(false);
            }
}

void InventoryItemInfoPopUp::OnDestroy() {
    // The currency event is reached through a static call and does not belong to this pop-up, so
    // the subscription is given back here, and only if Initialize ever made one.
    if (_isSubToCurrencyChange) DataManager::OnCurrencyUpdated().Unsubscribe(_currencySubscription);
    UIPopUp::OnDestroy();
}

void InventoryItemInfoPopUp::SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(isShown);
}

void InventoryItemInfoPopUp::SetButtonShown(const engine::Ref<engine::Button>& button,
                                            bool isShown) {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(isShown);
}

// Finds the slot by comparing shared pointers, so it must hold this very entry; another entry with
// the same DataID does not match. The early return on a null entry matters, because an empty slot
// also reports null and would otherwise count as a match.
InventoryEquipmentSlot* InventoryItemInfoPopUp::SlotHoldingShownItem() const {
    InventoryUIManager* ui = _uiManager.Get();
    if (!ui || !_inventoryItem) return nullptr;
    for (const auto& ref : ui->equipmentSlots)
        if (InventoryEquipmentSlot* slot = ref.Get();
            slot && slot->EquippedItem() == _inventoryItem)
            return slot;
    return nullptr;
}

void InventoryItemInfoPopUp::Initialize(InventoryUIManager* uiManager,
                                        InventoryItemUIElement* uiElement,
                                        const InventoryItemPtr& inventoryItem, ItemData* itemData,
                                        bool isItemListedInInventory) {
    BindButtons();
    // Subscribes on the first Initialize and keeps that subscription for later items. The handler
    // reads the current fields, so it follows whichever entry is shown.
    if (!_isSubToCurrencyChange) {
        _isSubToCurrencyChange = true;
        engine::Ref<InventoryItemInfoPopUp> self = this;
        _currencySubscription = DataManager::OnCurrencyUpdated().Subscribe([self](int currency) {
            if (self) self->OnCurrencyUpdated(currency);
        });
    }
    _uiManager = uiManager;
    _uiElement = uiElement;
    _inventoryItem = inventoryItem;
    _itemData = itemData;
    _isItemListed = isItemListedInInventory;
    // The fields above are already replaced at this point, but without an entry or its data the
    // pop-up is neither filled nor opened.
    if (!itemData || !inventoryItem) return;
    if (uiElement) uiElement->HideNotificationBadge();
    if (engine::Text* title = titleText.Get()) title->SetText(itemData->DisplayName);
    if (InventoryItemUIElement* tile = itemUIElement.Get())
        tile->Initialize(uiManager, inventoryItem, itemData, false);
    if (engine::Text* description = descriptionText.Get())
        description->SetText(itemData->Descripiton);
    const bool hasStats = !itemData->StatDatas.empty();
    // An item with stats shows them in place of its description; the description appears here only
    // when it has text and there are no stats. Refresh may change this choice afterwards.
    SetShown(descriptionGroup, !itemData->Descripiton.empty() && !hasStats);
    SetShown(statsGroup, hasStats);
    SetShown(emptyGroup, false);
    // Salvage takes precedence over selling: an item that is both gets only the salvage button,
    // and its sell price appears as the currency tile among the salvage results.
    SetButtonShown(sellButton, itemData->IsSellable && !itemData->IsSalvageable);
    SetButtonShown(salvageButton, itemData->IsSalvageable);
    if (!IsEquipment(itemData)) {
        SetButtonShown(equipButton, false);
        SetButtonShown(unEquipButton, false);
        // An item that can be upgraded but not sold gets the empty group as well.
        if (!itemData->IsSellable && itemData->IsUpgradeable) SetShown(emptyGroup, true);
    } else {
        // Exactly one of equip and unequip is shown, depending on whether a slot holds this entry.
        // While it is equipped, selling and salvaging are hidden too, so it has to be unequipped
        // first.
        const bool isEquipped = SlotHoldingShownItem() != nullptr;
        SetButtonShown(unEquipButton, isEquipped);
        SetButtonShown(equipButton, !isEquipped);
        if (isEquipped) {
            SetButtonShown(sellButton, false);
            SetButtonShown(salvageButton, false);
        }
    }
    // The merge range needs both ends of the chain; with just one of them the group stays hidden
    // and neither pointer is read.
    const bool hasChain = itemData->MinLevelMergeItemData && itemData->MaxLevelMergeItemData;
    SetShown(mergeLevelInfoGroup, hasChain);
    if (hasChain) {
        const ItemData* lo = itemData->MinLevelMergeItemData;
        const ItemData* hi = itemData->MaxLevelMergeItemData;
        // Levels are stored from 0 and shown from 1, so a BaseStatLevel of 2 reads as 3.
        if (engine::Text* t = currentMergeLevelText.Get())
            t->SetText(std::to_string(itemData->BaseStatLevel + 1));
        if (engine::Text* t = minMergeLevelText.Get())
            t->SetText("Lv. " + std::to_string(lo->BaseStatLevel + 1));
        if (engine::Text* t = maxMergeLevelText.Get())
            t->SetText("Lv. " + std::to_string(hi->BaseStatLevel + 1));
        if (engine::Image* i = minMergeLevelItemIcon.Get()) {
            i->icon = lo->Icon;
            i->color = ItemIconPalette::ColorOf(lo->Icon, i->color);
        }
        if (engine::Image* i = maxMergeLevelItemIcon.Get()) {
            i->icon = hi->Icon;
            i->color = ItemIconPalette::ColorOf(hi->Icon, i->color);
        }
    }
    // The order counts. The pop-up opens before Refresh because the upgrade check looks at the
    // required items only while the pop-up is showing or its root is active. HideAllButtons comes
    // last because Refresh can turn the upgrade group on again.
    ShowPopUp();
    Refresh();
    SetShown(sellGroup, false);
    if (!isItemListedInInventory) HideAllButtons();
}

// Recomputes everything that changes with the entry's level or count and can be called again at
// any time after Initialize. Without an entry or data it does nothing. The tile the pop-up was
// opened from is refreshed too, so both show the same state.
void InventoryItemInfoPopUp::Refresh() {
    if (!_inventoryItem || !_itemData) return;
    const InventoryItem& entry = *_inventoryItem;
    const ItemData& data = *_itemData;
    if (InventoryItemUIElement* source = _uiElement.Get()) source->Refresh();
    if (InventoryItemUIElement* tile = itemUIElement.Get()) tile->Refresh();
    const bool isMax = InventoryItemOperations::IsAtMaxLevel(entry, data);
    const int unitPrice = data.CalculateSellPrice(entry.Level());
    // The button offers the whole stack: 5 units at 20 each show "SELL ALL" and 100, while a
    // single unit shows "SELL" and 20.
    if (engine::Text* t = sellTitleText.Get()) t->SetText(entry.Count > 1 ? "SELL ALL" : "SELL");
    if (engine::Text* t = sellPriceText.Get())
        t->SetText(IntegerExtensions::LargeIntToString(unitPrice * entry.Count));
    InventoryManager* inventory = InventoryManager::Instance();
    // Salvage: one unit's price in main currency, then the pairs of the entry's level.
    if (InventoryItemUIElement* currencyTile = salvageCurrencyItemUIElement.Get()) {
        const bool isShown =
            data.IsSalvageable && data.IsSellable && inventory && inventory->CurrencyItemData();
        currencyTile->GetGameObject().SetActive(isShown);
        // The tile needs an entry to show, so a temporary one is made with the unit price as its
        // count; it is not added to the inventory.
        if (isShown)
            currencyTile->Initialize(
                _uiManager.Get(),
                std::make_shared<InventoryItem>(InventoryManager::CurrencyDataID, 0, unitPrice),
                inventory->CurrencyItemData(), false);
    }
    const std::vector<InventoryItem> salvage =
        data.IsSalvageable ? data.CalculateSalvage(entry.Level()) : std::vector<InventoryItem>{};
    // Walks the tiles, not the results, so leftover tiles from a previous item are switched off:
    // with 4 tiles and 2 results the last two are hidden. A result with a count of 0 or an unknown
    // DataID hides its tile as well, and results beyond the last tile are not shown.
    for (size_t i = 0; i < salvageItemUIElements.size(); ++i) {
        InventoryItemUIElement* tile = salvageItemUIElements[i].Get();
        if (!tile) continue;
        const bool isShown = i < salvage.size() && salvage[i].Count > 0 && inventory;
        ItemData* kind = isShown ? inventory->GetItemDataByID(salvage[i].DataID) : nullptr;
        tile->GetGameObject().SetActive(kind != nullptr);
        if (kind)
            tile->Initialize(_uiManager.Get(), std::make_shared<InventoryItem>(salvage[i]), kind,
                             false);
    }
    const bool hasStats = !data.StatDatas.empty();
    // An item that can be upgraded shows stats at the entry's own level, any other at its
    // BaseStatLevel. The last argument is true only while another upgrade is possible.
    if (hasStats)
        if (StatUIElementsGroup* stats = statsElementsGroup.Get())
            stats->Initialize(data.Type, data.IsUpgradeable ? entry.Level() : data.BaseStatLevel,
                              data.UpgradeMaxLevel, data.StatDatas, data.IsUpgradeable && !isMax);
    // Cleared before the branch, so an item without a further upgrade does not keep the previous
    // item's requirements for the check in OnCurrencyUpdated.
    _upgradeItemRequirements.clear();
    if (!data.IsUpgradeable || isMax) {
        SetShown(upgradeGroup, false);
        // At the highest level the stats remain. An item that cannot be upgraded gets its
        // description group even if Initialize hid it, so one with stats shows both.
        if (data.IsUpgradeable)
            SetShown(statsGroup, hasStats);
        else
            SetShown(descriptionGroup, true);
    } else {
        SetShown(upgradeGroup, true);
        SetShown(descriptionGroup, false);
        // The price is kept in a field because later currency changes are compared with it without
        // another Refresh.
        _upgradePrice = InventoryItemOperations::UpgradePrice(entry, data);
        if (engine::Text* t = upgradePriceText.Get())
            t->SetText(IntegerExtensions::LargeIntToString(_upgradePrice));
        SetShown(upgradePriceLabel, _upgradePrice > 0);
        _upgradeItemRequirements = InventoryItemOperations::UpgradeRequirements(entry, data);
        for (size_t i = 0; i < upgradeItemRequirementUIElements.size(); ++i) {
            InventoryItemUIElement* tile = upgradeItemRequirementUIElements[i].Get();
            if (!tile) continue;
            ItemData* kind = i < _upgradeItemRequirements.size() && inventory
                                 ? inventory->GetItemDataByID(_upgradeItemRequirements[i].DataID)
                                 : nullptr;
            tile->GetGameObject().SetActive(kind != nullptr);
            if (kind)
                tile->Initialize(_uiManager.Get(),
                                 std::make_shared<InventoryItem>(_upgradeItemRequirements[i]), kind,
                                 false);
        }
        SetShown(upgradeItemRequirementsLabel, !_upgradeItemRequirements.empty());
    }
    // Called directly because the currency may not have changed since the last event. It must
    // follow the code above, which sets the price and requirements it reads.
    OnCurrencyUpdated(DataManager::Currency());
    InventoryUIManager* ui = _uiManager.Get();
    // Actions are offered only while the inventory screen is open; this has to come after the
    // upgrade group was shown above.
    if (!ui || !ui->IsOpen()) HideAllButtons();
}

// The upgrade is usable when the currency covers the price and the inventory holds each required
// item. With 120 currency, a price of 100 and 2 of 3 required items held, the button is dimmed and
// stops responding. The items are not looked up while the pop-up is closed and its root is
// inactive.
void InventoryItemInfoPopUp::OnCurrencyUpdated(int currency) {
    bool isUsable = currency >= _upgradePrice;
    if (IsShowing() || (_inventoryItem && Root().IsActiveSelf()))
        if (InventoryManager* inventory = InventoryManager::Instance())
            for (const InventoryItem& need : _upgradeItemRequirements)
                if (!inventory->IsHaveEnoughItemCountByDataID(need.DataID, need.Count))
                    isUsable = false;
    _isUpgradeUsable = isUsable;
    if (engine::CanvasGroup* group = upgradeButtonCanvasGroup.Get()) {
        group->interactable = isUsable;
        group->alpha = isUsable ? 1.0f : kUnusableAlpha;
    }
}

// Turns the pop-up into a plain information view: the action groups go, and either the stats or,
// for an item without any, the description remains.
void InventoryItemInfoPopUp::HideAllButtons() {
    SetShown(buttonsGroup, false);
    SetShown(sellGroup, false);
    SetShown(upgradeGroup, false);
    SetShown(emptyGroup, true);
    const bool hasStats = _itemData && !_itemData->StatDatas.empty();
    SetShown(statsGroup, hasStats);
    SetShown(descriptionGroup, !hasStats);
}

void InventoryItemInfoPopUp::HidePopUp() {
    UIPopUp::HidePopUp();
}

// --- Actions -------------------------------------------------------------------

void InventoryItemInfoPopUp::OnClickUpgradeButton() {
    // The displays are updated only after a successful upgrade. The list needs its own refresh,
    // since Refresh reaches just the pop-up and the tile it was opened from.
    if (Upgrade()) {
        Refresh();
        if (InventoryUIManager* ui = _uiManager.Get()) ui->RefreshList();
    }
}

bool InventoryItemInfoPopUp::Upgrade() {
    if (!_inventoryItem || !_itemData) return false;
    return InventoryItemOperations::Upgrade(*_inventoryItem, *_itemData);
}

// Returns the amount paid, or 0 with nothing shown. The sale comes before the flight because
// FlyGain looks up the currency's inventory entry and gives up if there is none.
int InventoryItemInfoPopUp::Sell(int count) {
    if (!_inventoryItem || !_itemData) return 0;
    const int paid = InventoryItemOperations::Sell(*_inventoryItem, *_itemData, count);
    FlyGain(InventoryManager::CurrencyDataID, paid, sellButton.Get());
    AfterSaleOrSalvage();
    return paid;
}

void InventoryItemInfoPopUp::Salvage(int count) {
    if (!_inventoryItem || !_itemData) return;
    // The range expression is evaluated once, so the salvage happens a single time and the loop
    // only animates what it gave.
    for (const InventoryItem& given :
         InventoryItemOperations::Salvage(*_inventoryItem, *_itemData, count))
        FlyGain(given.DataID, given.Count, salvageButton.Get());
    AfterSaleOrSalvage();
}

void InventoryItemInfoPopUp::AfterSaleOrSalvage() {
    // The shared pointer keeps the entry readable after it has left the inventory, so its count
    // can still be tested here and Refresh can still run. A used-up entry closes the pop-up;
    // otherwise only the sell group closes.
    if (!_inventoryItem || _inventoryItem->Count <= 0)
        HidePopUp();
    else
        SetShown(sellGroup, false);
    Refresh();
    if (InventoryUIManager* ui = _uiManager.Get()) ui->RefreshList();
}

void InventoryItemInfoPopUp::OnClickSellButton() {
    if (_inventoryItem) Sell(_inventoryItem->Count);
}

void InventoryItemInfoPopUp::OnClickSalvageButton() {
    if (_inventoryItem) Salvage(_inventoryItem->Count);
}

// Turns typed text into a count from 1 to the number held. With 7 held, "3" gives 3, "12" gives 7,
// and "0" or "-5" gives 1. Text that is empty or not a whole number to its last character, such as
// "3x", gives all 7.
int InventoryItemInfoPopUp::SellCountFor(const std::string& text) const {
    const int count = _inventoryItem ? std::max(1, _inventoryItem->Count) : 1;
    long long typed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, typed);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end) return count;
    // A number too long for any count is the most there is.
    if (ec == std::errc::result_out_of_range) return text[0] == '-' ? 1 : count;
    return static_cast<int>(std::clamp<long long>(typed, 1, count));
}

void InventoryItemInfoPopUp::OnLongPressedSellButton() {
    SetButtonShown(sellButton, false);
    SetShown(buttonsGroup, false);
    SetShown(sellGroup, true);
    // An empty field starts with the full count; otherwise the earlier text is kept but goes
    // through the same limits, since it may come from a larger stack.
    if (engine::Text* field = sellCountInputField.Get())
        OnEditEndSellGroupInputField(field->text.empty() && _inventoryItem
                                         ? std::to_string(_inventoryItem->Count)
                                         : field->text);
}

void InventoryItemInfoPopUp::OnEditEndSellGroupInputField(const std::string& text) {
    // The corrected number is written back to the field, so what is shown matches the price: a
    // unit price of 25 and a count of 4 give 100.
    const int n = SellCountFor(text);
    if (engine::Text* field = sellCountInputField.Get()) field->SetText(std::to_string(n));
    if (engine::Text* price = sellGroupPriceText.Get(); price && _itemData && _inventoryItem)
        price->SetText(IntegerExtensions::LargeIntToString(
            _itemData->CalculateSellPrice(_inventoryItem->Level()) * n));
}

void InventoryItemInfoPopUp::OnClickSellGroupButton() {
    engine::Text* field = sellCountInputField.Get();
    // The text is read and limited again here, so the sale does not depend on the edit handler
    // having run. Without a field the whole stack is sold.
    const int n = SellCountFor(field ? field->text : "");
    if (field) field->SetText(std::to_string(n));
    Sell(n);
}

void InventoryItemInfoPopUp::OnClickSellGroupBackButton() {
    SetShown(sellGroup, false);
    SetShown(buttonsGroup, true);
    // Refresh brings the prices and the upgrade group back in line with the entry.
    Refresh();
}

// Takes the first empty active slot of the item's type. If all are occupied, it takes the one
// whose item has the lowest level, and the earliest of equals: levels 3, 1, 1 pick the second
// slot. Without a matching slot nothing happens and the pop-up stays open.
void InventoryItemInfoPopUp::OnClickEquipButton() {
    InventoryUIManager* ui = _uiManager.Get();
    if (!ui || !_inventoryItem || !_itemData) return;
    InventoryEquipmentSlot* target = nullptr;
    InventoryEquipmentSlot* lowest = nullptr;
    for (const auto& ref : ui->equipmentSlots) {
        InventoryEquipmentSlot* slot = ref.Get();
        if (!slot || !slot->GetGameObject().IsActiveInHierarchy() ||
            slot->SlotType() != _itemData->Type)
            continue;
        const InventoryItemPtr held = slot->EquippedItem();
        if (!held) {
            target = slot;
            break;
        }
        // The nested lookup cannot meet an empty slot, because lowest is only ever set to a slot
        // that held an item.
        if (!lowest || held->Level() < lowest->EquippedItem()->Level()) lowest = slot;
    }
    if (!target) target = lowest;
    if (!target) return;
    // The new id is saved before the slot is initialised again; it takes the place of the id saved
    // for the item held until now.
    target->SetEquippedItemUniqueIDSave(_inventoryItem->UniqueID());
    target->Initialize(ui);
    HidePopUp();
}

// Unequips by replaying a drag: the slot's first element is reported as removed from the slot and
// then as dropped on the main list, in that order.
void InventoryItemInfoPopUp::OnClickUnEquipButton() {
    InventoryUIManager* ui = _uiManager.Get();
    InventoryEquipmentSlot* slot = SlotHoldingShownItem();
    if (!ui || !slot) return;
    UIElementSlot* dragSlot = slot->GetUIElementSlot();
    UIElementSlot* list = ui->mainSlot.Get();
    if (dragSlot && list) {
        // The elements are held in a local vector, so the one being moved can still be reached
        // after the slot has been told of its removal.
        const std::vector<UIDraggableElement*> held = dragSlot->CurrentElements();
        if (!held.empty()) {
            dragSlot->AnElementRemoved(held.front());
            list->AnElementDropped(held.front());
        }
    }
    HidePopUp();
}

}  // namespace game
