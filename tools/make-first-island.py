#!/usr/bin/env python3
"""Writes the first island into content: the tile, tree, rock, house and hero
prefabs with the hero's animator, and the level of "Game Scene" (about forty
hex tiles with a sandy rim and one raised rocky tile, scenery, the hero, the
sea and the light) with the game manager's camera, touch and audio managers
and the restore manager that regrows the trees and rocks,
the collectable prefabs with their pools and the items lying on the island.
Run it again after changing the layout; it rewrites only the files it owns."""
import json, math, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
SQRT3 = math.sqrt(3.0)


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(name, color, shader="Lit"):
    write(f"Resources/Materials/{name}.json",
          {"type": "MaterialData", "fields": {"shader": shader, "color": color}})


def tile_prefab(name, top, sides):
    # A flat-topped hex prism of radius 1 whose top face is at the object's y.
    return {"objects": [{
        "id": 1, "name": name, "layer": 6,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.73, 1, 1.73], "center": [0, -0.5, 0]}},
            {"type": "NavMeshSourceTag",
             "fields": {"shape": 1, "radius": 1.0, "hexYaw": 0, "center": [0, 0, 0]}}],
        "children": [{
            "name": "Prism", "position": [0, -0.5, 0],
            "components": [{"type": "MeshRenderer", "fields": {
                "mesh": "HexPrism", "sharedMaterial": f"Materials/{top}",
                "extraMaterials": [f"Materials/{sides}"]}}]}]}]}


