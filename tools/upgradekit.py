#!/usr/bin/env python3
"""The player upgrades as level content, in the manner of townkit: the
upgrade options (one-time picks by category and levelled upgrades for the
upgrades panel) with their prices, the hero's upgrades object (the manager
with its stat and weapon upgrades, placed under the hero) and the base
banner, where the hero stops to pick an upgrade. Each object function
returns one object dict with its ids from first_id on (first_id .. first_id
+ 99); a level places them. write_upgrade_resources() writes the options.

    tools/upgradekit.py --fixture   writes tests/game/fixture/upgrades/scenes/Upgrades.json
                                    and the options it names (a banner and a hero)
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
from levelkit import INTERACTABLE_LAYER, material, mesh, write

OPTIONS = "PlayerUpgrades"
LEVEL_PRICE = f"{OPTIONS}/Level Price"
OFFENSIVE, DEFENSIVE, UTILITY = 0, 1, 2

# id, category, price, name, icon, description, feature, levelled
PICKS = [
    ("SharpEdge", OFFENSIVE, 40, "Sharp Edge", "sword", "Hits harder: +5 damage.", None),
    ("TripleShot", OFFENSIVE, 80, "Triple Shot", "arrowUp", "Arrows fly three at once.", "TripleFire"),
    ("ThickHide", DEFENSIVE, 40, "Thick Hide", "shield", "+30 maximum health.", None),
    ("IceTips", DEFENSIVE, 80, "Ice Tips", "gem", "Arrows slow the enemies they hit.", "IceProjectile"),
    ("SwiftFeet", UTILITY, 40, "Swift Feet", "arrowRight", "Walk faster.", None),
    ("Lumberjack", UTILITY, 60, "Lumberjack", "wood", "Chop and mine with more power.", None),
]
# id, name, icon, top level: bought level by level in the upgrades panel.
LEVELLED = [
    ("Vigour", "Vigour", "heart", 3),
    ("Fury", "Fury", "star", 3),
]
# Per pick or levelled option: the stat upgrades (field, amount) by the level they need.
STATS = {
    "SharpEdge": [(0, {"playerDamagePowerIncrease": 5})],
    "ThickHide": [(0, {"playerHealthIncrease": 30})],
    "SwiftFeet": [(0, {"playerMovementSpeedIncrease": 0.8})],
    "Lumberjack": [(0, {"playerHarvestPowerMultiplierIncrease": 0.5})],
    "Vigour": [(k, {"playerHealthIncrease": 15}) for k in (1, 2, 3)],
    "Fury": [(k, {"playerAttackSpeedIncrease": 0.1}) for k in (1, 2, 3)],
}


def option_path(option_id):
    return f"{OPTIONS}/{option_id}"


def all_option_ids():
    return [p[0] for p in PICKS] + [l[0] for l in LEVELLED]


def write_upgrade_resources():
    write(f"Resources/{LEVEL_PRICE}.json", {"type": "IncrementalIntegerData", "fields": {
        "valuesByLevel": [30, 60, 120], "valueIncreaseAmountPerLevel": 80}})
    for oid, category, price, name, icon, description, feature in PICKS:
        fields = {"ID": oid, "Category": category, "Price": price, "DisplayName": name, "DisplayIcon": icon,
                  "Description": description}
        if feature:
            fields["FeatureData"] = f"UnlockableFeatures/{feature}"
        write(f"Resources/{option_path(oid)}.json", {"type": "PlayerUpgradeOptionData", "fields": fields})
    for oid, name, icon, top in LEVELLED:
        write(f"Resources/{option_path(oid)}.json", {"type": "PlayerUpgradeOptionData", "fields": {
            "ID": oid, "Category": UTILITY, "Price": 0, "DisplayName": name, "DisplayIcon": icon,
            "Description": "", "IsHaveUpgradeLevel": True, "UpgradePriceData": LEVEL_PRICE, "MaxLevel": top}})


def hero_upgrades(first_id, pick_screen=None):
    """The hero's upgrades object, a child of the hero: the manager with every
    option and feature, and one stat upgrade per bonus. pick_screen is the id
    of the pick screen's component when the level knows it (else the play
    screen's is found)."""
    stats = []
    k = 0
    for oid in all_option_ids():
        for level, increases in STATS.get(oid, []):
            k += 1
            fields = {"optionData": option_path(oid), "optionUpgradeLevel": level}
            fields.update(increases)
            stats.append({"id": first_id + 10 + k, "name": f"{oid} {level}",
                          "components": [{"type": "PlayerStatUpgrade", "fields": fields}]})
    manager = {"upgradeOptionDatas": [option_path(o) for o in all_option_ids()],
               "unlockableFeatureDatas": [f"UnlockableFeatures/{f}" for f in
                                          ("TripleFire", "RapidFire", "IceProjectile", "ExplosiveProjectile")]}
    if pick_screen:
        manager["optionSelectUI"] = pick_screen
    return {"id": first_id, "name": "Player Upgrades",
            "components": [{"type": "PlayerUpgradesManager", "id": first_id + 1, "fields": manager}],
            "children": stats}


def base_banner(first_id, position, yaw=0, name="Upgrade Banner"):
    """A banner on a pole over a round trigger: walking in and stopping there
    opens the upgrade pick."""
    return {"id": first_id, "name": name, "position": list(position), "rotation": [0, yaw, 0],
            "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "SphereCollider", "id": first_id + 1, "fields": {"isTrigger": True, "radius": 1.4,
                                                                          "center": [0, 1, 0]}},
                {"type": "BaseBannerInteractable", "id": first_id + 2}],
            "children": [
                mesh("Pole", "Cylinder", "Wood", [0, 1.2, 0], [0.1, 1.2, 0.1]),
                mesh("Flag", "Cube", "Upgrade Banner", [0.38, 2.0, 0], [0.7, 0.5, 0.04]),
                mesh("Base", "Cylinder", "Town Site", [0, 0.04, 0], [1.4, 0.04, 1.4])]}


def write_banner_material():
    material("Upgrade Banner", "#7A4FD8")


def fixture(path):
    """A banner and a hero with the upgrades under it, for the tests (which
    bring the pick screen and the game manager)."""
    levelkit.set_root(path)
    write_upgrade_resources()
    write_banner_material()
    hero = {"id": 100, "name": "Hero", "position": [0, 0, 5], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.3}},
        {"type": "HealthController", "fields": {"maxHealth": 100}},
        {"type": "Player"}, {"type": "PlayerMovement"}, {"type": "WeaponsAttackManager"}],
        "children": [hero_upgrades(200)]}
    write("scenes/Upgrades.json", {"objects": [base_banner(1000, [0, 0, 0]), hero]})


if __name__ == "__main__":
    if sys.argv[1:] != ["--fixture"]:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    fixture(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "game", "fixture", "upgrades"))
