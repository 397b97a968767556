"""Level 1, Tidehold: the main island with the ruined town, the south shore
where the hero wakes by the wreck (three locked hexes lead from it to the
town), and four outer islands, each opened by an unlockable area on the main
island's shore: the forest isle, the stone isle with the mine entrance, the
camp isle with the banner and the far isle across open water."""
import math
import random

from levelkit import *
import townkit
import towerkit
import marketkit
import campkit
import wavekit
import gearkit
import upgradekit
from enemykit import enemy_instance
from villagerkit import villager_instance

LEVEL_NAME = "Tidehold"
# Far off along +x, so no coordinate of this level is one of Driftwood Isle's
# (hex ids carry no level). 150 is 100 columns: an even number keeps the
# parity of every column.
ORIGIN = (150.0, 0.0, 0.0)
COLUMN_OFFSET = 100
MAIN_RADIUS = 7
# The main island ends here to the south; the shore lies across the channel.
MAIN_SOUTH_EDGE_Z = -8.5
SHORE_CENTRE = (0, -10)
# The path from the shore to the town, in the order it is paid.
SHORE_PATH = [((0, -7), requirements(("Wood", 2))),
              ((0, -6), requirements(("Wood", 2))),
              ((0, -5), requirements(("Wood", 2), ("Stone", 1)))]
TOWN_CLEARING = 2
# Filled by build(): the object ids of the shore path's tiles.
SHORE_TILE_IDS = []


def axial_direction(direction, steps):
    dq, dr = {"N": (0, 1), "NE": (1, 0), "SE": (1, -1), "S": (0, -1), "SW": (-1, 0), "NW": (-1, 1)}[direction]
    return dq * steps, dr * steps


# Outer islands: name, tile kind, direction from the town, distance of its
# centre, radius, the bridge (hexes between the main island's edge and the
# island, part of the island), the price of the unlockable area.
OUTER = [
    ("Forest Isle", "Moss", "NW", 12, 3, True, requirements(("Wood", 8))),
    ("Stone Isle", "Slate", "NE", 12, 3, True, requirements(("Wood", 12), ("Stone", 2))),
    ("Camp Isle", "Dirt", "SE", 12, 3, True, requirements(("Wood", 5), ("Stone", 2))),
    ("Far Isle", "Shell", "N", 19, 3, False, requirements(("Currency", 30))),
]


def main_island_hexes():
    main = [xy for xy in offset_disc((0, 0), MAIN_RADIUS) if offset_position(*xy)[2] >= MAIN_SOUTH_EDGE_Z]
    shore = offset_disc(SHORE_CENTRE, 2) + [offset_of_axial(-3, -8), offset_of_axial(3, -11)]
    return main, shore


def edge_kind(xy, land, inner_kind):
    return "Sand" if any(n not in land for n in offset_neighbours(*xy)) else inner_kind


def scatter(rng, hexes, count, avoid, prefab, base_name, first_id, jitter=0.35):
    """count props of prefab on distinct hexes chosen by rng (none on avoid)."""
    free = [h for h in hexes if h not in avoid]
    rng.shuffle(free)
    out = []
    for n, xy in enumerate(sorted(free[:count]), 1):
        x, _, z = offset_position(*xy)
        out.append({"prefab": f"prefabs/{prefab}", "id": first_id + n, "name": f"{base_name} {n}",
                    "position": [round(x + rng.uniform(-jitter, jitter), 3), 0,
                                 round(z + rng.uniform(-jitter, jitter), 3)],
                    "rotation": [0, rng.randrange(0, 360, 5), 0]})
        avoid.add(xy)
    return out


def town(first_id):
    """The ruined town in the main island's cleared middle: the centre tower's
    site, the plots of the buildings the town will get, and rubble."""
    def at(q, r, dx=0.0, dz=0.0):
        x, _, z = hex_position(q, r)
        return [x + dx, 0, z + dz]
    plots = [("Center Tower Site", (0, 0), 1.3),
             ("House Plot 1", (2, 0), 0.9), ("House Plot 2", (-2, 2), 0.9), ("House Plot 3", (0, -2), 0.9),
             ("Lumber Mill Plot", (-3, 1), 1.0), ("Quarry Plot", (3, -1), 1.0),
             ("Sawmill Plot", (-1, -2), 1.0), ("Marketplace Plot", (2, -2), 1.1),
             ("Shipyard Plot", (1, 5), 1.2), ("Tower Plot West", (-4, 2), 0.8), ("Tower Plot East", (4, -2), 0.8)]
    children = [marker(name, at(*qr), size) for name, qr, size in plots]
    rubble = [(1, 1, 0.3, 0.1, 20), (-1, 1, -0.2, 0.3, 75), (1, -1, 0.1, -0.4, 140), (-2, 1, 0.5, -0.2, 200),
              (2, -1, -0.4, 0.4, 260), (-1, 0, -0.3, -0.3, 310)]
    children += [{"prefab": "prefabs/Rubble", "id": first_id + i, "name": f"Rubble {i + 1}",
                  "position": at(q, r, dx, dz), "rotation": [0, yaw, 0]}
                 for i, (q, r, dx, dz, yaw) in enumerate(rubble)]
    return {"name": "Town", "children": children}


def town_at(q, r, dx=0.0, dz=0.0):
    x, _, z = hex_position(q, r)
    return [x + dx, 0, z + dz]


def town_quarter():
    """The town's buildings and townsfolk, on the plots of town(). They stand
    after the shipyard in the hierarchy: buildings are numbered in hierarchy
    order, and the shipyard keeps the number its saved record has."""
    return {"name": "Town Buildings", "children": town_buildings(town_at) + townsfolk(town_at) + defence(town_at) +
            [raid_traces(town_at), invaders_escape()] + gear_and_banner(town_at)}


# The defence and trade of the town, after the townsfolk in the hierarchy:
# the two towers on their plots (buildings 8 and 9), the marketplace, the
# raiders left in the town, the wave manager and its spawn points.
TOWERS = [("Tower West", 28000, (-4, 2)), ("Tower East", 29000, (4, -2))]
TOWER_PRICE = [[("Wood", 4)], [("Wood", 8), ("Stone", 12)]]
MARKETPLACE = 30000
TOWN_RAIDERS = 30200
# Four raiders came back for what the first raid left: they stand in the
# ruins until the hero has rebuilt the center tower.
TOWN_RAIDER_SPOTS = [(1, -1, 0.6, 0.4, 200), (-1, 1, -0.5, -0.6, 30), (2, 1, 0.0, 0.3, 250)]
WAVES = 31000
# Where the waves come ashore: round the main island's rim, clear of the
# shore path, the bridges and the dock, and off the straight lines through
# the tower plots to the center tower: a raider marching along one was seen
# to stop inside the raised west tower, out of the hero's reach.
SPAWN_HEXES = [(-5, -1), (5, -5), (-3, 6), (3, -6)]


