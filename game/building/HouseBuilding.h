#pragma once
#include "game/building/VillagerAssignBuilding.h"

namespace game {

// A VillagerAssignBuilding that the level keeps in its own registry: houses give villagers a home.
// Its own behaviour comes with the town's buildings.
class HouseBuilding : public VillagerAssignBuilding {
public:
    static void Reflect(engine::TypeBuilder& t) { VillagerAssignBuilding::Reflect(t); }
};

}  // namespace game
