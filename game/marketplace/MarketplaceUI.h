#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopUp.h"

namespace game {

class Marketplace;
class MarketplaceItemSellUIElement;

// The sell screen of the play screen: one row per stackable kind held (the
// coins left out), each choosing how many units to sell, and one sell button
// that pays the total into the "Currency" item and takes the chosen units.
// Rows are kept between openings; rows of entries no longer held go.
class MarketplaceUI : public UIPopUp {
public:
    // Object names the bot taps.
    static constexpr const char* kSellButtonName = "Marketplace Sell Button";
    static constexpr const char* kCloseButtonName = "Marketplace Close";
    static constexpr int kFlyingCoins = 5;

    engine::Ref<MarketplaceItemSellUIElement> uiElementPrefab;
    engine::Ref<engine::Transform> uiElementsListParent;
    engine::Ref<engine::Text> sellingPriceText;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::GameObject> thereIsNoAnyItemInfoObject;
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's sell screen, else the one in the scene, else null.
    static MarketplaceUI* Find();

    // Builds the rows for the inventory as it is now and shows the screen.
    void Initialize(Marketplace& marketplace);
    void OnClickSellButton();
    // Recomputes the total; rows call it after every change of their amount.
    void OnASellingCountSliderChanged();
    void ShowPopUp(float delay = 0) override;
    void HidePopUp() override;

    std::vector<MarketplaceItemSellUIElement*> UIElements() const;
    engine::Button* SellButton() const { return sellButton.Get(); }
    engine::Button* CloseButton() const { return closeButton.Get(); }
    int CurrentTotalSellingPrice() const;
    // The current marketplace's multiplier, 1 without one.
    float MarketPlacePriceMultiplier() const;
    // The row of the first entry of that kind, or null.
    MarketplaceItemSellUIElement* RowForDataID(const std::string& dataID) const;

protected:
    void Awake() override;

private:
    MarketplaceItemSellUIElement* MakeRow();
    void RefreshNoItemNotice();

    std::vector<engine::Ref<MarketplaceItemSellUIElement>> _uiElements;
    engine::Ref<Marketplace> _currentMarketPlace;
    bool _isButtonsBound = false;
};

}  // namespace game
