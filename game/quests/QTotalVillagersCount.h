#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Construction;

// Progress is the number of villagers that are housed: existing, not
// injured, alive and with an assigned building. Counted at the start and
// after every housing pass.
class QTotalVillagersCount : public Quest {
public:
    // Optional, read by the play bot only: the construction (a house) whose
    // completion gives the villagers their homes.
    engine::Ref<Construction> houseConstruction;

    static void Reflect(engine::TypeBuilder& t);

    // The villagers this quest counts, in the villager manager's list now.
    static int CountHousedVillagers();

    void OnQuestStarted() override;

private:
    void Count();
};

}  // namespace game
