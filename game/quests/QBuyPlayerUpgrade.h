#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class PlayerUpgradesUIElement;

// Teaches the upgrades panel: its open button shows and the player stands
// still; a hand points at the open button until the panel is open, then at
// the first row's upgrade button, whose free-upgrade button shows once. The
// quest completes when that row's level rises.
class QBuyPlayerUpgrade : public Quest {
public:
    engine::Ref<engine::GameObject> tutorialHand_panelOpen;
    engine::Ref<engine::GameObject> tutorialHand_upgradeBuy;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    // The panel's open button stays shown once the quest is behind.
    void ApplyResultsAfterGameLoad() override;

    // The row the quest watches once the panel has been open, or null.
    PlayerUpgradesUIElement* WatchedRow() const { return _uiElement.Get(); }
    int UpgradeCurrentLevel() const { return _upgradeCurrentLevel; }

private:
    static void SetShown(engine::GameObject* object, bool isShown);
    void HideHands();

    engine::Ref<PlayerUpgradesUIElement> _uiElement;
    int _upgradeCurrentLevel = -1;
};

}  // namespace game
