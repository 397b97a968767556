"""Level 0, Driftwood Isle: the first island as it has always been (its tiles,
scenery, collectables, chest, workshop and east jetty stay where they are),
grown by a south-west spit with the fisher's hut, the beach camp and the dock
site, and two locked hexes bridging north to a small cove with a chest."""
from levelkit import *

LEVEL_NAME = "Driftwood Isle"
# The two bridge hexes toward the cove and what each costs.
BRIDGE = [((0, 4), requirements(("Wood", 2))), ((0, 5), requirements(("Wood", 2), ("Stone", 1)))]
COVE_CENTRE = (0, 7)
# New beach west of the start: the hut, the camp, the dock (axial coordinates).
SPIT = [(-2, -2), (-3, -1), (-4, 0)]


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
    material("Storm", "#5E6470")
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


def fishers_hut():
    """The fisher's hut west of the start: a closed shell (walls, roof, a shut
    door facing the start, a chimney). The entrance before the door leads into
    the hut's room; the hero comes back out at the exit point, facing away."""
    x, _, z = hex_position(-2, -2)
    return {"name": "Fisher's Hut", "position": [round(x - 0.1, 4), 0, round(z, 4)], "rotation": [0, 90, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1.5, 1.3, 1.3], "center": [0, 0.65, 0]}}],
            "children": [
                mesh("Walls", "Cube", "Wall", [0, 0.65, 0], [1.5, 1.3, 1.3]),
                mesh("Planking", "Cube", "Wood", [0, 0.12, 0], [1.56, 0.24, 1.36]),
                mesh("Roof", "Cone", "Roof", [0, 1.75, 0], [1.5, 0.9, 1.4]),
                mesh("Door", "Cube", "Wood", [0, 0.45, 0.66], [0.45, 0.8, 0.04]),
                mesh("Window", "Cube", "Metal", [0.5, 0.8, 0.66], [0.3, 0.25, 0.03]),
                mesh("Chimney", "Cube", "StoneDark", [-0.45, 1.9, -0.3], [0.22, 0.6, 0.22]),
                mesh("Net", "Cube", "Canvas", [0.77, 0.7, -0.2], [0.03, 0.5, 0.6]),
                interior_entrance(HUT_ENTRANCE, "Interior Entrance", [0, 0, 1.05], 1.2,
                                  target_place=HUT_ROOM + 1),
                # The door stands at the corner of the hut's hex; the hero comes
                # out a little north of it, on the ground of the hex east of it.
                point(HUT_EXIT_POINT, "Exit Point", [-0.3, 0, 1.0])]}


# The hut's room lies far below the island; its ids and the door's.
HUT_ROOM_AT = (-40.0, INTERIOR_DEPTH, -5.0)
OUTSIDE, INTERIORS, HUT_ENTRANCE, HUT_EXIT_POINT = 7000, 7010, 7020, 7030
HUT_ROOM, HUT_ROOM_EXIT, BED_SLEEP_POINT, BED_WAKE_UP_POINT = 7100, 7110, 7120, 7130


