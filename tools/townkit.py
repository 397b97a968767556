#!/usr/bin/env python3
"""The town's buildings as level objects, in the manner of levelkit: the
center tower, houses, the lumber mill and the quarry (production buildings
that stack what they make) and the sawmill (3 wood into 1 plank at its spend
area). Each function returns one object dict with its ids from first_id on
(a building uses first_id .. first_id + 699); a level places them.
write_town_resources() writes what they refer to (capacities, durations,
stack limits, materials) and runs with the shared prefabs.

Every building stands on its own trigger volume, where the hero's presence
shows the villager count label; level 0 is a staked-out site and each level
has its own low-poly look, raised by the construction shown for the level
below it (one phase, paid at a patch in front of the building).

    tools/townkit.py --fixture   writes tests/game/fixture/town/scenes/Town.json
                                 (one of each)
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
from levelkit import BUILDING_LAYER, INTERACTABLE_LAYER, material, mesh, rect, spend_area, write

# Resource paths of the values by level the buildings read.
HOUSE_CAPACITY = "Town/House Capacity"
TOWER_CAPACITY = "Town/Center Tower Capacity"
WORKER_CAPACITY = "Town/Worker Capacity"
MILL_DURATION = "Town/Lumber Mill Duration"
QUARRY_DURATION = "Town/Quarry Duration"
STACK_LIMIT = "Town/Stack Limit"
# Divisors of a production or idle conversion cycle by working villagers.
WORKER_DIVISORS = [1, 1, 1.6, 2.2]
STACK_POINTS = 6


def write_town_resources():
    material("Town Site", "#FFF3C4")
    material("Thatch", "#D9B45A")
    material("Banner", "#3F6FD8")
    values = {
        HOUSE_CAPACITY: ("IncrementalIntegerData", [0, 2, 3, 4]),
        TOWER_CAPACITY: ("IncrementalIntegerData", [0, 4, 6]),
        WORKER_CAPACITY: ("IncrementalIntegerData", [0, 2, 3]),
        MILL_DURATION: ("IncrementalFloatData", [8, 8, 6]),
        QUARRY_DURATION: ("IncrementalFloatData", [10, 10, 8]),
        STACK_LIMIT: ("IncrementalIntegerData", [0, 4, 6]),
    }
    for path, (kind, numbers) in values.items():
        write(f"Resources/{path}.json", {"type": kind, "fields": {"valuesByLevel": numbers}})
    for kind, pairs in REPAIR_COSTS.items():
        write_ruin_prefab(kind, pairs)


# The price of raising each kind of building again from its ruin.
REPAIR_COSTS = {"House": [("Wood", 4)], "Center Tower": [("Wood", 4), ("Stone", 3)],
                "Lumber Mill": [("Wood", 3)], "Quarry": [("Wood", 4)],
                "Sawmill": [("Wood", 4), ("Stone", 1)]}


def ruin_path(kind):
    return f"prefabs/{kind} Ruin"


def write_ruin_prefab(kind, pairs):
    """What a collapsed building leaves: a heap of rubble, and the repair as
    its one construction, paid at a patch in front of it (+z) as the
    building's own constructions are. The building copies it where it stood,
    turned as it was; paid, the building stands again and the copy goes.
    Level 1 (repaired) shows nothing: the building is back by then."""
    oid = 1
    rubble = [mesh("Heap", "Rock", "StoneDark", [0, 0.2, 0], [1.5, 0.4, 1.2]),
              mesh("Stones", "Rock", "Stone", [0.6, 0.15, -0.4], [0.6, 0.3, 0.5]),
              mesh("Beam 1", "Cube", "Wood", [-0.3, 0.35, 0.2], [1.4, 0.1, 0.12], [0, 35, 12]),
              mesh("Beam 2", "Cube", "Wood", [0.4, 0.3, 0.4], [1.0, 0.1, 0.1], [0, -50, -8]),
              mesh("Post", "Cylinder", "Wood", [-0.7, 0.35, -0.5], [0.08, 0.35, 0.08], [20, 0, 10])]
    groups = [{"id": oid + 10, "name": "Level 0", "children": rubble},
              {"id": oid + 11, "name": "Level 1"}]
    root = {"id": oid, "name": f"{kind} Ruin",
            "components": [
                {"type": "CollapsedBuilding", "id": oid + 1, "fields": {
                    "levelGroups": [{"parent": g["id"]} for g in groups]}},
                {"type": "Constructable", "id": oid + 2, "fields": {
                    "constructions": [oid + 31], "title": f"Repair {kind}"}}],
            "children": groups + constructions(oid, f"Repair {kind}", [pairs])}
    write(f"{ruin_path(kind)}.json", {"objects": [root]})


def cost(*pairs):
    return {"List": [{"DataID": item, "UniqueInventoryIndex": 0, "Count": count} for item, count in pairs]}


def site(oid):
    """Level 0: four stakes and a cord around the footprint."""
    stakes = [mesh(f"Stake {i + 1}", "Cylinder", "Wood", [x, 0.25, z], [0.07, 0.25, 0.07])
              for i, (x, z) in enumerate([(-0.8, -0.7), (0.8, -0.7), (-0.8, 0.7), (0.8, 0.7)])]
    return {"id": oid, "name": "Level 0", "children": stakes + [
        mesh("Cord", "Cube", "Town Site", [0, 0.4, -0.7], [1.6, 0.02, 0.02]),
        mesh("Cord Back", "Cube", "Town Site", [0, 0.4, 0.7], [1.6, 0.02, 0.02])]}


def look(oid, level, parts, size):
    """One level's look with a solid footprint (the navigation goes round it)."""
    return {"id": oid, "name": f"Level {level}",
            "components": [{"type": "BoxCollider", "fields": {"size": size, "center": [0, size[1] / 2, 0]}}],
            "children": parts}


