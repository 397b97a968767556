/*
 * Leads the player through one purchase in the upgrades panel. The start hides the panel's close
 * button and holds the player, ManualUpdate switches the hands with the panel's state and watches
 * the first row, and the end gives the button and the movement back. The purchase is found by
 * comparing levels on each update and not through an event, so the quest can complete only while
 * ManualUpdate keeps being called.
 */
#include "game/quests/QBuyPlayerUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradesUIElement.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QBuyPlayerUpgrade)

void QBuyPlayerUpgrade::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("tutorialHand_panelOpen", &QBuyPlayerUpgrade::tutorialHand_panelOpen)
        .Field("tutorialHand_upgradeBuy", &QBuyPlayerUpgrade::tutorialHand_upgradeBuy);
}

void QBuyPlayerUpgrade::SetShown(engine::GameObject* object, bool isShown) {
    if (object) object->SetActive(isShown);
}

void QBuyPlayerUpgrade::HideHands() {
    SetShown(tutorialHand_panelOpen.Get(), false);
    SetShown(tutorialHand_upgradeBuy.Get(), false);
}

void QBuyPlayerUpgrade::OnQuestStarted() {
    Quest::OnQuestStarted();
    QuestTutorialHands::Adopt(tutorialHand_panelOpen, &QuestTutorialHands::upgradesOpenHand);
    QuestTutorialHands::Adopt(tutorialHand_upgradeBuy, &QuestTutorialHands::upgradesBuyHand);
    // A new start forgets the earlier row and level; -1 means that no level has been recorded, so
    // the next purchase is measured afresh.
    _uiElement = nullptr;
    _upgradeCurrentLevel = -1;
    PlayerUpgradesUIManager* panel = PlayerUpgradesUIManager::Find();
    if (!panel) {
        engine::Log::Error("QBuyPlayerUpgrade '" + GetGameObject().Name() +
                           "': no upgrades panel; it can never complete");
        return;
    }
    // The inventory screen's open button hides here with the inventory screens.
    panel->ShowOpenButton();
    SetShown(panel->CloseButton(), false);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(false);
}

void QBuyPlayerUpgrade::ManualUpdate() {
    Quest::ManualUpdate();
    if (!IsCurrentQuest()) return;
    PlayerUpgradesUIManager* panel = PlayerUpgradesUIManager::Find();
    if (!panel) return;
    // Closing the panel brings back the hand on the open button. The recorded level is kept, so
    // opening the panel again does not show the free button a second time.
    if (!panel->IsShowing()) {
        SetShown(tutorialHand_panelOpen.Get(), true);
        SetShown(tutorialHand_upgradeBuy.Get(), false);
        return;
    }
    SetShown(tutorialHand_panelOpen.Get(), false);
    SetShown(tutorialHand_upgradeBuy.Get(), true);
    // The rows may not exist yet although the panel is showing; the level is then recorded on a
    // later update.
    if (panel->UIElements().empty()) return;
    PlayerUpgradesUIElement* row = panel->UIElements().front().Get();
    if (!row) return;
    _uiElement = row;
    engine::GameObject* hand = tutorialHand_upgradeBuy.Get();
    // Copied on each update, so the hand follows the button when the layout moves it. Without a
    // button the hand stays where it was.
    if (engine::CanvasGroup* button = row->UpgradeButtonCanvasGroup(); hand && button)
        hand->GetTransform().SetPosition(button->GetTransform().Position());
    // The first sight of the row only records its level. A row seen at level 2 stores 2, and the
    // quest completes on the first update that reads 3 or more.
    if (_upgradeCurrentLevel < 0) {
        _upgradeCurrentLevel = row->Level();
        row->ShowFreeUpgradeButton();
    } else if (row->Level() > _upgradeCurrentLevel) {
        // The buy hand was switched on earlier in this same call, so it is hidden again before the
        // quest completes.
        HideHands();
        QuestWorld::Complete(*this);
    }
}

void QBuyPlayerUpgrade::OnQuestEnded() {
    Quest::OnQuestEnded();
    HideHands();
    // The hands are hidden in either case, but only the current quest gives back the close button
    // and the movement, which another quest may still be holding.
    if (!IsCurrentQuest()) return;
    if (PlayerUpgradesUIManager* panel = PlayerUpgradesUIManager::Find())
        SetShown(panel->CloseButton(), true);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(true);
}

void QBuyPlayerUpgrade::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (PlayerUpgradesUIManager* panel = PlayerUpgradesUIManager::Find()) panel->ShowOpenButton();
}

}  // namespace game
