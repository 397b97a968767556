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

bool QEquipTargetItem::IsTargetEquipped() const {
    const InventoryEquipmentSlot* slot = targetSlot.Get();
    return slot && targetItemData && slot->EquippedItem() &&
           slot->EquippedItem()->DataID == targetItemData->ID;
}

void QEquipTargetItem::OnQuestStarted() {
    Quest::OnQuestStarted();
    QuestTutorialHands::Adopt(tutorialHand_inventoryOpen, &QuestTutorialHands::inventoryOpenHand);
    QuestTutorialHands::Adopt(tutorialHand_merge, &QuestTutorialHands::inventoryDragHand);
    QuestTutorialHands::Adopt(tutorialText_merge, &QuestTutorialHands::equipHint);
    if (!targetItemData || !TargetSlot())
        engine::Log::Error("QEquipTargetItem '" + GetGameObject().Name() +
                           "' has no target item or slot; it can never complete");
    if (InventoryUIManager* ui = InventoryUIManager::Instance()) ui->ShowOpenButton();
    InventoryTutorialHand::SetCloseButtonShown(false);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(false);
}

void QEquipTargetItem::ManualUpdate() {
    Quest::ManualUpdate();
    const QuestsManager* manager = QuestWorld::Manager();
    if (!IsCurrentQuest() || !manager || manager->CurrentProgression() != 0) return;
    // Worn already with the screen closed: equipped just before a quit that
    // came before this quest's completion was saved.
    if (IsTargetEquipped()) {
        QuestWorld::Complete(*this);
        return;
    }
    InventoryUIManager* ui = InventoryUIManager::Instance();
    if (!ui || !ui->IsOpen()) {
        InventoryTutorialHand::SetShown(tutorialHand_inventoryOpen, true);
        InventoryTutorialHand::SetShown(tutorialHand_merge, false);
        InventoryTutorialHand::SetShown(tutorialText_merge, false);
        _itemUIElement0 = nullptr;
        return;
    }
    InventoryTutorialHand::SetShown(tutorialHand_inventoryOpen, false);
    InventoryTutorialHand::SetShown(tutorialHand_merge, true);
    if (!_itemUIElement0) {
        for (const auto& ref : ui->UIElements())
            if (InventoryItemUIElement* e = ref.Get(); e && e->GetItemData() == targetItemData)
                _itemUIElement0 = e;
        if (_itemUIElement0) {
            _hand.SetDelay(InventoryTutorialHand::kRestartDelay);
            if (engine::GameObject* hand = tutorialHand_merge.Get())
                hand->GetTransform().SetPosition(_itemUIElement0->GetTransform().Position());
            InventoryTutorialHand::SetShown(tutorialText_merge, true);
        }
        return;
    }
    engine::GameObject* hand = tutorialHand_merge.Get();
    if (hand && TargetSlot())
        _hand.Step(*hand, _itemUIElement0->GetTransform().Position(),
                   targetSlot->GetTransform().Position(), tutorialHandMovementSpeed,
                   engine::Runtime::Current().GetTime().deltaTime);
    if (IsTargetEquipped()) QuestWorld::Complete(*this);
}

void QEquipTargetItem::OnQuestEnded() {
    Quest::OnQuestEnded();
    InventoryTutorialHand::SetShown(tutorialHand_inventoryOpen, false);
    InventoryTutorialHand::SetShown(tutorialHand_merge, false);
    InventoryTutorialHand::SetShown(tutorialText_merge, false);
    if (!IsCurrentQuest()) return;
    InventoryTutorialHand::SetCloseButtonShown(true);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(true);
}

void QEquipTargetItem::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (InventoryUIManager* ui = InventoryUIManager::Instance()) ui->ShowOpenButton();
}

}  // namespace game
