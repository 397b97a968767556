#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/player_upgrades/PlayerItemUpgrade.h"

namespace game {

class Weapon;

// A weapon raised by picks: at each refresh the weapon of its level (limited
// to the list) goes to the player's weapons attack manager, when that entry
// is set.
class PIUWeapon : public PlayerItemUpgrade {
public:
    std::vector<engine::Ref<Weapon>> weaponsByLevel;

    static void Reflect(engine::TypeBuilder& t) {
        PlayerItemUpgrade::Reflect(t);
        t.Field("weaponsByLevel", &PIUWeapon::weaponsByLevel);
    }

    void Refresh() override;
    // The weapon of the current level, or null.
    Weapon* WeaponOfLevel() const;
};

}  // namespace game
