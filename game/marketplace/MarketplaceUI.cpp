/*
 * Drives the sell screen: it matches rows to the inventory, keeps the total and the sell button in
 * step with the chosen amounts, and carries out the sale. Initialize runs at each opening and
 * reuses the rows whose entry is still held. Rows report changes through
 * OnASellingCountSliderChanged, which sums their prices afresh. A sale first settles what is sold
 * and what it is worth, then pays and removes inside one save group, and finally resets the rows.
 */
#include "game/marketplace/MarketplaceUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SaveGroup.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/marketplace/Marketplace.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(MarketplaceUI)

void MarketplaceUI::Reflect(engine::TypeBuilder& t) {
    UIPopUp::Reflect(t);
    t.Field("uiElementPrefab", &MarketplaceUI::uiElementPrefab)
        .Field("uiElementsListParent", &MarketplaceUI::uiElementsListParent)
        .Field("sellingPriceText", &MarketplaceUI::sellingPriceText)
        .Field("sellButton", &MarketplaceUI::sellButton)
        .Field("thereIsNoAnyItemInfoObject", &MarketplaceUI::thereIsNoAnyItemInfoObject)
        .Field("closeButton", &MarketplaceUI::closeButton);
}

MarketplaceUI* MarketplaceUI::Find() {
    if (auto* ui = engine::Runtime::Current().FindObjectOfType<UIManager>(true))
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (MarketplaceUI* market = play->MarketplaceUI.Get()) return market;
    return engine::Runtime::Current().FindObjectOfType<MarketplaceUI>(true);
}

void MarketplaceUI::Awake() {
    UIPopUp::Awake();
    // A repeated Awake would otherwise subscribe again and run each click handler twice.
    if (_isButtonsBound) return;
    _isButtonsBound = true;
    engine::Ref<MarketplaceUI> self(this);
    if (engine::Button* sell = sellButton.Get())
        SubscribeWhileAlive(sell->onClick, [self] {
            if (MarketplaceUI* ui = self.Get()) ui->OnClickSellButton();
        });
    if (engine::Button* close = closeButton.Get())
        SubscribeWhileAlive(close->onClick, [self] {
            if (MarketplaceUI* ui = self.Get()) ui->HidePopUp();
        });
}

void MarketplaceUI::Initialize(Marketplace& marketplace) {
    // Rows price their units through this marketplace, so it must be the one being visited before
    // any amount is chosen.
    _currentMarketPlace = &marketplace;
    InventoryManager* inventory = InventoryManager::Instance();
    std::vector<engine::Ref<MarketplaceItemSellUIElement>> rows;
    if (inventory) {
        for (const InventoryItemPtr& entry : inventory->Items()) {
            // Coins are what a sale pays out, so they get no row of their own.
            if (!entry || entry->DataID == InventoryManager::CurrencyDataID) continue;
            const ItemData* data = inventory->GetItemDataByID(entry->DataID);
            // Only entries known not to stack are left out. One without a definition passes, and
            // its row logs the error and hides itself. Such a row binds no entry, so the next
            // opening finds no match for it and replaces it.
            if (data && !data->IsStackable) continue;
            MarketplaceItemSellUIElement* row = nullptr;
            // Matched by entry and not by DataID, so two entries of the same kind each keep their
            // own row.
            for (const auto& old : _uiElements)
                if (old && old->GetInventoryItem() == entry) row = old.Get();
            if (row) {
                // A kept row starts each visit with an amount of 0, like a new one.
                row->Refresh();
            } else {
                row = MakeRow();
                // The template and the list are the same for every entry, so when one row cannot
                // be made the others would fail too.
                if (!row) break;
                row->Initialize(*this, entry);
            }
            rows.push_back(row);
        }
    }
    // Rows that were not taken over are destroyed while the old list still names them; the move
    // below drops those references.
    for (const auto& old : _uiElements) {
        if (!old) continue;
        const bool isKept =
            std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r == old; });
        if (!isKept) engine::Runtime::Current().Destroy(&old->GetGameObject());
    }
    _uiElements = std::move(rows);
    if (engine::GameObject* notice = thereIsNoAnyItemInfoObject.Get())
        notice->SetActive(_uiElements.empty());
    OnASellingCountSliderChanged();
    ShowPopUp(0);
}

MarketplaceItemSellUIElement* MarketplaceUI::MakeRow() {
    MarketplaceItemSellUIElement* templ = uiElementPrefab.Get();
    engine::Transform* parent = uiElementsListParent.Get();
    if (!templ || !parent) {
        engine::Log::Error("MarketplaceUI '" + GetGameObject().Name() +
                           "' has no row template or row list; nothing can be listed for sale");
        return nullptr;
    }
    engine::GameObject* made =
        engine::Runtime::Current().Instantiate(templ->GetGameObject(), parent);
    // Switched on explicitly, so the row does not depend on whether the template itself is active.
    made->SetActive(true);
    return made->GetComponent<MarketplaceItemSellUIElement>();
}

