#!/usr/bin/env python3
"""The marketplace and a building whose level comes in alternative looks, as
level objects in the manner of townkit: each function returns one object
dict with its ids from first_id on (a marketplace uses first_id .. + 99, a
building with options first_id .. + 699); a level places them.

The marketplace is a market stall on a marked patch: the hero walks onto its
trigger and stops, and the sell screen of the play screen opens. The
building with options is a lookout: level 0 a staked-out site, level 1 one
of three looks the player picks on the option screen (timber, stone or
banner), raised by a one-phase construction paid in front of it.

    tools/marketkit.py --fixture   writes tests/game/fixture/market/scenes/Market.json
                                   (one of each)
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit
import townkit
from levelkit import INTERACTABLE_LAYER, mesh, write


def marketplace(first_id, position, yaw=0, price_multiplier=1.0, name="Marketplace", trigger=2.2):
    """A stall with a counter, crates and an awning over a patch; its trigger
    volume is where the hero stands to sell. The Marketplace component is
    first_id + 1."""
    oid = first_id
    stall = [mesh("Patch", "Cube", "Town Site", [0, 0.02, 0], [trigger, 0.04, trigger]),
             mesh("Counter", "Cube", "Wood", [0, 0.45, -0.7], [1.8, 0.9, 0.5]),
             mesh("Post Left", "Cylinder", "Wood", [-0.85, 0.9, -0.95], [0.07, 0.9, 0.07]),
             mesh("Post Right", "Cylinder", "Wood", [0.85, 0.9, -0.95], [0.07, 0.9, 0.07]),
             mesh("Awning", "Cube", "Banner", [0, 1.85, -0.75], [2.0, 0.08, 0.9], [12, 0, 0]),
             mesh("Crate", "Cube", "Wood", [1.2, 0.25, -0.3], [0.5, 0.5, 0.5]),
             mesh("Stones", "Sphere", "StoneDark", [-1.15, 0.2, -0.35], [0.45, 0.35, 0.45])]
    return {"id": oid, "name": name, "position": list(position), "rotation": [0, yaw, 0],
            "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "BoxCollider", "id": oid + 2, "fields": {
                    "isTrigger": True, "size": [trigger, 2.0, trigger], "center": [0, 1, 0]}},
                {"type": "Marketplace", "id": oid + 1, "fields": {"priceMultiplier": price_multiplier}}],
            "children": [{"id": oid + 10, "name": "Stall", "children": stall}]}


def option(oid, name, parts, features, icon):
    """One look of the level, off until the level group shows it."""
    return {"id": oid, "name": name, "active": False,
            "components": [{"type": "BuildingOption", "id": oid + 1, "fields": {
                "displayName": name, "displayIcon": icon,
                "featureInfos": [{"Info": info, "Icon": ficon} for info, ficon in features]}}],
            "children": parts}


def lookout_options(oid):
    timber = [mesh("Legs", "Cube", "Wood", [0, 1.0, 0], [0.9, 2.0, 0.9]),
              mesh("Deck", "Cube", "Wood", [0, 2.1, 0], [1.4, 0.12, 1.4]),
              mesh("Roof", "Cone", "Roof", [0, 2.7, 0], [1.2, 0.8, 1.2])]
    stone = [mesh("Base", "Cylinder", "StoneDark", [0, 1.1, 0], [0.8, 1.1, 0.8]),
             mesh("Crown", "Cylinder", "StoneDark", [0, 2.3, 0], [0.95, 0.15, 0.95])]
    banner = [mesh("Mast", "Cylinder", "Wood", [0, 1.5, 0], [0.12, 1.5, 0.12]),
              mesh("Flag", "Cube", "Banner", [0.45, 2.6, 0], [0.8, 0.5, 0.04]),
              mesh("Platform", "Cube", "Wood", [0, 0.3, 0], [1.3, 0.6, 1.3])]
    return [option(oid, "Timber Lookout", timber, [("Sees further", "arrowUp"), ("Cheap to mend", "wood")], "house"),
            option(oid + 10, "Stone Lookout", stone, [("Stands longer", "shield"), ("Heavy walls", "stone")], "shield"),
            option(oid + 20, "Banner Post", banner, [("Cheers the town", "star")], "star")]


def building_with_options(first_id, position, yaw=0, name="Lookout", kind="Building"):
    """A building of one level whose look the player picks: the level group's
    options are the three looks under its parent; the choice is saved under
    the level group's id."""
    oid = first_id
    level1 = {"id": oid + 11, "name": "Level 1", "children": lookout_options(oid + 200)}
    groups = [townkit.site(oid + 10), level1]
    return {"id": oid, "name": name, "position": list(position), "rotation": [0, yaw, 0],
            "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": kind, "id": oid + 1, "fields": {"levelGroups": [
                    {"parent": oid + 10},
                    {"parent": oid + 11, "options": [oid + 201, oid + 211, oid + 221]}]}},
                {"type": "Constructable", "id": oid + 2, "fields": {"constructions": [oid + 31], "title": name}}],
            "children": groups + townkit.constructions(oid, name, [[("Wood", 4)]])}


def fixture(path):
    """One of each in a level of its own with the inventory, for the tests."""
    levelkit.set_root(path)
    level = {"id": 1, "name": "Market", "active": False, "children": [
        marketplace(1000, [0, 0, 0], price_multiplier=1.5), building_with_options(2000, [6, 0, 0])],
        "components": [{"type": "LevelController", "id": 2, "fields": {"indexInSection": 0}}]}
    managers = [{"id": 10, "name": "Inventory Manager", "components": [{"type": "InventoryManager"}]}]
    write("scenes/Market.json", {"objects": [level] + managers})


if __name__ == "__main__":
    if sys.argv[1:] != ["--fixture"]:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    fixture(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "game", "fixture", "market"))
