#pragma once
#include "game/building/HouseBuilding.h"

namespace game {

// A HouseBuilding that the level keeps in its own registry: towers defend the town.
// Its own behaviour comes with the town's buildings.
class TowerBuilding : public HouseBuilding {
public:
    static void Reflect(engine::TypeBuilder& t) { HouseBuilding::Reflect(t); }
};

}  // namespace game
