#!/usr/bin/env python3
"""What both levels are made of: the shared prefabs (hex tiles, trees, rocks,
props, the hero with its animator, the collectables), the spend areas with
their boards, scenery meshes, the hex grid's arithmetic, unlock points, the
sea and the sun. The level modules (level_driftwood, level_tidehold) place
these; make-levels.py runs them all."""
import json, math, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def set_root(path):
    """Writes go under path from now on (the generator writes into a scratch copy first)."""
    global ROOT
    ROOT = path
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


def tile_object(name, top, sides):
    """A flat-topped hex prism of radius 1 whose top face is at the object's y,
    carrying its Hex (unlocked by default, free); ids left out so the object
    can be written inline as well."""
    return {
        "name": name, "layer": 6,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.73, 1, 1.73], "center": [0, -0.5, 0]}},
            {"type": "NavMeshSourceTag",
             "fields": {"shape": 1, "radius": 1.0, "hexYaw": 0, "center": [0, 0, 0]}},
            {"type": "Hex", "fields": {"isUnlockedAsDefault": True, "UnlockItemRequirements": {"List": []},
                                       "destroyTheseObjectsWhenUnlocked": []}}],
        "children": [{
            "name": "Prism", "position": [0, -0.5, 0],
            "components": [{"type": "MeshRenderer", "fields": {
                "mesh": "HexPrism", "sharedMaterial": f"Materials/{top}",
                "extraMaterials": [f"Materials/{sides}"]}}]}]}


def tile_prefab(name, top, sides):
    obj = tile_object(name, top, sides)
    obj["id"] = 1
    return {"objects": [obj]}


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
                "restoreRootObject": 10}},
            # Every part flashes when hit.
            {"type": "EmissionHitEffector", "id": 6}]}]}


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
SHIP_LAYER = 15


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
ENEMY_LAYER = 8
BUILDING_LAYER = 9  # what raiders aim at: the buildings' hit boxes
PROJECTILE_LAYER = 13