def defence(at):
    def plot(q, r, dz=0.0):
        return [round(v, 4) for v in at(q, r, 0.0, dz)]
    towers = [towerkit.tower(oid, plot(q, r), name=name, costs=TOWER_PRICE) for name, oid, (q, r) in TOWERS]
    market = marketkit.marketplace(MARKETPLACE, plot(2, -2, 0.0), yaw=0)
    raiders = [enemy_instance(TOWN_RAIDERS + 10 * i, f"Town Raider {i + 1}",
                              [round(v, 4) for v in at(q, r, dx, dz)], "Raider", yaw)
               for i, (q, r, dx, dz, yaw) in enumerate(TOWN_RAIDER_SPOTS)]
    points = []
    for i, (q, r) in enumerate(SPAWN_HEXES):
        x, _, z = hex_position(q, r)
        points.append(wavekit.spawn_point(WAVES + 10 * (i + 1), f"Wave Spawn {i + 1}", [round(x, 4), 0, round(z, 4)],
                                          round(math.degrees(math.atan2(-x, -z)), 1)))
    manager = wavekit.wave_manager(WAVES, first_wave_quest=first_wave_quest())
    manager["children"] = points
    return towers + [market, {"id": TOWN_RAIDERS - 10, "name": "Town Raiders", "children": raiders}, manager]



# The town's buildings, each on its plot (the marker stays beside it), and
# their ids; every building starts as a staked-out site (level 0).
CENTER_TOWER, HOUSES, LUMBER_MILL, QUARRY, SAWMILL = 20000, [21000, 22000, 23000], 24000, 25000, 26000


def town_buildings(at):
    def plot(name, q, r, dz=0.0):
        return [round(v, 4) for v in at(q, r, 0.0, dz)]
    return [townkit.center_tower(CENTER_TOWER, plot("Center Tower", 0, 0)),
            townkit.house(HOUSES[0], plot("House 1", 2, 0), name="House 1"),
            townkit.house(HOUSES[1], plot("House 2", -2, 2), name="House 2"),
            townkit.house(HOUSES[2], plot("House 3", 0, -2), name="House 3"),
            townkit.lumber_mill(LUMBER_MILL, plot("Lumber Mill", -3, 1)),
            townkit.quarry(QUARRY, plot("Quarry", 3, -1)),
            townkit.sawmill(SAWMILL, plot("Sawmill", -1, -2))]


# The injured villager lies hurt by the track south of the town until the
# chain heals it; two more townsfolk hide in the ruins and come out to the
# center tower once it stands. The captives freed from the camp isle's banner
# join them there.
INJURED_VILLAGER, INJURED_RESCUE, TOWNSFOLK = 27000, 27100, [27200, 27300]


def rescue_point(at):
    """The injured villager's rescue point: its broken cart, and the
    interaction that heals the villager when the hero holds it there."""
    x, _, z = at(0, -4, 0.6, 0.2)
    return {"id": INJURED_RESCUE, "name": "Injured Villager Rescue", "layer": INTERACTABLE_LAYER,
            "position": [round(x, 4), 0, round(z, 4)],
            "components": [
                {"type": "SphereCollider", "id": INJURED_RESCUE + 1,
                 "fields": {"isTrigger": True, "radius": 1.1, "center": [0, 0.5, 0]}},
                {"type": "InjuredVillagerInteractable", "id": INJURED_RESCUE + 2, "fields": {
                    "id": "TideholdInjuredVillager", "isJustOneTimeForAllGame": True,
                    "isCanInteractWhileMoving": False, "interactTriggerDuration": 1.2,
                    "villager": INJURED_VILLAGER, "injuredEnvironmentGroup": INJURED_RESCUE + 10}}],
            "children": [{"id": INJURED_RESCUE + 10, "name": "Broken Cart", "children": [
                mesh("Cart", "Cube", "Wood", [0.9, 0.2, 0.1], [0.6, 0.3, 0.9], [0, 25, 12]),
                mesh("Wheel", "Cylinder", "Wood", [1.35, 0.05, -0.3], [0.35, 0.04, 0.35])]}]}


def townsfolk(at):
    x, _, z = at(0, -4, -0.2, 0.0)
    injured = villager_instance(INJURED_VILLAGER, "Injured Villager", [round(x, 4), 0, round(z, 4)], 70, "Builder")
    injured["overrides"].append({"object": "", "type": "Villager",
                                 "fields": {"helplessVillagerInteractable": INJURED_RESCUE + 2}})
    hidden = [villager_instance(oid, name, [round(v, 4) for v in at(q, r, dx, dz)], yaw, job)
              for oid, name, (q, r, dx, dz), yaw, job in [
                  (TOWNSFOLK[0], "Townsfolk 1", (1, 1, -0.5, 0.6), 200, "Woodcutter"),
                  (TOWNSFOLK[1], "Townsfolk 2", (-1, 1, 0.5, -0.5), 20, "Sawyer")]]
    return [injured, rescue_point(at)] + hidden


def wreck():
    """The boat the tornado threw on the south shore, keel up on the sand."""
    x, _, z = offset_position(1, -11)
    return {"id": WRECK, "name": "Wrecked Boat", "position": [round(x + 0.4, 3), 0, round(z - 0.3, 3)], "rotation": [0, 35, 8],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.9, 0.5, 2.0], "center": [0, 0.25, 0]}}],
            "children": [
                mesh("Hull", "Cube", "Wood", [0, 0.22, 0], [0.9, 0.4, 2.0]),
                mesh("Keel", "Cube", "Charred", [0, 0.45, 0], [0.12, 0.1, 2.1]),
                mesh("Bow", "Cone", "Wood", [0, 0.22, 1.15], [0.45, 0.4, 0.45], [90, 0, 0]),
                mesh("Broken Mast", "Cylinder", "Wood", [0.7, 0.08, -0.4], [0.08, 0.7, 0.08], [0, 0, 80]),
                mesh("Torn Sail", "Cube", "Canvas", [1.1, 0.03, 0.2], [0.7, 0.03, 0.9], [0, 20, 0]),
                dict(marker("Wake Up Point", [-1.0, 0, -0.2], 0.3, post=False), id=WRECK + 10)]}


# The raid's traces: the town as it stood, swapped for its burnt remains
# when the hero walks back to it, the reach point on the track south of it,
# and the invaders' boat off the east shore with two raiders on the beach,
# who leap aboard and sail off with the captives.
RAID, RAID_REACH, ESCAPE = 33000, 33100, 33200


def raid_traces(at):
    """The town before and after the raid (the walk back swaps them), and
    the reach point where the walk back ends."""
    def p(q, r, dx=0.0, dz=0.0):
        return [round(v, 4) for v in at(q, r, dx, dz)]
    standing = {"id": RAID + 10, "name": "Standing Town", "children": [
        dict(mesh("Fence", "Cube", "Wood", p(1, -1, 0.3, 0.6), [1.6, 0.5, 0.08], [0, 20, 0]), name="Fence"),
        dict(mesh("Well", "Cylinder", "StoneDark", p(-1, 1, 0.2, 0.2), [0.6, 0.4, 0.6]), name="Well"),
        dict(mesh("Well Roof", "Cone", "Roof", [v + d for v, d in zip(p(-1, 1, 0.2, 0.2), [0, 1.1, 0])],
                  [0.7, 0.4, 0.7]), name="Well Roof"),
        dict(mesh("Banner Pole", "Cylinder", "Wood", p(0, 1, 0.0, 0.5), [0.07, 1.2, 0.07]), name="Banner Pole")]}
    burnt = {"id": RAID + 20, "name": "Burnt Town", "active": False, "children": [
        dict(mesh("Charred Fence", "Cube", "Charred", p(1, -1, 0.3, 0.6), [1.4, 0.12, 0.08], [0, 35, 70]),
             name="Charred Fence"),
        dict(mesh("Broken Well", "Cylinder", "StoneDark", p(-1, 1, 0.2, 0.2), [0.6, 0.2, 0.6]), name="Broken Well"),
        dict(mesh("Fallen Pole", "Cylinder", "Charred", p(0, 1, 0.4, 0.5), [0.07, 1.0, 0.07], [0, 40, 85]),
             name="Fallen Pole")]}
    x, _, z = at(0, -3, 0.0, 0.0)
    reach = {"id": RAID_REACH, "name": "Town Reach Point", "layer": INTERACTABLE_LAYER,
             "position": [round(x, 4), 0, round(z, 4)],
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.0, 2.0, 1.6],
                                                               "center": [0, 1, 0]}},
                            {"type": "QuestReachPoint", "id": RAID_REACH + 1,
                             "fields": {"quest": QUEST_IDS_TOWN[1] + 1}}]}
    return {"id": RAID, "name": "Raid", "children": [standing, burnt, reach]}


