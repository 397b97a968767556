#pragma once
#include "game/building/TowerBuilding.h"

namespace game {

// A TowerBuilding that the level keeps in its own registry: the town's centre tower, the target of attackers.
// Its own behaviour comes with the town's buildings.
class CenterTowerBuilding : public TowerBuilding {
public:
    static void Reflect(engine::TypeBuilder& t) { TowerBuilding::Reflect(t); }
};

}  // namespace game
