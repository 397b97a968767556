#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class Armor;
class ArmorData;
class InventoryEquipmentSlot;
class Player;
class Weapon;
class WeaponData;

// The worn weapon and armour of the player and the stats they give: the
// weapon sets the damage power and the attack manager's weapon, the armour
// the maximum health and the look. Which entry is worn is what the inventory
// screen's equipment slots save; on the first start the starting pieces are
// handed out into them.
class PlayerEquipmentManager : public engine::Behaviour {
public:
    static constexpr const char* IsGotStartingEquipmentKey = "IsGotStartingEquipment";
    static constexpr const char* WeaponLevelParameter = "WeaponLevel";

    engine::Ref<engine::GameObject> virtualCamera;
    std::string animationState;
    engine::Ref<engine::GameObject> nonArmorMeshObject;
    WeaponData* startingWeaponData = nullptr;
    ArmorData* startingArmorData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    // Hands out the starting equipment once and wears what the slots saved;
    // the player calls it on its first frame.
    PlayerEquipmentManager* Initialize();
    void ChangeWeapon(WeaponData* weaponData);
    void ChangeArmor(ArmorData* armorData);
    void StartInventorySequence();
    void EndInventorySequence();
    // One rung down the merge chains for the worn weapon and armour.
    void DecreaseEquipmentsLevel();

    static bool IsGotStartingEquipment();
    static void SetIsGotStartingEquipment(bool isGot);

    Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }
    Armor* CurrentAmour() const { return _currentArmour.Get(); }
    bool IsInInventorySequence() const { return _isInInventorySequence; }
    const std::vector<engine::Ref<Weapon>>& Weapons() const { return _weapons; }
    const std::vector<engine::Ref<Armor>>& Armors() const { return _armors; }

    // Every equipment slot of the loaded screens, inactive ones too.
    static std::vector<InventoryEquipmentSlot*> AllEquipmentSlots();
    // The unique ids the slots hold: the pieces a death leaves in place.
    static std::vector<std::string> EquippedUniqueIDs();

protected:
    void Awake() override;

private:
    // True when the piece was given: a slot of the type exists and the
    // inventory holds (or now holds) an entry of the kind.
    bool GiveStartingPiece(const class ItemData* data, bool isWeapon);
    void WearSavedSlots();
    void SetWeaponLevelParameter(int level);
    void ShowBareBody();

    engine::Ref<Player> _player;
    std::vector<engine::Ref<Weapon>> _weapons;
    engine::Ref<Weapon> _currentWeapon;
    std::vector<engine::Ref<Armor>> _armors;
    engine::Ref<Armor> _currentArmour;
    bool _isInInventorySequence = false;
    bool _isAwake = false;
};

}  // namespace game
