#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/InventoryTutorialHand.h"
#include "game/quests/Quest.h"

namespace game {

class InventoryItemUIElement;
class ItemData;

// Teaches merging: with the inventory open a hand drags one tile of the
// target kind onto another. Completes once the last merge's result is the
// kind the target merges into.
class QInventoryMerge : public Quest {
public:
    engine::Ref<engine::GameObject> tutorialHand_inventoryOpen;
    engine::Ref<engine::GameObject> tutorialHand_merge;
    engine::Ref<engine::GameObject> tutorialText_merge;
    ItemData* targetItemData = nullptr;
    float tutorialHandMovementSpeed = 40;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

private:
    // A merge into the kind the target merges into completes the quest in
    // the merge's own saved step, so a quit right after a merge never
    // relaunches on a merge quest with its swords already merged.
    void OnItemsMerged(InventoryItemUIElement* result);

    engine::Ref<InventoryItemUIElement> _itemUIElement0;
    engine::Ref<InventoryItemUIElement> _itemUIElement1;
    ItemData* _mergeResultItemData = nullptr;
    InventoryTutorialHand _hand;
};

}  // namespace game
