#!/usr/bin/env python3
"""Enemy camps and banners for the levels.

camp_area() gives a level object for an enemy camp: a trigger sphere with its
raiders (tools/enemykit.py enemy_instance) under it, who stand idle until the
hero walks in and then all attack; the objects it names stay hidden until the
last raider falls; with a save id its clearance is saved, or it respawns after
a countdown shown over the camp.

enemy_banner() gives a level object for a hold-to-interact enemy banner with
its captives (tools/villagerkit.py villager_instance) and their rescue
points; tearing it down frees them all at once.

write_camp_prefabs() writes "prefabs/Enemy Camp" and "prefabs/Enemy Banner",
a camp of three raiders and a banner with two captives, ready to be placed
in a level as prefab instances."""
from levelkit import write, material, mesh, INTERACTABLE_LAYER
from enemykit import enemy_instance, KINDS
from villagerkit import villager_instance

# Ids inside one camp or banner object; raiders, captives and their points
# count up from their bases.
RAIDER_BASE = 100
CAPTIVE_BASE = 200
RESCUE_BASE = 300


def camp_materials():
    # "Camp Cloth" comes with the shared scenery materials.
    material("Banner Pole", "#4A3424")


def _countdown(oid):
    """The respawn countdown over the camp: a world-space board, hidden."""
    return {"id": oid, "name": "Respawn Timer", "position": [0, 3.2, 0], "active": False,
            "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1.2, 0.4]}},
                           {"type": "Canvas", "fields": {"renderMode": 1}},
                           {"type": "LookToCameraAtOnEnable"}],
            "children": [
                {"name": "Back", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "sizeDelta": [0, 0]}},
                    {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.08}}]},
                {"name": "Time", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "sizeDelta": [0, 0]}},
                    {"type": "Text", "id": oid + 1, "fields": {
                        "text": "00:30", "fontSize": 0.26, "alignment": 4, "color": "#FFE9B8"}}]}]}


def camp_area(oid, name, position, radius, raiders, save_id="", respawns=False, respawn_duration=30.0,
              hexes=(), hidden=()):
    """An enemy camp at position with a trigger sphere of radius. raiders:
    (kind, [x, y, z] relative to the camp, yaw) per raider; hexes: the ids of
    the Hex objects of the camp's ground (empty: the sphere alone wakes it);
    hidden: ids of objects, outside the camp, shown once it is cleared."""
    if radius <= 0:
        raise ValueError(f"camp_area '{name}': radius must be above 0, not {radius}")
    if not raiders:
        raise ValueError(f"camp_area '{name}': a camp needs at least one raider")
    if respawns and respawn_duration <= 0:
        raise ValueError(f"camp_area '{name}': respawn_duration must be above 0")
    children = []
    for i, (kind, local, yaw) in enumerate(raiders):
        if kind not in KINDS:
            raise ValueError(f"camp_area '{name}': unknown raider kind {kind!r}")
        children.append(enemy_instance(oid + RAIDER_BASE + i, f"{name} {kind} {i + 1}", local, kind, yaw))
    children.append(_countdown(oid + 10))
    fields = {"sphereCollider": oid + 1, "isRespawnsTheEnemies": respawns,
              "respawnDuration": respawn_duration, "timerGroup": oid + 10, "timerText": oid + 11,
              "hexes": list(hexes), "hideTheseObjectsWhileEnemiesAlive": list(hidden), "saveID": save_id}
    return {"id": oid, "name": name, "layer": INTERACTABLE_LAYER, "position": list(position),
            "components": [
                {"type": "SphereCollider", "id": oid + 1, "fields": {"isTrigger": True, "radius": radius}},
                {"type": "AttackerNPCInitializeArea", "id": oid + 2, "fields": fields}],
            "children": children}