def invader_figure(oid, name, position):
    """A raider as scenery: the scene moves the figure, nothing fights."""
    return {"id": oid, "name": name, "position": [round(v, 4) for v in position], "rotation": [0, 90, 0],
            "children": [mesh("Body", "Capsule", "Raider Tunic", [0, 1.0, 0], [0.56, 0.45, 0.44]),
                         mesh("Head", "Sphere", "Raider Skin", [0, 1.65, 0], [0.42, 0.42, 0.42]),
                         mesh("Helmet", "Cone", "Raider Helmet", [0, 1.92, 0], [0.46, 0.3, 0.46])]}


def invaders_escape():
    """The boat the raiders came in, off the main island's east shore, the
    two raiders on the beach by it, the point out at sea it sails to, the
    view of it and the injured villager's words."""
    bx, _, bz = hex_position(8, -4)
    boat = {"id": ESCAPE + 10, "name": "Raiders' Boat", "position": [round(bx, 4), 0, round(bz, 4)],
            "rotation": [0, 90, 0], "children": [
                mesh("Hull", "Cube", "Invader Hull", [0, 0.05, 0], [1.1, 0.45, 2.5]),
                mesh("Bow", "Cone", "Invader Hull", [0, 0.05, 1.5], [0.55, 0.45, 0.55], [90, 0, 0]),
                mesh("Mast", "Cylinder", "Invader Hull", [0, 1.1, 0.2], [0.09, 0.95, 0.09]),
                mesh("Sail", "Cube", "Invader Sail", [0, 1.3, 0.0], [0.05, 1.1, 0.8])]}
    ex, _, ez = hex_position(6, -3)
    figures = [invader_figure(ESCAPE + 20 + 10 * i, f"Fleeing Raider {i + 1}", [ex - 0.5, 0, ez + d])
               for i, d in enumerate((-0.6, 0.6))]
    sx, _, sz = hex_position(16, -8)
    goal = {"id": ESCAPE + 50, "name": "Boat Escape Point", "position": [round(sx, 4), 0, round(sz, 4)]}
    view = {"id": ESCAPE + 60, "name": "Escape Shot", "active": False,
            "position": [round(ex - 5.0, 4), 4.0, round(ez - 4.0, 4)],
            "components": [{"type": "VirtualCamera", "id": ESCAPE + 61, "fields": {
                "priority": 30, "lookAt": ESCAPE + 10, "fieldOfView": 45, "blendTime": 0.8}}]}
    icon = {"icon": "person", "color": "#C98A4B"}
    talk = {"id": ESCAPE + 70, "name": "Escape Dialogue", "components": [
        {"type": "DialogueTrigger", "id": ESCAPE + 71, "fields": {"dialogues": [
            {"CharacterIcon": icon, "CharacterName": "Villager",
             "DialogueText": "Raiders! They burnt the town and they are taking our people to their boat!"},
            {"CharacterIcon": icon, "CharacterName": "Villager",
             "DialogueText": "Too late... they are away. Help me up, and we'll build <color=#FFC83D>Tidehold</color> again."}]}}]}
    return {"id": ESCAPE, "name": "Invaders Escape", "children": [boat] + figures + [goal, view, talk]}


# --- The quest chain -----------------------------------------------------------
# The chain position is one saved number for both levels, so this chain
# carries the first island's steps first (finished before the hero gets here,
# each passing at once should a run start here) and goes on from there.
WRECK = 9700
CARRIED_STEPS = 13
QUEST_IDS = [12010 + 10 * i for i in range(CARRIED_STEPS + 1)]


def carried_step(n):
    return {"id": QUEST_IDS[n], "name": f"Quest {n} Driftwood Isle", "components": [
        {"type": "QWaitDuration", "id": QUEST_IDS[n] + 1, "fields": {
            "Title": "Driftwood Isle", "TargetLevelIndex": 0, "waitDuration": 0, "HideDisplay": True,
            "isNeedsToShowTheLineRenderer": False, "isNeedsToApplyResultsAfterGameLoad": False,
            "CompleteWaitDurationWithoutPrize": 0}}]}


def quest_chain():
    n = CARRIED_STEPS
    get_up = {"id": QUEST_IDS[n], "name": f"Quest {n} Get up", "components": [
        {"type": "QGetUpAfterTornadoAccident", "id": QUEST_IDS[n] + 1, "fields": {
            "Title": "Get up", "Icon": "person", "TargetLevelIndex": 1, "isNeedsToShowTheLineRenderer": False,
            "playerStartPoint": WRECK + 10, "shipTransform": WRECK, "waitDuration": 3,
            "animationPoseStateName": ""}}]}
    return [carried_step(i) for i in range(CARRIED_STEPS)] + [get_up] + town_steps()


def step(n, kind, title, icon, fields, target=1, line_point=None, prize=None):
    """A step of this level's chain, numbered on from the carried steps."""
    q = {"Title": title, "Icon": icon, "TargetValue": target, "TargetLevelIndex": 1}
    if line_point is None:
        q["isNeedsToShowTheLineRenderer"] = False
    else:
        q["lineRendererPoint"] = line_point
    if prize:
        q["PrizeItemData"], q["PrizeValue"] = f"ItemDatas/{prize[0]}", prize[1]
    q.update(fields)
    return {"id": QUEST_IDS_TOWN[n], "name": f"Quest {CARRIED_STEPS + 1 + n} {title}",
            "components": [{"type": kind, "id": QUEST_IDS_TOWN[n] + 1, "fields": q}]}


# The town's steps after getting up, in the order the player meets them:
# the tutorial ends with the first wave, and the steps after it follow.
FIRST_WAVE_STEP = 17
AFTER_TUTORIAL_STEP_COUNT = 9
TOWN_STEP_COUNT = FIRST_WAVE_STEP + 1 + AFTER_TUTORIAL_STEP_COUNT
QUEST_IDS_TOWN = [QUEST_IDS[-1] + 10 * (i + 1) for i in range(TOWN_STEP_COUNT)]
CAMP_ISLE_AREA = 8200 + 11
STONE_ISLE_AREA = 8100 + 11
FAR_ISLE_AREA = 8300 + 11
# The camp on the camp isle and the banner it guards, whose captives join
# the town once it is torn down.
CAMP, BANNER = 32000, 32500

# Steps of the town's chain left switched off (out of the chain), by index.
TOWN_STEPS_OFF = set()


def town_steps():
    steps = all_town_steps()
    for n, s in enumerate(steps):
        if n in TOWN_STEPS_OFF:
            s["active"] = False
    return steps


def first_wave_quest():
    """The first wave's quest component: the wave manager waits for it and
    the tutorial ends with it."""
    return QUEST_IDS_TOWN[FIRST_WAVE_STEP] + 1