def fishers_hut_room():
    """Inside the fisher's hut: a plank floor, walls open toward the camera,
    the bed the hero wakes in (its sleep and wake-up points), a table with
    stools, a stove, a net on the wall, and the way out by the door."""
    legs = [mesh(f"Leg {i + 1}", "Cube", "Wood", [x, 0.34, z], [0.07, 0.68, 0.07])
            for i, (x, z) in enumerate([(-0.48, -0.28), (0.48, -0.28), (-0.48, 0.28), (0.48, 0.28)])]
    table = {"name": "Table", "position": [1.3, 0, 0.9],
             "components": [{"type": "BoxCollider", "fields": {"size": [1.1, 0.75, 0.7], "center": [0, 0.375, 0]}}],
             "children": [mesh("Top", "Cube", "Wood", [0, 0.71, 0], [1.1, 0.06, 0.7])] + legs + [
                 mesh("Bowl", "Sphere", "Metal", [0.2, 0.78, 0.05], [0.22, 0.08, 0.22]),
                 mesh("Fish", "Cube", "Metal", [-0.2, 0.76, -0.05], [0.32, 0.04, 0.1], [0, 25, 0]),
                 mesh("Candle", "Cylinder", "Wall", [-0.35, 0.82, 0.2], [0.05, 0.1, 0.05])]}
    stools = [solid_block(f"Stool {i + 1}", "Wood", [1.3 + dx, 0.2, 0.9 + dz], [0.35, 0.4, 0.35])
              for i, (dx, dz) in enumerate([(-0.2, -0.65), (0.75, 0.05)])]
    bed = {"name": "Bed", "position": [-1.75, 0, 0.95],
           "components": [{"type": "BoxCollider", "fields": {"size": [0.95, 0.5, 1.9], "center": [0, 0.25, 0]}}],
           "children": [
               mesh("Frame", "Cube", "Wood", [0, 0.18, 0], [0.95, 0.36, 1.9]),
               mesh("Mattress", "Cube", "Canvas", [0, 0.42, -0.03], [0.82, 0.12, 1.7]),
               mesh("Pillow", "Cube", "Wall", [0, 0.52, 0.68], [0.6, 0.1, 0.3]),
               mesh("Blanket", "Cube", "Camp Cloth", [0, 0.5, -0.35], [0.86, 0.06, 0.95]),
               mesh("Headboard", "Cube", "Wood", [0, 0.5, 0.93], [0.95, 0.65, 0.06])]}
    stove = solid_block("Stove", "StoneDark", [0.1, 0.4, 1.7], [0.8, 0.8, 0.5])
    stove["children"] += [mesh("Pipe", "Cylinder", "Charred", [0, 0.8, 0], [0.12, 0.45, 0.12]),
                          mesh("Glow", "Cube", "Roof", [0, -0.15, -0.26], [0.35, 0.2, 0.02])]
    w, d = 5.0, 4.0
    return interior_place(HUT_ROOM, "Fisher's Hut Room", HUT_ROOM_AT, room_shell(w, d, 1.6, "Wood", "Wall") + [
        bed, table] + stools + [stove,
        mesh("Net", "Cube", "Canvas", [w / 2 - 0.02, 0.9, -0.3], [0.03, 0.6, 1.1]),
        mesh("Shelf", "Cube", "Wood", [-0.9, 1.1, d / 2 - 0.08], [1.0, 0.05, 0.2]),
        mesh("Jar 1", "Cylinder", "Metal", [-1.2, 1.22, d / 2 - 0.08], [0.08, 0.1, 0.08]),
        mesh("Jar 2", "Cylinder", "Roof", [-0.9, 1.2, d / 2 - 0.08], [0.07, 0.08, 0.07]),
        mesh("Rug", "Cylinder", "Camp Cloth", [0.1, 0.01, -0.4], [1.3, 0.01, 0.9]),
        mesh("Door", "Cube", "Wood", [0.55, 0.45, -d / 2 - 0.35], [0.06, 0.8, 0.5], [0, 30, 0]),
        point(BED_SLEEP_POINT, "Bed Sleep Point", [-1.75, 0.5, 0.9], 180),
        point(BED_WAKE_UP_POINT, "Bed Wake Up Point", [-0.95, 0, 0.7], 90)] + fisher_in_hut() + [
        # Listed after the points: the first entrance is where the hero comes in.
        interior_entrance(HUT_ROOM_EXIT, "Exit", [0, 0, -d / 2 + 0.45], 1.0, outside_point=HUT_EXIT_POINT)])


def beach_camp():
    """The beach camp the fisher sends the hero to: a ring of stones round a
    fire, two log seats, and the point the guide line leads to."""
    x, _, z = hex_position(-3, -1)
    stones = [mesh(f"Fire Stone {i + 1}", "Rock", "StoneDark",
                   [round(0.32 * math.cos(a), 3), 0, round(0.32 * math.sin(a), 3)], [0.16, 0.12, 0.16])
              for i, a in enumerate([k * math.pi / 3 for k in range(6)])]
    return {"name": "Beach Camp", "position": [round(x, 4), 0, round(z, 4)], "children": stones + [
        mesh("Fire Log 1", "Cylinder", "Charred", [0, 0.06, 0], [0.07, 0.22, 0.07], [90, 30, 0]),
        mesh("Fire Log 2", "Cylinder", "Charred", [0, 0.08, 0], [0.07, 0.22, 0.07], [90, 120, 0]),
        mesh("Embers", "Cone", "Roof", [0, 0.15, 0], [0.16, 0.18, 0.16]),
        mesh("Seat North", "Cylinder", "Wood", [0, 0.1, 0.65], [0.12, 0.35, 0.12], [0, 0, 90]),
        mesh("Seat West", "Cylinder", "Wood", [-0.65, 0.1, 0], [0.12, 0.35, 0.12], [90, 0, 0]),
        dict(marker("Camp Target Point", [0.55, 0, -0.35], 0.25, post=False), id=CAMP_POINT),
        # The walk out of the hut ends when the hero steps into the camp.
        {"id": CAMP_REACH, "name": "Camp Reach Point", "layer": INTERACTABLE_LAYER, "position": [0.3, 0, -0.2],
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 2.0, 1.6],
                                                           "center": [0, 1, 0]}},
                        {"type": "QuestReachPoint", "id": CAMP_REACH + 1, "fields": {"quest": QUEST_IDS[1] + 1}}]}]}


