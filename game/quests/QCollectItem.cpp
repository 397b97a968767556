/*
 * Turns the inventory's total of one item into quest progress, once at the start and again on each
 * inventory change. The total is set and not added: holding 3 and then gaining 2 reports 3, then
 * 5. Without an item or an inventory the start returns before subscribing, so no check ever runs.
 */
#include "game/quests/QCollectItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QCollectItem)

void QCollectItem::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("itemData", &QCollectItem::itemData);
}

void QCollectItem::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (!itemData) {
        engine::Log::Error("QCollectItem '" + GetGameObject().Name() +
                           "' has no itemData; it can never complete");
        return;
    }
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::Log::Error("QCollectItem '" + GetGameObject().Name() +
                           "': there is no inventory; it can never complete");
        return;
    }
    SubToAnAction(inventory->OnInventoryUpdated, &QCollectItem::OnInventoryUpdated);
    // Items held before the start raise no update, so they are counted here at once.
    Check();
}

void QCollectItem::OnInventoryUpdated() {
    // An update that arrives while the quest is not current drops the subscription and reports
    // nothing.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    Check();
}

void QCollectItem::Check() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || !itemData) return;
    QuestWorld::SetProgression(*this, inventory->GetTotalCountByData(*itemData));
}

}  // namespace game