def all_town_steps():
    shore_first = SHORE_TILE_IDS[0]
    west_tower = TOWERS[0][1]
    return [
        step(0, "QExploreAreas", "Open the way to the town", "lock", {}, target=len(SHORE_PATH),
             line_point=shore_first),
        step(1, "QGoBackTown", "Back to the town", "arrow", {
            "reachPoint": RAID_REACH + 1, "defaultTown": RAID + 10, "demolishedTown": RAID + 20},
             line_point=RAID_REACH),
        step(2, "QInvadersEscaping", "The raiders get away", "sword", {
            "startDialogueTrigger": ESCAPE + 71, "startVirtualCamera": ESCAPE + 61,
            "invaders": [ESCAPE + 20, ESCAPE + 30], "ships": [ESCAPE + 10],
            "shipsReachPoints": [ESCAPE + 50], "HideDisplay": True}),
        step(3, "QWaitNPCWalk", "Help the injured villager", "person", {
            "npc": INJURED_VILLAGER, "npcReachDistance": 2}, line_point=INJURED_VILLAGER),
        step(4, "QCompleteConstruction", "Rebuild the center tower", "house", {
            "construction": CENTER_TOWER + 31}, line_point=CENTER_TOWER + 100, prize=("Currency", 10)),
        step(5, "QDefeatAttackers", "Fight off the raiders", "sword", {
            "attackers": [TOWN_RAIDERS + 10 * i for i in range(len(TOWN_RAIDER_SPOTS))],
            "destroyAttackersIfCompleted": True, "activateAttackModeAtStart": True},
             target=len(TOWN_RAIDER_SPOTS), line_point=TOWN_RAIDERS),
        step(6, "QCompleteSpendArea", "Bridge to the camp isle", "lock", {
            "spendArea": CAMP_ISLE_AREA}, line_point=CAMP_ISLE_AREA - 1),
        step(7, "QInteractWithObject", "Tear down the enemy banner", "shield", {
            "interactableObject": BANNER + 2}, line_point=BANNER),
        step(8, "QTotalVillagersCount", "House three villagers", "house", {
            "houseConstruction": HOUSES[0] + 31}, target=3, line_point=HOUSES[0] + 100),
        step(9, "QAssignVillager", "Send a villager to the lumber mill", "person", {
            "villagerAssignBuilding": LUMBER_MILL + 1}, line_point=LUMBER_MILL),
        step(10, "QCollectItem", "Saw ten planks", "wood", {"itemData": "ItemDatas/Plank"}, target=10,
             line_point=SAWMILL + 400),
        # Two wooden swords from the chest (the hero wears a third); the step's
        # prize is an iron sword, the one the next step puts on. The swords
        # merged after it are wooden ones from the list, never the worn one,
        # so the hero is armed throughout.
        step(11, "QCollectItem", "Take the swords from the chest", "sword", {
            "itemData": f"ItemDatas/{gearkit.SWORD}"}, target=1 + GEAR_CHEST_SWORDS, line_point=GEAR_CHESTS,
             prize=("IronSword", 1)),
        step(12, "QEquipTargetItem", "Equip the iron sword", "sword", {
            "targetItemData": "ItemDatas/IronSword", "tutorialHandMovementSpeed": HAND_SPEED}),
        step(13, "QInventoryMerge", "Merge two wooden swords", "sword", {
            "targetItemData": f"ItemDatas/{gearkit.SWORD}", "tutorialHandMovementSpeed": HAND_SPEED}),
        step(14, "QSpendItemsAtMarketPlace", "Sell stone at the marketplace", "stone", {
            "itemData": "ItemDatas/Stone",
            "setTheseItemCountsAtQuestStart": [{"DataID": "Stone", "Count": MARKET_STONE}]},
             line_point=MARKETPLACE),
        step(15, "QBuyPlayerUpgrade", "Buy an upgrade", "star", {}),
        step(16, "QCompleteConstruction", "Raise the west tower", "house", {
            "construction": west_tower + 31}, line_point=west_tower + 100),
        step(FIRST_WAVE_STEP, "QCompleteEnemyWave", "Survive the first wave", "sword", {},
             line_point=CENTER_TOWER)] + after_tutorial_steps()


# The waves the town holds, on their timer, once the tutorial is over.
TIMED_WAVES = 3


def after_tutorial_steps():
    """The chain after the first wave: the stone isle and its mine, the
    shipyard and its sloop to the far isle's camp, then the town holds
    through the waves that come on their timer, each bigger, each with its
    prize."""
    w = FIRST_WAVE_STEP
    return [
        step(w + 1, "QCompleteSpendArea", "Bridge to the stone isle", "lock", {
            "spendArea": STONE_ISLE_AREA}, line_point=STONE_ISLE_AREA - 1),
        step(w + 2, "QTriggerInteriorEntrance", "Enter the mine", "stone", {
            "targetInteriorEntrance": MINE_ENTRANCE + 1}, line_point=MINE_ENTRANCE),
        escort_step(w + 3),
        step(w + 4, "QCompleteConstruction", "Build the shipyard", "house", {
            "construction": SHIPYARD + 31}, line_point=SHIPYARD + 100),
        step(w + 5, "QCompleteSpendArea", "Open the far isle", "lock", {
            "spendArea": FAR_ISLE_AREA}, line_point=FAR_ISLE_AREA - 1),
        step(w + 6, "QDefeatTargets", "Clear the far isle's camp", "sword", {
            "damageables": far_camp_raider_ids()}, target=len(FAR_CAMP_RAIDERS), line_point=FAR_CAMP),
        step(w + 7, "QCurrencyCollect", "Take the raiders' hoard", "coin", {}, target=HOARD_COINS,
             line_point=FAR_HOARD),
        step(w + 8, "QReachTargetPoint", "Sail back to the town", "arrow", {
            "reachPoint": HOME_REACH + 1}, line_point=HOME_REACH),
        step(w + 9, "QCompleteEnemyWave", "Hold the town through the waves", "shield", {},
             target=TIMED_WAVES, line_point=CENTER_TOWER)]


# The miner who stayed behind at the mine on the stone isle: the hero finds
# him there and leads him home; from then on he lives in the town.
MINER = 35600


def escort_step(n):
    """Leads the miner from the mine to the town square: the step is done
    once he stands within its range of the square, by the center tower."""
    q = step(n, "QEscortingToVillagers", "Lead the miner home", "person", {
        "villagers": [MINER], "range": 5}, line_point=CENTER_TOWER)
    x, _, z = town_at(0, -1)
    q["position"] = [round(x, 4), 0, round(z, 4)]
    return q


def miner():
    """The miner by the mine's cart, waiting to be led home."""
    return villager_instance(MINER, "Miner", [2.0, 0, 1.9], 200, "Quarryman")


# Where the way back from the far isle ends: by the center tower, so the
# hero stands in the town when the waves come.
HOME_REACH = 35500


def home_reach_point():
    x, _, z = town_at(0, -1, 0.0, -0.4)
    return {"id": HOME_REACH, "name": "Town Return Point", "layer": INTERACTABLE_LAYER,
            "position": [round(x, 4), 0, round(z, 4)],
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.0, 2.0, 2.0],
                                                              "center": [0, 1, 0]}},
                           {"type": "QuestReachPoint", "id": HOME_REACH + 1,
                            "fields": {"quest": QUEST_IDS_TOWN[FIRST_WAVE_STEP + 8] + 1}}]}