def constructions(oid, title, costs):
    """One construction per level above 0, each a single phase paid at a patch
    in front of the building (+z); construction k raises level k to k + 1."""
    out = []
    for k, pairs in enumerate(costs):
        base = oid + 30 + 10 * k
        group = {"id": base + 5, "name": "Phase 0", "children": [
            mesh("Timber", "Cube", "Wood", [0, 0.06, 0], [1.2, 0.12, 0.3]),
            spend_area(oid + 100 * (k + 1), title, "Town Site", 1.1, 1.4, 2.0, 1.4, [0, 0, 2.2])]}
        out.append({"id": base, "name": f"Construction {k}",
                    "components": [{"type": "Construction", "id": base + 1, "fields": {"phases": [
                        {"itemRequirements": cost(*pairs), "objectGroup": base + 5}]}}],
                    "children": [group]})
    return out


def count_label(oid, height):
    """The "assigned/capacity" label over the building, hidden until the hero comes."""
    return {"id": oid, "name": "Villager Count", "active": False, "position": [0, height, 0],
            "components": [rect(sizeDelta=[0.8, 0.3]),
                           {"type": "Canvas", "fields": {"renderMode": 1}},
                           {"type": "CanvasGroup", "id": oid + 1, "fields": {"alpha": 0}},
                           {"type": "VillagerAssignBuildingVillagerCountUI", "id": oid + 2, "fields": {
                               "canvasGroup": oid + 1, "countText": oid + 4}},
                           {"type": "LookToCameraAtOnEnable"}],
            "children": [
                {"name": "Back", "components": [
                    rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                    {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.08}}]},
                {"id": oid + 3, "name": "Count", "components": [
                    rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                    {"type": "Text", "id": oid + 4, "fields": {
                        "text": "0/0", "fontSize": 0.18, "alignment": 4, "color": "#FFFFFF"}}]}]}


