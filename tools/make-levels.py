#!/usr/bin/env python3
"""Writes both levels and what they share: the materials and prefabs (tiles,
trees, rocks, props, the hero and the villager with their animators, the
collectables, what the town's buildings refer to), the level prefabs
"Levels/Driftwood Isle" and "Levels/Tidehold", and the level list, managers,
pools and inventory of "Game Scene" (the UI is make-ui-screens.py's).

Everything is written into a scratch copy of content/ first. The saved ids each
level hands out (content/levels/<Level>.ids.txt) are then listed by the game's
own lister (the tidehold-level-ids program of a build): if a list would change,
nothing is copied back and the run fails, unless --update-ids says the change
is meant. An object inserted in the middle of a level moves saved progress to
another object; add new objects at the end of their parent.

    tools/make-levels.py [--update-ids | --check] [--build DIR]

--check writes nothing and fails when a generated file differs from the
committed one (a hand edit, or a generator change not yet run).
"""
import argparse, filecmp, json, os, shutil, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
from levelkit import *
import level_driftwood, level_tidehold, townkit
import towerkit
import gearkit
from villagerkit import write_villager_prefab
from enemykit import write_enemy_prefabs
from campkit import write_camp_prefabs
from wavekit import write_wave_resources
import upgradekit

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVELS = [level_driftwood, level_tidehold]


def shared_prefabs():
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
    write_tile_prefabs()
    write_scenery_prefabs()
    write("prefabs/Tree.json", tree_prefab())
    write("prefabs/Rock.json", rock_prefab())
    write("prefabs/Lookout Post.json", lookout_post())
    write("prefabs/House.json", prop("House", [
        ("Walls", "Cube", "Wall", [0, 0.6, 0], [1.4, 1.2, 1.2]),
        ("Roof", "Cone", "Roof", [0, 1.6, 0], [1.2, 0.8, 1.2])],
        {"size": [1.4, 1.2, 1.2], "center": [0, 0.6, 0]}))
    write_collectables()
    gearkit.write_gear_collectables()
    townkit.write_town_resources()
    write("Resources/Animators/Hero.json", hero_animator())
    # The hero carries the player upgrades' manager with its stat upgrades.
    hero = hero_prefab()
    hero["objects"][0]["children"].append(upgradekit.hero_upgrades(200))
    write("prefabs/Hero.json", hero)
    upgradekit.write_upgrade_resources()
    upgradekit.write_banner_material()
    material("Ice", "#BFE8FF")
    write("prefabs/Arrow.json", arrow_prefab())
    write("prefabs/Ice Effect.json", ice_effect_prefab())
    add_hero_spending()
    write_villager_prefab()
    write_enemy_prefabs()
    write_camp_prefabs()
    towerkit.write_tower_resources()
    write_wave_resources()


def game_scene(level_paths):
    """The play scene keeps its managers, pools, inventory and UI; the level
    manager lists the level prefabs, and the game manager finds the hero of
    whichever level runs."""
    scene_path = os.path.join(levelkit.ROOT, "scenes", "Game Scene.json")
    with open(scene_path) as f:
        scene = json.load(f)
    keep = [o for o in scene["objects"] if o.get("name") in ("Game Manager", "UI Manager")]
    for o in keep:
        if o.get("name") == "Game Manager":
            o["children"] = manager_children(o.get("children", []))
            for c in o.get("components", []):
                if c.get("type") == "GameManager":
                    c.get("fields", {}).pop("Player", None)
                    if not c.get("fields"):
                        c.pop("fields", None)
            for child in o["children"]:
                for c in child.get("components", []):
                    if c.get("type") == "LevelManager":
                        c.setdefault("fields", {})["levels"] = level_paths
        if o.get("name") == "UI Manager":
            ensure_joystick(o)
    managers = [
        # Kept across scene loads once it wakes; a reload's copy removes itself.
        {"name": "Inventory Manager", "components": [{"type": "InventoryManager", "fields": {
            "startingInventory": [{"DataID": "Currency", "UniqueInventoryIndex": 0, "Count": 0},
                                  {"DataID": "WoodenSword", "UniqueInventoryIndex": 1, "Count": 1}]}}]},
        {"name": "Object Pooling Manager", "components": [{"type": "ObjectPoolingManager", "fields": {
            "ObjectPools": [{"poolObjectPrefab": p} for p in POOLS]}}]},
    ]
    scene["objects"] = keep + managers
    write("scenes/Game Scene.json", scene)