def dock_site():
    """The dock on the south-west shore: old posts reaching out over the water
    and the marked place where the boat will be repaired and boarded."""
    x, _, z = hex_position(-4, 0)
    posts = [mesh(f"Old Post {i + 1}", "Cylinder", "Wood", [px, -0.2, pz], [0.12, 0.45, 0.12])
             for i, (px, pz) in enumerate([(-0.9, -0.45), (-0.9, 0.45), (-1.9, -0.45), (-1.9, 0.45)])]
    planks = [mesh(f"Old Plank {i + 1}", "Cube", "Wood", [-0.75 - 0.34 * i, 0.1, 0], [0.28, 0.06, 1.0])
              for i in range(3)]
    return {"name": "Dock Site", "position": [round(x, 4), 0, round(z, 4)], "children": posts + planks + [
        marker("Boat Repair Site", [-3.0, -0.1, 0], 1.2, mat="Unlock Mark", post=False),
        marker("Boat Boarding Point", [-1.3, 0.1, 0], 0.3, post=False),
        fisher_at_dock()]}


# --- The quest chain -----------------------------------------------------------
# Object ids of the chain's pieces (each quest's component is its id + 1).
QUEST_IDS = [12010 + 10 * i for i in range(13)]
CAMP_POINT, CAMP_REACH = 12200, 12210
FISHER_HUT, FISHER_DOCK, BOAT = 8000, 8100, 8200
BOAT_MODEL, BOAT_DOCK = BOAT + 27, BOAT + 60
WAKE_UP_TRIGGER, WAKE_SHOT_FISHER, WAKE_SHOT_HERO = 8050, 8060, 8070
BOAT_TALK_TRIGGER, BOAT_SHOT = 8150, 8160
# What the boat's repair asks, phase by phase: the hull's planks, then the
# stones of its ballast.
BOAT_PHASES = [("Wood", 4), ("Stone", 2)]
FISHER_ICON = {"icon": "person", "color": "#5B8DB8"}


def fisher_figure(oid, name, position, yaw, quest_related):
    """The old fisher: a capsule body like the hero's in an oilskin coat, a
    grey beard and a wide hat. No animator: he stands and talks. Shown or
    hidden by the chain (quest_related: the component's fields)."""
    material("Fisher Coat", "#E0A526")
    material("Fisher Trousers", "#3B4A5C")
    material("Fisher Skin", "#E3B48A")
    material("Fisher Beard", "#D8D8D0")
    return {"id": oid, "name": name, "position": [round(v, 4) for v in position], "rotation": [0, yaw, 0],
            # No collider: he never stands in the hero's way to a door or a patch.
            "components": [{"type": "QuestReleatedObject", "id": oid + 1, "fields": quest_related}],
            "children": [
                mesh("Body", "Capsule", "Fisher Coat", [0, 1.0, 0], [0.55, 0.45, 0.45]),
                mesh("Leg L", "Capsule", "Fisher Trousers", [-0.13, 0.32, 0], [0.2, 0.3, 0.2]),
                mesh("Leg R", "Capsule", "Fisher Trousers", [0.13, 0.32, 0], [0.2, 0.3, 0.2]),
                mesh("Arm L", "Capsule", "Fisher Coat", [-0.34, 1.05, 0], [0.16, 0.28, 0.16]),
                mesh("Arm R", "Capsule", "Fisher Coat", [0.34, 1.05, 0], [0.16, 0.28, 0.16]),
                {"id": oid + 10, "name": "Head", "position": [0, 1.65, 0], "children": [
                    mesh("Face", "Sphere", "Fisher Skin", [0, 0, 0], [0.42, 0.42, 0.42]),
                    mesh("Beard", "Sphere", "Fisher Beard", [0, -0.12, 0.12], [0.3, 0.26, 0.2]),
                    mesh("Hat Brim", "Cylinder", "Fisher Coat", [0, 0.18, 0], [0.62, 0.02, 0.62]),
                    mesh("Hat Crown", "Cylinder", "Fisher Coat", [0, 0.28, 0], [0.34, 0.1, 0.34])]}]}


