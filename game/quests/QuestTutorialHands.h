#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The play screen's pointing hands and hints for the quests that teach a
// screen (the inventory, the upgrades panel, the marketplace). A level's
// quest cannot point into the play scene's screens, so a quest without a
// hand of its own borrows the one here when it starts.
class QuestTutorialHands : public engine::Behaviour {
public:
    // Below the inventory's open button.
    engine::Ref<engine::GameObject> inventoryOpenHand;
    // Glides from an item tile to where it should be dropped.
    engine::Ref<engine::GameObject> inventoryDragHand;
    engine::Ref<engine::GameObject> equipHint;
    engine::Ref<engine::GameObject> mergeHint;
    // Below the upgrades panel's open button.
    engine::Ref<engine::GameObject> upgradesOpenHand;
    // Put on the first offer's buy button by the upgrade quest.
    engine::Ref<engine::GameObject> upgradesBuyHand;
    // Put on the marketplace's count or sell button by the selling quest.
    engine::Ref<engine::GameObject> marketplaceHand;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's hands, or null when the scene has none.
    static QuestTutorialHands* Find();
    // Sets a quest's hand field to the play screen's hand when it has none.
    static void Adopt(engine::Ref<engine::GameObject>& field,
                      engine::Ref<engine::GameObject> QuestTutorialHands::*hand);
};

}  // namespace game