def result_panel(oid, height, icon):
    """The product board: icon, name, "x" count and the cycle's progress bar."""
    def text(tid, name, value, anchor_min, anchor_max, size, colour="#FFFFFF"):
        return {"id": tid - 1, "name": name, "components": [
            rect(anchorMin=anchor_min, anchorMax=anchor_max, sizeDelta=[0, 0]),
            {"type": "Text", "id": tid, "fields": {"text": value, "fontSize": size, "alignment": 4,
                                                  "color": colour}}]}
    return {"id": oid, "name": "Product", "active": False, "position": [0, height, 0],
            "components": [rect(sizeDelta=[1.2, 0.5]),
                           {"type": "Canvas", "fields": {"renderMode": 1}},
                           {"type": "ConversionItemResultUIElement", "id": oid + 1, "fields": {
                               "countText": oid + 4, "iconImage": oid + 6, "nameText": oid + 8,
                               "progressBarFillImage": oid + 10}},
                           {"type": "LookToCameraAtOnEnable"}],
            "children": [
                {"name": "Back", "components": [
                    rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                    {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.08}}]},
                text(oid + 4, "Count", "x1", [0.7, 0.35], [1, 1], 0.16),
                {"id": oid + 5, "name": "Icon", "components": [
                    rect(anchorMin=[0, 0.35], anchorMax=[0.3, 1], sizeDelta=[0, 0]),
                    {"type": "Image", "id": oid + 6, "fields": {"icon": icon}}]},
                text(oid + 8, "Name", "", [0.3, 0.35], [0.7, 1], 0.14, "#FFE9B8"),
                {"id": oid + 9, "name": "Progress", "components": [
                    rect(anchorMin=[0.05, 0.08], anchorMax=[0.95, 0.28], sizeDelta=[0, 0]),
                    {"type": "Image", "id": oid + 10, "fields": {
                        "color": "#7BD36A", "fillMethod": 1, "fillAmount": 0}}]}]}


def points(first_id, name, spots):
    return [{"id": first_id + k, "name": f"{name} {k + 1}", "position": list(p), "rotation": [0, yaw, 0]}
            for k, (p, yaw) in enumerate(spots)]


def building(first_id, name, kind, position, yaw, fields, looks, costs, extra=(), trigger=3.2, label_height=2.6,
             health=300, ruin=None):
    """The common frame: the root with its trigger volume and building and
    constructable components, the looks by level, the constructions, the
    count label and the hit box. The hit box (first_id + 90) carries the
    building's health and damageable on the "Building" layer, which raiders
    aim at, with a trigger of its own: the damageable switches its collider
    with the building's level, and the root's volume must stay as it is.
    The whole building flashes when hit. ruin: the kind of ruin prefab
    (REPAIR_COSTS) it collapses into when its health runs out."""
    oid = first_id
    groups = [site(oid + 10)] + [look(oid + 10 + k, k, parts, size) for k, (parts, size) in enumerate(looks, 1)]
    all_fields = {"levelGroups": [{"parent": oid + 10 + k} for k in range(len(groups))],
                  "countUI": oid + 62, "displayName": name, "damageable": oid + 5}
    if ruin:
        all_fields["collapsedBuildingPrefab"] = ruin_path(ruin)
    all_fields.update(fields)
    return {"id": oid, "name": name, "position": list(position), "rotation": [0, yaw, 0],
            "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "BoxCollider", "id": oid + 3, "fields": {
                    "isTrigger": True, "size": [trigger, 2.0, trigger], "center": [0, 1, 0]}},
                {"type": kind, "id": oid + 1, "fields": all_fields},
                {"type": "Constructable", "id": oid + 2, "fields": {
                    "constructions": [oid + 31 + 10 * k for k in range(len(costs))], "title": name}},
                {"type": "EmissionHitEffector", "id": oid + 6}],
            "children": groups + constructions(oid, name, costs) + [count_label(oid + 60, label_height)] +
            list(extra) + [hit_box(oid, trigger, health)]}


