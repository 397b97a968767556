"""The villagers' figure: a low-poly townsperson of its own proportions
(shorter and rounder than the hero, a big head with a face plate, short limbs)
whose clothes show its job, and its animator: idle, walk, run, work (a
chopping swing), carry and injured (lying on its back).

    write_villager_prefab()   # from make-levels.py's shared prefabs
    villager_instance(oid, name, position, yaw=0.0, job="Farmer")

The instance is a level object: the prefab with the job's clothes material on
the body and both legs. Villagers walk the ground mesh only.
"""
from levelkit import material, write

# Clothes colour by job; each job has its own material "Villager<Job>".
JOBS = {
    "Farmer": "#7FA650",       # green smock
    "Woodcutter": "#A8523A",   # red-brown shirt, works the lumber mill
    "Quarryman": "#8C8C96",    # stone grey, carries at the quarry
    "Sawyer": "#D9A441",       # ochre apron, works the sawmill
    "Builder": "#4F7FBF",      # blue overalls
}
DEFAULT_JOB = "Farmer"
# Object ids inside the prefab that instances override.
BODY_RENDERER, LEG_L_RENDERER, LEG_R_RENDERER = 21, 53, 63


def clothes_material(job):
    return f"Materials/Villager{job}"


def villager_animator():
    """The base layer: Idle, Walk and Run by the flags the villager sets
    ("IsMoving", "IsRunning"), the job's work swing while "IsWorking", carrying
    while "IsCarrying", and lying while "IsInjured" (which wins over all)."""
    def cond(parameter, mode, threshold=0):
        return {"parameter": parameter, "mode": mode, "threshold": threshold}
    states = [
        {"name": "Idle", "length": 1.8, "isLooping": True},
        {"name": "Walk", "length": 0.8, "isLooping": True},
        {"name": "Run", "length": 0.5, "isLooping": True},
        # The front end swings the right arm of a "chop" state overhead and down.
        {"name": "Work Chop", "length": 1.0, "isLooping": True},
        {"name": "Carry Walk", "length": 0.8, "isLooping": True},
        # Standing at the quarry with a block held out in both arms.
        {"name": "Carry Idle", "length": 1.2, "isLooping": True},
        {"name": "Injured Lying", "length": 2.0, "isLooping": True},
    ]
    transitions = [
        {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [cond("IsMoving", "If")]},
        {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("IsMoving", "IfNot")]},
        {"from": "Walk", "to": "Run", "duration": 0.15, "conditions": [cond("IsRunning", "Greater", 0.5)]},
        {"from": "Run", "to": "Walk", "duration": 0.15, "conditions": [cond("IsRunning", "Less", 0.5)]},
        {"from": "Run", "to": "Idle", "duration": 0.2, "conditions": [cond("IsMoving", "IfNot")]},
        {"from": "Idle", "to": "Work Chop", "duration": 0.1, "conditions": [cond("IsWorking", "If")]},
        {"from": "Work Chop", "to": "Idle", "duration": 0.1, "conditions": [cond("IsWorking", "IfNot")]},
        {"from": "Walk", "to": "Carry Walk", "duration": 0.15, "conditions": [cond("IsCarrying", "If")]},
        {"from": "Carry Walk", "to": "Walk", "duration": 0.15, "conditions": [cond("IsCarrying", "IfNot")]},
        {"from": "Idle", "to": "Carry Idle", "duration": 0.15, "conditions": [cond("IsCarrying", "If")]},
        {"from": "Carry Idle", "to": "Idle", "duration": 0.15, "conditions": [cond("IsCarrying", "IfNot")]},
        {"from": "Any State", "to": "Injured Lying", "duration": 0.2, "conditions": [cond("IsInjured", "If")]},
        {"from": "Injured Lying", "to": "Idle", "duration": 0.3, "conditions": [cond("IsInjured", "IfNot")]},
    ]
    return {"type": "AnimatorControllerData", "fields": {
        "parameters": [
            {"name": "IsMoving", "type": "bool", "default": False},
            {"name": "IsRunning", "type": "float", "default": 0},
            {"name": "IsWorking", "type": "bool", "default": False},
            {"name": "IsCarrying", "type": "bool", "default": False},
            {"name": "IsInjured", "type": "bool", "default": False},
            {"name": "IsDead", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultWeight": 1, "defaultState": "Idle",
                    "states": states, "transitions": transitions}]}}


