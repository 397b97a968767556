/*
 * Guides the player to put on one given item by polling in ManualUpdate. Each update completes the
 * quest if the item is worn, shows the open hint while the screen is closed, or works on the drag
 * hint while it is open. The tile reference doubles as the state of that hint: null means the tile
 * has yet to be found. IsTargetEquipped only reads the slot that TargetSlot fills in, so
 * TargetSlot has to run first when none was assigned.
 */
#include "game/quests/QEquipTargetItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/player/Player.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestWorld.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QEquipTargetItem)

void QEquipTargetItem::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("tutorialHand_inventoryOpen", &QEquipTargetItem::tutorialHand_inventoryOpen)
        .Field("tutorialHand_merge", &QEquipTargetItem::tutorialHand_merge)
        .Field("tutorialText_merge", &QEquipTargetItem::tutorialText_merge)
        .Field("targetItemData", &QEquipTargetItem::targetItemData)
        .Field("targetSlot", &QEquipTargetItem::targetSlot)
        .Field("tutorialHandMovementSpeed", &QEquipTargetItem::tutorialHandMovementSpeed);
}

// A slot that is found is stored in targetSlot, so the search is not repeated while that slot
// exists. If none matches, null is returned and the next call searches again.
InventoryEquipmentSlot* QEquipTargetItem::TargetSlot() {
    // A level's quest cannot point into the play scene's screens: without a
    // slot of its own it takes the first equipment slot of the item's type.
    if (!targetSlot && targetItemData)
        for (InventoryEquipmentSlot* slot : PlayerEquipmentManager::AllEquipmentSlots())
            if (slot->SlotType() == targetItemData->Type) {
                targetSlot = slot;
                break;
            }
    return targetSlot.Get();
}

// Compares data IDs, not instances, so another item of the same kind counts too. It stays false
// while the slot is unresolved or empty.
bool QEquipTargetItem::IsTargetEquipped() const {
    const InventoryEquipmentSlot* slot = targetSlot.Get();
    return slot && targetItemData && slot->EquippedItem() &&
           slot->EquippedItem()->DataID == targetItemData->ID;
}

void QEquipTargetItem::OnQuestStarted() {
    Quest::OnQuestStarted();
    // This call also settles the slot before the first update asks whether the item is worn.
    if (!targetItemData || !TargetSlot())
        engine::Log::Error("QEquipTargetItem '" + GetGameObject().Name() +
                           "' has no target item or slot; it can never complete");
    InventoryTutorialHand::BeginStep(tutorialHand_inventoryOpen, tutorialHand_merge,
                                     tutorialText_merge, &QuestTutorialHands::equipHint);
}

void QEquipTargetItem::ManualUpdate() {
    Quest::ManualUpdate();
    const QuestsManager* manager = QuestWorld::Manager();
    // Progress other than zero stops the polling, so a completion already counted is not repeated
    // and the hints do not come back.
    if (!IsCurrentQuest() || !manager || manager->CurrentProgression() != 0) return;
    // Worn already with the screen closed: equipped just before a quit that
    // came before this quest's completion was saved.
    if (IsTargetEquipped()) {
        QuestWorld::Complete(*this);
        return;
    }
    InventoryUIManager* ui = InventoryUIManager::Instance();
    if (!ui || !ui->IsOpen()) {
        InventoryTutorialHand::ShowOpenHandOnly(tutorialHand_inventoryOpen, tutorialHand_merge,
                                                tutorialText_merge);
        // Forgotten on closing, so reopening looks for the tile afresh and the hand starts again
        // from its current place.
        _itemUIElement0 = nullptr;
        return;
    }
    InventoryTutorialHand::SetShown(tutorialHand_inventoryOpen, false);
    InventoryTutorialHand::SetShown(tutorialHand_merge, true);
    if (!_itemUIElement0) {
        // The loop does not stop at the first match: if two tiles show the item, the later one in
        // the list is used.
        for (const auto& ref : ui->UIElements())
            if (InventoryItemUIElement* e = ref.Get(); e && e->GetItemData() == targetItemData)
                _itemUIElement0 = e;
        if (_itemUIElement0) {
            // The hand is put on the tile and held there for the delay; this update then returns,
            // so the first Step comes in a later one.
            _hand.SetDelay(InventoryTutorialHand::kRestartDelay);
            if (engine::GameObject* hand = tutorialHand_merge.Get())
                hand->GetTransform().SetPosition(_itemUIElement0->GetTransform().Position());
            InventoryTutorialHand::SetShown(tutorialText_merge, true);
        }
        return;
    }
    engine::GameObject* hand = tutorialHand_merge.Get();
    // TargetSlot is called for its effect as well: it makes sure targetSlot resolves before it is
    // dereferenced below.
    if (hand && TargetSlot())
        _hand.Step(*hand, _itemUIElement0->GetTransform().Position(),
                   targetSlot->GetTransform().Position(), tutorialHandMovementSpeed,
                   engine::Runtime::Current().GetTime().deltaTime);
    if (IsTargetEquipped()) QuestWorld::Complete(*this);
}

void QEquipTargetItem::OnQuestEnded() {
    Quest::OnQuestEnded();
    InventoryTutorialHand::EndStep(tutorialHand_inventoryOpen, tutorialHand_merge,
                                   tutorialText_merge, IsCurrentQuest());
}

void QEquipTargetItem::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    InventoryTutorialHand::ShowOpenButton();
}

}  // namespace game