def hit_box(oid, size, health):
    """The building's damageable on the "Building" layer, over its footprint."""
    return {"id": oid + 90, "name": "Hit Box", "layer": BUILDING_LAYER,
            "components": [
                {"type": "BoxCollider", "id": oid + 91, "fields": {
                    "isTrigger": True, "size": [size * 0.6, 2.0, size * 0.6], "center": [0, 1, 0]}},
                {"type": "HealthController", "id": oid + 4, "fields": {"maxHealth": health}},
                {"type": "Damageable", "id": oid + 5}]}


def house(first_id, position, yaw=0, name="House"):
    """A house of two levels: a timber cottage, then a storey and a chimney more."""
    cottage = [mesh("Walls", "Cube", "Wall", [0, 0.5, 0], [1.4, 1.0, 1.2]),
               mesh("Roof", "Cone", "Roof", [0, 1.35, 0], [1.25, 0.7, 1.1]),
               mesh("Door", "Cube", "Wood", [0, 0.35, 0.61], [0.35, 0.7, 0.04])]
    tall = [mesh("Walls", "Cube", "Wall", [0, 0.8, 0], [1.5, 1.6, 1.3]),
            mesh("Beam", "Cube", "Wood", [0, 0.85, 0.66], [1.5, 0.08, 0.04]),
            mesh("Roof", "Cone", "Roof", [0, 2.0, 0], [1.35, 0.8, 1.2]),
            mesh("Chimney", "Cube", "StoneDark", [0.45, 2.1, -0.2], [0.2, 0.6, 0.2]),
            mesh("Door", "Cube", "Wood", [0, 0.35, 0.66], [0.35, 0.7, 0.04])]
    return building(first_id, name, "HouseBuilding", position, yaw,
                    {"maxVillagerCountData": HOUSE_CAPACITY},
                    [(cottage, [1.4, 1.0, 1.2]), (tall, [1.5, 1.6, 1.3])],
                    [[("Wood", 6)], [("Wood", 8), ("Stone", 4)]], ruin="House")


def center_tower(first_id, position, yaw=0, name="Center Tower"):
    """The town's heart: a stone tower that shelters whoever has no home. The
    level's controller names it (centerTowerBuilding: first_id + 1)."""
    tower = [mesh("Base", "Cylinder", "StoneDark", [0, 0.2, 0], [1.3, 0.2, 1.3]),
             mesh("Shaft", "Cylinder", "Stone", [0, 1.3, 0], [0.9, 1.1, 0.9]),
             mesh("Roof", "Cone", "Roof", [0, 2.9, 0], [1.1, 0.7, 1.1]),
             mesh("Door", "Cube", "Wood", [0, 0.45, 0.88], [0.4, 0.8, 0.05])]
    keep = [mesh("Base", "Cylinder", "StoneDark", [0, 0.25, 0], [1.5, 0.25, 1.5]),
            mesh("Shaft", "Cylinder", "Stone", [0, 1.7, 0], [1.0, 1.5, 1.0]),
            mesh("Battlement", "Cylinder", "StoneDark", [0, 3.3, 0], [1.15, 0.15, 1.15]),
            mesh("Roof", "Cone", "Roof", [0, 4.0, 0], [1.2, 0.8, 1.2]),
            mesh("Banner", "Cube", "Banner", [0, 4.6, 0], [0.04, 0.4, 0.5]),
            mesh("Door", "Cube", "Wood", [0, 0.5, 0.98], [0.45, 0.9, 0.05])]
    return building(first_id, name, "CenterTowerBuilding", position, yaw,
                    {"maxVillagerCountData": TOWER_CAPACITY},
                    [(tower, [1.8, 2.8, 1.8]), (keep, [2.0, 3.6, 2.0])],
                    [[("Wood", 5), ("Stone", 3)], [("Stone", 10)]], trigger=3.8, label_height=4.6,
                    health=1000, ruin="Center Tower")


