/*
 * Runs one row of the sell screen, turning slider moves and button presses into a whole number of
 * units and a price. Every change of the amount ends in ShowSellingCount, which stores it and
 * redraws the row. Input and stock changes then tell the MarketplaceUI to add up its total again,
 * while Refresh leaves that to its caller. A row sells only after Initialize has bound it to an
 * entry and its definition.
 */
#include "game/marketplace/MarketplaceItemSellUIElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(MarketplaceItemSellUIElement)

void MarketplaceItemSellUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("iconImage", &MarketplaceItemSellUIElement::iconImage)
        .Field("titleText", &MarketplaceItemSellUIElement::titleText)
        .Field("unitPriceGroup", &MarketplaceItemSellUIElement::unitPriceGroup)
        .Field("unitPriceTitleText", &MarketplaceItemSellUIElement::unitPriceTitleText)
        .Field("unitPriceText", &MarketplaceItemSellUIElement::unitPriceText)
        .Field("sellingCountSlider", &MarketplaceItemSellUIElement::sellingCountSlider)
        .Field("sellingPriceGroup", &MarketplaceItemSellUIElement::sellingPriceGroup)
        .Field("sellingCountText", &MarketplaceItemSellUIElement::sellingCountText)
        .Field("sellingPriceText", &MarketplaceItemSellUIElement::sellingPriceText)
        .Field("countIncreaseButton", &MarketplaceItemSellUIElement::countIncreaseButton)
        .Field("countDecreaseButton", &MarketplaceItemSellUIElement::countDecreaseButton);
}

// Rounds down, so a unit counts only once the slider has covered its whole share: with 10 units,
// 0.25 gives 2 and 1.0 gives 10. NaN counts as 0, and a zero or negative count gives 0.
int MarketplaceItemSellUIElement::CountForValue(float value, int count) {
    const float fraction = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(count))), 0,
                      std::max(count, 0));
}

int MarketplaceItemSellUIElement::PriceFor(int amount, int unitPrice, float multiplier) {
    // Multiplied in 64 bits, since amount times price can exceed an int before the multiplier is
    // applied. 3 units at 5 with a multiplier of 1.5 make 22.5, which ends as 22.
    const int64_t product = static_cast<int64_t>(amount) * unitPrice;
    const float price = static_cast<float>(product) * multiplier;
    // The negated comparison also catches NaN, which a plain price <= 0 would let through to the
    // cast.
    if (!(price > 0)) return 0;
    // As a float the largest int rounds up to 2147483648, so everything from there on is capped;
    // casting such a value to int would be undefined.
    if (price >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(price));  // the default rounding: halves to even
}

void MarketplaceItemSellUIElement::Awake() {
    // The callbacks hold a Ref and look the row up on each call, so an event that arrives after
    // the row is gone does nothing.
    engine::Ref<MarketplaceItemSellUIElement> self(this);
    if (engine::Slider* slider = sellingCountSlider.Get())
        SubscribeWhileAlive(slider->onValueChanged, [self](float v) {
            if (auto* row = self.Get()) row->OnSliderValueChanged(v);
        });
    if (engine::Button* up = countIncreaseButton.Get())
        SubscribeWhileAlive(up->onClick, [self] {
            if (auto* row = self.Get()) row->OnClickCountIncreaseButton();
        });
    if (engine::Button* down = countDecreaseButton.Get())
        SubscribeWhileAlive(down->onClick, [self] {
            if (auto* row = self.Get()) row->OnClickCountDecreaseButton();
        });
}

void MarketplaceItemSellUIElement::Initialize(MarketplaceUI& ui,
                                              const InventoryItemPtr& inventoryItem) {
    _ui = &ui;
    InventoryManager* inventory = InventoryManager::Instance();
    const ItemData* data =
        inventory && inventoryItem ? inventory->GetItemDataByID(inventoryItem->DataID) : nullptr;
    // Returning before the two members are set leaves a new row unbound, and IsBound then keeps it
    // out of every sale.
    if (!data) {
        engine::Log::Error("Marketplace line for '" +
                           (inventoryItem ? inventoryItem->DataID : std::string("?")) +
                           "': the item has no definition; the line is hidden and sells nothing");
        GetGameObject().SetActive(false);
        return;
    }
    _inventoryItem = inventoryItem;
    _itemData = data;
    GetGameObject().SetName("Sell " + data->ID);
    // Subscribes once per row, so that a repeated call does not handle every count change twice.
    if (!_isBound) {
        _isBound = true;
        engine::Ref<MarketplaceItemSellUIElement> self(this);
        SubscribeWhileAlive(inventoryItem->OnCountChanged, [self](int value) {
            if (auto* row = self.Get()) row->OnCountChanged(value);
        });
    }
    if (engine::Text* title = titleText.Get()) title->SetText(data->DisplayName);
    if (engine::Image* icon = iconImage.Get()) {
        icon->icon = data->Icon;
        icon->color = ItemIconPalette::ColorOf(data->Icon, icon->color);
    }
    if (engine::Text* unit = unitPriceText.Get())
        unit->SetText("= " + IntegerExtensions::LargeIntToString(data->UnitShrineSpendPrice));
    if (engine::Text* title = unitPriceTitleText.Get()) title->SetText("0");
    if (engine::GameObject* group = unitPriceGroup.Get()) group->SetActive(true);
    Refresh();
}