def hero_animator():
    """Idle, the walk blend, the chop and mine swings, interact and dead on the base layer;
    the sword's swing and the bow's draw on an upper-body layer whose empty state is "Null"."""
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
            # Lying in the bed the hero wakes in.
            {"name": "Sleep", "length": 2.0, "isLooping": True},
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
            {"from": "Any State", "to": "Sleep", "duration": 0.1, "conditions": [cond("IsSleeping", "If")]},
            {"from": "Sleep", "to": "Idle", "duration": 0.3, "conditions": [cond("IsSleeping", "IfNot")]},
        ]}
    # The weapons' attack manager drives "IsInAttackMode", "DoAttack",
    # "CancelAttack" and "AttackSpeed"; "IsRangedWeapon" picks the bow's draw
    # over the sword's swing. The events make the current weapon strike.
    upper = {
        "name": "UpperBody", "defaultWeight": 1, "defaultState": "Null",
        "states": [
            {"name": "Null", "length": 1.0, "isLooping": True},
            {"name": "Sword Attack", "length": 0.6, "speedParameter": "AttackSpeed",
             "events": [{"normalizedTime": 0.2, "functionName": "OnEnableSwordTrail"},
                        {"normalizedTime": 0.25, "functionName": "OnEnableSwordTriggerDamageCheck"},
                        {"normalizedTime": 0.45, "functionName": "OnApplyAttack"},
                        {"normalizedTime": 0.6, "functionName": "OnDisableSwordTriggerDamageCheck"},
                        {"normalizedTime": 0.7, "functionName": "OnDisableSwordTrail"},
                        {"normalizedTime": 0.85, "functionName": "OnReadyToNextAttack"}]},
            # The draw: the string is held back, the arrow leaves at the release.
            {"name": "Bow Attack Draw", "length": 0.8, "speedParameter": "AttackSpeed",
             "events": [{"normalizedTime": 0.15, "functionName": "OnBowRopeHold"},
                        {"normalizedTime": 0.6, "functionName": "OnApplyAttack"},
                        {"normalizedTime": 0.62, "functionName": "OnBowRopeRelease"},
                        {"normalizedTime": 0.85, "functionName": "OnReadyToNextAttack"}]},
        ],
        "transitions": [
            {"from": "Null", "to": "Sword Attack", "duration": 0.05,
             "conditions": [cond("DoAttack", "If"), cond("IsRangedWeapon", "IfNot")]},
            {"from": "Null", "to": "Bow Attack Draw", "duration": 0.05,
             "conditions": [cond("DoAttack", "If"), cond("IsRangedWeapon", "If")]},
            {"from": "Sword Attack", "to": "Null", "hasExitTime": True, "exitTime": 0.95, "duration": 0.1},
            {"from": "Sword Attack", "to": "Null", "duration": 0.1, "conditions": [cond("CancelAttack", "If")]},
            {"from": "Sword Attack", "to": "Null", "duration": 0.1, "conditions": [cond("IsDead", "If")]},
            {"from": "Bow Attack Draw", "to": "Null", "hasExitTime": True, "exitTime": 0.95, "duration": 0.1},
            {"from": "Bow Attack Draw", "to": "Null", "duration": 0.1, "conditions": [cond("CancelAttack", "If")]},
            {"from": "Bow Attack Draw", "to": "Null", "duration": 0.1, "conditions": [cond("IsDead", "If")]},
        ]}
    return {"type": "AnimatorControllerData", "fields": {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0},
            {"name": "HarvestSpeed", "type": "float", "default": 1},
            {"name": "IsHarvesting", "type": "bool", "default": False},
            {"name": "IsMining", "type": "bool", "default": False},
            {"name": "Interact", "type": "trigger"},
            {"name": "IsDead", "type": "bool", "default": False},
            {"name": "IsSleeping", "type": "bool", "default": False},
            {"name": "Cancel", "type": "trigger"},
            {"name": "IsInAttackMode", "type": "bool", "default": False},
            {"name": "DoAttack", "type": "trigger"},
            {"name": "CancelAttack", "type": "trigger"},
            {"name": "AttackSpeed", "type": "float", "default": 1},
            {"name": "IsRangedWeapon", "type": "bool", "default": False}],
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
    # The weapons come after the tools, at the end of each hand's children:
    # the sword in the right hand, its blade a trigger that the swing's
    # blade check reads; the bow in the left, its string a line drawn back
    # to the attach point while the draw holds it. Both start hidden and
    # show in attack mode.
    # A sword is held out ahead of the hand, the blade tilted a little up.
    # Each sword kind has its own model (ids from oid on); the equipment
    # shows the one of the worn kind.
    def sword_model(oid, name, data, guard_mat, blade_mat, blade_length):
        return {"id": oid, "name": name, "active": False, "position": [0, -0.52, 0.05],
                "rotation": [-20, 0, 0],
                "components": [
                    {"type": "SwordWeapon", "id": oid + 1,
                     "fields": {"trail": oid + 10, "weaponData": f"ItemDatas/{data}"}},
                    {"type": "SphereCollider", "id": oid + 2,
                     "fields": {"isTrigger": True, "radius": 0.45, "center": [0, 0, 0.55]}}],
                "children": [
                    part(oid + 3, "Grip", "Cylinder", "Wood", [0, 0, -0.08], [0.05, 0.1, 0.05], [90, 0, 0]),
                    part(oid + 5, "Guard", "Cube", guard_mat, [0, 0, 0.04], [0.28, 0.05, 0.06]),
                    part(oid + 7, "Blade", "Cube", blade_mat, [0, 0, 0.075 + blade_length / 2],
                         [0.08, 0.025, blade_length]),
                    {"id": oid + 10, "name": "Sword Trail", "active": False, "position": [0, 0, 0.8],
                     "components": [{"type": "TrailRenderer", "id": oid + 11, "fields": {
                         "time": 0.2, "startWidth": 0.18, "endWidth": 0, "startColor": [1, 1, 1, 0.8],
                         "endColor": [1, 1, 1, 0], "minVertexDistance": 0.05}}]}]}
    sword = sword_model(150, "Sword", "WoodenSword", "Metal", "Metal", 0.85)
    # The better swords: a darker guard and a longer blade, then a gold guard
    # and a pale steel blade, so a merge shows in the hero's hand.
    better_swords = [sword_model(300, "Iron Sword", "IronSword", "StoneDark", "Metal", 0.95),
                     sword_model(320, "Steel Sword", "SteelSword", "Gold", "Ice", 1.05)]
    bow = {"id": 170, "name": "Bow", "active": False, "position": [0, -0.55, 0.1],
           "components": [
               {"type": "BowWeapon", "id": 171, "fields": {
                   "projectilePrefab": "prefabs/Arrow", "projectileSpawnPoints": [180, 181, 182],
                   "tripleFireFeatureData": "UnlockableFeatures/TripleFire",
                   "rapidFireFeatureData": "UnlockableFeatures/RapidFire", "rapidFireDelay": 0.5,
                   "rope": 178, "ropeStartPoint": 183, "ropeEndPoint": 184, "ropeAttachPoint": 185}}],
           "children": [
               part(172, "Upper Limb", "Cylinder", "Wood", [0, 0.3, 0.08], [0.04, 0.3, 0.04], [-15, 0, 0]),
               part(174, "Lower Limb", "Cylinder", "Wood", [0, -0.3, 0.08], [0.04, 0.3, 0.04], [15, 0, 0]),
               {"id": 177, "name": "String",
                "components": [{"type": "LineRenderer", "id": 178, "fields": {
                    "positions": [[0, 0.58, 0], [0, -0.58, 0]], "startWidth": 0.015, "endWidth": 0.015,
                    "startColor": [0.95, 0.92, 0.85, 1], "endColor": [0.95, 0.92, 0.85, 1]}}]},
               {"id": 180, "name": "Arrow Point", "position": [0, 0, 0.2]},
               {"id": 181, "name": "Arrow Point Left", "position": [-0.15, 0.05, 0.2], "rotation": [0, -6, 0]},
               {"id": 182, "name": "Arrow Point Right", "position": [0.15, 0.05, 0.2], "rotation": [0, 6, 0]},
               {"id": 183, "name": "String Top", "position": [0, 0.58, 0]},
               {"id": 184, "name": "String Bottom", "position": [0, -0.58, 0]},
               {"id": 185, "name": "String Drawn", "position": [0, 0, -0.35]}]}
    for arm in model["children"]:
        if arm["name"] == "Arm.R":
            arm["children"] += [axe, pickaxe, sword] + better_swords
        if arm["name"] == "Arm.L":
            arm["children"] += [bow]
    renderers = [21, 23, 33, 43, 53, 63]
    hero = {"id": 1, "name": "Hero", "tag": "Player", "layer": PLAYER_LAYER,
            "components": [
                {"type": "CharacterController", "id": 2,
                 "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "stepOffset": 0.3}},
                {"type": "HealthController", "id": 3, "fields": {"maxHealth": 100, "isPlayer": True}},
                {"type": "Player", "id": 4,
                 "fields": {"cameraFollowPoint": 70, "displayRenderers": renderers,
                            "targetLayer": 1 << ENEMY_LAYER, "damagePower": 10}},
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
                 "fields": {"detectTransform": 90, "detectRadius": 1.0, "toolUseStopDelay": 1}},
                # Attacks the nearest living enemy within 6 units with the worn weapon.
                {"type": "PlayerWeaponsAttackManager", "id": 9,
                 "fields": {"detectRadius": 6, "rotationSpeed": 8}},
                # The worn weapon and armour; the wooden sword is handed out
                # into the weapon slot on the first start.
                {"type": "PlayerEquipmentManager", "id": 14,
                 "fields": {"startingWeaponData": "ItemDatas/WoodenSword"}}],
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
                              {"type": "PlayerUpgradeableInteractManager", "id": 122}]},
                         # Notes the tile under the hero and the unlock point it stands at;
                         # each level names the travelling spend area it moves.
                         {"id": 140, "name": "Hex Detector", "layer": PLAYER_LAYER,
                          "components": [
                              {"type": "SphereCollider", "id": 141,
                               "fields": {"isTrigger": True, "radius": 0.3, "center": [0, 0.2, 0]}},
                              {"type": "PlayerHexDetector", "id": 142}]}]}
    return {"objects": [hero]}


