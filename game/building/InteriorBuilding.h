#pragma once
#include "game/building/Building.h"

namespace game {

// A building placed inside an interior; the interior gives it its id.
class InteriorBuilding : public Building {
public:
    static void Reflect(engine::TypeBuilder& t) { Building::Reflect(t); }
};

}  // namespace game
