#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "game/collectables/CollectableDropResource.h"

namespace game {

// The numbers of one kind of enemy: its ranges, health, damage and what it
// drops when it dies.
class EnemyData : public engine::Asset {
public:
    float DetectRange = 15;
    float AttackRange = 2;
    float MaxHealth = 3;
    float DamagePower = 0;
    std::vector<CollectableDrop> CollectableDrops;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("DetectRange", &EnemyData::DetectRange)
            .Field("AttackRange", &EnemyData::AttackRange)
            .Field("MaxHealth", &EnemyData::MaxHealth)
            .Field("DamagePower", &EnemyData::DamagePower)
            .Field("CollectableDrops", &EnemyData::CollectableDrops);
    }

    // Refuses numbers that would make the enemy unkillable or blind (one
    // error line naming the asset and field) and keeps the default there.
    void OnLoaded() override;
};

}  // namespace game