def _fill_bar_canvas(oid):
    """The hold bar over the banner: canvas oid + 1, fill image oid + 5."""
    return {"id": oid, "name": "Interact Canvas", "position": [0, 2.6, 0], "active": False,
            "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1.1, 0.2]}},
                           {"type": "Canvas", "id": oid + 1, "fields": {"renderMode": 1}},
                           {"type": "LookToCameraAtOnEnable"}],
            "children": [{"id": oid + 2, "name": "Bar Group", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
                "children": [
                    {"name": "Bar Back", "components": [
                        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [0, 0]}},
                        {"type": "Image", "fields": {"color": "#1E2A38CC", "cornerRadius": 0.05}}]},
                    {"id": oid + 4, "name": "Bar Fill", "components": [
                        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [-0.04, -0.04]}},
                        {"type": "Image", "id": oid + 5, "fields": {
                            "color": "#E5533D", "fillMethod": 1, "fillAmount": 0}}]}]}]}


def enemy_banner(oid, name, position, captives, yaw=0.0, effected=(), hold_seconds=2.0):
    """A banner at position holding captives: ([x, y, z] relative to the
    banner, job) per villager, each with its rescue point, shut until the
    banner is torn down. effected: ids of objects (outside the banner) shown
    once it is gone. Its id comes from the level controller."""
    if not captives:
        raise ValueError(f"enemy_banner '{name}': a banner needs at least one captive")
    if hold_seconds <= 0:
        raise ValueError(f"enemy_banner '{name}': hold_seconds must be above 0")
    held = []
    for i, (local, job) in enumerate(captives):
        vid = oid + CAPTIVE_BASE + i
        held.append(villager_instance(vid, f"{name} Captive {i + 1}", local, 180.0, job))
        held.append({"id": oid + RESCUE_BASE + i, "name": f"{name} Rescue {i + 1}", "layer": INTERACTABLE_LAYER,
                     "position": list(local),
                     "components": [
                         {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.0}},
                         {"type": "InjuredVillagerInteractable", "fields": {
                             "villager": vid, "initializeAutomaticallyAtStart": False,
                             "isJustOneTimeForAllGame": True}}]})
    captives_group = {"id": oid + 20, "name": "Captives", "children": held}
    flag = [mesh("Pole", "Cylinder", "Banner Pole", [0, 1.1, 0], [0.08, 1.1, 0.08]),
            mesh("Cloth", "Cube", "Camp Cloth", [0.32, 1.75, 0], [0.58, 0.62, 0.03]),
            mesh("Base", "Cylinder", "Banner Pole", [0, 0.05, 0], [0.5, 0.05, 0.5])]
    return {"id": oid, "name": name, "layer": INTERACTABLE_LAYER, "position": list(position),
            "rotation": [0, yaw, 0],
            "components": [
                {"type": "SphereCollider", "id": oid + 1, "fields": {"isTrigger": True, "radius": 1.3,
                                                                     "center": [0, 0.5, 0]}},
                {"type": "EnemyBannerInteractable", "id": oid + 2, "fields": {
                    "isCanInteractWhileMoving": False, "interactTriggerDuration": hold_seconds,
                    "animationTriggerKey": "Interact", "interactFillBarImage": oid + 15,
                    "trappedVillagersParent": oid + 20, "effectedObjects": list(effected)}}],
            "children": flag + [_fill_bar_canvas(oid + 10), captives_group]}


def write_camp_prefabs():
    camp_materials()
    camp = camp_area(1, "Enemy Camp", [0, 0, 0], 6.0,
                     [("Raider", [-1.5, 0, 1.0], 180.0), ("Raider", [1.5, 0, 1.0], 180.0),
                      ("Raider", [0, 0, -1.5], 0.0)])
    write("prefabs/Enemy Camp.json", {"objects": [camp]})
    banner = enemy_banner(1, "Enemy Banner", [0, 0, 0], [([-1.2, 0, 1.2], "Farmer"), ([1.2, 0, 1.2], "Builder")])
    write("prefabs/Enemy Banner.json", {"objects": [banner]})


if __name__ == "__main__":
    import sys
    sys.exit("campkit.py is a library: tools/make-levels.py writes its prefabs")