def _production(first_id, name, position, yaw, item, duration, looks, costs, icon, work_flag="IsWorking",
                ruin=None):
    oid = first_id
    work = points(oid + 70, "Work Point", [((-1.1, 0, 0.9), 90), ((1.1, 0, 0.9), -90), ((0, 0, 1.3), 180)])
    # The pile beside the building, two rows of three, bottom first.
    stack = points(oid + 80, "Stack Point",
                   [((1.4 + 0.45 * (k % 3), 0.2 + 0.4 * (k // 3), -0.4), 0) for k in range(STACK_POINTS)])
    fields = {"maxVillagerCountData": WORKER_CAPACITY,
              "villagerWorkingPoints": [p["id"] for p in work],
              "resultItemData": f"ItemDatas/{item}", "unitProduceDurationData": duration,
              "produceDurationDivisionsByVillagerCount": WORKER_DIVISORS, "unitProduceCount": 1,
              "maxStackedUnitCount": STACK_LIMIT, "stack": True,
              "stackPoints": [p["id"] for p in stack], "isNeedsToVillagerToProduce": True,
              "resultUIElement": oid + 601, "workingAnimationKey": work_flag}
    return building(first_id, name, "AutoProductionBuilding", position, yaw, fields, looks, costs,
                    work + stack + [result_panel(oid + 600, 3.2, icon)], ruin=ruin)


def lumber_mill(first_id, position, yaw=0, name="Lumber Mill"):
    """Its workers fell and saw logs; the wood piles up beside it."""
    shed = [mesh("Floor", "Cube", "Wood", [0, 0.08, 0], [1.8, 0.16, 1.4]),
            mesh("Roof", "Cube", "Thatch", [0, 1.35, 0], [1.9, 0.1, 1.5], [8, 0, 0])] + \
           [mesh(f"Post {i + 1}", "Cylinder", "Wood", [x, 0.7, z], [0.08, 0.6, 0.08])
            for i, (x, z) in enumerate([(-0.8, -0.6), (0.8, -0.6), (-0.8, 0.6), (0.8, 0.6)])] + \
           [mesh("Block", "Cylinder", "Wood", [0, 0.35, 0], [0.35, 0.2, 0.35]),
            mesh("Log", "Cylinder", "Wood", [0.5, 0.3, -0.2], [0.18, 0.6, 0.18], [0, 0, 90])]
    mill = shed + [mesh("Saw Frame", "Cube", "Metal", [-0.5, 0.6, 0], [0.05, 0.5, 0.8]),
                   mesh("Wheel", "Cylinder", "Wood", [-0.95, 0.6, 0], [0.5, 0.05, 0.5], [0, 0, 90])]
    return _production(first_id, name, position, yaw, "Wood", MILL_DURATION,
                       [(shed, [1.8, 1.4, 1.4]), (mill, [1.9, 1.4, 1.5])],
                       [[("Wood", 4)], [("Wood", 6), ("Stone", 4)]], "wood", ruin="Lumber Mill")


def quarry(first_id, position, yaw=0, name="Quarry"):
    """Its workers carry cut stone out of the pit; the blocks pile up beside it."""
    pit = [mesh("Rim", "Cylinder", "StoneDark", [0, 0.1, 0], [1.6, 0.1, 1.6]),
           mesh("Face", "Rock", "Stone", [0, 0.45, -0.4], [1.2, 0.7, 0.8]),
           mesh("Crane Post", "Cube", "Wood", [0.9, 0.8, 0.6], [0.12, 1.6, 0.12]),
           mesh("Crane Arm", "Cube", "Wood", [0.5, 1.55, 0.6], [0.9, 0.08, 0.08])]
    works = pit + [mesh("Cart", "Cube", "Wood", [-0.9, 0.3, 0.7], [0.6, 0.3, 0.4]),
                   mesh("Block", "Cube", "Stone", [-0.9, 0.55, 0.7], [0.3, 0.2, 0.25]),
                   mesh("Shelter", "Cube", "Thatch", [0, 1.9, -0.4], [1.6, 0.08, 1.0])]
    return _production(first_id, name, position, yaw, "Stone", QUARRY_DURATION,
                       [(pit, [1.8, 1.0, 1.8]), (works, [1.8, 1.2, 1.8])],
                       [[("Wood", 6)], [("Wood", 6), ("Stone", 6)]], "stone", work_flag="IsCarrying",
                       ruin="Quarry")


def sawmill(first_id, position, yaw=0, name="Sawmill"):
    """Wood paid at its patch becomes planks, thrown onto the ground behind
    it: 3 wood, 1 plank. It does not pull wood from the inventory by itself:
    a sawmill that did would eat every log the hero gathers for building."""
    oid = first_id
    bench = [mesh("Floor", "Cube", "Wood", [0, 0.08, 0], [1.8, 0.16, 1.4]),
             mesh("Walls", "Cube", "Wall", [0, 0.6, -0.5], [1.8, 1.0, 0.3]),
             mesh("Roof", "Cube", "Roof", [0, 1.3, -0.1], [2.0, 0.1, 1.2], [-12, 0, 0])]
    hall = bench + [mesh("Saw", "Cylinder", "Metal", [0.2, 0.6, 0.2], [0.45, 0.03, 0.45], [0, 0, 90]),
                    mesh("Planks", "Cube", "Wood", [-0.5, 0.3, 0.3], [0.7, 0.2, 0.35])]
    work = points(oid + 70, "Work Point", [((-0.6, 0, 0.9), 180), ((0.6, 0, 0.9), 180)])
    station = {"id": oid + 500, "name": "Conversion", "active": False, "children": [
        mesh("Log Rack", "Cube", "Wood", [1.3, 0.3, 0.6], [0.3, 0.6, 0.8]),
        spend_area(oid + 400, "Sawmill", "Town Site", 1.1, 1.4, 2.0, 1.4, [0, 0, 2.2]),
        result_panel(oid + 520, 3.0, "wood")]}
    fields = {"maxVillagerCountData": WORKER_CAPACITY,
              "villagerWorkingPoints": [p["id"] for p in work],
              "conversionGroup": oid + 500, "isNeedsToVillagerToIdle": False,
              "itemRequirements": cost(("Wood", 3)), "resultItemData": "ItemDatas/Plank", "resultItemCount": 1,
              "manualConversionDuration": 2, "idleConversionDuration": 40,
              "idleConversionDurationDivisionsByVillagerCount": WORKER_DIVISORS,
              "spendArea": oid + 401, "isGetsItemsAutomatically": False,
              "requirementUIElements": [], "resultUIElement": oid + 521}
    return building(first_id, name, "ConversionBuilding", position, yaw, fields,
                    [(bench, [1.8, 1.3, 1.4]), (hall, [2.0, 1.3, 1.4])],
                    [[("Wood", 6), ("Stone", 2)], [("Wood", 8), ("Stone", 6)]], work + [station],
                    ruin="Sawmill")


def fixture(path):
    """One of each in a level of its own, with the inventory and the pools of
    the game scene, for the tests (which bring the game and level managers)."""
    levelkit.set_root(path)
    town = [center_tower(1000, [0, 0, 0]), house(2000, [-6, 0, 4]), lumber_mill(3000, [6, 0, 4]),
            quarry(4000, [6, 0, -6]), sawmill(5000, [-6, 0, -6])]
    # No ground to walk on: the tests need no navigation, only the level's numbering.
    level = {"id": 1, "name": "Town", "active": False, "children": town, "components": [
        {"type": "LevelController", "id": 2, "fields": {"indexInSection": 0, "centerTowerBuilding": 1001}}]}
    managers = [
        {"id": 10, "name": "Inventory Manager", "components": [{"type": "InventoryManager"}]},
        {"id": 11, "name": "Object Pooling Manager", "components": [{"type": "ObjectPoolingManager", "fields": {
            "ObjectPools": [{"poolObjectPrefab": p} for p in levelkit.POOLS]}}]}]
    write("scenes/Town.json", {"objects": [level] + managers})


if __name__ == "__main__":
    if sys.argv[1:] != ["--fixture"]:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    fixture(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "game", "fixture", "town"))
