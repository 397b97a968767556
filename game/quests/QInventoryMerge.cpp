/*
 * Guides the player through one merge and notices it in two ways: through the drag manager's merge
 * event, and by looking at the last merge result during updates. ManualUpdate switches between the
 * hint for opening the inventory and the hand that moves between two matching tiles. The pair of
 * tiles is cached while the inventory stays open and dropped when it closes, so the next opening
 * looks it up afresh.
 */
#include "game/quests/QInventoryMerge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/player/Player.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestWorld.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QInventoryMerge)

void QInventoryMerge::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("tutorialHand_inventoryOpen", &QInventoryMerge::tutorialHand_inventoryOpen)
        .Field("tutorialHand_merge", &QInventoryMerge::tutorialHand_merge)
        .Field("tutorialText_merge", &QInventoryMerge::tutorialText_merge)
        .Field("targetItemData", &QInventoryMerge::targetItemData)
        .Field("tutorialHandMovementSpeed", &QInventoryMerge::tutorialHandMovementSpeed);
}

void QInventoryMerge::OnQuestStarted() {
    Quest::OnQuestStarted();
    // The error is only logged; the hints and the subscription below are still set up.
    if (!targetItemData || !targetItemData->MergeResultItemData)
        engine::Log::Error("QInventoryMerge '" + GetGameObject().Name() +
                           "' has no target item that merges; it can never complete");
    InventoryTutorialHand::BeginStep(tutorialHand_inventoryOpen, tutorialHand_merge,
                                     tutorialText_merge, &QuestTutorialHands::mergeHint);
    if (UIDragManager* drag = UIDragManager::Instance())
        SubToAnAction(drag->OnItemsMerged, &QInventoryMerge::OnItemsMerged);
}

// Merges into other kinds are ignored, as are events that arrive while another quest is current.
void QInventoryMerge::OnItemsMerged(InventoryItemUIElement* result) {
    if (!QuestWorld::IsCurrent(*this) || !targetItemData || !result) return;
    if (result->GetItemData() == targetItemData->MergeResultItemData) QuestWorld::Complete(*this);
}

void QInventoryMerge::ManualUpdate() {
    Quest::ManualUpdate();
    const QuestsManager* manager = QuestWorld::Manager();
    // Hints and polling run only while the progression is 0, so they stop as soon as the quest has
    // moved beyond that.
    if (!IsCurrentQuest() || !manager || manager->CurrentProgression() != 0) return;
    InventoryUIManager* ui = InventoryUIManager::Instance();
    if (!ui || !ui->IsOpen()) {
        InventoryTutorialHand::ShowOpenHandOnly(tutorialHand_inventoryOpen, tutorialHand_merge,
                                                tutorialText_merge);
        // Tiles found in this opening must not be reused in the next one, so both references go.
        _itemUIElement0 = nullptr;
        _itemUIElement1 = nullptr;
        return;
    }
    InventoryTutorialHand::SetShown(tutorialHand_inventoryOpen, false);
    InventoryTutorialHand::SetShown(tutorialHand_merge, true);
    // One lost tile is enough to search again. Both references are cleared first, so a leftover
    // tile is never paired with a newly found one.
    if (!_itemUIElement0 || !_itemUIElement1) {
        _itemUIElement0 = nullptr;
        _itemUIElement1 = nullptr;
        for (const auto& ref : ui->UIElements())
            if (InventoryItemUIElement* e = ref.Get(); e && e->GetItemData() == targetItemData) {
                // The first match is kept while each later one replaces the second, so matching
                // tiles A, B and C give the pair A and C.
                if (!_itemUIElement0)
                    _itemUIElement0 = e;
                else
                    _itemUIElement1 = e;
            }
        if (_itemUIElement0 && _itemUIElement1) {
            _hand.SetDelay(InventoryTutorialHand::kRestartDelay);
            // The hand is put on the second tile, where its path begins; this update then returns,
            // so the movement starts with the next one.
            if (engine::GameObject* hand = tutorialHand_merge.Get())
                hand->GetTransform().SetPosition(_itemUIElement1->GetTransform().Position());
            // Stored only once a pair has been found; until then it is null and the result check
            // at the end cannot complete the quest.
            _mergeResultItemData = targetItemData->MergeResultItemData;
            InventoryTutorialHand::SetShown(tutorialText_merge, true);
        }
        return;
    }
    if (engine::GameObject* hand = tutorialHand_merge.Get())
        _hand.Step(*hand, _itemUIElement1->GetTransform().Position(),
                   _itemUIElement0->GetTransform().Position(), tutorialHandMovementSpeed,
                   engine::Runtime::Current().GetTime().deltaTime);
    // Reached only while both cached tiles are still live. The event handler does not depend on
    // them, so it can complete the quest even when no pair was found.
    const UIDragManager* drag = UIDragManager::Instance();
    const InventoryItemUIElement* last = drag ? drag->LastMergeResultElement.Get() : nullptr;
    if (last && _mergeResultItemData && last->GetItemData() == _mergeResultItemData)
        QuestWorld::Complete(*this);
}

void QInventoryMerge::OnQuestEnded() {
    Quest::OnQuestEnded();
    InventoryTutorialHand::EndStep(tutorialHand_inventoryOpen, tutorialHand_merge,
                                   tutorialText_merge, IsCurrentQuest());
}

void QInventoryMerge::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    InventoryTutorialHand::ShowOpenButton();
}

}  // namespace game