# How far south of the far isle's landing hex its dock stands.
FAR_DOCK_OUT = 1.4
# The camp on the far isle, round its camp site: four raiders who wake when
# the hero walks in. Its clearance is saved.
FAR_CAMP = 34000
FAR_CAMP_RAIDERS = [("Raider", [-1.3, 0, 1.0], 170.0), ("Raider", [1.3, 0, 1.0], 190.0),
                    ("Raider", [-0.9, 0, -1.3], 20.0), ("Raider", [0.9, 0, -1.3], 340.0)]


# The raiders' hoard on the far isle: a chest by their camp that throws out
# its coins once for all game; the step after the camp takes them.
FAR_HOARD = 34400
HOARD_COINS = 30


def far_hoard(at):
    x, _, z = at
    return chest(FAR_HOARD, "Raiders' Hoard", round(x + 2.2, 4), round(z + 1.6, 4), 200, "TideholdFarIsle_Hoard",
                 HOARD_COINS)


def far_camp_raider_ids():
    return [FAR_CAMP + campkit.RAIDER_BASE + i for i in range(len(FAR_CAMP_RAIDERS))]


def far_camp(at):
    x, _, z = at
    return campkit.camp_area(FAR_CAMP, "Far Isle Camp", [round(x, 4), 0, round(z, 4)], 3.0, FAR_CAMP_RAIDERS,
                             save_id="TideholdFarIsle")


# How fast the inventory steps' pointing hand glides from tile to slot, in
# screen pixels a second (a tile is 150 across).
HAND_SPEED = 600


# Stone the hero holds (topped up if short) when the marketplace step starts.
MARKET_STONE = 4

# The gear chests stand by the road from the sawmill to the marketplace,
# where the hero is once the planks are taken: the sword chest, and beside
# it a chest of leather armour no step asks for, the hero's to find.
GEAR_CHESTS = 36000
GEAR_CHEST_SWORDS = gearkit.SWORD_COUNT
# The upgrade banner at the town's north-western edge, on the way to the forest
# isle: it shows once the tutorial is over (the chain's own upgrade is
# bought in the upgrades panel), and walking in offers an upgrade pick.
UPGRADE_BANNER = 34200
UPGRADE_BANNER_HEX = (-2, 4)


def gear_and_banner(at):
    x, _, z = at(1, -3, 0.6, -0.6)
    chests = gearkit.gear_chests(GEAR_CHESTS, round(x, 4), round(z, 4), 0, "Tidehold")
    bx, _, bz = at(*UPGRADE_BANNER_HEX)
    banner = upgradekit.base_banner(UPGRADE_BANNER, [round(bx, 4), 0, round(bz, 4)], 60)
    banner["components"].append({"type": "DoNotShowUntilTutorialEnd", "id": UPGRADE_BANNER + 3})
    return chests + [banner]


def camp_and_banner(at):
    """The camp isle's banner in the middle of its camp: three raiders guard
    it and wake when the hero walks into the palisade; tearing the banner
    down frees two captives, who walk to the town and live there. The
    camp's clearance is saved."""
    x, _, z = at
    camp = campkit.camp_area(CAMP, "Enemy Camp", [round(x, 4), 0, round(z, 4)], 3.5,
                             [("Raider", [-1.4, 0, 1.1], 160.0), ("Raider", [1.4, 0, 1.1], 200.0),
                              ("Raider", [0, 0, -1.6], 0.0)], save_id="TideholdCampIsle")
    banner = campkit.enemy_banner(BANNER, "Enemy Banner", [round(x + 0.4, 4), 0, round(z - 0.2, 4)],
                                  [([-1.0, 0, 0.9], "Farmer"), ([1.0, 0, 0.9], "Builder")])
    return [camp, banner]


def outer_island(index, spec, first_tile_id, first_scenery_id, main_land, rng):
    name, kind, direction, distance, radius, has_bridge, _ = spec
    centre_axial = axial_direction(direction, distance)
    centre = offset_of_axial(*centre_axial)
    land = offset_disc(centre, radius)
    bridge = []
    if has_bridge:
        # The hexes on the line from the main island's edge to this island's.
        for k in range(MAIN_RADIUS + 1, distance - radius):
            bridge.append(offset_of_axial(*axial_direction(direction, k)))
    tiles = HexTiles(first_tile_id, COLUMN_OFFSET)
    for xy in bridge:
        tiles.add(xy, "Sand")
    for xy in land:
        tiles.add(xy, edge_kind(xy, set(land), kind))
    avoid = set(bridge) | {centre}
    scenery = []
    oid = first_scenery_id
    sx, _, sz = offset_position(*centre)
    if name == "Forest Isle":
        scenery += scatter(rng, land, 24, avoid, "Tree", "Tree", oid)
        scenery += scatter(rng, land, 3, avoid, "Rock", "Rock", oid + 50)
        scenery.append(marker("Clearing", [sx, 0, sz], 0.8))
    elif name == "Stone Isle":
        # The mine: a dark mouth framed by two pillars and a lintel on the far
        # side, with its hex and the way to it from the middle kept clear.
        far = offset_of_axial(*(a + b for a, b in zip(centre_axial, axial_direction(direction, radius - 1))))
        avoid |= {far, offset_of_axial(*(a + b for a, b in zip(centre_axial, axial_direction(direction, 1))))}
        scenery += scatter(rng, land, 14, avoid, "Rock", "Rock", oid)
        scenery += scatter(rng, land, 3, avoid, "Tree", "Tree", oid + 50)
        fx, _, fz = offset_position(*far)
        scenery.append({"name": "Mine Entrance", "position": [round(fx, 3), 0, round(fz, 3)],
                        "rotation": [0, {"NE": 60, "NW": -60, "N": 0, "SE": 120}[direction] + 180, 0],
                        "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 1.6, 0.6],
                                                                          "center": [0, 0.8, -0.3]}}],
                        "children": [
                            mesh("Pillar Left", "Cube", "StoneDark", [-0.7, 0.7, 0], [0.25, 1.4, 0.3]),
                            mesh("Pillar Right", "Cube", "StoneDark", [0.7, 0.7, 0], [0.25, 1.4, 0.3]),
                            mesh("Lintel", "Cube", "Wood", [0, 1.45, 0], [1.7, 0.2, 0.35]),
                            mesh("Mouth", "Cube", "Charred", [0, 0.65, -0.2], [1.15, 1.3, 0.3]),
                            mesh("Cart", "Cube", "Metal", [1.1, 0.2, 0.6], [0.5, 0.3, 0.4]),
                            interior_entrance(MINE_ENTRANCE, "Mine Entrance Point", [0, 0, 0.8], 1.2,
                                              target_place=MINE_ROOM + 1),
                            point(MINE_EXIT_POINT, "Exit Point", [0, 0, 1.0]),
                            miner()]})
    elif name == "Camp Isle":
        ring = [xy for xy in land if offset_distance(xy, centre) == 2]
        gate = {offset_of_axial(*(a + b for a, b in zip(centre_axial, axial_direction("NW", 2))))}
        for n, xy in enumerate(ring):
            if xy in gate:
                continue
            x, _, z = offset_position(*xy)
            scenery.append({"prefab": "prefabs/Palisade Post", "id": oid + n + 1, "name": f"Palisade {n + 1}",
                            "position": [round(x, 3), 0, round(z, 3)], "rotation": [0, 15 * n, 0]})
        inner = [xy for xy in land if offset_distance(xy, centre) == 1]
        for n, xy in enumerate(inner[::2]):
            x, _, z = offset_position(*xy)
            scenery.append({"prefab": "prefabs/Tent", "id": oid + 40 + n, "name": f"Tent {n + 1}",
                            "position": [round(x, 3), 0, round(z, 3)], "rotation": [0, 60 * n + 30, 0]})
        scenery.append({"name": "Banner Site", "position": [sx, 0, sz], "children": [
            marker("Banner Point", [0, 0, 0], 0.6, mat="Camp Cloth", post=False)]})
        scenery += scatter(rng, [xy for xy in land if offset_distance(xy, centre) == 3], 3, avoid | gate,
                           "Tree", "Tree", oid + 60)
        scenery += camp_and_banner([sx, 0, sz])
    else:
        scenery += scatter(rng, land, 9, avoid, "Palm", "Palm", oid)
        scenery += scatter(rng, land, 2, avoid, "Rock", "Rock", oid + 50)
        scenery.append(marker("Enemy Camp Site", [sx, 0, sz], 1.2, mat="Camp Cloth"))
        lx, _, lz = offset_position(*offset_of_axial(centre_axial[0], centre_axial[1] - radius))
        scenery.append(marker("Landing Point", [lx, 0, lz - 1.2], 0.8, mat="Unlock Mark", post=False))
        # The landing faces south, back toward the main island.
        # The dock reaches out over the water, where a ship's hull comes in
        # (the water mesh ends a hull's width off the shore); the hero steps
        # ashore onto the landing hex.
        far_dock = ship_dock(9810, "Far Isle Dock", [lx, 0, lz - FAR_DOCK_OUT], 180, ship_offset=3.0, size=2.4)
        far_dock["children"][0]["position"] = [0, 0.05, -(FAR_DOCK_OUT - 0.3)]
        scenery.append(far_dock)
        scenery.append(far_camp([sx, 0, sz]))
        scenery.append(far_hoard([sx, 0, sz]))
    root_id = 100 * (index + 2)
    island = island_root(root_id, name, [{"name": "Tiles", "children": tiles.objects()},
                                         {"id": root_id + 10, "name": "Scenery", "children": scenery}],
                         [root_id + 10], False)
    return island, tiles.order, bridge, centre_axial