def prop(name, parts, collider=None):
    children = []
    for part_name, mesh, mat, pos, scale in parts:
        children.append({"name": part_name, "position": pos, "scale": scale,
                         "components": [{"type": "MeshRenderer", "fields": {
                             "mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]})
    obj = {"id": 1, "name": name, "children": children, "components": []}
    if collider:
        obj["components"].append({"type": "BoxCollider", "fields": collider})
    return {"objects": [obj]}


HARVESTABLE_LAYER = 14  # trees, cut with the axe
MINEABLE_LAYER = 16     # rocks, broken with the pickaxe
# The restore manager's node templates; a node's prefabIndex is its place here.
NODE_TEMPLATES = ["prefabs/Tree", "prefabs/Rock"]


def resource_node(name, layer, base, parts, collider, health, item, drops, restore):
    """A harvestable node: a base that is never shed (its restore root), the
    visible parts as siblings at distinct heights (they are shed highest
    first), a solid collider on the node's layer, health and the Harvestable
    throwing collectables of one item kind."""
    def child(oid, part_name, mesh, mat, pos, scale, rot=None):
        obj = {"id": oid, "name": part_name, "position": pos, "scale": scale,
               "components": [{"type": "MeshRenderer", "fields": {
                   "mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]}
        if rot:
            obj["rotation"] = rot
        return obj
    children = [child(10, *base)] + [child(20 + i, *p) for i, p in enumerate(parts)]
    heights = [p[3][1] for p in parts]
    assert len(set(heights)) == len(heights), f"{name}: parts need distinct heights"
    return {"objects": [{
        "id": 1, "name": name, "layer": layer, "children": children,
        "components": [
            {"type": "BoxCollider", "id": 2, "fields": collider},
            {"type": "HealthController", "id": 3, "fields": {"maxHealth": health}},
            {"type": "Damageable", "id": 4},
            {"type": "Harvestable", "id": 5, "fields": {
                "collectablePrefab": POOLED_ITEMS[item], "dropCountRange": {"x": drops, "y": drops + 1},
                "prefabIndex": NODE_TEMPLATES.index(f"prefabs/{name}"), "restoreDuration": restore,
                "restoreRootObject": 10}}]}]}


def tree_prefab():
    """A fir: a stump, two trunk pieces, three foliage tiers and a tip; six
    swings of the axe fell it for three wood."""
    return resource_node("Tree", HARVESTABLE_LAYER,
                         ("Stump", "TreeTrunk", "Wood", [0, 0, 0], [1.25, 0.2, 1.25]),
                         [("Trunk Low", "TreeTrunk", "Wood", [0, 0.2, 0], [1.1, 0.5, 1.1]),
                          ("Trunk High", "TreeTrunk", "Wood", [0, 0.7, 0], [0.9, 0.5, 0.9]),
                          ("Foliage Low", "Cone", "Leaves", [0, 1.3, 0], [1.4, 0.8, 1.4]),
                          ("Foliage Middle", "Cone", "LeavesLight", [0, 1.8, 0], [1.1, 0.7, 1.1], [0, 25, 0]),
                          ("Foliage High", "Cone", "Leaves", [0, 2.25, 0], [0.8, 0.6, 0.8], [0, 50, 0]),
                          ("Foliage Tip", "Cube", "LeavesLight", [0, 2.6, 0], [0.22, 0.22, 0.22], [0, 45, 0])],
                         {"size": [0.4, 2, 0.4], "center": [0, 1, 0]}, 6, "Wood", 3, 25)


def rock_prefab():
    """A boulder of five chunks on a flat base; five blows of the pickaxe
    break it for two stone."""
    return resource_node("Rock", MINEABLE_LAYER,
                         ("Base", "Rock", "StoneDark", [0, 0, 0], [0.95, 0.25, 0.95]),
                         [("Chunk Top", "Rock", "Stone", [0.02, 0.3, -0.02], [0.45, 0.5, 0.45], [0, 30, 0]),
                          ("Chunk North", "Rock", "Stone", [0.0, 0.14, 0.2], [0.5, 0.55, 0.45], [0, 70, 0]),
                          ("Chunk West", "Rock", "StoneDark", [-0.22, 0.12, 0.0], [0.45, 0.6, 0.5], [0, 140, 0]),
                          ("Chunk East", "Rock", "Stone", [0.22, 0.1, -0.05], [0.5, 0.55, 0.5], [0, 200, 0]),
                          ("Chunk South", "Rock", "StoneDark", [0.0, 0.08, -0.22], [0.5, 0.5, 0.45], [0, 260, 0])],
                         {"size": [0.9, 0.6, 0.9], "center": [0, 0.3, 0]}, 5, "Stone", 2, 30)


INTERACTABLE_LAYER = 12


def lookout_post():
    """A watch post on the beach whose level the player buys with coins. The
    trigger around its foot is where the hero stands to see its panel."""
    parts = [(f"Leg {i + 1}", "Cylinder", "Wood", [x, 1.1, z], [0.14, 1.1, 0.14])
             for i, (x, z) in enumerate([(-0.4, -0.4), (0.4, -0.4), (-0.4, 0.4), (0.4, 0.4)])]
    parts += [("Platform", "Cube", "Wood", [0, 2.2, 0], [1.2, 0.14, 1.2]),
              ("Rail", "Cube", "Wall", [0, 2.45, 0], [1.1, 0.3, 1.1]),
              ("Roof", "Cone", "Roof", [0, 3.0, 0], [1.5, 0.7, 1.5]),
              ("Flag Pole", "Cylinder", "Wall", [0, 3.6, 0], [0.05, 0.35, 0.05]),
              ("Flag", "Cube", "Roof", [0.18, 3.82, 0], [0.32, 0.2, 0.03])]
    post = prop("Lookout Post", parts, {"size": [1.0, 2.2, 1.0], "center": [0, 1.1, 0]})
    root = post["objects"][0]
    # The upgradeable sits at the head of the post, where its panel appears;
    # its trigger reaches down around the foot.
    root["children"].append({
        "name": "Upgrade Area", "layer": INTERACTABLE_LAYER, "position": [0, 2.2, 0], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.6, 1.5, 2.6], "center": [0, -1.45, 0]}},
            {"type": "Upgradeable", "fields": {"id": "LookoutPost", "data": "Upgradeables/Lookout Post"}}]})
    return post


def hex_position(q, r):
    return [1.5 * q, 0.0, SQRT3 * (r + q / 2.0)]


def hex_distance(q, r):
    return (abs(q) + abs(r) + abs(q + r)) // 2


GROUND_MASK = 1 << 6  # the "Ground" layer
PLAYER_LAYER = 7


def hero_animator():
    """Idle, the walk blend, the chop and mine swings, interact and dead on the base layer;
    the attack on an upper-body layer whose empty state is "Null"."""
    def cond(parameter, mode, threshold=0):
        return {"parameter": parameter, "mode": mode, "threshold": threshold}
    base = {
        "name": "Base", "defaultWeight": 1, "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1.6, "isLooping": True},
            {"name": "Walk", "length": 0.7, "isLooping": True,
             "events": [{"normalizedTime": 0.25, "functionName": "OnFootstep"},
                        {"normalizedTime": 0.75, "functionName": "OnFootstep"}]},
            {"name": "Harvest Chop", "length": 0.9, "isLooping": True, "speedParameter": "HarvestSpeed",
             "events": [{"normalizedTime": 0.55, "functionName": "OnHarvestHit"}]},
            {"name": "Harvest Mine", "length": 1.0, "isLooping": True, "speedParameter": "HarvestSpeed",
             "events": [{"normalizedTime": 0.6, "functionName": "OnHarvestHit"}]},
            {"name": "Interact", "length": 1.0, "isLooping": True},
            {"name": "Dead", "length": 1.2},
        ],
        "transitions": [
            {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [cond("Speed", "Greater", 0.1)]},
            {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("Speed", "Less", 0.1)]},
            {"from": "Idle", "to": "Harvest Chop", "duration": 0.1, "conditions": [cond("IsHarvesting", "If")]},
            {"from": "Harvest Chop", "to": "Idle", "duration": 0.1, "conditions": [cond("IsHarvesting", "IfNot")]},
            {"from": "Harvest Chop", "to": "Walk", "duration": 0.1, "conditions": [cond("Speed", "Greater", 0.3)]},
            {"from": "Idle", "to": "Harvest Mine", "duration": 0.1, "conditions": [cond("IsMining", "If")]},
            {"from": "Harvest Mine", "to": "Idle", "duration": 0.1, "conditions": [cond("IsMining", "IfNot")]},
            {"from": "Harvest Mine", "to": "Walk", "duration": 0.1, "conditions": [cond("Speed", "Greater", 0.3)]},
            # Interactables fire "Interact" when the hold begins; leaving the
            # interaction fires "Cancel".
            {"from": "Idle", "to": "Interact", "duration": 0.1, "conditions": [cond("Interact", "If")]},
            {"from": "Interact", "to": "Idle", "duration": 0.1, "conditions": [cond("Cancel", "If")]},
            {"from": "Any State", "to": "Dead", "duration": 0.1, "conditions": [cond("IsDead", "If")]},
            {"from": "Dead", "to": "Idle", "duration": 0.2, "conditions": [cond("IsDead", "IfNot")]},
        ]}
    upper = {
        "name": "UpperBody", "defaultWeight": 1, "defaultState": "Null",
        "states": [
            {"name": "Null", "length": 1.0, "isLooping": True},
            {"name": "Sword Attack", "length": 0.6,
             "events": [{"normalizedTime": 0.2, "functionName": "OnEnableSwordTrail"},
                        {"normalizedTime": 0.25, "functionName": "OnEnableSwordTriggerDamageCheck"},
                        {"normalizedTime": 0.45, "functionName": "OnApplyAttack"},
                        {"normalizedTime": 0.6, "functionName": "OnDisableSwordTriggerDamageCheck"},
                        {"normalizedTime": 0.7, "functionName": "OnDisableSwordTrail"},
                        {"normalizedTime": 0.85, "functionName": "OnReadyToNextAttack"}]},
        ],
        "transitions": [
            {"from": "Null", "to": "Sword Attack", "duration": 0.05, "conditions": [cond("Attack", "If")]},
            {"from": "Sword Attack", "to": "Null", "hasExitTime": True, "exitTime": 0.95, "duration": 0.1},
            {"from": "Sword Attack", "to": "Null", "duration": 0.1, "conditions": [cond("IsDead", "If")]},
        ]}
    return {"type": "AnimatorControllerData", "fields": {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0},
            {"name": "HarvestSpeed", "type": "float", "default": 1},
            {"name": "IsHarvesting", "type": "bool", "default": False},
            {"name": "IsMining", "type": "bool", "default": False},
            {"name": "Interact", "type": "trigger"},
            {"name": "IsDead", "type": "bool", "default": False},
            {"name": "Cancel", "type": "trigger"},
            {"name": "Attack", "type": "trigger"}],
        "layers": [base, upper]}}


def hero_prefab():
    """The hero: capsule mover, health, movement and collision on the root; the
    animated model (body, head and swinging limbs) and the camera follow point
    among its children."""
    def part(oid, name, mesh, mat, pos, scale, rot=None):
        obj = {"id": oid, "name": name, "position": pos, "scale": scale,
               "components": [{"type": "MeshRenderer", "id": oid + 1,
                               "fields": {"mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]}
        if rot:
            obj["rotation"] = rot
        return obj

    def limb(oid, name, pivot, mat, length, width):
        # The pivot is the joint; the mesh hangs below it so the limb swings from there.
        return {"id": oid, "name": name, "position": pivot, "children": [
            part(oid + 2, name + " Mesh", "Capsule", mat, [0, -length / 2, 0], [width, length / 2, width])]}

    model = {"id": 10, "name": "Model", "components": [
        {"type": "Animator", "id": 11, "fields": {"controller": "Animators/Hero"}},
        {"type": "PlayerAnimator", "id": 12},
        {"type": "PlayerAnimationEventHandler", "id": 13}],
        "children": [
            part(20, "Body", "Capsule", "HeroBody", [0, 1.0, 0], [0.5, 0.45, 0.4]),
            part(22, "Head", "Sphere", "HeroSkin", [0, 1.65, 0], [0.42, 0.42, 0.42]),
            limb(30, "Arm.L", [-0.32, 1.3, 0], "HeroSkin", 0.55, 0.16),
            limb(40, "Arm.R", [0.32, 1.3, 0], "HeroSkin", 0.55, 0.16),
            limb(50, "Leg.L", [-0.13, 0.62, 0], "HeroBody", 0.6, 0.2),
            limb(60, "Leg.R", [0.13, 0.62, 0], "HeroBody", 0.6, 0.2)]}
    # The tools hang from the right hand (the arm's joint is its pivot, the
    # hand 0.55 below): the haft continues the arm, so the overhead swing of
    # the chop and mine states brings the head down in front of the hero.
    # Both start hidden; the harvest manager shows the one in use.
    def tool(oid, name, layer_mask, flag, head):
        return {"id": oid, "name": name, "active": False, "position": [0, -0.5, 0],
                "components": [{"type": "HarvestTool", "id": oid + 1, "fields": {
                    "targetLayer": layer_mask, "animationBoolKey": flag, "damagePower": 1}}],
                "children": [part(oid + 2, "Haft", "Cylinder", "Wood", [0, -0.25, 0], [0.06, 0.3, 0.06])] + head}
    axe = tool(100, "Axe", 1 << HARVESTABLE_LAYER, "IsHarvesting",
               [part(104, "Blade", "Cube", "Metal", [0, -0.47, 0.09], [0.04, 0.2, 0.2])])
    pickaxe = tool(110, "Pickaxe", 1 << MINEABLE_LAYER, "IsMining",
                   [part(114, "Pick Head", "Cube", "Metal", [0, -0.52, 0.02], [0.05, 0.07, 0.5]),
                    part(116, "Pick Point", "Cone", "Metal", [0, -0.52, 0.3], [0.06, 0.14, 0.06], [90, 0, 0])])
    for arm in model["children"]:
        if arm["name"] == "Arm.R":
            arm["children"] += [axe, pickaxe]
    renderers = [21, 23, 33, 43, 53, 63]
    hero = {"id": 1, "name": "Hero", "tag": "Player", "layer": PLAYER_LAYER,
            "components": [
                {"type": "CharacterController", "id": 2,
                 "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "stepOffset": 0.3}},
                {"type": "HealthController", "id": 3, "fields": {"maxHealth": 100, "isPlayer": True}},
                {"type": "Player", "id": 4,
                 "fields": {"cameraFollowPoint": 70, "displayRenderers": renderers}},
                # The edge probe looks 0.4 units ahead at full pace, so the
                # capsule never hangs over the rim.
                {"type": "PlayerMovement", "id": 5,
                 "fields": {"movementSpeed": 5, "rotationSpeed": 10, "groundLayer": GROUND_MASK,
                            "gravityValue": -9.27, "edgeCheckDistance": 5}},
                {"type": "PlayerCollision", "id": 6},
                {"type": "PlayerSwim", "id": 7},
                # Reach: a sphere of radius 1 centred 0.7 in front of the hero
                # at knee height, so only the node it faces, next to it, counts.
                {"type": "PlayerHarvestManager", "id": 8,
                 "fields": {"detectTransform": 90, "detectRadius": 1.0, "toolUseStopDelay": 1}}],
            "children": [model, {"id": 70, "name": "Camera Follow Point", "position": [0, 1, 0]},
                         {"id": 90, "name": "Harvest Detect Point", "position": [0, 0.5, 0.7]},
                         # Picks up the ready collectables the hero walks over.
                         {"id": 80, "name": "Collect Area", "layer": PLAYER_LAYER,
                          "components": [
                              {"type": "SphereCollider", "id": 81,
                               "fields": {"isTrigger": True, "radius": 0.9, "center": [0, 0.5, 0]}},
                              {"type": "PlayerCollectManager", "id": 82}]},
                         # Opens the panel of an upgradeable object the hero stands by.
                         {"id": 120, "name": "Upgrade Area", "layer": PLAYER_LAYER,
                          "components": [
                              {"type": "SphereCollider", "id": 121,
                               "fields": {"isTrigger": True, "radius": 0.6, "center": [0, 0.5, 0]}},
                              {"type": "PlayerUpgradeableInteractManager", "id": 122}]}]}
    return {"objects": [hero]}


COLLECTABLE_LAYER = 10
# Pools of the "Object Pooling Manager", in order; an item kind's
# OwnerPoolIndex is its pool's place in this list.
POOLS = ["prefabs/WorldTextEffect", "prefabs/Collectable Wood", "prefabs/Collectable Stone",
         "prefabs/Collectable Currency"]
POOLED_ITEMS = {"Wood": "prefabs/Collectable Wood", "Stone": "prefabs/Collectable Stone",
                "Currency": "prefabs/Collectable Currency"}


def collectable_prefab(name, item, meshes, behaviour="Collectable"):
    """A collectable lying on the ground: a trigger sphere (off until it is
    ready) on the "Collectable" layer, and a visual group that spins while
    ready."""
    parts = [{"name": part, "position": pos, "rotation": rot, "scale": scale,
              "components": [{"type": "MeshRenderer", "fields": {
                  "mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]}
             for part, mesh, mat, pos, rot, scale in meshes]
    return {"objects": [{
        "id": 1, "name": name, "layer": COLLECTABLE_LAYER,
        "components": [
            {"type": "SphereCollider", "id": 2, "enabled": False,
             "fields": {"isTrigger": True, "radius": 0.45, "center": [0, 0.3, 0]}},
            {"type": behaviour, "id": 3, "fields": {
                "rotateGroupTransform": 4, "rotateIdle": True, "value": 1,
                "itemData": f"ItemDatas/{item}", "colliders": [2]}}],
        "children": [{"id": 4, "name": "Visual", "children": parts}]}]}


def write_collectables():
    write("Resources/Materials/Gold.json", {"type": "MaterialData", "fields": {
        "shader": "Lit", "color": "#F5C542", "emissionColor": "#3A2A00",
        "floats": [{"name": "_Glossiness", "value": 0.6}]}})
    write("prefabs/Collectable Wood.json", collectable_prefab("Collectable Wood", "Wood", [
        ("Log", "Cylinder", "Wood", [0, 0.2, 0], [0, 0, 90], [0.32, 0.4, 0.32])]))
    write("prefabs/Collectable Stone.json", collectable_prefab("Collectable Stone", "Stone", [
        ("Stone", "Rock", "Stone", [0, 0, 0], [0, 0, 0], [0.65, 0.65, 0.65])]))
    write("prefabs/Collectable Currency.json", collectable_prefab("Collectable Currency", "Currency", [
        ("Coin", "Cylinder", "Gold", [0, 0.4, 0], [90, 0, 0], [0.5, 0.04, 0.5])], "CollectableMoney"))
    # The authoring step of the item definitions: each pooled kind learns its pool.
    for item, prefab in POOLED_ITEMS.items():
        path = os.path.join(ROOT, "Resources", "ItemDatas", f"{item}.json")
        with open(path) as f:
            data = json.load(f)
        data["fields"]["OwnerPoolIndex"] = POOLS.index(prefab)
        with open(path, "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")


def island_collectables(first_id):
    """About ten items ready at start: three wood on the open middle column
    just north of the hero's start, the rest at least two units off that
    column and clear of the scenery."""
    placed = [("Wood", 0, -3.0), ("Wood", 0, -1.0), ("Wood", 0, 1.0),
              ("Wood", -3.0, -3.4), ("Wood", 3.0, 3.6), ("Stone", 2.4, -3.6),
              ("Stone", -2.6, 3.6), ("Currency", 2.6, -0.6), ("Currency", -2.7, 2.0),
              ("Currency", 4.0, 0.6)]
    items, oid = [], first_id
    for n, (item, x, z) in enumerate(placed, 1):
        # A prefab instance takes no extra components, so the starter holds it.
        items.append({"id": oid, "name": f"{item} {n}", "position": [x, 0, z],
                      "components": [{"type": "ReadyAtStartCollectable", "id": oid + 1,
                                      "fields": {"collectable": oid + 2}}],
                      "children": [{"prefab": POOLED_ITEMS[item], "id": oid + 2}]})
        oid += 3
    return items


def mesh(name, kind, mat, pos, scale, rot=None):
    """A child object showing one mesh."""
    obj = {"name": name, "position": pos, "scale": scale,
           "components": [{"type": "MeshRenderer", "fields": {
               "mesh": kind, "sharedMaterial": f"Materials/{mat}"}}]}
    if rot:
        obj["rotation"] = rot
    return obj


def rect(**fields):
    return {"type": "RectTransform", "fields": fields}


def spend_area(base, title, patch_material, patch_size, trigger_size, board_height, board_width, position=None):
    """A marked patch the hero stands on to pay, with its trigger and a board
    over it showing the title and what is still owed. Ids base .. base + 25;
    the SpendArea component is base + 1."""
    # One owed item: its icon and the count beside it; copies are laid out in the row.
    item_view = {"id": base + 20, "name": "Item", "active": False,
                 "components": [rect(sizeDelta=[0.5, 0.3]),
                                {"type": "LayoutElement", "fields": {"preferredWidth": 0.5, "preferredHeight": 0.3}},
                                {"type": "SpendAreaItemUIElement", "id": base + 21,
                                 "fields": {"iconImage": base + 23, "countText": base + 25}}],
                 "children": [
                     {"id": base + 22, "name": "Icon", "components": [
                         rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[0.26, 0.26]),
                         {"type": "Image", "id": base + 23, "fields": {"icon": "wood"}}]},
                     {"id": base + 24, "name": "Count", "components": [
                         rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[0.28, 0],
                              sizeDelta=[-0.28, 0]),
                         {"type": "Text", "id": base + 25, "fields": {
                             "text": "0", "fontSize": 0.2, "alignment": 3, "color": "#FFFFFF"}}]}]}
    board = {"id": base + 10, "name": "Board", "position": [0, board_height, 0],
             "components": [rect(sizeDelta=[board_width, 0.7]),
                            {"type": "Canvas", "fields": {"renderMode": 1}},
                            {"type": "CanvasGroup", "id": base + 11},
                            {"type": "SpendAreaUI", "id": base + 12, "fields": {
                                "titleText": base + 15, "itemUIElementPrefab": base + 21, "canvasGroup": base + 11}},
                            {"type": "LookToCameraAtOnEnable"}],
             "children": [
                 {"name": "Back", "components": [
                     rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                     {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.08}}]},
                 {"id": base + 14, "name": "Title", "components": [
                     rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -0.04],
                          sizeDelta=[0, 0.22]),
                     {"type": "Text", "id": base + 15, "fields": {
                         "text": title, "fontSize": 0.17, "alignment": 4, "color": "#FFE9B8"}}]},
                 {"id": base + 16, "name": "Row", "components": [
                     rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 0.06],
                          sizeDelta=[-0.1, 0.34]),
                     {"type": "HorizontalLayoutGroup", "fields": {
                         "spacing": 0.06, "childAlignment": 4, "childControlWidth": False,
                         "childControlHeight": False, "childForceExpandWidth": False,
                         "childForceExpandHeight": False}}],
                  "children": [item_view]}]}
    area = {"id": base, "name": "Spend Area", "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [trigger_size, 2.0, trigger_size],
                                                   "center": [0, 1, 0]}},
                {"type": "SpendArea", "id": base + 1, "fields": {
                    "uiParent": base + 10, "_ui": base + 12, "spendDelay": 0.3}}],
            "children": [board,
                         mesh("Patch", "Cylinder", patch_material, [0, 0.01, 0], [patch_size, 0.01, patch_size]),
                         mesh("Patch Rim", "Cylinder", "Wood", [0, 0.005, 0],
                              [patch_size * 1.08, 0.008, patch_size * 1.08])]}
    if position:
        area["position"] = position
    return area


