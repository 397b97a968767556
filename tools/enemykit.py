#!/usr/bin/env python3
"""The enemies: a raider and its bigger boss, low-poly figures whose limbs the
animator swings, each with its own animator (idle, walk, attack with the
strike's "OnAttacked" event, hit, skill and death), its EnemyData numbers and
sounds from the synthesised clips. The boss carries the area skill: a warning
ring on the ground whose fill grows until the blow lands, and a burst of dust.

write_enemy_prefabs() writes the prefabs, animators, materials and EnemyData
assets (make-levels.py calls it with the shared prefabs); enemy_instance()
gives a level object that places one (Tidehold places them in its town and
camp)."""
from levelkit import write, material, PLAYER_LAYER

ENEMY_LAYER = 8
BUILDING_LAYER = 9
# Raiders go for the hero and the town's buildings; villagers are never targets.
TARGET_MASK = (1 << PLAYER_LAYER) | (1 << BUILDING_LAYER)

# name: the figure's numbers, look and timing.
KINDS = {
    "Raider": {
        "data": {"DetectRange": 12, "AttackRange": 1.6, "MaxHealth": 30, "DamagePower": 5, "coins": (2, 4)},
        "scale": 1.0, "speed": 3.2, "radius": 0.4, "tunic": "Raider Tunic", "skin": "Raider Skin",
        "helmet": "Raider Helmet", "attack_length": 0.9, "boss": False, "skill_cooldown": 0,
    },
    "Raider Boss": {
        "data": {"DetectRange": 15, "AttackRange": 2.4, "MaxHealth": 160, "DamagePower": 12, "coins": (12, 16)},
        "scale": 1.5, "speed": 2.6, "radius": 0.6, "tunic": "Raider Boss Armour", "skin": "Raider Skin",
        "helmet": "Raider Boss Helmet", "attack_length": 1.2, "boss": True, "skill_cooldown": 7,
    },
}


def enemy_materials():
    material("Raider Tunic", "#8E3B2F")
    material("Raider Skin", "#9FB37A")
    material("Raider Helmet", "#6E6A64")
    material("Raider Boss Armour", "#3B3F52")
    material("Raider Boss Helmet", "#C9A227")
    material("Raider Dead", "#5A5550")
    material("Raider Club", "#6B4A2B")
    material("Skill Ring Rim", "#E0402C80", shader="Unlit")
    material("Skill Ring Fill", "#FF6A3CB0", shader="Unlit")


def enemy_animator(kind):
    """Idle and walk on "IsMoving", the looping attack while "IsAttacking"
    (its strike at mid-swing calls the attacker's DoAttack), a short hit
    reaction and the skill's slam on triggers, and death on "IsDead"."""
    k = KINDS[kind]

    def cond(parameter, mode, threshold=0):
        return {"parameter": parameter, "mode": mode, "threshold": threshold}
    attack = k["attack_length"]
    states = [
        {"name": "Idle", "length": 1.6, "isLooping": True},
        {"name": "Walk", "length": 0.8 * k["scale"], "isLooping": True},
        {"name": "Attack", "length": attack, "isLooping": True,
         "events": [{"normalizedTime": 0.55, "functionName": "OnAttacked"}]},
        {"name": "Hit", "length": 0.3},
        {"name": "Skill Attack", "length": 1.4},
        {"name": "Dead", "length": 1.0},
    ]
    alive = ["Idle", "Walk", "Attack"]
    transitions = [
        {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [cond("IsMoving", "If")]},
        {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("IsMoving", "IfNot")]},
        {"from": "Idle", "to": "Attack", "duration": 0.1, "conditions": [cond("IsAttacking", "If")]},
        {"from": "Walk", "to": "Attack", "duration": 0.1, "conditions": [cond("IsAttacking", "If")]},
        {"from": "Attack", "to": "Idle", "duration": 0.1, "conditions": [cond("IsAttacking", "IfNot")]},
        {"from": "Hit", "to": "Idle", "hasExitTime": True, "exitTime": 0.9, "duration": 0.1},
        {"from": "Skill Attack", "to": "Idle", "hasExitTime": True, "exitTime": 0.95, "duration": 0.1},
        {"from": "Any State", "to": "Dead", "duration": 0.1, "conditions": [cond("IsDead", "If")]},
        {"from": "Dead", "to": "Idle", "duration": 0.2, "conditions": [cond("IsDead", "IfNot")]},
    ]
    # Hits and the skill interrupt only the living states, never the death.
    for state in alive:
        transitions.append({"from": state, "to": "Hit", "duration": 0.05,
                            "conditions": [cond("HitReaction", "If")]})
        transitions.append({"from": state, "to": "Skill Attack", "duration": 0.1,
                            "conditions": [cond("UseSkill", "If")]})
    return {"type": "AnimatorControllerData", "fields": {
        "parameters": [
            {"name": "IsMoving", "type": "bool", "default": False},
            {"name": "IsAttacking", "type": "bool", "default": False},
            {"name": "IsDead", "type": "bool", "default": False},
            {"name": "HitReaction", "type": "trigger"},
            {"name": "UseSkill", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultWeight": 1, "defaultState": "Idle",
                    "states": states, "transitions": transitions}]}}