def unlock_area_for(index, spec, island_id, bridge, centre_axial):
    """The unlockable area that opens an outer island: a patch and a board on
    the main island's shore where the bridge begins (the far isle's at the
    dock), with a roped-off sign until it is paid."""
    name, _, direction, _, _, has_bridge, price = spec
    oid = 8000 + 100 * index
    if has_bridge:
        q, r = axial_direction(direction, MAIN_RADIUS - 1)
    else:
        q, r = axial_direction(direction, MAIN_RADIUS - 1)
        q -= 1
    x, _, z = hex_position(q, r)
    area = spend_area(oid + 10, name, "SpendPatch", 1.4, 1.7, 2.4, 1.4)
    sign = [mesh("Sign Post", "Cylinder", "Wood", [0.9, 0.45, 0], [0.07, 0.45, 0.07]),
            mesh("Sign Board", "Cube", "Wall", [0.9, 0.85, 0], [0.6, 0.3, 0.05]),
            mesh("Rope", "Cube", "Canvas", [0, 0.35, 0.9], [1.6, 0.03, 0.03])]
    return {"id": oid, "name": f"{name} Unlock", "position": [round(x, 3), 0, round(z, 3)],
            "components": [{"type": "UnlockableArea", "id": oid + 1, "fields": {
                "id": name.replace(" ", ""), "spendArea": oid + 11, "itemRequirements": price,
                "lockedGroup": oid + 2, "unlockedGroup": island_id}}],
            "children": [{"id": oid + 2, "name": "Locked", "children": [area] + sign}]}


def dock():
    """The main island's dock on the north shore: a short pier the far isle's
    boat will leave from."""
    q, r = axial_direction("N", MAIN_RADIUS)
    x, _, z = hex_position(q, r)
    planks = [mesh(f"Plank {i + 1}", "Cube", "Wood", [0, 0.1, 0.9 + 0.32 * i], [1.1, 0.06, 0.28]) for i in range(7)]
    posts = [mesh(f"Post {i + 1}", "Cylinder", "Wood", [px, -0.2, pz], [0.12, 0.4, 0.12])
             for i, (px, pz) in enumerate([(-0.5, 1.2), (0.5, 1.2), (-0.5, 2.9), (0.5, 2.9)])]
    return {"name": "Dock", "position": [round(x, 3), 0, round(z, 3)], "children": planks + posts + [
        marker("Ship Dock Point", [0, 0.1, 3.4], 0.4, mat="Unlock Mark", post=False),
        # The hero's ship lands along the pier and moors off its end; the
        # dock's trigger reaches from the island's rim (where the hero walks
        # in to board) out to where a hull comes in.
        ship_dock(9800, "Main Dock", [0, 0, 1.5], 0, ship_offset=4.1, size=3.0),
        # The planks' walkway, level with the island's top: ground the hero
        # lands on and walks ashore over.
        {"name": "Pier Deck", "layer": 6, "position": [0, -0.05, 1.85],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.1, 0.1, 2.3], "center": [0, 0, 0]}}]}]}



# The shipyard on the main island's north rim, by the dock: at level 0 a
# staked-out slipway at the "Shipyard Plot"; its construction asks wood for
# the slipway, then stone and wood for the shed; level 1 is the yard, whose
# sloop (the player's ship here) moors at its own dock on the rim hex to the
# north-east. Ship and dock stand beside the level groups, as the boat's do
# on the first island, so the group's pop-in never scales the ship.
SHIPYARD = 9900
SHIPYARD_PHASES = [requirements(("Wood", 12)), requirements(("Stone", 6), ("Wood", 6))]
SHIPYARD_DOCK_YAW = 60  # out to sea, along the rim hex's outward side
SLIP_X = 0.6