def villager_prefab():
    """Health, the ground agent and the Villager on the root; the model
    (first child, which the villager sets upright again after lying) holds
    the animator and the figure."""
    def part(oid, name, mesh, mat, pos, scale):
        return {"id": oid, "name": name, "position": pos, "scale": scale,
                "components": [{"type": "MeshRenderer", "id": oid + 1,
                                "fields": {"mesh": mesh, "sharedMaterial": mat}}]}

    def limb(oid, name, pivot, mat, length, width):
        # The pivot is the joint; the mesh hangs below it so the limb swings from there.
        return {"id": oid, "name": name, "position": pivot, "children": [
            part(oid + 2, name + " Mesh", "Capsule", mat, [0, -length / 2, 0], [width, length / 2, width])]}

    clothes = clothes_material(DEFAULT_JOB)
    skin = "Materials/VillagerSkin"
    model = {"id": 10, "name": "Model", "components": [
        {"type": "Animator", "id": 11, "fields": {"controller": "Animators/Villager"}},
        {"type": "AnimatorHandler", "id": 12, "fields": {"animator": 11}}],
        "children": [
            # A stout body and a large head: smaller and rounder than the hero.
            part(20, "Body", "Capsule", clothes, [0, 0.78, 0], [0.56, 0.36, 0.46]),
            part(22, "Head", "Sphere", skin, [0, 1.32, 0], [0.5, 0.48, 0.48]),
            part(24, "Face", "Cube", "Materials/VillagerFace", [0, 1.34, 0.22], [0.3, 0.16, 0.06]),
            part(26, "Hair", "Sphere", "Materials/VillagerHair", [0, 1.46, -0.04], [0.52, 0.3, 0.5]),
            limb(30, "Arm.L", [-0.33, 1.0, 0], skin, 0.42, 0.15),
            limb(40, "Arm.R", [0.33, 1.0, 0], skin, 0.42, 0.15),
            limb(50, "Leg.L", [-0.13, 0.46, 0], clothes, 0.44, 0.19),
            limb(60, "Leg.R", [0.13, 0.46, 0], clothes, 0.44, 0.19)]}
    villager = {"id": 1, "name": "Villager",
                "components": [
                    {"type": "HealthController", "id": 2, "fields": {"maxHealth": 30}},
                    # Ground mesh only: villagers never walk on water.
                    {"type": "NavMeshAgent", "id": 3, "fields": {
                        "speed": 2.5, "angularSpeed": 360, "acceleration": 10, "stoppingDistance": 0.2,
                        "radius": 0.35, "height": 1.6, "meshKind": 0}},
                    {"type": "Villager", "id": 4, "fields": {
                        "agent": 3, "faceRenderer": 25,
                        "defaultFaceMat": "Materials/VillagerFace",
                        "terrifiedFaceMat": "Materials/VillagerFaceTerrified",
                        "runningSpeedMultiplier": 2, "playerStopDistance": 2}}],
                "children": [model]}
    return {"objects": [villager]}


def write_villager_prefab():
    """The villager's materials (skin, hair, the two faces and a clothes
    colour per job), its animator and its prefab."""
    material("VillagerSkin", "#E9B98F")
    material("VillagerHair", "#5A3A22")
    material("VillagerFace", "#3B2A20")
    material("VillagerFaceTerrified", "#D8E4F0")
    for job, color in JOBS.items():
        material(f"Villager{job}", color)
    write("Resources/Animators/Villager.json", villager_animator())
    write("prefabs/Villager.json", villager_prefab())


def villager_instance(oid, name, position, yaw=0.0, job=DEFAULT_JOB):
    """A villager for a level: the prefab at position, turned yaw degrees,
    dressed for job (one of JOBS)."""
    if job not in JOBS:
        raise ValueError(f"villager_instance: unknown job '{job}' for '{name}' (one of {', '.join(JOBS)})")
    clothes = clothes_material(job)
    return {"prefab": "prefabs/Villager", "id": oid, "name": name, "position": list(position),
            "rotation": [0, yaw, 0],
            "overrides": [
                {"object": "Model/Body", "type": "MeshRenderer", "fields": {"sharedMaterial": clothes}},
                {"object": "Model/Leg.L/Leg.L Mesh", "type": "MeshRenderer",
                 "fields": {"sharedMaterial": clothes}},
                {"object": "Model/Leg.R/Leg.R Mesh", "type": "MeshRenderer",
                 "fields": {"sharedMaterial": clothes}}]}