def enemy_data(kind):
    d = KINDS[kind]["data"]
    low, high = d["coins"]
    return {"type": "EnemyData", "fields": {
        "DetectRange": d["DetectRange"], "AttackRange": d["AttackRange"], "MaxHealth": d["MaxHealth"],
        "DamagePower": d["DamagePower"],
        "CollectableDrops": [{"Possibility": 100, "CountRange": {"x": low, "y": high},
                              "ValueMultiplierRange": {"x": 1, "y": 1},
                              "CollectableItemData": "ItemDatas/Currency"}]}}


def _part(oid, name, mesh, mat, pos, scale, rot=None):
    obj = {"id": oid, "name": name, "position": pos, "scale": scale,
           "components": [{"type": "MeshRenderer", "id": oid + 1,
                           "fields": {"mesh": mesh, "sharedMaterial": f"Materials/{mat}"}}]}
    if rot:
        obj["rotation"] = rot
    return obj


def _limb(oid, name, pivot, mat, length, width, extra=()):
    # The pivot is the joint; the mesh hangs below it so the limb swings from there.
    return {"id": oid, "name": name, "position": pivot, "children": [
        _part(oid + 2, name + " Mesh", "Capsule", mat, [0, -length / 2, 0], [width, length / 2, width])]
        + list(extra)}


def _skill_ring(oid, radius):
    """The warning ring, hidden until the skill: a faint rim of the full size
    and the fill, whose object's scale the indicator grows from 0 to 1."""
    d = 2 * radius
    return {"id": oid, "name": "Skill Ring", "active": False,
            "components": [{"type": "RadialAreaIndicator", "id": oid + 1, "fields": {
                "fillParent": oid + 20, "fillDuration": 1.2, "checkAreaRadius": radius}}],
            "children": [
                _part(oid + 10, "Rim", "Cylinder", "Skill Ring Rim", [0, 0.03, 0], [d, 0.02, d]),
                {"id": oid + 20, "name": "Fill", "scale": [0, 0, 0], "children": [
                    _part(oid + 22, "Fill Disc", "Cylinder", "Skill Ring Fill", [0, 0.05, 0], [d, 0.02, d])]}]}


def _skill_effect(oid, radius):
    return {"id": oid, "name": "Skill Effect", "active": False, "components": [
        {"type": "ParticleSystem", "id": oid + 1, "fields": {
            "duration": 0.6, "looping": False, "playOnAwake": False, "startLifetime": 0.8, "startSpeed": 4,
            "startSize": 0.35, "startColor": "#B59A7AE0", "endSizeScale": 2.0, "fadeOut": True,
            "emissionRate": 0, "bursts": [{"time": 0, "count": 36}], "maxParticles": 60,
            "gravityModifier": 0.6, "shape": 1, "shapeRadius": radius}}]}