def shot(oid, name, position, look_at):
    """A fixed camera view a dialogue line cuts to; off until a line shows it."""
    return {"id": oid, "name": name, "active": False, "position": [round(v, 4) for v in position],
            "components": [{"type": "VirtualCamera", "id": oid + 1, "fields": {
                "priority": 30, "lookAt": look_at, "fieldOfView": 40, "blendTime": 0.8}}]}


def line(name, text, camera=None, options=None):
    # The hero is hidden during the lines: the animator has no lying pose yet,
    # and a hero standing on the bed would spoil the bed's view.
    out = {"CharacterIcon": FISHER_ICON, "CharacterName": name, "DialogueText": text}
    if camera is not None:
        out["VirtualCamera"] = camera
    if options:
        out["Options"] = [{"OptionText": o, "NextDialogueIndex": -1} for o in options]
    return out


def wake_up_dialogue():
    """The fisher's first words to the hero, who wakes in his bed: he found
    the hero washed ashore and sends them out to the camp by the beach."""
    fisher, hero = WAKE_SHOT_FISHER + 1, WAKE_SHOT_HERO + 1
    return {"id": WAKE_UP_TRIGGER, "name": "Wake Up Dialogue", "components": [
        {"type": "DialogueTrigger", "id": WAKE_UP_TRIGGER + 1, "fields": {"dialogues": [
            line("Old Fisher", "Easy now, easy. The sea gave you back, but it took its time about it.", fisher),
            line("Old Fisher", "I found you on my beach at dawn, tangled in a net, with half a boat around you.",
                 hero, ["Where am I?"]),
            line("Old Fisher", "<b>Driftwood Isle</b>. Trees, rocks, one stubborn old fisher. "
                 "Nobody washes up here on purpose.", fisher),
            line("Old Fisher", "Go and warm up by the <color=#FFC83D>camp fire</color>, just out of the door "
                 "and along the beach. I'll be along.", fisher)]}}]}


def boat_dialogue():
    """At the dock the fisher explains the old boat: wood for the hull, stone
    for the ballast, and it will carry the hero to the big island."""
    (_, wood), (_, stone) = BOAT_PHASES
    return {"id": BOAT_TALK_TRIGGER, "name": "Boat Dialogue", "layer": INTERACTABLE_LAYER, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 2.0, 1.6], "center": [0, 1, 0]}},
        {"type": "DialogueTrigger", "id": BOAT_TALK_TRIGGER + 1, "fields": {"dialogues": [
            line("Old Fisher", "There she is. She was a fine boat once, before the reef had a bite of her.",
                 BOAT_SHOT + 1),
            line("Old Fisher", f"Patch the hull with <color=#FFC83D>{wood} wood</color> and weigh her keel with "
                 f"<color=#FFC83D>{stone} stone</color>, and she'll carry you across to the big island.",
                 BOAT_SHOT + 1, ["I'll get her seaworthy."]),
            line("Old Fisher", "Good. Stand by the pier and hand the pieces over as you bring them. "
                 "I'll do the hammering.")]}}]}


def fisher_in_hut():
    """The fisher beside the bed, with the wake-up dialogue and its two
    views; he stays until the hero has reached the camp."""
    figure = fisher_figure(FISHER_HUT, "Old Fisher", [0.3, 0, 0.9], -100,
                           {"targetQuest": QUEST_IDS[1] + 1, "isReverse": True})
    return [figure, wake_up_dialogue(),
            shot(WAKE_SHOT_FISHER, "Fisher Shot", [-1.4, 1.9, -1.7], FISHER_HUT + 10),
            shot(WAKE_SHOT_HERO, "Bed Shot", [-0.2, 1.9, -0.6], BED_SLEEP_POINT)]


