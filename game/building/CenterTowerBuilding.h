#pragma once
#include "game/building/TowerBuilding.h"

namespace game {

// The town's centre tower, kept by the level in its own registry (never in
// its house or worker lists) and the target of attackers. It shelters the
// villagers that find room nowhere else, however many: the housing pass
// assigns them to it directly, without asking for room, and moves them out
// as soon as a house or worker building has space. A collapse sends its
// villagers away like any villager building's; a repair runs the housing
// pass again.
class CenterTowerBuilding : public TowerBuilding {
public:
    static void Reflect(engine::TypeBuilder& t) { TowerBuilding::Reflect(t); }
};

}  // namespace game
