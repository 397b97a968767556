#pragma once
#include <cstdint>

namespace game {

// What an item kind is for; saved and authored as its number.
enum class ItemTypes : int32_t {
    Undefined = 0,
    Other = 1,     // ordinary resources: harvested, produced, converted
    Currency = 2,  // money
    Exp = 3,       // experience
    Weapon = 4,    // a WeaponData, equips into a weapon slot
    Armor = 5,     // an ArmorData, equips into an armour slot
};

// Only selects the frame an item is drawn with; no rule depends on it.
enum class ItemRarities : int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Mythic = 3,
    Legendary = 4,
};

}  // namespace game
