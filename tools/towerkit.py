#!/usr/bin/env python3
"""The defence tower as a level object, in the manner of townkit: a house
villagers live in, with a defence radius that grows with its level, a ground
marker showing it, a bow on a turning head that shoots pooled arrows at the
nearest enemy inside half the radius, and a camera shot for each level-up.
tower() returns one object dict with its ids from first_id on (first_id ..
first_id + 699, as townkit's buildings); a level places it and names the
scenery it clears. write_tower_resources() writes what it refers to.

Level 0 is a staked-out site; level 1 a timber watchtower, level 2 a stone
tower with a roof. The radius (the marker's diameter) is 12, then 18; the
tower defends half of it. Level 2 also shoots half again as fast.

    tools/towerkit.py --fixture   writes tests/game/fixture/towers/scenes/Towers.json
                                  (a tower with scenery around it)
"""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
import townkit
from levelkit import ENEMY_LAYER, material, mesh, write

TOWER_CAPACITY = "Town/Tower Capacity"
TOWER_RADIUS = "Town/Tower Radius"
TOWER_ATTACK_SPEED = "Town/Tower Attack Speed"
# Villagers that live in a tower, by level.
CAPACITIES = [0, 1, 2]
# The marker's diameter by level; the tower defends half of it.
RADII = [12, 12, 18]
ATTACK_SPEEDS = [1, 1, 1.5]
# The price of raising a collapsed tower again from its ruin.
TOWER_REPAIR_COST = [("Wood", 5), ("Stone", 2)]


def write_tower_resources():
    material("Tower Marker", "#9CC8F0")
    material("Tower Clearing", "#CDBB8A")
    values = {
        TOWER_CAPACITY: ("IncrementalIntegerData", CAPACITIES),
        TOWER_RADIUS: ("IncrementalFloatData", RADII),
        TOWER_ATTACK_SPEED: ("IncrementalFloatData", ATTACK_SPEEDS),
    }
    for path, (kind, numbers) in values.items():
        write(f"Resources/{path}.json", {"type": kind, "fields": {"valuesByLevel": numbers}})
    townkit.write_ruin_prefab("Tower", TOWER_REPAIR_COST)


def _marker(oid):
    """Unit diameter, scaled to the radius: a flat ring of posts round a thin
    disc. Hidden until the tower is built."""
    posts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        posts.append(mesh(f"Edge {k + 1}", "Cube", "Tower Marker",
                          [round(0.5 * math.sin(a), 4), 0.02, round(0.5 * math.cos(a), 4)],
                          [0.04, 0.02, 0.04]))
    return {"id": oid, "name": "Radius Marker", "active": False, "scale": [RADII[1], 1, RADII[1]],
            "children": [mesh("Disc", "Cylinder", "Tower Marker", [0, 0.01, 0], [1, 0.003, 1])] + posts}


def _turret(oid, height):
    """The bow on a head that tilts toward its target (the aiming part). The
    tower's fighter (its hit box, which carries the turret) turns to face the
    target: a shot flies at a point just beyond the target along the
    fighter's facing, so a fighter that kept its facing would shoot past
    anything not straight ahead."""
    bow = {"id": oid + 20, "name": "Bow", "position": [0, 0, 0.35],
           "components": [{"type": "BowWeapon", "id": oid + 21, "fields": {
               "projectilePrefab": "prefabs/Arrow", "projectileSpawnPoints": [oid + 30]}}],
           "children": [mesh("Upper Limb", "Cylinder", "Wood", [0, 0.25, 0], [0.04, 0.25, 0.04], [-15, 0, 0]),
                        mesh("Lower Limb", "Cylinder", "Wood", [0, -0.25, 0], [0.04, 0.25, 0.04], [15, 0, 0]),
                        {"id": oid + 30, "name": "Arrow Point", "position": [0, 0, 0.25]}]}
    head = {"id": oid + 10, "name": "Head", "children": [
        mesh("Crossbeam", "Cube", "Wood", [0, 0, 0], [0.6, 0.12, 0.12]),
        mesh("Stock", "Cube", "Wood", [0, 0, 0.15], [0.1, 0.1, 0.5]), bow]}
    return {"id": oid, "name": "Turret", "position": [0, height, 0],
            "components": [{"type": "BuildingWeaponAttackManager", "id": oid + 1, "fields": {
                "xAxisTransform": oid + 10, "rotationSpeed": 6,
                "attackCooldown": 1.2}}],
            "children": [head]}


def _shot(oid, level, look_at, distance):
    return {"id": oid, "name": f"Level {level} Shot", "active": False,
            "position": [distance * 0.7, distance * 0.6, distance * 0.7],
            "components": [{"type": "VirtualCamera", "id": oid + 1, "fields": {
                "priority": 30, "lookAt": look_at, "fieldOfView": 45, "blendTime": 0.8}}]}


