/*
 * Polls the player's ship state on each update and completes the quest when it equals isEnter;
 * while there is no player the quest simply waits.
 */
#include "game/quests/QInteractShipDock.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QInteractShipDock)

void QInteractShipDock::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("isEnter", &QInteractShipDock::isEnter);
}

void QInteractShipDock::ManualUpdate() {
    Quest::ManualUpdate();
    const Player* player = QuestWorld::GetPlayer();
    if (player && player->IsInShip == isEnter) QuestWorld::Complete(*this);
}

}  // namespace game