def island_chest(first_id):
    """A chest on the west beach, facing the island: standing at it fills a
    bar over it, the lid swings open and it throws out five coins, enough
    for the first level of the lookout post. It opens once for all game."""
    x, _, z = hex_position(-3, 1)
    oid = first_id

    # The lid turns about its back edge; its open pose is a sibling's rotation.
    lid = {"id": oid + 10, "name": "Lid", "position": [0, 0.5, -0.3], "children": [
        mesh("Lid Top", "Cube", "Roof", [0, 0.07, 0.3], [0.84, 0.14, 0.62]),
        mesh("Lock", "Cube", "Gold", [0, 0.0, 0.61], [0.12, 0.14, 0.04])]}
    lid_open = {"id": oid + 12, "name": "Lid Open", "position": [0, 0.5, -0.3], "rotation": [-110, 0, 0]}
    bar_group = {"id": oid + 22, "name": "Bar Group",
                 "components": [{"type": "RectTransform", "fields": {
                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
                 "children": [
                     {"name": "Bar Back", "components": [
                         {"type": "RectTransform", "fields": {
                             "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                         {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.05}}]},
                     {"id": oid + 24, "name": "Bar Fill", "components": [
                         {"type": "RectTransform", "fields": {
                             "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-0.04, -0.04]}},
                         {"type": "Image", "id": oid + 25, "fields": {
                             "color": "#F5C542", "fillMethod": 1, "fillAmount": 0}}]}]}
    canvas = {"id": oid + 20, "name": "Interact Canvas", "position": [0, 1.4, 0], "active": False,
              "components": [
                  {"type": "RectTransform", "fields": {"sizeDelta": [1.1, 0.2]}},
                  {"type": "Canvas", "id": oid + 21, "fields": {"renderMode": 1}},
                  {"type": "LookToCameraAtOnEnable"}],
              "children": [bar_group]}
    return {"id": oid, "name": "Chest", "layer": INTERACTABLE_LAYER, "position": [x, 0, z],
            "rotation": [0, 90, 0],
            "components": [
                {"type": "BoxCollider", "id": oid + 1, "fields": {"size": [0.84, 0.64, 0.62], "center": [0, 0.32, 0]}},
                {"type": "SphereCollider", "id": oid + 2,
                 "fields": {"isTrigger": True, "radius": 1.1, "center": [0, 0.5, 0]}},
                {"type": "InteractableChest", "id": oid + 3, "fields": {
                    "id": "FirstIslandChest", "isJustOneTimeForAllGame": True,
                    "isCanInteractWhileMoving": False, "interactTriggerDuration": 1.2,
                    "animationTriggerKey": "Interact",
                    "interactFillBarImage": oid + 25, "interactCanvas": oid + 21,
                    "capTransform": oid + 10, "capOpenTargetPoint": oid + 12}},
                {"type": "CollectableDropResource", "id": oid + 4, "fields": {
                    "maxDropCount": 1, "collectableDrops": [{
                        "Possibility": 100, "CountRange": {"x": 5, "y": 5},
                        "ValueMultiplierRange": {"x": 1, "y": 1},
                        "CollectableItemData": "ItemDatas/Currency"}]}}],
            "children": [mesh("Body", "Cube", "Wood", [0, 0.25, 0], [0.8, 0.5, 0.58]),
                         mesh("Band", "Cube", "Gold", [0, 0.3, 0], [0.82, 0.08, 0.6]), lid, lid_open, canvas]}


def add_hero_spending():
    """The hero pays at spend areas it stands in: the payer sits on the hero's
    root, beside its capsule, and speeds up the longer the hero stays."""
    path = os.path.join(ROOT, "prefabs", "Hero.json")
    with open(path) as f:
        hero = json.load(f)
    root = hero["objects"][0]
    root["components"] = [c for c in root["components"] if c.get("type") != "PlayerSpendManager"]
    root["components"].append(
        {"type": "PlayerSpendManager", "id": 130, "fields": {
            "spendTweenDuration": 0.5, "spendSpanTime": 0.25,
            "spendSpeedMultiplierCurve": {"keys": [
                {"time": 0, "value": 1, "inTangent": 0.25, "outTangent": 0.25},
                {"time": 8, "value": 3, "inTangent": 0.25, "outTangent": 0.25}]},
            "outOfProductInfoTextPrefab": "prefabs/WorldTextEffect"}})
    write("prefabs/Hero.json", hero)


def east_jetty(first_id):
    """A jetty on the east beach that the hero builds with 4 wood and 2 stone:
    until then a pile of stakes lies on the sand beside a marked patch with a
    board of what is owed; standing on the patch pays, and the pier appears
    reaching out over the sea. The opened state is saved."""
    x, _, z = hex_position(3, 0)
    oid = first_id

    # The patch the hero stands on; its trigger reaches a little past the marking.
    spend_area_object = spend_area(oid + 10, "Jetty", "SpendPatch", 1.5, 1.8, 2.4, 1.2)
    stakes = [mesh(f"Stake {i + 1}", "Cylinder", "Wood", [0.75 + 0.02 * i, 0.07 + 0.12 * (i // 3),
                                                         -0.3 + 0.16 * (i % 3) + 0.08 * (i // 3)],
                   [0.1, 0.55, 0.1], [0, 90, 90]) for i in range(5)]
    stakes.append(mesh("Stone Pile", "Rock", "Stone", [0.85, 0.0, 0.45], [0.35, 0.3, 0.35]))
    locked = {"id": oid + 2, "name": "Locked", "children": [spend_area_object] + stakes}
    # The pier: a plank deck from the beach out over the sea, on posts.
    deck_x = 2.2
    posts = [mesh(f"Post {i + 1}", "Cylinder", "Wood", [px, -0.2, pz], [0.12, 0.4, 0.12])
             for i, (px, pz) in enumerate([(1.2, -0.5), (1.2, 0.5), (2.4, -0.5), (2.4, 0.5),
                                           (3.5, -0.5), (3.5, 0.5)])]
    planks = [mesh(f"Plank {i + 1}", "Cube", "Wood", [0.95 + 0.32 * i, 0.1, 0], [0.28, 0.06, 1.1])
              for i in range(9)]
    unlocked = {"id": oid + 3, "name": "Unlocked", "active": False, "position": [0, 0, 0],
                "children": posts + planks + [
                    mesh("Mooring Post", "Cylinder", "Wood", [deck_x + 1.45, 0.35, 0.45], [0.14, 0.28, 0.14]),
                    mesh("Rope", "Cylinder", "Wall", [deck_x + 1.45, 0.45, 0.45], [0.17, 0.03, 0.17])]}
    return {"id": oid, "name": "East Jetty", "position": [x - 0.1, 0, z],
            "components": [{"type": "UnlockableArea", "id": oid + 1, "fields": {
                "id": "EastJetty", "spendArea": oid + 11,
                "itemRequirements": {"List": [
                    {"DataID": "Wood", "UniqueInventoryIndex": 0, "Count": 4},
                    {"DataID": "Stone", "UniqueInventoryIndex": 1, "Count": 2}]},
                "lockedGroup": oid + 2, "unlockedGroup": oid + 3}}],
            "children": [locked, unlocked]}


WORKSHOP_AT = (-4.6, 2.9)  # on the north-west beach, hex (-3, 3)


def island_workshop(first_id):
    """The workshop the player raises on the north-west beach: at level 0 a
    staked-out site whose construction asks 2 wood (a pile of planks), then
    1 stone (the frame on its footing); paying both puts up the workshop of
    level 1. Both phases pay at the same marked patch east of the site, so a
    player who stays on it pays the whole construction."""
    material("Site Mark", "#FFF3C4")
    oid = first_id


    stakes = [mesh(f"Stake {i + 1}", "Cylinder", "Wood", [x, 0.25, z], [0.07, 0.25, 0.07])
              for i, (x, z) in enumerate([(-0.7, -0.6), (0.7, -0.6), (-0.7, 0.6), (0.7, 0.6)])]
    site = {"id": oid + 10, "name": "Level 0",
            "children": stakes + [mesh("Cord", "Cube", "Wall", [0, 0.4, -0.6], [1.4, 0.02, 0.02]),
                                  mesh("Cord Back", "Cube", "Wall", [0, 0.4, 0.6], [1.4, 0.02, 0.02])]}
    built = {"id": oid + 20, "name": "Level 1",
             "components": [{"type": "BoxCollider", "fields": {"size": [1.5, 1.2, 1.3], "center": [0, 0.6, 0]}}],
             "children": [
                 mesh("Walls", "Cube", "Wall", [0, 0.6, 0], [1.5, 1.2, 1.3]),
                 mesh("Roof", "Cone", "Roof", [0, 1.6, 0], [1.35, 0.8, 1.2]),
                 mesh("Door", "Cube", "Wood", [0.76, 0.4, 0], [0.04, 0.8, 0.45]),
                 mesh("Chimney", "Cube", "StoneDark", [-0.4, 1.7, 0.3], [0.22, 0.6, 0.22]),
                 mesh("Bench", "Cube", "Wood", [0.4, 0.25, -0.9], [0.7, 0.08, 0.3])]}
    planks = {"id": oid + 40, "name": "Phase 0", "children": [
        mesh("Plank 1", "Cube", "Wood", [0, 0.05, -0.15], [1.2, 0.1, 0.22]),
        mesh("Plank 2", "Cube", "Wood", [0.05, 0.15, 0.1], [1.2, 0.1, 0.22], [0, 8, 0]),
        spend_area(oid + 100, "", "Site Mark", 1.2, 1.4, 2.0, 1.3, [1.3, 0, 0.6])]}
    frame = {"id": oid + 50, "name": "Phase 1", "children": [
        mesh("Footing", "Cube", "StoneDark", [0, 0.05, 0], [1.5, 0.1, 1.3])] +
        [mesh(f"Post {i + 1}", "Cube", "Wood", [x, 0.55, z], [0.12, 1.0, 0.12])
         for i, (x, z) in enumerate([(-0.68, -0.58), (0.68, -0.58), (-0.68, 0.58), (0.68, 0.58)])] +
        [mesh("Beam", "Cube", "Wood", [0, 1.05, -0.58], [1.5, 0.1, 0.1]),
         spend_area(oid + 200, "", "Site Mark", 1.2, 1.4, 2.0, 1.3, [1.3, 0, 0.6])]}

    def cost(item, count):
        return {"List": [{"DataID": item, "UniqueInventoryIndex": 0, "Count": count}]}
    construction = {"id": oid + 30, "name": "Construction 0",
                    "components": [{"type": "Construction", "id": oid + 31, "fields": {"phases": [
                        {"itemRequirements": cost("Wood", 2), "objectGroup": oid + 40},
                        {"itemRequirements": cost("Stone", 1), "objectGroup": oid + 50}]}}],
                    "children": [planks, frame]}
    x, z = WORKSHOP_AT
    return {"id": oid, "name": "Workshop", "position": [x, 0, z],
            "components": [
                {"type": "Building", "id": oid + 1, "fields": {
                    "levelGroups": [{"parent": oid + 10}, {"parent": oid + 20}]}},
                {"type": "Constructable", "id": oid + 2, "fields": {
                    "constructions": [oid + 31], "title": "Workshop"}}],
            "children": [site, built, construction]}


def manager_children(old_children):
    """The game manager's children in the order it initialises them: camera,
    touch, audio, then the level manager (and whatever else was there)."""
    camera = {"id": 70, "name": "Camera Manager",
              "components": [{"type": "CameraManager", "id": 71,
                              "fields": {"mainCameraBrain": 73, "defaultVirtualCamera": 75,
                                         "targetedVirtualCamera": 77}}],
              "children": [
                  {"id": 72, "name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -7.5],
                   "rotation": [53, 0, 0],
                   "components": [{"type": "Camera", "fields": {"fieldOfView": 45}},
                                  {"type": "AudioListener"},
                                  {"type": "CameraBrain", "id": 73, "fields": {"defaultBlendTime": 1.0}}]},
                  # A raised three-quarter view from behind the hero.
                  {"id": 74, "name": "Follow Shot", "active": False,
                   "components": [{"type": "VirtualCamera", "id": 75, "fields": {
                       "priority": 10, "followOffset": [0, 10, -7.5], "fieldOfView": 45,
                       "damping": [0.35, 0.35, 0.35]}}]},
                  {"id": 76, "name": "Targeted Shot", "active": False,
                   "components": [{"type": "VirtualCamera", "id": 77, "fields": {
                       "priority": 10, "followOffset": [0, 8, -6], "fieldOfView": 45,
                       "damping": [0.5, 0.5, 0.5], "blendTime": 1.0}}]}]}
    touch = {"id": 80, "name": "Touch Manager",
             "components": [{"type": "TouchManager", "id": 81, "fields": {"TouchDistance": 1}}]}

    def music(oid, name, clip):
        return {"id": oid, "name": name, "components": [{"type": "AudioSource", "id": oid + 1, "fields": {
            "clip": clip, "bus": "Music", "volume": 0.45, "loop": True, "playOnAwake": True}}]}
    audio = {"id": 90, "name": "Audio Manager",
             "components": [{"type": "AudioManager", "id": 91, "fields": {
                 "pop": "ui_click", "collect": "pickup", "spend": "spend", "constructionCompleted": "build",
                 "woodHit": "chop", "stoneHit": "pick", "ironHit": "pick", "sell": "coin",
                 "swordSwooshes": ["swoosh"], "playerGotDamage": ["hurt", "hit"],
                 "unlock": "unlock", "interact": "ui_click", "error": "error", "equip": "pickup",
                 "merge": "coin", "newItemUnlocked": "unlock", "doorKnock": "knock", "footstep": "footstep",
                 "bgMainMusicSource": 93, "bgFightMusicSource": 95}}],
             "children": [music(92, "Main Music", "music_calm"), music(94, "Fight Music", "music_fight")]}
    # Regrows felled trees and broken rocks; knows each node template's look.
    restorer = {"id": 96, "name": "Harvestable Restore Manager",
                "components": [{"type": "GlobalHarvestableRestoreManager", "id": 97,
                                "fields": {"harvestablePrefabs": NODE_TEMPLATES}}]}
    mine = {"Camera Manager", "Touch Manager", "Audio Manager", "Harvestable Restore Manager"}
    return [camera, touch, audio] + [c for c in old_children if c.get("name") not in mine] + [restorer]


def ensure_joystick(ui_manager):
    """The play screen steers the hero with a floating joystick; give it one
    when it has none."""
    def has_joystick(obj):
        return any(c.get("type") == "FloatingJoystick" for c in obj.get("components", [])) or \
            any(has_joystick(c) for c in obj.get("children", []))
    for screen in ui_manager.get("children", []):
        if any(c.get("type") == "UIGamePlay" for c in screen.get("components", [])):
            if not has_joystick(screen):
                screen.setdefault("children", []).append(
                    {"id": 300, "name": "Joystick", "components": [
                        {"type": "FloatingJoystick", "id": 301, "fields": {"radius": 120}}]})


def main():
    material("Sand", "#E8D58C")
    material("Leaves", "#3F9B45")
    material("Roof", "#C0503A")
    material("Wall", "#F2E6CF")
    material("HeroBody", "#3D6FD8")
    material("HeroSkin", "#F2C7A0")
    material("LeavesLight", "#5DB55F")
    material("StoneDark", "#7D838A")
    material("Metal", "#B8C2CC")
    material("SpendPatch", "#F4EBC9")
    write("prefabs/Hex Tile Grass.json", tile_prefab("Hex Tile Grass", "Grass", "Earth"))
    write("prefabs/Hex Tile Sand.json", tile_prefab("Hex Tile Sand", "Sand", "Earth"))
    write("prefabs/Hex Tile Rock.json", tile_prefab("Hex Tile Rock", "Stone", "Stone"))
    write("prefabs/Tree.json", tree_prefab())
    write("prefabs/Rock.json", rock_prefab())
    write("prefabs/Lookout Post.json", lookout_post())
    write("prefabs/House.json", prop("House", [
        ("Walls", "Cube", "Wall", [0, 0.6, 0], [1.4, 1.2, 1.2]),
        ("Roof", "Cone", "Roof", [0, 1.6, 0], [1.2, 0.8, 1.2])],
        {"size": [1.4, 1.2, 1.2], "center": [0, 0.6, 0]}))

    write_collectables()
    write("Resources/Animators/Hero.json", hero_animator())
    write("prefabs/Hero.json", hero_prefab())
    add_hero_spending()

    tiles, scenery = [], []
    next_id = 1000
    for q in range(-4, 5):
        for r in range(-4, 5):
            d = hex_distance(q, r)
            if d > 3 and not (d == 4 and (q, r) in [(4, -2), (-4, 2), (2, 2)]):
                continue
            kind = "Sand" if d >= 3 else "Grass"
            pos = hex_position(q, r)
            if (q, r) == (1, -2):
                kind, pos = "Rock", [pos[0], 0.4, pos[2]]
            tiles.append({"prefab": f"prefabs/Hex Tile {kind}", "id": next_id,
                          "name": f"Hex ({q}, {r})", "position": pos})
            next_id += 1
    for name, prefab, q, r, dx, dz, yaw in [
            ("Tree 1", "Tree", -2, 0, 0.2, 0.1, 0), ("Tree 2", "Tree", -2, 1, -0.3, 0.2, 40),
            ("Tree 3", "Tree", -1, -1, 0.1, -0.3, 80), ("Tree 4", "Tree", 2, 0, 0.3, 0.2, 10),
            ("Tree 5", "Tree", 1, 1, 0.2, 0.1, 120), ("Rock 1", "Rock", 2, -2, 0.2, 0.0, 30),
            ("Rock 2", "Rock", -1, 2, -0.1, 0.3, 70), ("House 1", "House", 1, 0, 0.0, 0.0, 20),
            ("House 2", "House", -1, 1, 0.0, 0.0, 200),
            ("Lookout Post", "Lookout Post", 3, -3, 0.0, 0.3, 0)]:
        x, y, z = hex_position(q, r)
        scenery.append({"prefab": f"prefabs/{prefab}", "id": next_id, "name": name,
                        "position": [x + dx, 0, z + dz], "rotation": [0, yaw, 0]})
        next_id += 1

    # The hero starts on the southern beach, looking up the island along the
    # open middle column (no scenery on q = 0).
    hx, _, hz = hex_position(0, -3)
    hero = {"prefab": "prefabs/Hero", "id": 50, "name": "Hero", "position": [hx, 0.05, hz]}

    level = {"id": 10, "name": "Level 0",
             "components": [
                 {"type": "LevelController", "id": 11, "fields": {"indexInSection": 0}},
                 {"type": "NavMeshSurface", "id": 12, "fields": {"collectObjects": 1}}],
             "children": [{"name": "Tiles", "children": tiles},
                          {"name": "Scenery", "children": scenery},
                          {"name": "Collectables", "children": island_collectables(2000)}, hero]}
    level["children"].append(island_chest(3500))
    level["children"].append(island_workshop(4000))
    level["children"].append(east_jetty(3000))

    world = [
        {"name": "Sea", "position": [0, -0.15, 0], "scale": [120, 1, 120],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "sharedMaterial": "Materials/Water",
                                                            "castShadows": False}}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "fields": {"type": 0, "color": "#FFF4E0", "intensity": 1.1,
                                                     "shadows": True}}]},
        # Kept across scene loads once it wakes; a reload's copy removes itself.
        {"name": "Inventory Manager", "components": [{"type": "InventoryManager", "fields": {
            "startingInventory": [{"DataID": "Currency", "UniqueInventoryIndex": 0, "Count": 0}]}}]},
        {"name": "Object Pooling Manager", "components": [{"type": "ObjectPoolingManager", "fields": {
            "ObjectPools": [{"poolObjectPrefab": p} for p in POOLS]}}]},
    ]

    scene_path = os.path.join(ROOT, "scenes", "Game Scene.json")
    with open(scene_path) as f:
        scene = json.load(f)
    keep = [o for o in scene["objects"] if o.get("name") in ("Game Manager", "UI Manager")]
    for o in keep:
        if o.get("name") == "Game Manager":
            o["children"] = manager_children(o.get("children", []))
            for c in o.get("components", []):
                if c.get("type") == "GameManager":
                    c.setdefault("fields", {})["Player"] = 50
        if o.get("name") == "UI Manager":
            ensure_joystick(o)
    scene["objects"] = keep + [level] + world
    write("scenes/Game Scene.json", scene)


if __name__ == "__main__":
    main()