def tower(first_id, position, yaw=0, name="Tower", around=(), costs=None):
    """A defence tower. around: ids of the level's scenery objects near it
    that its radius clears (each radius increase may clear more); costs: the
    price of each level-up, (item, count) pairs, by level."""
    oid = first_id
    watch = [mesh(f"Leg {i + 1}", "Cylinder", "Wood", [x, 1.2, z], [0.14, 1.2, 0.14])
             for i, (x, z) in enumerate([(-0.6, -0.6), (0.6, -0.6), (-0.6, 0.6), (0.6, 0.6)])] + \
            [mesh("Platform", "Cube", "Wood", [0, 2.45, 0], [1.6, 0.12, 1.6]),
             mesh("Rail", "Cube", "Wood", [0, 2.75, 0.78], [1.6, 0.35, 0.05]),
             mesh("Ladder", "Cube", "Wood", [0, 1.2, 0.75], [0.35, 2.4, 0.05], [-8, 0, 0])]
    keep = [mesh("Base", "Cylinder", "StoneDark", [0, 0.25, 0], [1.7, 0.25, 1.7]),
            mesh("Shaft", "Cylinder", "Stone", [0, 1.9, 0], [1.3, 1.6, 1.3]),
            mesh("Battlement", "Cylinder", "StoneDark", [0, 3.6, 0], [1.5, 0.15, 1.5]),
            mesh("Roof", "Cone", "Roof", [0, 4.6, 0], [1.5, 0.9, 1.5]),
            mesh("Door", "Cube", "Wood", [0, 0.5, 0.66], [0.4, 0.85, 0.04])]
    fields = {"maxVillagerCountData": TOWER_CAPACITY, "radiusData": TOWER_RADIUS,
              "attackSpeedData": TOWER_ATTACK_SPEED, "radiusDisplayTransform": oid + 640,
              "upgradeCameras": [None, oid + 691, oid + 695], "aroundObjects": list(around)}
    # The cleared, trodden ground round the foot of the tower.
    clearing = mesh("Clearing", "Cylinder", "Tower Clearing", [0, 0.012, 0], [4, 0.003, 4])
    extra = [_marker(oid + 640), _turret(oid + 650, 3.2), _shot(oid + 690, 1, oid, 9),
             _shot(oid + 694, 2, oid, 12), clearing]
    obj = townkit.building(first_id, name, "TowerBuilding", position, yaw, fields,
                           [(watch, [1.6, 2.5, 1.6]), (keep, [2.6, 3.6, 2.6])],
                           costs or [[("Wood", 10)], [("Wood", 8), ("Stone", 12)]], extra,
                           trigger=3.4, label_height=5.2, health=600, ruin="Tower")
    # The tower's health is a fighter's: it aims at the enemy layer with its
    # damage power. The turret's attack manager finds that fighter above it,
    # so the turret stands under the hit box.
    hit_box = next(c for c in obj["children"] if c.get("id") == oid + 90)
    for component in hit_box["components"]:
        if component.get("id") == oid + 5:
            component["type"] = "Character"
            component["fields"] = {"targetLayer": 1 << ENEMY_LAYER, "damagePower": 8}
    turret = next(c for c in obj["children"] if c.get("id") == oid + 650)
    obj["children"].remove(turret)
    hit_box["children"] = [turret]
    return obj


def fixture(path):
    """A level-1 site with a tower and scenery round it at 2 to 8 units,
    the inventory and the pools of the game scene, for the tests."""
    levelkit.set_root(path)
    scenery = []
    for k, (x, z) in enumerate([(3, 0), (0, 5.5), (-6.5, 0), (0, -8), (7.5, 7.5)]):
        scenery.append({"id": 9000 + 10 * k, "name": f"Bush {k + 1}", "position": [x, 0, z],
                        "children": [mesh("Leaves", "Sphere", "Leaves", [0, 0.4, 0], [0.8, 0.8, 0.8])]})
    town = [tower(1000, [0, 0, 0], around=[s["id"] for s in scenery])] + scenery
    level = {"id": 1, "name": "Towers", "active": False, "children": town, "components": [
        {"type": "LevelController", "id": 2, "fields": {"indexInSection": 0}}]}
    managers = [
        {"id": 10, "name": "Inventory Manager", "components": [{"type": "InventoryManager"}]},
        {"id": 11, "name": "Object Pooling Manager", "components": [{"type": "ObjectPoolingManager", "fields": {
            "ObjectPools": [{"poolObjectPrefab": p} for p in levelkit.POOLS]}}]}]
    write("scenes/Towers.json", {"objects": [level] + managers})


if __name__ == "__main__":
    if sys.argv[1:] != ["--fixture"]:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    fixture(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "game", "fixture", "towers"))
