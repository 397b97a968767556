#!/usr/bin/env python3
"""Writes the first island into content: the tile, tree, rock and house prefabs
and the level of "Game Scene" (about forty hex tiles with a sandy rim and one
raised rocky tile, scenery, the sea, the light and the camera). Run it again
after changing the layout; it rewrites only the files it owns."""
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


def hex_position(q, r):
    return [1.5 * q, 0.0, SQRT3 * (r + q / 2.0)]


def hex_distance(q, r):
    return (abs(q) + abs(r) + abs(q + r)) // 2


def main():
    material("Sand", "#E8D58C")
    material("Leaves", "#3F9B45")
    material("Roof", "#C0503A")
    material("Wall", "#F2E6CF")
    material("HeroBody", "#3D6FD8")
    material("HeroSkin", "#F2C7A0")
    write("prefabs/Hex Tile Grass.json", tile_prefab("Hex Tile Grass", "Grass", "Earth"))
    write("prefabs/Hex Tile Sand.json", tile_prefab("Hex Tile Sand", "Sand", "Earth"))
    write("prefabs/Hex Tile Rock.json", tile_prefab("Hex Tile Rock", "Stone", "Stone"))
    write("prefabs/Tree.json", prop("Tree", [
        ("Trunk", "TreeTrunk", "Wood", [0, 0, 0], [1, 1, 1]),
        ("Crown", "TreeCrown", "Leaves", [0, 0, 0], [1, 1, 1])],
        {"size": [0.4, 2, 0.4], "center": [0, 1, 0]}))
    write("prefabs/Rock.json", prop("Rock", [("Stone", "Rock", "Stone", [0, 0, 0], [0.8, 0.6, 0.8])],
                                    {"size": [0.9, 0.6, 0.9], "center": [0, 0.3, 0]}))
    write("prefabs/House.json", prop("House", [
        ("Walls", "Cube", "Wall", [0, 0.6, 0], [1.4, 1.2, 1.2]),
        ("Roof", "Cone", "Roof", [0, 1.6, 0], [1.2, 0.8, 1.2])],
        {"size": [1.4, 1.2, 1.2], "center": [0, 0.6, 0]}))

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
            ("Tree 5", "Tree", 0, 2, -0.2, 0.1, 120), ("Rock 1", "Rock", 2, -2, 0.2, 0.0, 30),
            ("Rock 2", "Rock", -1, 2, -0.1, 0.3, 70), ("House 1", "House", 1, 0, 0.0, 0.0, 20),
            ("House 2", "House", 0, -1, 0.0, 0.0, 200)]:
        x, y, z = hex_position(q, r)
        scenery.append({"prefab": f"prefabs/{prefab}", "id": next_id, "name": name,
                        "position": [x + dx, 0, z + dz], "rotation": [0, yaw, 0]})
        next_id += 1

    hero = {"id": 50, "name": "Hero", "position": [0, 0, 0], "tag": "Player", "components": [], "children": [
        {"name": "Body", "position": [0, 0.75, 0], "scale": [0.6, 0.75, 0.6],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Capsule", "sharedMaterial": "Materials/HeroBody"}}]},
        {"name": "Head", "position": [0, 1.75, 0], "scale": [0.45, 0.45, 0.45],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "sharedMaterial": "Materials/HeroSkin"}}]}]}

    level = {"id": 10, "name": "Level 0",
             "components": [
                 {"type": "LevelController", "id": 11, "fields": {"indexInSection": 0}},
                 {"type": "NavMeshSurface", "id": 12, "fields": {"collectObjects": 1}}],
             "children": [{"name": "Tiles", "children": tiles},
                          {"name": "Scenery", "children": scenery}, hero]}

    world = [
        {"name": "Sea", "position": [0, -0.15, 0], "scale": [120, 1, 120],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "sharedMaterial": "Materials/Water",
                                                            "castShadows": False}}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "fields": {"type": 0, "color": "#FFF4E0", "intensity": 1.1,
                                                     "shadows": True}}]},
        {"id": 60, "name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -9], "rotation": [45, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50}},
                        {"type": "AudioListener"},
                        {"type": "CameraBrain", "fields": {"defaultBlendTime": 1.0}}]},
        {"id": 61, "name": "Follow Shot",
         "components": [{"type": "VirtualCamera", "fields": {
             "priority": 10, "follow": 50, "lookAt": 50, "followOffset": [0, 9, -8], "fieldOfView": 50,
             "damping": [0.4, 0.4, 0.4]}}]},
    ]

    scene_path = os.path.join(ROOT, "scenes", "Game Scene.json")
    with open(scene_path) as f:
        scene = json.load(f)
    keep = [o for o in scene["objects"] if o.get("name") in ("Game Manager", "UI Manager")]
    scene["objects"] = keep + [level] + world
    write("scenes/Game Scene.json", scene)


if __name__ == "__main__":
    main()