COLLECTABLE_LAYER = 10
# Pools of the "Object Pooling Manager", in order; an item kind's
# OwnerPoolIndex is its pool's place in this list.
POOLS = ["prefabs/WorldTextEffect", "prefabs/Collectable Wood", "prefabs/Collectable Stone",
         "prefabs/Collectable Currency", "prefabs/Collectable Plank", "prefabs/Arrow",
         "prefabs/Ice Effect", "prefabs/Collectable WoodenSword", "prefabs/Collectable LeatherArmor"]
POOLED_ITEMS = {"Wood": "prefabs/Collectable Wood", "Stone": "prefabs/Collectable Stone",
                "Currency": "prefabs/Collectable Currency", "Plank": "prefabs/Collectable Plank",
                "WoodenSword": "prefabs/Collectable WoodenSword",
                "LeatherArmor": "prefabs/Collectable LeatherArmor"}


def arrow_prefab():
    """The bow's pooled arrow: a small trigger on a body that flies without
    gravity on the "Projectile" layer, a shaft, a head and fletching, a trail,
    and the launch swoosh, heard each time it leaves the pool."""
    def part(oid, name, mesh, mat, pos, scale, rot=None):
        obj = {"id": oid, "name": name, "position": pos, "scale": scale,
               "components": [{"type": "MeshRenderer", "id": oid + 1,
                               "fields": {"mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]}
        if rot:
            obj["rotation"] = rot
        return obj
    arrow = {"id": 1, "name": "Arrow", "layer": PROJECTILE_LAYER, "components": [
        {"type": "SphereCollider", "id": 2, "fields": {"isTrigger": True, "radius": 0.12, "center": [0, 0, 0.3]}},
        {"type": "Rigidbody", "id": 3, "fields": {"isKinematic": True, "useGravity": False, "mass": 0.05,
                                                     # Swept, so a fast arrow cannot pass through a thin wall.
                                                     "collisionDetectionMode": 1}},
        {"type": "Projectile", "id": 4, "fields": {
            "_speed": 18, "trailRenderer": 21, "damageNumberPrefab": "prefabs/WorldTextEffect",
            "iceFeatureData": "UnlockableFeatures/IceProjectile", "iceStatusEffectPrefab": "prefabs/Ice Effect",
            "explosiveFeatureData": "UnlockableFeatures/ExplosiveProjectile"}},
        {"type": "AudioSource", "id": 5, "fields": {"clip": "swoosh", "volume": 0.35, "playOnAwake": True}}],
        "children": [
            part(10, "Shaft", "Cylinder", "Wood", [0, 0, 0], [0.03, 0.3, 0.03], [90, 0, 0]),
            part(12, "Head", "Cone", "Metal", [0, 0, 0.33], [0.06, 0.08, 0.06], [90, 0, 0]),
            part(14, "Fletching", "Cube", "Wall", [0, 0, -0.26], [0.12, 0.01, 0.1]),
            {"id": 20, "name": "Trail", "position": [0, 0, -0.3],
             "components": [{"type": "TrailRenderer", "id": 21, "fields": {
                 "time": 0.25, "startWidth": 0.06, "endWidth": 0, "startColor": [1, 1, 1, 0.7],
                 "endColor": [1, 1, 1, 0], "minVertexDistance": 0.1}}]}]}
    return {"objects": [arrow]}


def ice_effect_prefab():
    """The ice an unlocked arrow leaves on its target: it slows the target's
    agent for two seconds, shown as pale crystals round its feet."""
    def crystal(oid, pos, rot):
        return {"id": oid, "name": f"Crystal {oid // 2 - 4}", "position": pos, "rotation": rot,
                "scale": [0.18, 0.45, 0.18],
                "components": [{"type": "MeshRenderer", "id": oid + 1,
                                "fields": {"mesh": "Cone", "sharedMaterial": "Materials/Ice",
                                           "castShadows": False}}]}
    effect = {"id": 1, "name": "Ice Effect", "components": [
        {"type": "StatusEffectSlowDown", "id": 2, "fields": {
            "totalDuration": 2, "effectRepeatDelayTime": 0.2, "slowDownMultiplier": 0.4}}],
        "children": [crystal(10, [0.35, 0.2, 0], [0, 0, -20]), crystal(12, [-0.2, 0.2, 0.3], [20, 0, 10]),
                     crystal(14, [-0.2, 0.2, -0.3], [-20, 0, 10])]}
    return {"objects": [effect]}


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
    write("prefabs/Collectable Plank.json", collectable_prefab("Collectable Plank", "Plank", [
        ("Board", "Cube", "Wood", [0, 0.08, 0], [0, 0, 0], [0.7, 0.08, 0.22]),
        ("Board Top", "Cube", "Wood", [0.05, 0.18, 0], [0, 14, 0], [0.7, 0.08, 0.22])]))
    # The authoring step of the item definitions: each pooled kind learns its pool.
    for item, prefab in POOLED_ITEMS.items():
        path = os.path.join(ROOT, "Resources", "ItemDatas", f"{item}.json")
        with open(path) as f:
            data = json.load(f)
        data["fields"]["OwnerPoolIndex"] = POOLS.index(prefab)
        with open(path, "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")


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


def chest(first_id, name, x, z, yaw, chest_id, coins):
    """A chest: standing at it fills a bar over it, the lid swings open and
    it throws out its coins. It opens once for all game, saved under its id."""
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
    return {"id": oid, "name": name, "layer": INTERACTABLE_LAYER, "position": [x, 0, z],
            "rotation": [0, yaw, 0],
            "components": [
                {"type": "BoxCollider", "id": oid + 1, "fields": {"size": [0.84, 0.64, 0.62], "center": [0, 0.32, 0]}},
                {"type": "SphereCollider", "id": oid + 2,
                 "fields": {"isTrigger": True, "radius": 1.1, "center": [0, 0.5, 0]}},
                {"type": "InteractableChest", "id": oid + 3, "fields": {
                    "id": chest_id, "isJustOneTimeForAllGame": True,
                    "isCanInteractWhileMoving": False, "interactTriggerDuration": 1.2,
                    "animationTriggerKey": "Interact",
                    "interactFillBarImage": oid + 25, "interactCanvas": oid + 21,
                    "capTransform": oid + 10, "capOpenTargetPoint": oid + 12}},
                {"type": "CollectableDropResource", "id": oid + 4, "fields": {
                    "maxDropCount": 1, "collectableDrops": [{
                        "Possibility": 100, "CountRange": {"x": coins, "y": coins},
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
    # Steps every villager each frame and houses them.
    npcs = {"id": 98, "name": "Global NPC Manager",
            "components": [{"type": "GlobalNPCManager", "id": 99}]}
    mine = {"Camera Manager", "Touch Manager", "Audio Manager", "Harvestable Restore Manager",
            "Global NPC Manager"}
    return [camera, touch, audio] + [c for c in old_children if c.get("name") not in mine] + [restorer, npcs]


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




# --- The hex grid ---------------------------------------------------------
# Columns are 1.5 apart along x, rows sqrt(3) apart along z; odd columns
# (x & 1 == 1, negative ones included) sit half a row further along +z. An
# axial coordinate (q, r) is column q, row r + floor(q / 2).
X_STEP = 1.5
Y_STEP = SQRT3


def offset_of_axial(q, r):
    return q, r + (q >> 1)


def axial_of_offset(x, y):
    return x, y - (x >> 1)


def offset_position(x, y):
    """The centre of hex (x, y) relative to the grid's origin, at height 0."""
    return [X_STEP * x, 0.0, Y_STEP * (y + 0.5 * (x & 1))]


def offset_neighbours(x, y):
    """The six neighbours of (x, y), starting north and going clockwise."""
    q, r = axial_of_offset(x, y)
    return [offset_of_axial(q + dq, r + dr) for dq, dr in [(0, 1), (1, 0), (1, -1), (0, -1), (-1, 0), (-1, 1)]]


def offset_distance(a, b):
    qa, ra = axial_of_offset(*a)
    qb, rb = axial_of_offset(*b)
    return hex_distance(qa - qb, ra - rb)


def offset_disc(centre, radius):
    """Every hex within radius steps of centre, row by row."""
    cx, cy = centre
    return [(x, y) for x in range(cx - radius, cx + radius + 1) for y in range(cy - radius - 1, cy + radius + 2)
            if offset_distance((x, y), centre) <= radius]


def coordinate_text(x, y):
    return f"({x}, {y})"


def requirements(*pairs):
    """An item requirement list from (item, count) pairs."""
    return {"List": [{"DataID": item, "UniqueInventoryIndex": i, "Count": count}
                     for i, (item, count) in enumerate(pairs)]}


def unlock_mark_materials():
    material("Unlock Mark", "#FFD75E")
    material("Unlock Mark Dark", "#8A5A1E")


def unlock_point(hex_xy, target_xy, column_offset=0):
    """A marker on hex_xy's edge facing its neighbour target_xy: standing on it
    offers the neighbour through the hero's travelling spend area. Its forward
    (+z) points at the neighbour, so the point one unit ahead falls on the
    neighbour's centre, and the searched rectangle reaches exactly there."""
    hx, _, hz = offset_position(*hex_xy)
    tx, _, tz = offset_position(*target_xy)
    dx, dz = tx - hx, tz - hz
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    inset = 0.74  # just inside the edge (0.866 from the centre), so it stands on the tile
    yaw = round(math.degrees(math.atan2(ux, uz)), 3)
    return {"name": f"Unlock Point {coordinate_text(target_xy[0] + column_offset, target_xy[1])}", "layer": INTERACTABLE_LAYER,
            "position": [round(ux * inset, 4), 0, round(uz * inset, 4)], "rotation": [0, yaw, 0],
            "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.9, 1.2, 0.5], "center": [0, 0.6, 0]}},
                {"type": "HexUnlockPoint", "fields": {"coordinateOffset": {
                    "x": target_xy[0] - hex_xy[0], "y": target_xy[1] - hex_xy[1]}}}],
            "children": [mesh("Mark", "Cylinder", "Unlock Mark", [0, 0.012, 0], [0.42, 0.012, 0.42]),
                         mesh("Arrow", "Cone", "Unlock Mark Dark", [0, 0.03, 0.12], [0.2, 0.02, 0.26], [90, 0, 0])]}


class HexTiles:
    """The tiles of one island, in the order they are added: each a prefab
    instance of its kind, or written out whole when it carries unlock points
    (a prefab instance takes no children)."""

    def __init__(self, first_id, column_offset=0):
        self.tiles = {}
        self.order = []
        self.next_id = first_id
        # Objects are named after their coordinate on the map (as the map
        # names them at load), which for a level placed off the origin is
        # the local one moved by whole columns.
        self.column_offset = column_offset

    def add(self, xy, kind, height=0.0, locked_price=None):
        assert xy not in self.tiles, f"two tiles at {xy}"
        self.tiles[xy] = {"kind": kind, "height": height, "price": locked_price, "points": []}
        self.order.append(xy)

    def add_unlock_point(self, xy, target):
        assert target in offset_neighbours(*xy), f"{target} is not next to {xy}"
        self.tiles[xy]["points"].append(target)

    def __contains__(self, xy):
        return xy in self.tiles

    def objects(self):
        out = []
        for xy in self.order:
            t = self.tiles[xy]
            pos = offset_position(*xy)
            pos[1] = t["height"]
            name = coordinate_text(xy[0] + self.column_offset, xy[1])
            hex_fields = None
            if t["price"] is not None:
                hex_fields = {"isUnlockedAsDefault": False, "UnlockItemRequirements": t["price"]}
            if t["points"]:
                obj = tile_object(name, *TILE_KINDS[t["kind"]])
                obj["id"] = self.next_id
                obj["position"] = pos
                if hex_fields:
                    obj["components"][2]["fields"].update(hex_fields)
                obj["children"] += [unlock_point(xy, target, self.column_offset) for target in t["points"]]
            else:
                obj = {"prefab": f"prefabs/Hex Tile {t['kind']}", "id": self.next_id, "name": name, "position": pos}
                if hex_fields:
                    obj["overrides"] = [{"object": "", "type": "Hex", "fields": hex_fields}]
            self.next_id += 1
            out.append(obj)
        return out


# Tile kinds: top and side materials.
TILE_KINDS = {
    "Grass": ("Grass", "Earth"), "Sand": ("Sand", "Earth"), "Rock": ("Stone", "Stone"),
    "Moss": ("Moss", "Earth"), "Dirt": ("Dirt", "Earth"), "Shell": ("Shell Sand", "Coral"),
    "Slate": ("Slate", "StoneDark"),
}


def write_tile_prefabs():
    material("Moss", "#2F7A3A")
    material("Dirt", "#9A7B55")
    material("Shell Sand", "#F4E9CF")
    material("Coral", "#D98C73")
    material("Slate", "#8E9AA6")
    for kind, (top, sides) in TILE_KINDS.items():
        write(f"prefabs/Hex Tile {kind}.json", tile_prefab(f"Hex Tile {kind}", top, sides))


def tile_bounds(coordinates):
    xs = [offset_position(*c)[0] for c in coordinates]
    zs = [offset_position(*c)[2] for c in coordinates]
    return min(xs), max(xs), min(zs), max(zs)


def sea(coordinates, margin=40.0):
    """The sea under a level's land: a water plane reaching margin past the
    outermost tiles, and the water mesh's source at sea level."""
    x0, x1, z0, z1 = tile_bounds(coordinates)
    size = max(x1 - x0, z1 - z0) + 2 * margin
    return {"name": "Sea", "position": [round((x0 + x1) / 2, 3), -0.15, round((z0 + z1) / 2, 3)],
            "scale": [round(size, 3), 1, round(size, 3)],
            "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Plane", "sharedMaterial": "Materials/Water",
                                                    "castShadows": False}},
                # The plain walkable area of the water mesh: what ships stand on.
                {"type": "NavMeshSourceTag", "fields": {"shape": 0, "size": [1, 0, 1], "center": [0, 0, 0],
                                                        "meshKind": 1}}]}


def sun(rotation=(50, -30, 0), color="#FFF4E0", intensity=1.1):
    return {"name": "Sun", "rotation": list(rotation),
            "components": [{"type": "Light", "fields": {"type": 0, "color": color, "intensity": intensity,
                                                        "shadows": True}}]}


def hero_instance(oid, position, spend_area_component):
    """The level's hero, whose hex detector moves the level's travelling spend area."""
    return {"prefab": "prefabs/Hero", "id": oid, "name": "Hero", "position": position,
            "overrides": [{"object": "Hex Detector", "type": "PlayerHexDetector",
                           "fields": {"spendArea": spend_area_component}}]}


def travelling_spend_area(base):
    """The one spend area the hex detector binds to each locked hex it offers;
    hidden until the hero stands at an unlock point."""
    # It is placed half a unit short of the locked hex's centre, and the edge
    # check holds the hero about 0.3 inside the last shown tile: the trigger
    # reaches back over the rim so that the hero at the unlock point stands in it.
    area = spend_area(base, "Unlock", "Unlock Mark", 1.1, 2.4, 2.2, 1.2)
    area["name"] = "Hex Spend Area"
    area["active"] = False
    return area


def quests_manager(oid, quests=(), tutorial_end=None):
    """The level's quest chain: the quests are the manager's children in the
    order the player meets them, followed by the guide line from the hero to
    the current quest's target (hidden until a quest shows it)."""
    fields = {"lineRenderer": oid + 2}
    if tutorial_end is not None:
        fields["tutorialEndQuest"] = tutorial_end
    line = {"id": oid + 3, "name": "Guide Line", "components": [
        {"type": "LineRenderer", "id": oid + 2, "enabled": False, "fields": {
            "positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 0.18, "endWidth": 0.18,
            "startColor": "#FFE27AE6", "endColor": "#FFE27A80", "castShadows": False}}]}
    return {"id": oid, "name": "Quests Manager", "components": [
        {"type": "QuestsManager", "id": oid + 1, "fields": fields}], "children": list(quests) + [line]}


def level_root(oid, name, index, position, children, hex_map=True):
    """A level: its controller, the ground and water navigation surfaces and
    the hex map, all on the root."""
    components = [
        {"type": "LevelController", "id": oid + 1, "fields": {"indexInSection": index}},
        {"type": "NavMeshSurface", "id": oid + 2, "fields": {"collectObjects": 1, "meshKind": 0}},
        # Ships: the water mesh's coarser cell and wider agent over the sea.
        {"type": "NavMeshSurface", "id": oid + 3, "fields": {
            "collectObjects": 1, "meshKind": 1, "agentRadius": 1.0, "agentHeight": 2.0, "cellSize": 0.5}}]
    if hex_map:
        components.append({"type": "HexMap", "id": oid + 4, "fields": {"xStep": X_STEP, "yStep": round(Y_STEP, 7)}})
        components[0]["fields"]["hexMap"] = oid + 4
    return {"id": oid, "name": name, "position": list(position), "components": components, "children": children}


def island_root(oid, name, children, scenery_parent_ids, unlocked_as_default, position=(0, 0, 0)):
    return {"id": oid, "name": name, "position": list(position),
            "components": [{"type": "HexIsland", "id": oid + 1, "fields": {
                "objectParents": scenery_parent_ids, "isUunlockedAsDefault": unlocked_as_default}}],
            "children": children}


def marker(name, position, size=1.0, mat="Site Mark", post=True, rot=None):
    """A plain site marker for a later feature: a flat ring and a small post,
    no colliders, named after what will stand there."""
    children = [mesh("Ring", "Cylinder", mat, [0, 0.012, 0], [size, 0.012, size])]
    if post:
        children.append(mesh("Post", "Cylinder", "Wood", [0, 0.3, 0], [0.06, 0.3, 0.06]))
    obj = {"name": name, "position": [round(v, 4) for v in position], "children": children}
    if rot:
        obj["rotation"] = rot
    return obj


def write_scenery_prefabs():
    """Props of the outer islands and the town's ruins."""
    material("Palm Trunk", "#A9825A")
    material("Palm Leaves", "#4DB85A")
    material("Canvas", "#E3D3A8")
    material("Camp Cloth", "#8C2F2F")
    material("Charred", "#3B3330")
    write("prefabs/Palm.json", prop("Palm", [
        ("Trunk Low", "Cylinder", "Palm Trunk", [0, 0.45, 0], [0.18, 0.45, 0.18]),
        ("Trunk Middle", "Cylinder", "Palm Trunk", [0.06, 1.3, 0], [0.15, 0.42, 0.15]),
        ("Trunk High", "Cylinder", "Palm Trunk", [0.14, 2.1, 0], [0.12, 0.4, 0.12]),
        ("Frond North", "Cube", "Palm Leaves", [0.14, 2.55, 0.45], [0.3, 0.05, 0.9]),
        ("Frond South", "Cube", "Palm Leaves", [0.14, 2.55, -0.45], [0.3, 0.05, 0.9]),
        ("Frond East", "Cube", "Palm Leaves", [0.6, 2.55, 0], [0.9, 0.05, 0.3]),
        ("Frond West", "Cube", "Palm Leaves", [-0.32, 2.55, 0], [0.9, 0.05, 0.3]),
        ("Coconuts", "Sphere", "Wood", [0.14, 2.45, 0], [0.22, 0.18, 0.22])],
        {"size": [0.4, 2.4, 0.4], "center": [0, 1.2, 0]}))
    write("prefabs/Tent.json", prop("Tent", [
        ("Cloth", "Cone", "Camp Cloth", [0, 0.55, 0], [1.1, 1.1, 1.1]),
        ("Pole", "Cylinder", "Wood", [0, 1.2, 0], [0.04, 0.15, 0.04]),
        ("Flap", "Cube", "Charred", [0, 0.3, 0.45], [0.3, 0.55, 0.04])],
        {"size": [1.0, 1.1, 1.0], "center": [0, 0.55, 0]}))
    write("prefabs/Palisade Post.json", prop("Palisade Post", [
        ("Stake", "Cylinder", "Wood", [0, 0.6, 0], [0.14, 0.6, 0.14]),
        ("Point", "Cone", "Wood", [0, 1.3, 0], [0.14, 0.2, 0.14])],
        {"size": [0.28, 1.4, 0.28], "center": [0, 0.7, 0]}))
    write("prefabs/Rubble.json", prop("Rubble", [
        ("Stone Block", "Cube", "StoneDark", [0, 0.12, 0], [0.5, 0.24, 0.4], ),
        ("Beam", "Cube", "Charred", [0.2, 0.08, 0.2], [0.9, 0.12, 0.14]),
        ("Wall Piece", "Cube", "Wall", [-0.25, 0.2, -0.1], [0.4, 0.4, 0.12])]))


# ---------------------------------------------------------------- interiors
# Interiors stand far below their level, so that switching the outside world
# off (the root named "Outside") leaves only the room the hero is in.
INTERIOR_DEPTH = -30.0


def outside_root(oid, children):
    """The root of a level's whole outside world (islands, sea, what stands on
    them): the interior manager switches it off while the hero is inside."""
    return {"id": oid, "name": "Outside", "children": children}


def interior_manager(oid, outside_id, places):
    """The level's interior manager (component oid + 1) with its interiors."""
    return {"id": oid, "name": "Interiors",
            "components": [{"type": "InteriorManager", "id": oid + 1, "fields": {"outsideScene": outside_id}}],
            "children": places}


def interior_place(oid, name, position, children):
    """An interior's root (its InteriorPlace is oid + 1), hidden until entered.
    Its first entrance is where the hero is put on the way in."""
    return {"id": oid, "name": name, "position": [round(v, 4) for v in position], "active": False,
            "components": [{"type": "InteriorPlace", "id": oid + 1}], "children": children}


def interior_entrance(oid, name, position, size=1.0, target_place=None, outside_point=None, rot=None,
                      ring_mat="Site Mark"):
    """A doorway (InteriorEntrance oid + 1): a flat ring with a trigger box the
    hero walks into and stops in. target_place is an InteriorPlace component id
    (none leads outside); outside_point the object id where the hero comes out."""
    fields = {}
    if target_place is not None:
        fields["targetInteriorPlace"] = target_place
    if outside_point is not None:
        fields["targetOutsidePoint"] = outside_point
    obj = {"id": oid, "name": name, "layer": INTERACTABLE_LAYER, "position": [round(v, 4) for v in position],
           "components": [
               {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [size, 2.0, size], "center": [0, 1, 0]}},
               {"type": "InteriorEntrance", "id": oid + 1, "fields": fields}],
           "children": [mesh("Ring", "Cylinder", ring_mat, [0, 0.012, 0], [size * 0.6, 0.012, size * 0.6])]}
    if rot:
        obj["rotation"] = rot
    return obj


def ship_dock(oid, name, position, yaw, ship_offset=3.0, size=1.6):
    """A dock for the player's ship: a trigger on the interactable layer at
    position (local to its parent), facing yaw out to sea. The hero lands
    (and boards) at its player point a little inland; a ship moors at its
    ship point ship_offset out along its facing."""
    rad = math.radians(yaw)
    fx, fz = math.sin(rad), math.cos(rad)
    px, py, pz = position
    return {"id": oid, "name": name, "position": [round(px, 4), py, round(pz, 4)], "rotation": [0, yaw, 0],
            "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "BoxCollider", "id": oid + 1, "fields": {
                    "isTrigger": True, "size": [size, 2.0, size], "center": [0, 1, 0]}},
                {"type": "ShipDock", "id": oid + 2, "fields": {
                    "playerPoint": oid + 3, "shipPoint": oid + 4, "interactFillSpeed": 0.8}}],
            "children": [point(oid + 3, name + " Player Point", [0, 0.05, -0.6], 180),
                         point(oid + 4, name + " Ship Point", [0, 0, ship_offset], 0)]}


def point(oid, name, position, yaw=0.0):
    """An empty point with a facing (yaw in degrees)."""
    return {"id": oid, "name": name, "position": [round(v, 4) for v in position], "rotation": [0, yaw, 0]}


def solid_block(name, mat, pos, size, layer=0, rot=None, kind="Cube"):
    """A box that shows one mesh (a cube unless told) and stops the hero
    (ground layer for floors)."""
    obj = {"name": name, "layer": layer, "position": [round(v, 4) for v in pos],
           "components": [{"type": "BoxCollider", "fields": {"size": size, "center": [0, 0, 0]}}],
           "children": [mesh("Block", kind, mat, [0, 0, 0], size)]}
    if rot:
        obj["rotation"] = rot
    return obj


def room_shell(width, depth, height, floor_mat, wall_mat, door_width=1.2):
    """Floor, back and side walls of a room centred on its origin, and a low
    front wall (toward the camera, -z) with a gap for the door at x = 0; a
    dark plane below hides the sky round the room."""
    GROUND = 6
    hw, hd, t = width / 2, depth / 2, 0.2
    side = (width - door_width) / 2
    return [mesh("Backdrop", "Plane", "Charred", [0, -0.6, 0], [60, 1, 60]),
            solid_block("Floor", floor_mat, [0, -0.1, 0], [width + 2 * t, 0.2, depth + 2 * t], GROUND),
            solid_block("Back Wall", wall_mat, [0, height / 2, hd + t / 2], [width + 2 * t, height, t]),
            solid_block("West Wall", wall_mat, [-hw - t / 2, height / 2, 0], [t, height, depth]),
            solid_block("East Wall", wall_mat, [hw + t / 2, height / 2, 0], [t, height, depth]),
            solid_block("Front Wall West", wall_mat, [-hw + side / 2, 0.2, -hd - t / 2], [side, 0.4, t]),
            solid_block("Front Wall East", wall_mat, [hw - side / 2, 0.2, -hd - t / 2], [side, 0.4, t]),
            # Past the doorway: the hero stops at the room's edge.
            solid_block("Door Sill", wall_mat, [0, 0.2, -hd - t * 1.5], [door_width, 0.4, t])]
