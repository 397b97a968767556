#!/usr/bin/env python3
"""The enemy waves as level objects: the wave manager with its curves (the
size, bosses and prize of wave n, 0-based), the spawn points the waves march
from, and the invader ship, a raider vessel that sails the water mesh to the
town and lands a party.

write_wave_resources() writes the curves and the invader ship's prefab
(make-levels.py calls it with the shared prefabs); wave_manager(),
spawn_point() and invader_ship() give level objects that place them. The
manager must sit in the level with the centre tower and at least one active
spawn point, or its waves are refused with an error line."""
from levelkit import write, material, mesh, SHIP_LAYER

GROUND_LAYER = 6
COUNT_CURVE = "EnemyWaves/Enemy Count By Wave"
BOSS_CURVE = "EnemyWaves/Boss Count By Wave"
PRIZE_CURVE = "EnemyWaves/Prize By Wave"
INVADER_PREFAB = "prefabs/Invader Ship"

# Wave n: enemies (bosses included), bosses, currency prize; past the list
# each wave adds the step to the last entry.
CURVES = {
    COUNT_CURVE: ("IncrementalFloatData", [4, 5, 6, 7, 8.5], 1.5),
    BOSS_CURVE: ("IncrementalFloatData", [0, 0, 0, 0, 1], 0.34),
    PRIZE_CURVE: ("IncrementalIntegerData", [60, 90, 130, 180, 240], 60),
}


def write_wave_resources():
    for path, (kind, values, step) in CURVES.items():
        write(f"Resources/{path}.json", {"type": kind, "fields": {
            "valuesByLevel": values, "valueIncreaseAmountPerLevel": step}})
    material("Invader Hull", "#3A2F2A")
    material("Invader Sail", "#8E2B2B")
    write(f"{INVADER_PREFAB}.json", {"objects": [invader_ship_object()]})


def wave_manager(oid, first_wave_quest=None, wave_timer=300, enemies_spawned_per_frame=10,
                 enemy_prefabs=("prefabs/Raider", "prefabs/Raider Boss")):
    """The level's wave manager. first_wave_quest: the id of the quest (in the
    same file) the waves wait for, or None to start counting at once."""
    fields = {"enemyPrefabs": list(enemy_prefabs), "enemyCountByWaveNoData": COUNT_CURVE,
              "enemyBossCountByWaveNoData": BOSS_CURVE, "prizeAmountByWaveNoData": PRIZE_CURVE,
              "waveTimer": wave_timer, "enemiesSpawnedPerFrame": enemies_spawned_per_frame}
    if first_wave_quest is not None:
        fields["firstWaveQuest"] = first_wave_quest
    return {"id": oid, "name": "Enemy Waves", "components": [
        {"type": "EnemyWavesManager", "id": oid + 1, "fields": fields}]}


def spawn_point(oid, name, position, yaw=0.0):
    """A point the waves spawn around (within 5 m, on the ground mesh), the
    enemies facing yaw degrees."""
    return {"id": oid, "name": name, "position": list(position), "rotation": [0, yaw, 0],
            "components": [{"type": "EnemyWaveSpawnPoint", "id": oid + 1}]}


def invader_ship_object(party=(4, 6)):
    """The invader ship's object tree: a dark hull with a red sail, its water
    agent turning it along its course, and the land probe 3 m ahead of the bow
    (the water mesh ends a ship radius off the shore)."""
    return {"id": 1, "name": "Invader Ship", "layer": SHIP_LAYER, "components": [
        {"type": "BoxCollider", "id": 2, "fields": {"size": [1.2, 1.0, 2.8], "center": [0, 0.4, 0]}},
        {"type": "HealthController", "id": 3, "fields": {"maxHealth": 100}},
        {"type": "NavMeshAgent", "id": 4, "fields": {"radius": 1.0, "height": 2.0, "speed": 4, "meshKind": 1}},
        {"type": "Ship", "id": 5, "fields": {"agent": 4}},
        {"type": "EnemyInvaderShip", "id": 6, "fields": {
            "ship": 5, "destinationSetRepeatSpan": 1, "islandCheckLayer": 1 << GROUND_LAYER,
            "landCheckDistance": 3, "enemyPrefab": "prefabs/Raider",
            "enemiesCountRange": {"x": party[0], "y": party[1]}}}],
        "children": [{"id": 7, "name": "Model", "children": [
            mesh("Hull", "Cube", "Invader Hull", [0, 0.05, 0], [1.1, 0.45, 2.5]),
            mesh("Bow", "Cone", "Invader Hull", [0, 0.05, 1.5], [0.55, 0.45, 0.55], [90, 0, 0]),
            mesh("Mast", "Cylinder", "Invader Hull", [0, 1.1, 0.2], [0.09, 0.95, 0.09]),
            mesh("Sail", "Cube", "Invader Sail", [0, 1.3, 0.0], [0.05, 1.1, 0.8])]}]}


def invader_ship(oid, name, position, yaw=0.0):
    """A level object placing one invader ship on the water, bow toward yaw."""
    return {"prefab": INVADER_PREFAB, "id": oid, "name": name, "position": list(position),
            "rotation": [0, yaw, 0]}