def fisher_at_dock():
    """The fisher waiting by the old posts once the cove chest is open, with
    his talk about the boat (its trigger shows with that quest)."""
    figure = fisher_figure(FISHER_DOCK, "Old Fisher At Dock", [0.4, 0, 0.6], -120,
                           {"targetQuest": QUEST_IDS[6] + 1})
    talk = boat_dialogue()
    talk["position"] = [0.0, 0, 0.0]
    figure["children"].append(talk)
    return {"name": "Fisher Place", "children": [
        figure, shot(BOAT_SHOT, "Boat Shot", [-0.6, 1.8, 1.8], BOAT + 21)]}


def boat_repair():
    """The boat at the dock: at level 0 a wreck lying in the shallows; its
    construction asks wood for the hull, then stone for the ballast, both
    paid at one patch at the land end of the pier; level 1 is the repaired
    boat, riding at the repair site."""
    x, _, z = hex_position(-4, 0)
    oid = BOAT
    hull_at = [-3.0, 0, 0]
    wreck = {"id": oid + 10, "name": "Level 0", "children": [
        mesh("Broken Hull", "Cube", "Charred", [hull_at[0], -0.15, 0.1], [0.9, 0.35, 2.0], [0, 12, 14]),
        mesh("Loose Plank 1", "Cube", "Wood", [hull_at[0] + 0.6, -0.05, -0.8], [0.2, 0.05, 0.9], [0, 40, 0]),
        mesh("Loose Plank 2", "Cube", "Wood", [hull_at[0] - 0.5, -0.05, 0.9], [0.2, 0.05, 0.8], [0, -25, 0]),
        mesh("Broken Mast", "Cylinder", "Wood", [hull_at[0], 0.2, 0.3], [0.08, 0.35, 0.08], [30, 0, 10])]}
    # The repaired boat is the player's ship, moored at the pier's dock: the
    # hero boards it by standing on the pier's end until the bar fills. Ship
    # and dock stand beside the level groups (the shipyard shows them from
    # level 1 on), so the group's pop-in never scales the ship it moors.
    boat = {"id": oid + 20, "name": "Level 1"}
    ship = (
        {"id": oid + 21, "name": "Boat", "position": hull_at, "rotation": [0, -90, 0], "layer": SHIP_LAYER,
         "components": [
             {"type": "BoxCollider", "id": oid + 22, "fields": {"size": [1.0, 1.0, 2.4], "center": [0, 0.4, 0]}},
             {"type": "HealthController", "id": oid + 23, "fields": {"maxHealth": 100}},
             {"type": "NavMeshAgent", "id": oid + 24, "fields": {
                 "radius": 1.0, "height": 2.0, "speed": 6, "meshKind": 1, "updateRotation": False}},
             {"type": "PlayerShipController", "id": oid + 25, "fields": {
                 "movementSpeed": 6, "rotationSpeed": 4, "agent": oid + 24}},
             {"type": "Ship", "id": oid + 26, "fields": {"agent": oid + 24, "shipController": oid + 25}}],
         "children": [{"id": BOAT_MODEL, "name": "Model", "children": [
             mesh("Hull", "Cube", "Wood", [0, 0.05, 0], [0.9, 0.4, 2.1]),
             mesh("Bow", "Cone", "Wood", [0, 0.05, 1.25], [0.45, 0.4, 0.45], [90, 0, 0]),
             mesh("Keel Stones", "Cube", "StoneDark", [0, 0.2, 0], [0.7, 0.1, 1.6]),
             mesh("Bench", "Cube", "Wood", [0, 0.32, -0.3], [0.85, 0.06, 0.3]),
             mesh("Mast", "Cylinder", "Wood", [0, 1.0, 0.3], [0.08, 0.85, 0.08]),
             mesh("Sail", "Cube", "Canvas", [0, 1.2, 0.05], [0.04, 1.0, 0.6])]}]})
    patch = [-0.3, 0, -0.6]
    phase_groups = []
    for n, (item, _) in enumerate(BOAT_PHASES):
        parts = ([mesh("New Planks", "Cube", "Wood", [hull_at[0], 0.1, 0], [0.85, 0.06, 1.8])] if n == 0 else
                 [mesh("Patched Hull", "Cube", "Wood", [hull_at[0], 0.05, 0], [0.9, 0.4, 2.1]),
                  mesh("Ballast", "Rock", "Stone", [hull_at[0], 0.3, -0.3], [0.3, 0.2, 0.3])])
        phase_groups.append({"id": oid + 40 + 10 * n, "name": f"Phase {n}", "children": parts + [
            spend_area(oid + 100 * (n + 1), "Boat", "Site Mark", 1.1, 1.4, 2.0, 1.3, patch)]})
    construction = {"id": oid + 30, "name": "Construction 0",
                    "components": [{"type": "Construction", "id": oid + 31, "fields": {"phases": [
                        {"itemRequirements": {"List": [{"DataID": item, "UniqueInventoryIndex": 0, "Count": count}]},
                         "objectGroup": oid + 40 + 10 * n} for n, (item, count) in enumerate(BOAT_PHASES)]}}],
                    "children": phase_groups}
    return {"id": oid, "name": "Boat Repair", "position": [round(x, 4), 0, round(z, 4)],
            "components": [
                {"type": "ShipyardBuilding", "id": oid + 1, "fields": {
                    "levelGroups": [{"parent": oid + 10}, {"parent": oid + 20}],
                    "ship": oid + 26, "shipDock": BOAT_DOCK + 2}},
                {"type": "Constructable", "id": oid + 2, "fields": {
                    "constructions": [oid + 31], "title": "Boat"}}],
            "children": [wreck, boat, construction, ship, boat_dock(hull_at)]}


