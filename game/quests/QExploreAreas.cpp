/*
 * Adds one to the progress for each hex unlock heard while the quest is current. The start needs
 * the player's detector to subscribe to; the handler drops the subscription itself at the first
 * unlock that finds the quest no longer current.
 */
#include "game/quests/QExploreAreas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QExploreAreas)

void QExploreAreas::OnQuestStarted() {
    Quest::OnQuestStarted();
    PlayerHexDetector* detector = QuestWorld::HexDetector();
    if (!detector) {
        engine::Log::Error("QExploreAreas '" + GetGameObject().Name() +
                           "': the player has no hex detector; it can never complete");
        return;
    }
    // The empty list stands for no restriction.
    detector->SetOnlyCanUnlockTheseHexes({});
    SubToAnAction(detector->OnAHexUnlockedJustNow, &QExploreAreas::OnAHexUnlockedJustNow);
}

void QExploreAreas::OnAHexUnlockedJustNow(Hex&) {
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    QuestWorld::IncreaseProgression(*this, 1);
}

}  // namespace game
