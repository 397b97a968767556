#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"
#include "game/quests/Quest.h"

namespace game {

class ItemData;
class MarketplaceItemSellUIElement;
class MarketplaceUI;

// Completes when the marketplace's sell line of its item has been sold out.
// At its start the inventory is topped up to the listed counts and the sell
// screen's close button is hidden; while the screen shows, the pointing hand
// leads to the line's increase button until the whole count is chosen, and
// only then to the sell button, which stays unusable before.
class QSpendItemsAtMarketPlace : public Quest {
public:
    std::vector<InventoryItem> setTheseItemCountsAtQuestStart;
    engine::Ref<engine::GameObject> tutorialHand;
    ItemData* itemData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;

private:
    void TopUpInventory();
    void ShowHandAt(const engine::GameObject* target);
    void HideHand();
    static void ShowCloseButton(MarketplaceUI& ui, bool isShown);

    engine::Ref<MarketplaceItemSellUIElement> _marketplaceItemSellUIElement;
};

}  // namespace game
