#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// A villager of the level. The level numbers its villagers in hierarchy order;
// the number makes the ids of their saved objects.
class Villager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
    int VillagerNo() const { return _villagerNo; }
    void SetVillagerNo(int no) { _villagerNo = no; }

private:
    int _villagerNo = 0;
};

}  // namespace game