def enemy_prefab(kind):
    """The figure: collider, health, ground agent, drops, hit flash, sound and
    the Enemy on the root (layer "Enemy"); the model with its animator and limbs below;
    the boss adds the skill's ring and effect."""
    k = KINDS[kind]
    s = k["scale"]
    club = {"id": 70, "name": "Club", "position": [0, -0.5, 0.05], "rotation": [70, 0, 0], "children": [
        _part(72, "Club Haft", "Cylinder", "Raider Club", [0, 0, 0.0], [0.07, 0.28, 0.07]),
        _part(74, "Club Head", "Sphere", "Raider Club", [0, 0.3, 0], [0.18, 0.22, 0.18])]}
    helmet = [_part(24, "Helmet", "Cone", k["helmet"], [0, 1.92, 0], [0.46, 0.3, 0.46])]
    if k["boss"]:
        helmet += [_part(26, "Horn.L", "Cone", "Raider Helmet", [-0.22, 1.95, 0], [0.08, 0.2, 0.08], [0, 0, 40]),
                   _part(28, "Horn.R", "Cone", "Raider Helmet", [0.22, 1.95, 0], [0.08, 0.2, 0.08], [0, 0, -40])]
    model = {"id": 10, "name": "Model", "scale": [s, s, s], "components": [
        {"type": "Animator", "id": 11, "fields": {"controller": f"Animators/{kind}"}},
        {"type": "AnimatorHandler", "id": 12, "fields": {"animator": 11}},
        {"type": "NPCAnimationEventHandler", "id": 13}],
        "children": [
            _part(20, "Body", "Capsule", k["tunic"], [0, 1.0, 0], [0.56, 0.45, 0.44]),
            _part(22, "Head", "Sphere", k["skin"], [0, 1.65, 0], [0.42, 0.42, 0.42]),
            *helmet,
            _limb(30, "Arm.L", [-0.34, 1.3, 0], k["skin"], 0.55, 0.17),
            _limb(40, "Arm.R", [0.34, 1.3, 0], k["skin"], 0.55, 0.17, [club]),
            _limb(50, "Leg.L", [-0.14, 0.62, 0], k["tunic"], 0.6, 0.21),
            _limb(60, "Leg.R", [0.14, 0.62, 0], k["tunic"], 0.6, 0.21)]}
    enemy_fields = {
        "agent": 4, "targetLayer": TARGET_MASK, "enemyData": f"EnemyDatas/{kind}", "isBoss": k["boss"],
        "mainRenderer": 21, "deadMaterial": "Materials/Raider Dead", "collectableDropResource": 6,
        "audioSource": 7, "skillUseCooldown": k["skill_cooldown"],
        "walkAroundRadius": 8, "idleDurationRange": [1.5, 3.5]}
    children = [model]
    if k["boss"]:
        radius = 2.5
        children += [_skill_ring(100, radius), _skill_effect(130, radius)]
        enemy_fields.update({"radialAreaIndicator": 101, "skillParticle": 131,
                             "shakeCameraWhenUseSkillIfPlayerCloseEnough": True})
    root = {"id": 1, "name": kind, "layer": ENEMY_LAYER,
            "components": [
                {"type": "CapsuleCollider", "id": 2,
                 "fields": {"center": [0, 0.9 * s, 0], "radius": 0.35 * s, "height": 1.8 * s}},
                {"type": "HealthController", "id": 3, "fields": {"maxHealth": k["data"]["MaxHealth"]}},
                {"type": "NavMeshAgent", "id": 4, "fields": {
                    "speed": k["speed"], "angularSpeed": 360, "acceleration": 12, "radius": k["radius"],
                    "height": 1.8 * s, "stoppingDistance": 0.2}},
                {"type": "Enemy", "id": 5, "fields": enemy_fields},
                {"type": "CollectableDropResource", "id": 6, "fields": {"maxDropCount": 1}},
                # The figure flashes when hit (the ring and the club do not).
                {"type": "EmissionHitEffector", "id": 8, "fields": {
                    "renderers": [21, 23, 33, 43, 53, 63], "effectColor": "#A0A0A0", "effectDuration": 0.15}},
                {"type": "AudioSource", "id": 7, "fields": {
                    "spatialBlend": 1.0, "minDistance": 3, "maxDistance": 30,
                    "pitch": 0.8 if k["boss"] else 1.0}}],
            "children": children}
    return {"objects": [root]}


def write_enemy_prefabs():
    enemy_materials()
    for kind in KINDS:
        write(f"Resources/Animators/{kind}.json", enemy_animator(kind))
        write(f"Resources/EnemyDatas/{kind}.json", enemy_data(kind))
        write(f"prefabs/{kind}.json", enemy_prefab(kind))


def enemy_instance(oid, name, position, kind="Raider", yaw=0.0):
    """A level object placing one enemy of a kind, facing yaw degrees."""
    assert kind in KINDS, f"unknown enemy kind {kind!r}"
    return {"prefab": f"prefabs/{kind}", "id": oid, "name": name, "position": list(position),
            "rotation": [0, yaw, 0]}
