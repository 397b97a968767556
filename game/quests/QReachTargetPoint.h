#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Hex;
class QuestReachPoint;

// Completes when the player (or the player's ship) walks into its reach
// point. The point stays inactive from load until the quest starts, so
// crossing it early does nothing. It may also restrict which hexes can be
// unlocked while it runs.
class QReachTargetPoint : public Quest {
public:
    engine::Ref<QuestReachPoint> reachPoint;
    // While the quest runs only these hexes can be unlocked (empty: no change).
    std::vector<engine::Ref<Hex>> setTheseHexesOnlyCanInteract;
    bool clearOnlyInteractHexesAfterThisQuest = true;
    std::vector<engine::Ref<engine::GameObject>> activateTheseObjectsAtStart;
    // Lifts any unlock restriction when the quest is prepared at load.
    bool clearOnlyInteractHexesAtBeginningOfThisQuest = false;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void OnQuestEnded() override;
};

}  // namespace game