def boat_dock(hull_at):
    """The pier's end as a dock: its trigger covers the end of the planks,
    where the hero stands to board; the boat is moored beside it."""
    # The trigger reaches from the pier's land end over the planks, so the
    # hero walking onto the pier stands in it on the last ground.
    return {"id": BOAT_DOCK, "name": "Boat Dock", "position": [-0.9, 0, 0], "layer": INTERACTABLE_LAYER,
            "components": [
                {"type": "BoxCollider", "id": BOAT_DOCK + 1, "fields": {
                    "isTrigger": True, "size": [1.6, 2.0, 1.6], "center": [0, 1, 0]}},
                {"type": "ShipDock", "id": BOAT_DOCK + 2, "fields": {
                    "playerPoint": BOAT_DOCK + 3, "shipPoint": BOAT_DOCK + 4, "interactFillSpeed": 0.8}}],
            "children": [point(BOAT_DOCK + 3, "Dock Player Point", [0.4, 0.05, 0], 90),
                         point(BOAT_DOCK + 4, "Dock Ship Point", [hull_at[0] + 0.9, 0, 0], -90)]}


# The voyage: the marker at sea west of the dock and the storm past it.
VOYAGE, VOYAGE_MARKER, VOYAGE_REACH, TORNADO = 8500, 8510, 8520, 8530
VOYAGE_AT = (-24.0, -7.0)
TORNADO_OFFSET = (-9.0, -4.0)


def tornado():
    """A spinning funnel of dark cones with a ring of dust, its howl a slow
    looped rush; hidden until the storm's quest, which sends it at the boat."""
    layers = [mesh(f"Funnel {i + 1}", "Cone", "Storm", [0, 1.2 + 1.6 * i, 0],
                   [0.7 + 0.9 * i, 1.4, 0.7 + 0.9 * i], [180, 0, 0]) for i in range(4)]
    return {"id": TORNADO, "name": "Tornado", "position": [TORNADO_OFFSET[0], 0, TORNADO_OFFSET[1]],
            "components": [
                {"type": "TornadoFunnel", "id": TORNADO + 1, "fields": {"spinSpeed": 240, "swayRadius": 0.4}},
                {"type": "ParticleSystem", "id": TORNADO + 2, "fields": {
                    "startLifetime": 2.0, "startSpeed": 3.0, "startSize": 0.5, "startColor": "#8A8F99C0",
                    "emissionRate": 40, "maxParticles": 120, "gravityModifier": -0.4, "shapeRadius": 1.5}},
                {"type": "AudioSource", "id": TORNADO + 3, "fields": {
                    "clip": "swoosh", "loop": True, "playOnAwake": True, "pitch": 0.45, "volume": 0.8,
                    "spatialBlend": 1.0, "minDistance": 4, "maxDistance": 40}}],
            "children": layers + [point(TORNADO + 10, "Tornado Ship Follow Point", [0, 3.5, 0])]}


