#pragma once
#include "game/building/Building.h"

namespace game {

// A Building that the level keeps in its own registry: villager-assign buildings take assigned villagers.
// Its own behaviour comes with the town's buildings.
class VillagerAssignBuilding : public Building {
public:
    static void Reflect(engine::TypeBuilder& t) { Building::Reflect(t); }
};

}  // namespace game
