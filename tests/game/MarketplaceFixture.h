/*
 * Builds a working marketplace sell screen from code, without loading a scene. The small helpers
 * create a named object with a rect transform and, if wanted, one component on it; the screen
 * builder chains them and stores the results in the fields of the screen and its row template. The
 * order matters: the holder stays inactive while its parts are assigned, and is activated once
 * they are in place. The runtime passed in owns the objects, so the returned pointer is good no
 * longer than that runtime.
 */
#pragma once
// The marketplace's sell screen built by code, for the screen, quest and bot tests.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/marketplace/MarketplaceUI.h"

namespace testing_game {

using game::MarketplaceItemSellUIElement;
using game::MarketplaceUI;

// A null parent makes a top-level object, as used for the canvas.
inline engine::GameObject* MakeRect(engine::Runtime& rt, const std::string& name,
                                    engine::GameObject* parent) {
    engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Returns the new component, not its object; the object is reached through GetGameObject().
template <class T>
inline T* Part(engine::Runtime& rt, const std::string& name, engine::GameObject* parent) {
    return MakeRect(rt, name, parent)->AddComponent<T>();
}

// The sell screen as the play screen lays it out: a row template with every
// part, the list, the total, the sell and close buttons and the empty notice.
inline MarketplaceUI* MakeSellScreen(engine::Runtime& rt) {
    engine::GameObject* canvas = MakeRect(rt, "Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* holder = MakeRect(rt, "Marketplace", canvas);
    // Inactive while the fields are filled, so the component does not wake with half of its parts
    // missing.
    holder->SetActive(false);
    auto* ui = holder->AddComponent<MarketplaceUI>();
    engine::GameObject* root = MakeRect(rt, "Marketplace Panel", holder);
    ui->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    ui->uiElementsListParent = &MakeRect(rt, "List", root)->GetTransform();
    ui->sellingPriceText = Part<engine::Text>(rt, "Total", root);
    // The names come from the screen's own constants, so the built buttons keep matching the names
    // the game code uses.
    ui->sellButton = Part<engine::Button>(rt, MarketplaceUI::kSellButtonName, root);
    ui->closeButton = Part<engine::Button>(rt, MarketplaceUI::kCloseButtonName, root);
    ui->thereIsNoAnyItemInfoObject = MakeRect(rt, "Nothing To Sell", root);

    // The template lives under the panel but stays inactive, so it does not appear as a row of its
    // own.
    engine::GameObject* templ = MakeRect(rt, "Sell Row", root);
    templ->SetActive(false);
    auto* row = templ->AddComponent<MarketplaceItemSellUIElement>();
    row->iconImage = Part<engine::Image>(rt, "Icon", templ);
    row->titleText = Part<engine::Text>(rt, "Title", templ);
    row->unitPriceGroup = MakeRect(rt, "Unit Price", templ);
    row->unitPriceTitleText = Part<engine::Text>(rt, "Unit Title", row->unitPriceGroup.Get());
    row->unitPriceText = Part<engine::Text>(rt, "Unit Text", row->unitPriceGroup.Get());
    row->sellingCountSlider = Part<engine::Slider>(rt, "Count Slider", templ);
    row->sellingPriceGroup = MakeRect(rt, "Selling Price", templ);
    row->sellingCountText = Part<engine::Text>(rt, "Count Text", row->sellingPriceGroup.Get());
    row->sellingPriceText = Part<engine::Text>(rt, "Price Text", row->sellingPriceGroup.Get());
    row->countIncreaseButton = Part<engine::Button>(rt, "More", templ);
    row->countDecreaseButton = Part<engine::Button>(rt, "Less", templ);
    ui->uiElementPrefab = row;
    // The holder goes active first, with its fields complete, and then the panel alone is switched
    // off. The screen thus starts shut while the component on the holder stays active.
    holder->SetActive(true);
    root->SetActive(false);
    return ui;
}

}  // namespace testing_game
