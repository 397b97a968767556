#pragma once
#include "game/building/VillagerAssignBuilding.h"

namespace game {

// A villager building that gives its villagers a home: they wander around it.
// Towers are houses too.
class HouseBuilding : public VillagerAssignBuilding {
public:
    static void Reflect(engine::TypeBuilder& t) { VillagerAssignBuilding::Reflect(t); }
};

}  // namespace game