def shipyard():
    oid = SHIPYARD
    site_at = hex_position(1, 5)
    rim = hex_position(2, 5)
    out = (math.sin(math.radians(SHIPYARD_DOCK_YAW)), math.cos(math.radians(SHIPYARD_DOCK_YAW)))
    dock_at = [round(rim[0] - site_at[0] + 0.3 * out[0], 4), 0, round(rim[2] - site_at[2] + 0.3 * out[1], 4)]
    # The slipway runs beside the plot's marker post, which stays where it is.
    stakes = [mesh(f"Stake {i + 1}", "Cylinder", "Wood", [x, 0.25, z], [0.07, 0.25, 0.07])
              for i, (x, z) in enumerate([(0.0, -0.9), (1.2, -0.9), (0.0, 0.9), (1.2, 0.9)])]
    site = {"id": oid + 10, "name": "Level 0", "children": stakes + [
        mesh("Cord West", "Cube", "Wall", [0.0, 0.4, 0], [0.02, 0.02, 1.8]),
        mesh("Cord East", "Cube", "Wall", [1.2, 0.4, 0], [0.02, 0.02, 1.8]),
        mesh("Keel Block 1", "Cube", "StoneDark", [SLIP_X, 0.08, -0.4], [0.3, 0.16, 0.3]),
        mesh("Keel Block 2", "Cube", "StoneDark", [SLIP_X, 0.08, 0.4], [0.3, 0.16, 0.3]),
        mesh("Log Pile", "Cylinder", "Wood", [-1.1, 0.12, -0.2], [0.12, 0.5, 0.12], [90, 0, 0])]}
    ribs = [mesh(f"Rib {i + 1}", "Cube", "Wood", [SLIP_X, 0.45, -0.6 + 0.4 * i], [0.9, 0.08, 0.08])
            for i in range(4)]
    # The yard: a slipway of planks running down toward the dock, a hull in
    # its ribs on the slipway, an open shed behind it and a crane beside it.
    yard = {"id": oid + 20, "name": "Level 1",
            "components": [{"type": "BoxCollider", "fields": {"size": [1.3, 1.4, 1.0], "center": [-1.1, 0.7, -0.6]}}],
            "children": [
                mesh("Slipway", "Cube", "Wood", [SLIP_X, 0.06, 0.1], [1.0, 0.12, 2.2]),
                mesh("Keel", "Cube", "Wood", [SLIP_X, 0.22, 0.1], [0.12, 0.2, 1.8]),
                *ribs,
                mesh("Shed Wall", "Cube", "Wall", [-1.1, 0.6, -0.95], [1.3, 1.2, 0.1]),
                mesh("Shed Post West", "Cube", "Wood", [-1.7, 0.6, -0.2], [0.1, 1.2, 0.1]),
                mesh("Shed Post East", "Cube", "Wood", [-0.5, 0.6, -0.2], [0.1, 1.2, 0.1]),
                mesh("Shed Roof", "Cube", "Roof", [-1.1, 1.25, -0.6], [1.5, 0.1, 1.1], [12, 0, 0]),
                mesh("Crane Post", "Cylinder", "Wood", [1.3, 0.8, -0.5], [0.07, 0.8, 0.07]),
                mesh("Crane Arm", "Cube", "Wood", [1.05, 1.55, -0.1], [0.08, 0.08, 1.0], [0, 30, 0]),
                mesh("Rope", "Cylinder", "Canvas", [0.85, 1.2, 0.3], [0.02, 0.35, 0.02]),
                mesh("Sail Roll", "Cylinder", "Canvas", [-1.1, 0.15, -0.5], [0.15, 0.45, 0.15], [0, 0, 90])]}
    patch = [-0.9, 0, -1.5]
    slipway = {"id": oid + 40, "name": "Phase 0", "children": [
        mesh("New Planks", "Cube", "Wood", [SLIP_X, 0.05, 0], [0.9, 0.08, 1.6]),
        spend_area(oid + 100, "", "Site Mark", 1.2, 1.4, 2.0, 1.3, patch)]}
    shed = {"id": oid + 50, "name": "Phase 1", "children": [
        mesh("Slipway Laid", "Cube", "Wood", [SLIP_X, 0.06, 0.1], [1.0, 0.12, 2.2]),
        mesh("Shed Footing", "Cube", "StoneDark", [-1.1, 0.05, -0.6], [1.4, 0.1, 1.0]),
        spend_area(oid + 200, "", "Site Mark", 1.2, 1.4, 2.0, 1.3, patch)]}
    construction = {"id": oid + 30, "name": "Construction 0",
                    "components": [{"type": "Construction", "id": oid + 31, "fields": {"phases": [
                        {"itemRequirements": price, "objectGroup": oid + 40 + 10 * n}
                        for n, price in enumerate(SHIPYARD_PHASES)]}}],
                    "children": [slipway, shed]}
    ship = {"id": oid + 61, "name": "Sloop", "layer": SHIP_LAYER,
            "position": [round(dock_at[0] + 3.2 * out[0], 4), 0, round(dock_at[2] + 3.2 * out[1], 4)],
            "rotation": [0, SHIPYARD_DOCK_YAW, 0],
            "components": [
                {"type": "BoxCollider", "id": oid + 62, "fields": {"size": [1.0, 1.0, 2.4], "center": [0, 0.4, 0]}},
                {"type": "HealthController", "id": oid + 63, "fields": {"maxHealth": 100}},
                {"type": "NavMeshAgent", "id": oid + 64, "fields": {
                    "radius": 1.0, "height": 2.0, "speed": 6, "meshKind": 1, "updateRotation": False}},
                {"type": "PlayerShipController", "id": oid + 65, "fields": {
                    "movementSpeed": 7, "rotationSpeed": 4, "agent": oid + 64}},
                {"type": "Ship", "id": oid + 66, "fields": {"agent": oid + 64, "shipController": oid + 65}}],
            "children": [{"id": oid + 67, "name": "Model", "children": [
                mesh("Hull", "Cube", "Wood", [0, 0.05, 0], [1.0, 0.45, 2.3]),
                mesh("Bow", "Cone", "Wood", [0, 0.05, 1.35], [0.5, 0.45, 0.5], [90, 0, 0]),
                mesh("Deck", "Cube", "Wall", [0, 0.3, -0.1], [0.9, 0.05, 1.9]),
                mesh("Mast", "Cylinder", "Wood", [0, 1.15, 0.2], [0.09, 1.0, 0.09]),
                mesh("Sail", "Cube", "Canvas", [0, 1.35, -0.05], [0.04, 1.2, 0.8]),
                mesh("Pennant", "Cube", "Roof", [0, 2.2, 0.3], [0.02, 0.12, 0.3])]}]}
    dock = ship_dock(oid + 80, "Shipyard Dock", dock_at, SHIPYARD_DOCK_YAW, ship_offset=3.2)
    return {"id": oid, "name": "Shipyard", "position": [round(site_at[0], 4), 0, round(site_at[2], 4)],
            "components": [
                {"type": "ShipyardBuilding", "id": oid + 1, "fields": {
                    "levelGroups": [{"parent": oid + 10}, {"parent": oid + 20}],
                    "ship": oid + 66, "shipDock": oid + 82}},
                {"type": "Constructable", "id": oid + 2, "fields": {
                    "constructions": [oid + 31], "title": "Shipyard"}}],
            "children": [site, yard, construction, ship, dock]}

# Once the tutorial is over a raider ship comes back for the town from out
# west: it sails up the channel south of the main island to the water
# nearest the center tower (clear of the outer islands on the way) and lands
# its party (two or three raiders) on the main island's south shore, which
# marches on the tower. Until then the group is hidden.
INVADERS = 35000
INVADER_STARTS = [("Invader Ship", (-17, 3), 90.0)]
INVADER_PARTY = (2, 4)


def invader_ships():
    ships = []
    for i, (name, (q, r), yaw) in enumerate(INVADER_STARTS):
        x, _, z = hex_position(q, r)
        ship = wavekit.invader_ship(INVADERS + 10 * (i + 1), name, [round(x, 4), 0, round(z, 4)], yaw)
        ship["overrides"] = [{"object": "", "type": "EnemyInvaderShip", "fields": {
            "enemiesCountRange": {"x": INVADER_PARTY[0], "y": INVADER_PARTY[1]}}}]
        ships.append(ship)
    return {"id": INVADERS, "name": "Invader Ships",
            "components": [{"type": "DoNotShowUntilTutorialEnd", "id": INVADERS + 1}], "children": ships}


def after_tutorial_places():
    """What the steps after the tutorial place: the invader ships and the
    point the way back to the town ends at."""
    return {"name": "After The Tutorial", "children": [invader_ships(), home_reach_point()]}


# The mine's room lies far below the level; its ids and its entrance's.
MINE_ROOM_AT = (0.0, INTERIOR_DEPTH, -40.0)
OUTSIDE, INTERIORS, MINE_ENTRANCE, MINE_EXIT_POINT, MINE_ROOM, MINE_ROOM_EXIT = 9500, 9510, 9520, 9530, 9600, 9610


