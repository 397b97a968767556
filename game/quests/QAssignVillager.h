#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class VillagerAssignBuilding;

// Teaches the villager assignment screen: its open button is shown from this
// quest on, and the progress follows how many villagers the player wants in
// the building (its target count). When that drops to 0 again after it had
// some, the progress goes back to 0 once.
class QAssignVillager : public Quest {
public:
    engine::Ref<VillagerAssignBuilding> villagerAssignBuilding;
    // Shows the screen's pointing hand and holds the player still.
    bool showTutorialHand = false;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

private:
    bool _assigned = false;
};

}  // namespace game
