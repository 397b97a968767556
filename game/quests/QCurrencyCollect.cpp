#include "game/quests/QCurrencyCollect.h"

#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QCurrencyCollect)

void QCurrencyCollect::OnQuestStarted() {
    Quest::OnQuestStarted();
    _lastCurrencyItemCount = CurrencyItemCount();
    // The balance is the currency item; the saved value is counted only
    // where no inventory holds it, so no gain is counted twice.
    InventoryManager* inventory = InventoryManager::Instance();
    if (inventory && inventory->CurrencyItemData())
        SubToAnAction(inventory->OnInventoryUpdated, &QCurrencyCollect::OnInventoryUpdated);
    else
        SubToAnAction(DataManager::OnCurrencyChanged(), &QCurrencyCollect::OnCurrencyChanged);
}

int QCurrencyCollect::CurrencyItemCount() {
    InventoryManager* inventory = InventoryManager::Instance();
    return inventory ? inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID) : 0;
}

void QCurrencyCollect::OnCurrencyChanged(int change) {
    // A quest that is not current only lets go; it runs no end of its own.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    if (change > 0) QuestWorld::IncreaseProgression(*this, static_cast<float>(change));
}

void QCurrencyCollect::OnInventoryUpdated() {
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    const int count = CurrencyItemCount();
    const int gain = count - _lastCurrencyItemCount;
    _lastCurrencyItemCount = count;
    if (gain > 0) QuestWorld::IncreaseProgression(*this, static_cast<float>(gain));
}

}  // namespace game
