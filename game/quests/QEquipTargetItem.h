#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/InventoryTutorialHand.h"
#include "game/quests/Quest.h"

namespace game {

class InventoryEquipmentSlot;
class InventoryItemUIElement;
class ItemData;

// Teaches equipping: with the inventory closed a hand points at its open
// button; open, a hand drags from the item's tile to the slot. Completes once
// the slot holds an item of the target kind. The open button is shown from
// this quest on.
class QEquipTargetItem : public Quest {
public:
    engine::Ref<engine::GameObject> tutorialHand_inventoryOpen;
    engine::Ref<engine::GameObject> tutorialHand_merge;
    engine::Ref<engine::GameObject> tutorialText_merge;
    ItemData* targetItemData = nullptr;
    // Optional: the first equipment slot of the item's type when unset.
    engine::Ref<InventoryEquipmentSlot> targetSlot;
    float tutorialHandMovementSpeed = 40;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

    // The slot's item is of the target kind.
    bool IsTargetEquipped() const;
    // targetSlot, else the first equipment slot of the target's type.
    InventoryEquipmentSlot* TargetSlot();

private:
    engine::Ref<InventoryItemUIElement> _itemUIElement0;
    InventoryTutorialHand _hand;
};

}  // namespace game
