/*
 * Offers a single quest, to reach a fixed point, and judges it by where the hero stands now, so no
 * progress is stored.
 */
#include "bot/GoalQuestSource.h"

#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace bot {

namespace {

const game::Player* Hero() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}

}  // namespace

bool GoalQuestSource::IsChainFinished() {
    const game::Player* hero = Hero();
    return hero && PathSteering::FlatDistance(hero->GetTransform().Position(), _goal) <= kRadius;
}

std::optional<QuestTarget> GoalQuestSource::Current() {
    QuestTarget quest;
    quest.questNo = 0;
    quest.typeName = kTypeName;
    quest.targetValue = 1;
    engine::Vector3 point = _goal;
    // The goal's own height is replaced by the hero's, and stays as given only while there is no
    // hero.
    if (const game::Player* hero = Hero()) point.y = hero->GetTransform().Position().y;
    quest.point = point;
    return quest;
}

}  // namespace bot
