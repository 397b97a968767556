#pragma once
#include "game/collectables/Collectable.h"

namespace game {

// A coin lying in the world; it behaves as every other collectable.
class CollectableMoney : public Collectable {};

}  // namespace game
