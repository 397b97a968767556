#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/QReachTargetPoint.h"

namespace game {

class Villager;

// The player leads villagers somewhere: while it runs they follow the player
// and do nothing else; it completes when the first of them comes within
// range of the quest's own position, or when its reach point is entered.
class QEscortingToVillagers : public QReachTargetPoint {
public:
    std::vector<engine::Ref<Villager>> villagers;
    float range = 5;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;

    // Whether the first villager is within range of the quest's position.
    bool IsFirstVillagerArrived() const;
};

}  // namespace game