void MarketplaceItemSellUIElement::Refresh() {
    if (!IsBound()) return;
    GetGameObject().SetActive(EntryCount() > 0);
    // Reset silently: a notification would make the screen add up its total for each row, while
    // the code that refreshes rows does so once at the end.
    if (engine::Slider* slider = sellingCountSlider.Get()) slider->SetValueWithoutNotify(0);
    RefreshSellingCount(0);
}

// Keeps the chosen amount while the stock covers it and lowers it otherwise: 8 chosen with 5 left
// becomes 5. At 0 the row hides and its amount falls to 0, so it adds nothing to the total.
void MarketplaceItemSellUIElement::OnCountChanged(int value) {
    GetGameObject().SetActive(value > 0);
    ShowSellingCount(std::clamp(_sellingCount, 0, std::max(value, 0)));
    if (MarketplaceUI* ui = _ui.Get()) ui->OnASellingCountSliderChanged();
}

void MarketplaceItemSellUIElement::RefreshSellingCount(float v) {
    ShowSellingCount(CountForValue(v, EntryCount()));
}

void MarketplaceItemSellUIElement::ShowSellingCount(int amount) {
    // Stored before the texts are written, because SellingPrice reads it. The amount is not
    // checked here; callers limit it to the entry's count first.
    _sellingCount = amount;
    const bool isChosen = amount > 0;
    if (engine::GameObject* group = unitPriceGroup.Get()) group->SetActive(!isChosen);
    if (engine::GameObject* group = sellingPriceGroup.Get()) group->SetActive(isChosen);
    if (isChosen) {
        if (engine::Text* text = sellingCountText.Get())
            text->SetText(std::to_string(amount) + "x for");
        if (engine::Text* text = sellingPriceText.Get())
            text->SetText(IntegerExtensions::LargeIntToString(SellingPrice()));
    }
    // Each button disappears at its end of the range: nothing can be added at the full count or
    // taken off at 0.
    if (engine::Button* up = countIncreaseButton.Get())
        up->GetGameObject().SetActive(amount < EntryCount());
    if (engine::Button* down = countDecreaseButton.Get())
        down->GetGameObject().SetActive(amount > 0);
}

void MarketplaceItemSellUIElement::ChooseAndTell(int amount) {
    if (!IsBound()) return;
    // Callers may pass a value just outside the range: the decrease button sends -1 when the
    // amount is 0, and it becomes 0 here.
    const int chosen = std::clamp(amount, 0, std::max(EntryCount(), 0));
    ShowSellingCount(chosen);
    // Moved without notifying, as the event would send the fraction back through the rounding down
    // in CountForValue, where a float error could cost a unit. The count check avoids a division
    // by zero.
    if (engine::Slider* slider = sellingCountSlider.Get(); slider && EntryCount() > 0)
        slider->SetValueWithoutNotify(static_cast<float>(chosen) /
                                      static_cast<float>(EntryCount()));
    if (MarketplaceUI* ui = _ui.Get()) ui->OnASellingCountSliderChanged();
}

void MarketplaceItemSellUIElement::OnSliderValueChanged(float v) {
    if (!IsBound()) return;
    // The slider is not moved to the nearest whole unit, so a slow drag can build up to the next
    // one.
    RefreshSellingCount(v);
    if (MarketplaceUI* ui = _ui.Get()) ui->OnASellingCountSliderChanged();
}

void MarketplaceItemSellUIElement::OnClickCountIncreaseButton() {
    ChooseAndTell(SaturatingAdd(_sellingCount, 1));
}
void MarketplaceItemSellUIElement::OnClickCountDecreaseButton() {
    ChooseAndTell(_sellingCount - 1);
}
void MarketplaceItemSellUIElement::OnLongPressCountIncreaseButton() {
    ChooseAndTell(EntryCount());
}
void MarketplaceItemSellUIElement::OnLongPressCountDecreaseButton() {
    ChooseAndTell(0);
}

engine::GameObject* MarketplaceItemSellUIElement::CountIncreaseButtonObject() const {
    engine::Button* up = countIncreaseButton.Get();
    return up ? &up->GetGameObject() : nullptr;
}

int MarketplaceItemSellUIElement::SellingPrice() const {
    // An unbound row is worth 0, which lets the screen sum its rows without asking and keeps
    // _itemData from being read while null.
    if (!IsBound() || _sellingCount <= 0) return 0;
    const MarketplaceUI* ui = _ui.Get();
    return PriceFor(_sellingCount, _itemData->UnitShrineSpendPrice,
                    ui ? ui->MarketPlacePriceMultiplier() : 1.0f);
}

}  // namespace game