def mine_room():
    """Inside the mine on the stone isle: a rock-walled gallery held up by
    timber frames, a rail track with a loaded cart, ore in the walls, a
    lantern, and the way back out."""
    w, d = 6.0, 5.0
    frames = []
    for i, z in enumerate([-1.2, 0.6, 2.0]):
        frames += [mesh(f"Frame {i + 1} Left", "Cube", "Wood", [-w / 2 + 0.15, 0.8, z], [0.14, 1.6, 0.14]),
                   mesh(f"Frame {i + 1} Right", "Cube", "Wood", [w / 2 - 0.15, 0.8, z], [0.14, 1.6, 0.14])]
    rails = [mesh("Rail West", "Cube", "Metal", [1.25, 0.03, 0.3], [0.05, 0.05, 4.2]),
             mesh("Rail East", "Cube", "Metal", [1.75, 0.03, 0.3], [0.05, 0.05, 4.2])]
    sleepers = [mesh(f"Sleeper {i + 1}", "Cube", "Wood", [1.5, 0.01, -1.5 + 0.6 * i], [0.8, 0.03, 0.14])
                for i in range(7)]
    cart = solid_block("Cart", "Metal", [1.5, 0.35, 1.2], [0.7, 0.5, 0.9])
    cart["children"] += [mesh("Ore Load", "Rock", "StoneDark", [0, 0.28, 0], [0.5, 0.25, 0.6])]
    ore = [mesh(f"Ore {i + 1}", "Rock", mat, [x, y, z], [0.35, 0.3, 0.35])
           for i, (mat, x, y, z) in enumerate([("Metal", -w / 2 + 0.2, 0.9, -0.4), ("Stone", -w / 2 + 0.2, 0.4, 1.3),
                                               ("Metal", -1.0, 1.2, d / 2 - 0.05), ("Gold", 0.6, 0.6, d / 2 - 0.05)])]
    rocks = [solid_block(f"Fallen Rock {i + 1}", "Stone", [x, 0.2, z], [0.5, 0.4, 0.5], rot=[0, yaw, 0], kind="Rock")
             for i, (x, z, yaw) in enumerate([(-2.2, 1.8, 20), (-1.7, -1.6, 55)])]
    return interior_place(MINE_ROOM, "Mine", MINE_ROOM_AT, room_shell(w, d, 1.8, "Dirt", "StoneDark") + [
        mesh("Beam", "Cube", "Wood", [0, 1.65, d / 2 - 0.15], [w - 0.2, 0.14, 0.14])] + frames + rails + sleepers + [
        cart] + ore + rocks + [
        mesh("Lantern", "Cylinder", "Roof", [-w / 2 + 0.25, 1.3, 0.6], [0.1, 0.14, 0.1]),
        mesh("Lantern Hook", "Cube", "Charred", [-w / 2 + 0.15, 1.45, 0.6], [0.2, 0.03, 0.03]),
        interior_entrance(MINE_ROOM_EXIT, "Exit", [0, 0, -d / 2 + 0.45], 1.0, outside_point=MINE_EXIT_POINT)])


def build():
    rng = random.Random(1407)
    assert ORIGIN[0] == COLUMN_OFFSET * X_STEP and COLUMN_OFFSET % 2 == 0
    main, shore = main_island_hexes()
    land = set(main) | set(shore)
    tiles = HexTiles(1000, COLUMN_OFFSET)
    for xy in main:
        tiles.add(xy, edge_kind(xy, set(main), "Grass"))
    for xy in shore:
        tiles.add(xy, "Sand")
    for xy, price in SHORE_PATH:
        tiles.add(xy, "Sand", locked_price=price)
    # The tiles are numbered from 1000 in the order they are added.
    SHORE_TILE_IDS[:] = [1000 + tiles.order.index(xy) for xy, _ in SHORE_PATH]
    path = [SHORE_PATH[0][0]] + [xy for xy, _ in SHORE_PATH]
    tiles.add_unlock_point((0, -8), SHORE_PATH[0][0])
    for a, b in zip(SHORE_PATH, SHORE_PATH[1:]):
        tiles.add_unlock_point(a[0], b[0])

    town_hexes = set(offset_disc((0, 0), TOWN_CLEARING))
    avoid = town_hexes | set(path) | {(0, -8), (0, -4), (0, 7), (0, 6)}
    outer_edges = set()
    for spec in OUTER:
        for k in (MAIN_RADIUS, MAIN_RADIUS - 1):
            outer_edges.add(offset_of_axial(*axial_direction(spec[2], k)))
    avoid |= outer_edges
    scenery = scatter(rng, [h for h in main if offset_distance(h, (0, 0)) >= 4], 12, avoid, "Tree", "Tree", 6000)
    scenery += scatter(rng, [h for h in main if offset_distance(h, (0, 0)) >= 4], 5, avoid, "Rock", "Rock", 6100)
    # Shore: a few trees and a rock for the wood and stone of the path's hexes.
    shore_free = [h for h in shore if h not in {(0, -8), (0, -10), (1, -11), (0, -11)}]
    scenery += scatter(rng, shore_free, 4, set(), "Tree", "Shore Tree", 6200)
    scenery += scatter(rng, shore_free, 1, set(), "Rock", "Shore Rock", 6250)
    # More trees on the shore, so the path's eight wood grow on this side of
    # it (a tree beyond the last locked hex cannot be reached); a generator
    # of their own keeps every earlier prop where it was.
    taken = {tuple(o["position"]) for o in scenery}
    extra = [o for o in scatter(random.Random(2203), shore_free, 7, set(), "Tree", "Shore Tree", 6260)
             if tuple(o["position"]) not in taken]
    for n, o in enumerate(extra[:3], 5):
        o["name"] = f"Shore Tree {n}"
    scenery += extra[:3]
    main_island = island_root(100, "Main Island", [{"name": "Tiles", "children": tiles.objects()},
                                                   {"id": 110, "name": "Scenery", "children": scenery},
                                                   town(6300), dock()], [110], True)
    islands, unlocks, coordinates = [main_island], [], list(tiles.order)
    for i, spec in enumerate(OUTER):
        island, order, bridge, centre_axial = outer_island(i, spec, 2000 + 500 * i, 6500 + 200 * i, land, rng)
        islands.append(island)
        coordinates += order
        unlocks.append(unlock_area_for(i, spec, island["id"], bridge, centre_axial))
    assert len(set(coordinates)) == len(coordinates), "two tiles share a coordinate"

    hx, _, hz = offset_position(*SHORE_CENTRE)
    # The outside world under one root, which the interior manager switches
    # off while the hero is in the mine; the numbered objects keep their order.
    outside = outside_root(OUTSIDE, islands + [{"name": "Island Unlocks", "children": unlocks},
                                               wreck(), travelling_spend_area(9000), sea(coordinates, 30.0),
                                               shipyard(), town_quarter(), after_tutorial_places()])
    children = [outside,
                hero_instance(50, [round(hx + 0.6, 3), 0.05, round(hz - 0.8, 3)], 9001),
                sun((48, -25, 0), "#FFF1DA", 1.05),
                interior_manager(INTERIORS, OUTSIDE, [mine_room()]),
                quests_manager(12000, quest_chain(), tutorial_end=first_wave_quest())]
    root = level_root(10, "Level 1", 1, ORIGIN, children)
    root["components"][0]["fields"]["centerTowerBuilding"] = CENTER_TOWER + 1
    return root, coordinates
