#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Marks a building that attacks; the level lists these for the attack-speed
// and damage multipliers. The attacking itself comes with the towers.
class BuildingWeaponAttackManager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
};

}  // namespace game
