#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItem.h"

namespace game {

class ItemData;
class MarketplaceUI;

// One sell line of the marketplace: an inventory entry, the amount chosen
// (slider, one-unit buttons) and what that amount is worth. A line whose
// kind has no definition stays hidden and unbound, and sells nothing.
class MarketplaceItemSellUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> unitPriceGroup;
    engine::Ref<engine::Text> unitPriceTitleText;
    engine::Ref<engine::Text> unitPriceText;
    engine::Ref<engine::Slider> sellingCountSlider;
    engine::Ref<engine::GameObject> sellingPriceGroup;
    engine::Ref<engine::Text> sellingCountText;
    engine::Ref<engine::Text> sellingPriceText;
    engine::Ref<engine::Button> countIncreaseButton;
    engine::Ref<engine::Button> countDecreaseButton;

    static void Reflect(engine::TypeBuilder& t);

    // The whole units of count that a slider value (limited to 0..1) chooses,
    // in 32-bit floats.
    static int CountForValue(float value, int count);
    // amount × unit price × multiplier in 32-bit floats, halves to even.
    static int PriceFor(int amount, int unitPrice, float multiplier);

    void Initialize(MarketplaceUI& ui, const InventoryItemPtr& inventoryItem);
    // Shown while the entry holds units; the amount back to 0.
    void Refresh();
    void OnCountChanged(int value);
    void RefreshSellingCount(float v);
    void OnSliderValueChanged(float v);
    void OnClickCountIncreaseButton();
    void OnClickCountDecreaseButton();
    void OnLongPressCountIncreaseButton();
    void OnLongPressCountDecreaseButton();

    const InventoryItemPtr& GetInventoryItem() const { return _inventoryItem; }
    const ItemData* GetItemData() const { return _itemData; }
    // Bound to an entry with a definition: only such a line sells.
    bool IsBound() const { return _inventoryItem && _itemData; }
    engine::GameObject* CountIncreaseButtonObject() const;
    int SellingCount() const { return _sellingCount; }
    int SellingPrice() const;

protected:
    void Awake() override;

private:
    int EntryCount() const { return _inventoryItem ? _inventoryItem->Count : 0; }
    // Shows the amount chosen; the slider follows without notifying.
    void ShowSellingCount(int amount);
    void ChooseAndTell(int amount);

    engine::Ref<MarketplaceUI> _ui;
    InventoryItemPtr _inventoryItem;
    const ItemData* _itemData = nullptr;
    int _sellingCount = 0;
    bool _isBound = false;
};

}  // namespace game
