#pragma once
#include "game/building/Building.h"

namespace game {

// A building placed inside an interior. The interior manager initialises it
// with an empty id, so it keeps its configured id, unless it stands under a
// level, whose controller numbers it like any other building first.
class InteriorBuilding : public Building {
public:
    static void Reflect(engine::TypeBuilder& t) { Building::Reflect(t); }
};

}  // namespace game