void MarketplaceUI::OnASellingCountSliderChanged() {
    const int total = CurrentTotalSellingPrice();
    // The button shows only for a total above 0, so units worth nothing cannot be sold on their
    // own with it.
    if (engine::Button* sell = sellButton.Get()) sell->GetGameObject().SetActive(total > 0);
    if (engine::Text* text = sellingPriceText.Get())
        text->SetText(IntegerExtensions::LargeIntToString(total));
}

void MarketplaceUI::OnClickSellButton() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::Log::Error("MarketplaceUI '" + GetGameObject().Name() +
                           "': no inventory to sell from");
        return;
    }
    // Only bound lines whose entry is still held sell, and each for no more
    // than the entry holds, so the coins paid are exactly what is taken.
    struct Sale {
        MarketplaceItemSellUIElement* row;
        int amount;
    };
    // Amounts are settled before anything is removed, because a removal can change the
    // SellingCount of the rows and the payment has to match what is taken.
    std::vector<Sale> sales;
    int total = 0;
    for (const auto& ref : _uiElements) {
        MarketplaceItemSellUIElement* row = ref.Get();
        if (!row || !row->IsBound() || row->SellingCount() <= 0) continue;
        const InventoryItemPtr& entry = row->GetInventoryItem();
        if (!inventory->GetUniqueInventoryItem(entry->UniqueID())) continue;
        const int amount = std::min(row->SellingCount(), entry->Count);
        if (amount <= 0) continue;
        sales.push_back({row, amount});
        // Each row is rounded by itself and then added, as in the total on screen: two rows worth
        // 2.5 each pay 2 + 2 = 4, not 5.
        total = SaturatingAdd(total, MarketplaceItemSellUIElement::PriceFor(
                                         amount, row->GetItemData()->UnitShrineSpendPrice,
                                         MarketPlacePriceMultiplier()));
    }
    // With nothing to sell, the click ends before the sound and before anything is saved.
    if (sales.empty()) return;
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlaySell();
    {
        engine::SaveGroup group;  // the coins and the goods they pay for commit together
        // A sale worth 0 still goes through: the units are taken below and no coins are added.
        if (total > 0) {
            if (ItemData* currency = inventory->CurrencyItemData())
                inventory->AddItemToInventory(*currency, total, false);
            else
                inventory->AddItemToInventory(InventoryManager::CurrencyDataID, total, true, false);
        }
        for (const Sale& sale : sales) {
            // The row may have been refreshed by the removal of another one.
            const InventoryItemPtr entry = sale.row->GetInventoryItem();
            inventory->RemoveUniqueItemFromInventory(*entry, sale.amount, true);
        }
    }
    // Sets every amount back to 0 and hides the rows that sold out. The notice has to come after
    // this, since it looks at which rows are still active.
    for (const auto& ref : _uiElements)
        if (MarketplaceItemSellUIElement* row = ref.Get(); row && row->IsBound()) row->Refresh();
    OnASellingCountSliderChanged();
    RefreshNoItemNotice();
}

// Sold-out rows stay in the list as hidden objects until the next opening, so the list's size
// cannot tell whether anything is left to sell.
void MarketplaceUI::RefreshNoItemNotice() {
    const bool isAnyShown =
        std::any_of(_uiElements.begin(), _uiElements.end(),
                    [](const auto& row) { return row && row->GetGameObject().IsActiveSelf(); });
    if (engine::GameObject* notice = thereIsNoAnyItemInfoObject.Get())
        notice->SetActive(!isAnyShown);
}

// Hides the overlay's collected-item elements while the screen is open. HidePopUp shows them
// again, so closing has to go through it.
void MarketplaceUI::ShowPopUp(float delay) {
    UIPopUp::ShowPopUp(delay);
    if (UIManager* ui = UIManager::Instance())
        if (UIOverlay* overlay = ui->overlay.Get()) overlay->HideCollectedItemUIElements();
}

void MarketplaceUI::HidePopUp() {
    UIPopUp::HidePopUp();
    if (UIManager* ui = UIManager::Instance())
        if (UIOverlay* overlay = ui->overlay.Get()) overlay->ShowCollectedItemUIElements();
}

std::vector<MarketplaceItemSellUIElement*> MarketplaceUI::UIElements() const {
    std::vector<MarketplaceItemSellUIElement*> rows;
    // Rows whose reference has gone null are left out, so callers need not check the pointers.
    for (const auto& row : _uiElements)
        if (row) rows.push_back(row.Get());
    return rows;
}

int MarketplaceUI::CurrentTotalSellingPrice() const {
    int total = 0;
    // Hidden rows need no special case: their amount is 0 or they are unbound, and either way
    // their price is 0.
    for (const auto& row : _uiElements)
        if (row) total = SaturatingAdd(total, row->SellingPrice());
    return total;
}

float MarketplaceUI::MarketPlacePriceMultiplier() const {
    const Marketplace* market = _currentMarketPlace.Get();
    return market ? market->PriceMultiplier() : 1.0f;
}

MarketplaceItemSellUIElement* MarketplaceUI::RowForDataID(const std::string& dataID) const {
    // IsBound comes before the comparison because an unbound row has no entry to read a DataID
    // from.
    for (const auto& row : _uiElements)
        if (row && row->IsBound() && row->GetInventoryItem()->DataID == dataID) return row.Get();
    return nullptr;
}

}  // namespace game