def voyage():
    """The way out to sea: the marker the boat sails to (its reach point on
    the water) and the tornado waiting past it."""
    return {"id": VOYAGE, "name": "Voyage", "position": [VOYAGE_AT[0], 0, VOYAGE_AT[1]], "children": [
        dict(marker("Voyage Marker", [0, -0.1, 0], 1.5, mat="Unlock Mark", post=True), id=VOYAGE_MARKER),
        {"id": VOYAGE_REACH, "name": "Voyage Reach Point", "layer": INTERACTABLE_LAYER, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [4.0, 3.0, 4.0], "center": [0, 1, 0]}},
            {"type": "QuestReachPoint", "id": VOYAGE_REACH + 1, "fields": {"quest": QUEST_IDS[10] + 1}}]},
        tornado()]}


def quest(n, kind, title, icon, fields, target=1, line_point=None, prize=None, camera=None):
    q = {"Title": title, "Icon": icon, "TargetValue": target, "TargetLevelIndex": 0}
    if line_point is None:
        q["isNeedsToShowTheLineRenderer"] = False
    else:
        q["lineRendererPoint"] = line_point
    if prize:
        q["PrizeItemData"], q["PrizeValue"] = f"ItemDatas/{prize[0]}", prize[1]
    if camera is not None:
        q["enterCameraPoint"] = camera
    q.update(fields)
    return {"id": QUEST_IDS[n], "name": f"Quest {n} {title}",
            "components": [{"type": kind, "id": QUEST_IDS[n] + 1, "fields": q}]}


def quest_chain(tile_ids):
    """The first island's chain, in the order the player meets it."""
    bridge_end = tile_ids[BRIDGE[1][0]]
    return [
        quest(0, "QFirstTimeWakeUp", "Wake up", "person", {
            "beginningInteriorPlace": HUT_ROOM + 1, "bedSleepPoint": BED_SLEEP_POINT,
            "bedWakeUpPoint": BED_WAKE_UP_POINT, "dialogueTrigger": WAKE_UP_TRIGGER + 1}),
        quest(1, "QReachTargetPoint", "Go to the beach camp", "arrow", {"reachPoint": CAMP_REACH + 1},
              line_point=CAMP_POINT),
        quest(2, "QCollectItem", "Gather wood", "wood", {"itemData": "ItemDatas/Wood"}, target=6,
              line_point=1100),
        quest(3, "QCollectItem", "Mine stone", "stone", {"itemData": "ItemDatas/Stone"}, target=3,
              line_point=1105),
        quest(4, "QCompleteConstruction", "Raise the workshop", "house", {"construction": 4031},
              line_point=4100, prize=("Currency", 10), camera=4000),
        quest(5, "QUnlockHex", "Bridge to the north cove", "lock", {
            "hex": bridge_end, "onlyCanInteractWithThisHex": False}, line_point=bridge_end,
              prize=("Wood", 3), camera=bridge_end),
        quest(6, "QInteractWithObject", "Open the cove chest", "coin", {"interactableObject": 3603},
              line_point=3600, prize=("Currency", 15)),
        quest(7, "QCompleteDialogue", "Talk to the fisher", "person", {
            "dialogueTrigger": BOAT_TALK_TRIGGER + 1, "destroyTheseObjectsWhenCompleted": [BOAT_TALK_TRIGGER]},
              line_point=FISHER_DOCK),
        quest(8, "QCompleteConstruction", "Repair the boat", "star", {
            # The patch shows once the fisher has explained the boat.
            "construction": BOAT + 31, "spendArea": BOAT + 101},
              line_point=BOAT + 100, prize=("Currency", 25), camera=BOAT + 21),
        quest(9, "QInteractShipDock", "Board the boat", "arrow", {"isEnter": True}, line_point=BOAT_DOCK),
        # A launch at the voyage puts the hero back on the pier, by the boat.
        quest(10, "QReachTargetPoint", "Sail out to the marker", "arrow", {
            "reachPoint": VOYAGE_REACH + 1, "playerStartPoint": BOAT_DOCK + 3}, line_point=VOYAGE_MARKER),
        quest(11, "QTornado", "A storm!", "star", {
            "tornado": TORNADO, "ship": BOAT + 26, "tornadoShipFollowPoint": TORNADO + 10,
            "shipModelTransform": BOAT_MODEL, "tornadoAppearTween": 3, "HideDisplay": True,
            "CompleteWaitDurationWithoutPrize": 1.5}),
        # The skip's continuation must run before its reload.
        quest(12, "QSkipToNextLevel", "Washed away", "star", {
            "fadeOutDelay": 1.5, "fadeOutString": "Days later...", "HideDisplay": True,
            "CompleteWaitDurationWithoutPrize": 0.2})]


