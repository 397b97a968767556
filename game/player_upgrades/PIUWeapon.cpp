/*
 * Recounts the item's level at each refresh, then gives the weapon for that level to the player
 * through the upgrades manager, doing nothing if a link is missing.
 */
#include "game/player_upgrades/PIUWeapon.h"

#include <algorithm>

#include "game/equipment/Weapon.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PIUWeapon)

Weapon* PIUWeapon::WeaponOfLevel() const {
    if (weaponsByLevel.empty()) return nullptr;
    const int last = static_cast<int>(weaponsByLevel.size()) - 1;
    // With three weapons, level 0 gives entry 0 and level 5 still gives entry 2.
    return weaponsByLevel[static_cast<size_t>(std::clamp(Level(), 0, last))].Get();
}

void PIUWeapon::Refresh() {
    PlayerItemUpgrade::Refresh();
    Weapon* weapon = WeaponOfLevel();
    Player* player = Manager() ? Manager()->GetPlayer() : nullptr;
    WeaponsAttackManager* weapons = player ? player->GetWeaponsAttackManager() : nullptr;
    if (weapon && weapons) weapons->SetWeapon(weapon);
}

}  // namespace game
