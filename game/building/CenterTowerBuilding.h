#pragma once
#include "game/building/TowerBuilding.h"

namespace game {

// The town's centre tower, kept by the level in its own registry (never in
// its house or worker lists) and the target of attackers. Every hit it takes
// costs the player a share of their resources (items of type Other, picked
// at random unit by unit); its collapse during an enemy wave fails the wave.
// It shelters the villagers that find room nowhere else, however many: the
// housing pass assigns them to it directly, without asking for room, and
// moves them out as soon as a house or worker building has space. A collapse
// sends its villagers away like any villager building's; a repair runs the
// housing pass again.
class CenterTowerBuilding : public TowerBuilding {
public:
    // The share of the player's resources lost per hit (rounded up).
    float resourceLosePercentPerHit = 0.01f;

    static void Reflect(engine::TypeBuilder& t) {
        TowerBuilding::Reflect(t);
        t.Field("resourceLosePercentPerHit", &CenterTowerBuilding::resourceLosePercentPerHit);
    }

    // How many units a hit takes from totalResources units.
    int ResourceLossOf(int totalResources) const;

    void OnDamageableGotHit(float damage) override;
    void Collapsed() override;

private:
    void LoseResources();
};

}  // namespace game