def build():
    """The level prefab's root object."""
    material("Site Mark", "#FFF3C4")
    unlock_mark_materials()
    tiles = HexTiles(1000)
    for q in range(-4, 5):
        for r in range(-4, 5):
            d = hex_distance(q, r)
            if d > 3 and not (d == 4 and (q, r) in [(4, -2), (-4, 2), (2, 2)]):
                continue
            kind = "Sand" if d >= 3 else "Grass"
            height = 0.4 if (q, r) == (1, -2) else 0.0
            if (q, r) == (1, -2):
                kind = "Rock"
            tiles.add(offset_of_axial(q, r), kind, height)
    for q, r in SPIT:
        tiles.add(offset_of_axial(q, r), "Sand")
    for xy, price in BRIDGE:
        tiles.add(xy, "Sand", locked_price=price)
    for xy in offset_disc(COVE_CENTRE, 1):
        tiles.add(xy, "Grass" if xy == COVE_CENTRE else "Sand")
    # Each unlock point stands on the last shown hex, facing the next bridge hex.
    tiles.add_unlock_point((0, 3), BRIDGE[0][0])
    tiles.add_unlock_point(BRIDGE[0][0], BRIDGE[1][0])

    scenery, next_id = [], 1100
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
    # The cove: palms round the chest. Nothing here is harvestable: each node
    # draws its drop count from the seeded random source when it starts, and
    # one more node would change every throw after it.
    for name, prefab, xy, dx, dz, yaw in [("Cove Palm 1", "Palm", (-1, 7), -0.2, 0.1, 30),
                                          ("Cove Palm 2", "Palm", (1, 7), 0.3, 0.2, 200),
                                          ("Cove Palm 3", "Palm", (0, 8), 0.1, 0.0, 50)]:
        x, _, z = offset_position(*xy)
        scenery.append({"prefab": f"prefabs/{prefab}", "id": next_id, "name": name,
                        "position": [round(x + dx, 4), 0, round(z + dz, 4)], "rotation": [0, yaw, 0]})
        next_id += 1

    tile_ids = {xy: 1000 + i for i, xy in enumerate(tiles.order)}
    island = island_root(20, LEVEL_NAME, [{"name": "Tiles", "children": tiles.objects()},
                                          {"id": 30, "name": "Scenery", "children": scenery}], [30], True)
    # The hero starts on the southern beach, looking up the island along the
    # open middle column (no scenery on q = 0).
    hx, _, hz = hex_position(0, -3)
    cx, _, cz = offset_position(*COVE_CENTRE)
    x, _, z = hex_position(-3, 1)
    # The outside world under one root, which the interior manager switches
    # off while the hero is in the hut; the hero, the sun and the interiors
    # stay beside it. The numbered objects keep their order, so their ids hold.
    outside = outside_root(OUTSIDE, [
        island,
        {"name": "Collectables", "children": island_collectables(2000)},
        chest(3500, "Chest", x, z, 90, "FirstIslandChest", 5),
        island_workshop(4000),
        east_jetty(3000),
        fishers_hut(), beach_camp(), dock_site(),
        chest(3600, "Cove Chest", round(cx, 4), round(cz - 0.3, 4), 180, "CoveChest", 10),
        travelling_spend_area(5000),
        sea(tiles.order),
        boat_repair(),
        voyage()])
    children = [outside,
                hero_instance(50, [hx, 0.05, hz], 5001),
                sun(),
                interior_manager(INTERIORS, OUTSIDE, [fishers_hut_room()]),
                quests_manager(12000, quest_chain(tile_ids))]
    return level_root(10, "Level 0", 0, (0, 0, 0), children), tiles.order
