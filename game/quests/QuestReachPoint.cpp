/*
 * Turns a collider entering a trigger volume into a finished quest step. The collider is first
 * narrowed down to the player or the player's ship, then the manager is asked whether this point's
 * quest is the current one.
 */
#include "game/quests/QuestReachPoint.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/player/Player.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"
#include "game/ship/Ship.h"

namespace game {

ENGINE_REGISTER_TYPE(QuestReachPoint)

void QuestReachPoint::Reflect(engine::TypeBuilder& t) {
    t.Field("quest", &QuestReachPoint::quest);
}

namespace {

bool IsPlayerOrPlayersShip(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.GetComponentInParent<Player>()) return true;
    // The hero aboard is hidden: the ship sailing in reaches the point for them.
    const Ship* ship = object.GetComponentInParent<Ship>();
    return ship && ship->IsPlayersShip();
}

}  // namespace

void QuestReachPoint::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayerOrPlayersShip(other)) return;
    QuestsManager* manager = QuestsManager::Instance();
    // Reporting the quest's own target meets the manager's completion test at once: a quest with a
    // target of 5 gets 5, whatever its progress was.
    if (Quest* target = quest.Get(); target && manager && manager->CurrentQuest() == target)
        manager->SetQuestProgression(target->TargetValue);
    GetGameObject().SetActive(false);
}

}  // namespace game