def generate():
    shared_prefabs()
    paths = []
    for module in LEVELS:
        root, _ = module.build()
        write(f"prefabs/Levels/{module.LEVEL_NAME}.json", {"objects": [root]})
        paths.append(f"prefabs/Levels/{module.LEVEL_NAME}")
    game_scene(paths)


def list_ids(build, content):
    """Writes the fresh id lists into content/levels with the game's lister."""
    program = os.path.join(build, "app", "tidehold-level-ids")
    if not os.access(program, os.X_OK):
        sys.exit(f"make-levels: {program} not found; build it first "
                 f"(cmake --build {build} --target tidehold-level-ids) or name the build with --build")
    done = subprocess.run([program, "--content", content, "--write"], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"make-levels: the lister failed on the generated content:\n{done.stdout}{done.stderr}")
    if "[error]" in done.stdout + done.stderr:
        # The lists are written; faults of the content are --check-content's to report.
        print("make-levels: the generated content has errors (see tidehold --check-content):\n" +
              "\n".join(line for line in (done.stdout + done.stderr).splitlines() if "[error]" in line))


def first_difference(old_path, new_path):
    old = open(old_path).read().splitlines() if os.path.exists(old_path) else []
    new = open(new_path).read().splitlines()
    for n, (a, b) in enumerate(zip(old, new), 1):
        if a != b:
            return f"line {n}: '{a}' becomes '{b}'"
    if len(old) != len(new):
        n = min(len(old), len(new)) + 1
        return f"line {n}: " + (f"'{new[n - 1]}' is new" if len(new) > len(old) else f"'{old[n - 1]}' is gone")
    return None


def changed_files(scratch, content):
    """Files of the scratch copy that differ from (or are missing in) content."""
    out = []
    for folder, _, files in os.walk(scratch):
        for name in files:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, scratch)
            target = os.path.join(content, relative)
            if not (os.path.exists(target) and filecmp.cmp(source, target, shallow=False)):
                out.append(relative)
    return sorted(out)


def copy_back(scratch, content, files):
    for relative in files:
        target = os.path.join(content, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(scratch, relative), target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--update-ids", action="store_true",
                        help="write the levels' id lists even when they change")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a generated file differs from the committed one")
    parser.add_argument("--build", default=os.path.join(REPO, "build"), help="the build holding tidehold-level-ids")
    args = parser.parse_args()
    content = os.path.join(REPO, "content")
    with tempfile.TemporaryDirectory(prefix="make-levels-") as tmp:
        scratch = os.path.join(tmp, "content")
        shutil.copytree(content, scratch)
        set_root(scratch)
        generate()
        list_ids(os.path.abspath(args.build), scratch)
        changes = []
        for module in LEVELS:
            name = f"levels/{module.LEVEL_NAME}.ids.txt"
            difference = first_difference(os.path.join(content, name), os.path.join(scratch, name))
            if difference:
                changes.append(f"content/{name}: {difference}")
        if changes and not args.update_ids:
            sys.exit("make-levels: the saved ids of a level would change, so nothing was written:\n  " +
                     "\n  ".join(changes) +
                     "\nSaved progress follows ids; add new objects at the end of their parent, or run with "
                     "--update-ids if the change is meant.")
        changed = changed_files(scratch, content)
        if args.check:
            if changed:
                sys.exit("make-levels: these files differ from what the generators write (generated files are "
                         "not edited by hand; run tools/make-levels.py):\n  content/" +
                         "\n  content/".join(changed))
            print("make-levels: the committed levels are what the generators write")
            return
        copy_back(scratch, content, changed)
    print(f"make-levels: {len(changed)} file(s) written" + (f"; id lists updated: {len(changes)}" if changes else ""))


if __name__ == "__main__":
    main()
