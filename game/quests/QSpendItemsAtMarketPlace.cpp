/*
 * Steers the player into selling the whole stock of one item. The start prepares the inventory and
 * closes the way out of the sell screen, and the end opens it again. In between, each update works
 * out from the sell line where the hand points and whether the sell button responds. No step is
 * remembered, so the guidance also follows a player who lowers the count again.
 */
#include "game/quests/QSpendItemsAtMarketPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QSpendItemsAtMarketPlace)

void QSpendItemsAtMarketPlace::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("setTheseItemCountsAtQuestStart",
            &QSpendItemsAtMarketPlace::setTheseItemCountsAtQuestStart)
        .Field("tutorialHand", &QSpendItemsAtMarketPlace::tutorialHand)
        .Field("itemData", &QSpendItemsAtMarketPlace::itemData);
}

void QSpendItemsAtMarketPlace::OnQuestStarted() {
    Quest::OnQuestStarted();
    QuestTutorialHands::Adopt(tutorialHand, &QuestTutorialHands::marketplaceHand);
    if (!itemData)
        engine::Log::Error("QSpendItemsAtMarketPlace '" + GetGameObject().Name() +
                           "' has no itemData; it can never complete");
    TopUpInventory();
    if (MarketplaceUI* ui = MarketplaceUI::Find()) ShowCloseButton(*ui, false);
}

// Adds only what is missing: with 2 held and 5 wanted it adds 3, and with 7 held it adds nothing
// and takes nothing away. Starting the quest again therefore does not pile up items.
void QSpendItemsAtMarketPlace::TopUpInventory() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    for (const InventoryItem& wanted : setTheseItemCountsAtQuestStart) {
        const int held = inventory->GetTotalCountByDataID(wanted.DataID);
        if (held < wanted.Count)
            inventory->AddItemToInventory(wanted.DataID, wanted.Count - held, true, true);
    }
}

void QSpendItemsAtMarketPlace::ManualUpdate() {
    Quest::ManualUpdate();
    if (!IsCurrentQuest() || !itemData) return;
    MarketplaceUI* ui = MarketplaceUI::Find();
    // Leaving here also means that a sold-out line is noticed only while the screen is showing.
    if (!ui || !ui->IsShowing()) {
        HideHand();
        return;
    }
    _marketplaceItemSellUIElement = ui->RowForDataID(itemData->ID);
    MarketplaceItemSellUIElement* line = _marketplaceItemSellUIElement.Get();
    // A missing line is not the same as a sold-out one: here the quest just waits, while a line
    // that exists but is inactive completes it.
    if (!line) return;
    if (!line->GetGameObject().IsActiveSelf()) {
        // Everything of the line has been sold.
        HideHand();
        QuestWorld::Complete(*this);
        return;
    }
    engine::Button* sell = ui->SellButton();
    const engine::GameObject* increase = line->CountIncreaseButtonObject();
    // The whole count is taken as chosen when the increase button is gone and something is
    // selected. With 5 held, 4 chosen and the button still active this is false; at 5 with the
    // button inactive it is true. The test for a count above zero keeps a line without that button
    // from passing before anything is chosen.
    const bool isAllChosen = !(increase && increase->IsActiveSelf()) && line->SellingCount() > 0;
    if (sell) sell->interactable = isAllChosen;
    // When everything is chosen but there is no sell button, the target is null and the hand is
    // hidden.
    ShowHandAt(isAllChosen ? (sell ? &sell->GetGameObject() : nullptr) : increase);
}

// There is no check for the current quest here: both buttons are restored however the quest ends,
// or the player could be left with a screen that has no close button.
void QSpendItemsAtMarketPlace::OnQuestEnded() {
    Quest::OnQuestEnded();
    HideHand();
    if (MarketplaceUI* ui = MarketplaceUI::Find()) {
        ShowCloseButton(*ui, true);
        if (engine::Button* sell = ui->SellButton()) sell->interactable = true;
    }
}

void QSpendItemsAtMarketPlace::ShowHandAt(const engine::GameObject* target) {
    engine::GameObject* hand = tutorialHand.Get();
    if (!hand) return;
    // The hand is switched off for a null target, so callers need no separate case for having
    // nothing to point at.
    hand->SetActive(target != nullptr);
    if (target) hand->GetTransform().SetPosition(target->GetTransform().Position());
}

void QSpendItemsAtMarketPlace::HideHand() {
    if (engine::GameObject* hand = tutorialHand.Get()) hand->SetActive(false);
}

void QSpendItemsAtMarketPlace::ShowCloseButton(MarketplaceUI& ui, bool isShown) {
    if (engine::Button* close = ui.CloseButton()) close->GetGameObject().SetActive(isShown);
}

}  // namespace game
