/*
 * Lends the play screen's hand objects to quests that have none of their own. Adopt gets the
 * quest's field and a pointer to the wanted member, so one function serves every hand declared
 * here.
 */
#include "game/quests/QuestTutorialHands.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace game {

ENGINE_REGISTER_TYPE(QuestTutorialHands)

void QuestTutorialHands::Reflect(engine::TypeBuilder& t) {
    t.Field("inventoryOpenHand", &QuestTutorialHands::inventoryOpenHand)
        .Field("inventoryDragHand", &QuestTutorialHands::inventoryDragHand)
        .Field("equipHint", &QuestTutorialHands::equipHint)
        .Field("mergeHint", &QuestTutorialHands::mergeHint)
        .Field("upgradesOpenHand", &QuestTutorialHands::upgradesOpenHand)
        .Field("upgradesBuyHand", &QuestTutorialHands::upgradesBuyHand)
        .Field("marketplaceHand", &QuestTutorialHands::marketplaceHand);
}

QuestTutorialHands* QuestTutorialHands::Find() {
    return engine::Runtime::Current().FindObjectOfType<QuestTutorialHands>(true);
}

void QuestTutorialHands::Adopt(engine::Ref<engine::GameObject>& field,
                               engine::Ref<engine::GameObject> QuestTutorialHands::*hand) {
    // A hand set on the quest itself wins, and the scene is not searched.
    if (field) return;
    // With no hands object in the scene the field stays empty, so callers must still cope with a
    // missing hand.
    if (QuestTutorialHands* hands = Find()) field = hands->*hand;
}

}  // namespace game
