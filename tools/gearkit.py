#!/usr/bin/env python3
"""The hero's gear as level objects, in the manner of townkit: chests that
throw out weapons and armour as collectables. Each function returns object
dicts with ids from first_id on (a chest uses first_id .. first_id + 39); a
level places them. write_gear_collectables() writes the collectables the
chests throw (their pools are listed in levelkit.POOLS) and runs with the
shared prefabs.

    tools/gearkit.py --fixture   writes tests/game/fixture/gear/scenes/Gear.json
                                 (the two chests)
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
from levelkit import collectable_prefab, write

# Gear the chests hold: two swords to merge and a piece of armour.
SWORD = "WoodenSword"
ARMOR = "LeatherArmor"
# Swords the sword chest throws out.
SWORD_COUNT = 2


def write_gear_collectables():
    write("prefabs/Collectable WoodenSword.json", collectable_prefab("Collectable WoodenSword", SWORD, [
        ("Blade", "Cube", "Metal", [0, 0.45, 0], [0, 0, 0], [0.08, 0.6, 0.025]),
        ("Guard", "Cube", "Metal", [0, 0.15, 0], [0, 0, 0], [0.28, 0.05, 0.06]),
        ("Grip", "Cylinder", "Wood", [0, 0.05, 0], [0, 0, 0], [0.05, 0.1, 0.05])]))
    write("prefabs/Collectable LeatherArmor.json", collectable_prefab("Collectable LeatherArmor", ARMOR, [
        ("Chest Piece", "Cube", "Wood", [0, 0.35, 0], [0, 0, 0], [0.5, 0.55, 0.25]),
        ("Collar", "Cylinder", "Wood", [0, 0.65, 0], [0, 0, 0], [0.3, 0.05, 0.3])]))


def gear_chest(first_id, name, x, z, yaw, chest_id, item, count):
    """A chest that opens once for all game and throws out count pieces of
    item (saved as pending loot until each is picked up)."""
    chest = levelkit.chest(first_id, name, x, z, yaw, chest_id, 1)
    drop = next(c for c in chest["components"] if c["type"] == "CollectableDropResource")
    drop["fields"]["collectableDrops"] = [{
        "Possibility": 100, "CountRange": {"x": count, "y": count},
        "ValueMultiplierRange": {"x": 1, "y": 1}, "CollectableItemData": f"ItemDatas/{item}"}]
    return chest


def gear_chests(first_id, x, z, yaw, chest_id_prefix):
    """The gear of the equip and merge steps: a chest of two swords and, one
    unit beside it, a chest with the armour. Ids from first_id to first_id + 79."""
    return [gear_chest(first_id, "Sword Chest", x, z, yaw, chest_id_prefix + "_Swords", SWORD, SWORD_COUNT),
            gear_chest(first_id + 40, "Armour Chest", x + 1.2, z, yaw, chest_id_prefix + "_Armour", ARMOR, 1)]


def write_fixture():
    write("../tests/game/fixture/gear/scenes/Gear.json", {"objects": gear_chests(1000, 0, 2, 180, "Gear")})


if __name__ == "__main__":
    if "--fixture" in sys.argv:
        write_fixture()
