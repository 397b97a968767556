#!/usr/bin/env python3
"""Writes the screens of the play scene (the "UI Manager" object of
content/scenes/Game Scene.json) and the loading screen of content/scenes/Boot.json.
Layouts are authored for the phone-portrait reference (1080 x 1920) and anchored
so that they also sit right in a landscape desktop window."""
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Palette
NAVY = "#12324FEE"
CREAM = "#FFF6E6"
INK = "#3A2E2A"
GREEN = "#43B866"
ORANGE = "#F0953A"
GREY = "#B9B1A7"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"

# The round open buttons at the window's right edge (140 across, anchored
# at the edge's middle by their right side): where each sits, so the
# tutorial hands can point at them.
UPGRADES_BUTTON_AT = (-36, 40)
INVENTORY_BUTTON_AT = (-36, -140)


def below_right_edge_button(at, size=140, gap=10):
    """Where a hand's tip (its top middle) goes, just below such a button."""
    return (at[0] - size / 2, at[1] - size / 2 - gap)


_next = [9000]
def nid():
    _next[0] += 1
    return _next[0]

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}

def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))

def obj(name, comps, children=None, active=True, oid=None):
    o = {"id": oid or nid(), "name": name, "components": comps}
    if not active: o["active"] = False
    if children: o["children"] = children
    return o

def image(color, icon="", raycast=False, corner=0, cid=None, **extra):
    f = {"color": color, "raycastTarget": raycast}
    if icon: f["icon"] = icon
    if corner: f["cornerRadius"] = corner
    f.update(extra)
    c = {"type": "Image", "fields": f}
    if cid: c["id"] = cid
    return c

def text(value, size, color=WHITE, align=4, cid=None):
    c = {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align}}
    if cid: c["id"] = cid
    return c

def group(cid, alpha=1, blocks=True):
    return {"type": "CanvasGroup", "id": cid, "fields": {"alpha": alpha, "blocksRaycasts": blocks}}

def button(label, color, size, pos, amin=(0.5, 0.5), font=64, bid=None, name="Button"):
    img_id = nid()
    bid = bid or nid()
    return obj(name, [rect(amin, pos=pos, size=size), image(color, "roundedBox", raycast=True, cid=img_id),
                      {"type": "Button", "id": bid, "fields": {"targetGraphic": img_id}},
                      {"type": "ButtonFeedback"}],
               [obj("Label", [stretch(), text(label, font, WHITE)])]), bid

def main_menu():
    play, play_id = button("PLAY", GREEN, (540, 170), (0, -300), font=80, name="Play Button")
    return obj("Main Menu", [stretch(), group(2201, 0), {"type": "UIMainMenu", "id": 2202,
               "fields": {"canvasGroup": 2201, "playButton": play_id}}], [
        obj("Backdrop", [stretch(), image(NAVY, raycast=True)]),
        obj("Title", [rect(pos=(0, 390), size=(1000, 180)), text("TIDEHOLD", 150, "#FFE9B8")]),
        obj("Tagline", [rect(pos=(0, 260), size=(1000, 80)), text("Settle the islands. Hold the tide.", 46, "#CFE3F5")]),
        obj("Emblem", [rect(pos=(0, 30), size=(280, 280)), image("#FFFFFF30", "circle")], [
            obj("Tower", [rect(size=(180, 180)), image(GOLD, "house")])]),
        play], active=False, oid=22)

def toggle(name, y, ids):
    tid, img_id, knob, on_mark, off_mark = ids
    track = obj(name + " Switch", [rect((1, 0.5), pivot=(1, 0.5), pos=(-40, 0), size=(200, 96)),
                                    image(GREEN, "roundedBox", raycast=True, cid=img_id),
                                    {"type": "ToggleButton", "id": tid, "fields": {
                                        "toggleMainImage": img_id,
                                        "toggleMainOn": {"icon": "roundedBox", "color": GREEN},
                                        "toggleMainOff": {"icon": "roundedBox", "color": GREY},
                                        "toggleKnob": knob, "knobOnPosition": on_mark,
                                        "knobOffPosition": off_mark, "value": True}}],
                [obj("On Place", [rect(pos=(52, 0), size=(10, 10))], oid=on_mark),
                 obj("Off Place", [rect(pos=(-52, 0), size=(10, 10))], oid=off_mark),
                 obj("Knob", [rect(pos=(52, 0), size=(80, 80)), image(WHITE, "circle")], oid=knob)])
    return obj(name + " Row", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(640, 120)),
                               image("#00000010", "roundedBox")], [
        obj("Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(360, 100)), text(name, 54, INK, align=3)]),
        track])

def settings():
    close, close_id = button("Done", ORANGE, (420, 130), (0, 110), amin=(0.5, 0), font=60, name="Close Button")
    gear_btn_img = nid()
    gear_btn = nid()
    rows = [toggle("Sound", -200, (2301, nid(), nid(), nid(), nid())),
            toggle("Music", -340, (2302, nid(), nid(), nid(), nid())),
            toggle("Vibration", -480, (2303, nid(), nid(), nid(), nid()))]
    panel = obj("Panel", [rect(size=(740, 800)), image(CREAM, "roundedBox", raycast=True, corner=48)], [
        obj("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(640, 110)),
                       text("<b>Settings</b>", 72, INK)])] + rows + [close], oid=2311)
    popup = obj("Settings Panel", [stretch(), group(2310, 0), {"type": "UIPopUp", "id": 2312,
                "fields": {"canvasGroup": 2310, "groupTransform": 2311}}], [
        obj("Dim", [stretch(), image("#00000099", raycast=True)]), panel], active=False)
    gear = obj("Gear Button", [rect((1, 1), pivot=(1, 1), pos=(-36, -40), size=(120, 120)),
                               image("#00000066", "circle", raycast=True, cid=gear_btn_img),
                               {"type": "Button", "id": gear_btn, "fields": {"targetGraphic": gear_btn_img}},
                               {"type": "ButtonFeedback"}],
               [obj("Gear", [rect(size=(80, 80)), image(WHITE, "gear")])])
    return obj("Settings", [stretch(), {"type": "UISettings", "fields": {
        "hapticToggle": 2303, "soundToggle": 2301, "musicToggle": 2302,
        "isSoundToggleAlsoEffectTheMusicSettings": True, "settingsPopUp": 2312,
        "openButton": gear_btn, "closeButton": close_id}}], [gear, popup])

def upgrade_panel():
    """The panel over an upgradeable object: its bottom edge sits on the point
    it follows; the level is bought with coins."""
    stars = []
    for i in range(3):
        stars.append(obj("Star Slot %d" % (i + 1), [rect((0.5, 1), pos=(-56 + 56 * i, -122), size=(48, 48)),
                                                    image("#00000025", "star")],
                         [obj("Star", [stretch(), image(GOLD, "star")], active=False, oid=2811 + i)]))
    fill = obj("Fill", [rect((0, 0), (1, 1), size=(0, 0)), image(GOLD, "roundedBox")], oid=2815)
    slider = obj("Star Progress", [rect((0.5, 1), pos=(0, -164), size=(260, 16)),
                                   {"type": "Slider", "id": 2816, "fields": {
                                       "interactable": False, "fillRect": 2815, "value": 0}}], [
        obj("Track", [stretch(), image("#00000030", "roundedBox")]),
        obj("Fill Area", [stretch()], [fill])])
    stat = obj("Stat", [rect((0.5, 1), pos=(0, -200), size=(400, 40)),
                        {"type": "UpgradeStatUIElement", "id": 2817, "fields": {"prefix": "Sight ", "valueText": 2818}},
                        text("", 34, INK, cid=2818)], active=False)
    price_btn_img = nid()
    upgrade_btn = obj("Upgrade Button", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(260, 84)),
                                         image(GREEN, "roundedBox", raycast=True, cid=price_btn_img),
                                         {"type": "Button", "id": 2819, "fields": {"targetGraphic": price_btn_img}},
                                         {"type": "ButtonFeedback"}, group(2820)], [
        obj("Coin", [rect((0, 0.5), pos=(52, 0), size=(56, 56)), image(WHITE, "coin")]),
        obj("Price", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(92, 0), size=(-104, 0)),
                      text("0", 46, WHITE, align=3, cid=2821)])])
    max_info = obj("Max Level", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(300, 70)),
                                 image("#00000018", "roundedBox")], [
        obj("Label", [stretch(), text("<b>Max level</b>", 40, INK)])], active=False, oid=2822)
    close_img = nid()
    close = obj("Close Button", [rect((1, 1), pivot=(0.5, 0.5), pos=(-12, -12), size=(60, 60)),
                                 image(ORANGE, "circle", raycast=True, cid=close_img),
                                 {"type": "Button", "id": 2823, "fields": {"targetGraphic": close_img}},
                                 {"type": "ButtonFeedback"}], [
        obj("Cross", [rect(size=(34, 34)), image(WHITE, "cross")])])
    body = obj("Body", [rect(pivot=(0.5, 0), size=(440, 340)), image(CREAM, "roundedBox", raycast=True, corner=32)], [
        obj("Icon", [rect((0, 1), pivot=(0, 1), pos=(22, -20), size=(80, 80)), image("#5A8FC8", "shield", cid=2824)]),
        obj("Name", [rect((0, 1), pivot=(0, 1), pos=(116, -20), size=(280, 50)), text("", 40, INK, align=3, cid=2825)]),
        obj("Level", [rect((0, 1), pivot=(0, 1), pos=(116, -66), size=(280, 36)),
                      text("Level 1", 30, "#7A6A60", align=3, cid=2826)])] + stars + [slider, stat, upgrade_btn,
                                                                                     max_info, close], oid=2827)
    return obj("Upgrade Panel", [stretch(), group(2828, 0, blocks=True), {"type": "UpgradableUI", "id": 2829, "fields": {
        "canvasGroup": 2828, "panel": 2827, "iconImage": 2824, "nameText": 2825, "levelText": 2826,
        "starIcons": [2811, 2812, 2813], "starProgressSlider": 2816, "priceText": 2821,
        "upgradeButton": 2819, "upgradeButtonCanvasGroup": 2820, "maxLevelInfoGroup": 2822,
        "statElements": [2817], "closeButton": 2823}}], [body], active=False)

def quest_panel():
    """The current quest under the counters: icon, title, progress and the
    binocular button; a claim button with the prize once it is completed."""
    fill = obj("Fill", [rect((0, 0), (1, 1), size=(0, 0)), image(GOLD, "roundedBox")], oid=2911)
    bar = obj("Progress Bar", [rect((0, 0), pivot=(0, 0), pos=(116, 22), size=(300, 22)),
                               {"type": "Slider", "id": 2912, "fields": {
                                   "interactable": False, "fillRect": 2911, "value": 0}}], [
        obj("Track", [stretch(), image("#00000040", "roundedBox")]),
        obj("Fill Area", [stretch()], [fill])], oid=2913)
    binocular_img = nid()
    binocular = obj("Quest Binocular", [rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(96, 96)),
                                         image("#00000040", "circle", raycast=True, cid=binocular_img),
                                         {"type": "Button", "id": 2914, "fields": {"targetGraphic": binocular_img}},
                                         {"type": "ButtonFeedback"}], [
        obj("Lens", [rect(size=(60, 60)), image(WHITE, "ring", cid=2915)])])
    default = obj("Default Group", [stretch(), image(NAVY, "roundedBox", raycast=True, corner=28)], [
        obj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(84, 84)), image(WHITE, "star", cid=2916)]),
        obj("Title", [rect((0, 1), pivot=(0, 1), pos=(116, -14), size=(380, 60)),
                      text("", 40, WHITE, align=3, cid=2917)]),
        bar,
        obj("Progress", [rect((0, 0), pivot=(0, 0), pos=(426, 10), size=(100, 44)),
                         text("0/1", 34, CREAM, align=3, cid=2918)]),
        binocular], oid=2919)
    claim_img = nid()
    claim = obj("Quest Claim", [stretch(), image(GREEN, "roundedBox", raycast=True, corner=28, cid=claim_img),
                                {"type": "Button", "id": 2920, "fields": {"targetGraphic": claim_img}},
                                {"type": "ButtonFeedback"}], [
        obj("Claim Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(300, 90)),
                            text("<b>Claim</b>", 56, WHITE, align=3)]),
        obj("Prize Icon", [rect((1, 0.5), pivot=(1, 0.5), pos=(-150, 0), size=(84, 84)),
                           image(WHITE, "coin", cid=2921)]),
        obj("Prize Count", [rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(120, 80)),
                            text("0", 50, WHITE, align=3, cid=2922)])], active=False, oid=2923)
    complete = obj("Complete Group", [stretch(), image(GREEN, "roundedBox", corner=28)], [
        obj("Check", [rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(80, 80)), image(WHITE, "check")]),
        obj("Complete Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(120, 0), size=(400, 90)),
                               text("<b>Complete!</b>", 54, WHITE, align=3)])], active=False, oid=2924)
    label = obj("Quest Label", [rect((0, 0), (1, 1), size=(0, 0)), group(2925)], [default, claim, complete],
                active=False, oid=2926)
    return obj("Quest Panel", [rect((0, 1), pivot=(0, 1), pos=(36, -270), size=(640, 140)), group(2927),
                               {"type": "QuestUI", "id": 2928, "fields": {
                                   "hideCanvasGroup": 2927, "labelHideCanvasGroup": 2925, "label": 2926,
                                   "defaultGroup": 2919, "iconImage": 2916, "titleText": 2917,
                                   "progressBarSlider": 2912, "progressBarGroup": 2913, "progressText": 2918,
                                   "claimInfoPrizeIcon": 2921, "claimInfoText": 2922, "claimGroup": 2923,
                                   "completeGroup": 2924, "binocularIconImage": 2915, "claimButton": 2920,
                                   "binocularButton": 2914, "tutorialHighlight": 3100}}], [label])

# The dialogue and tutorial screens number their own parts, so that adding
# them leaves every other screen's ids as they were.
_screen_next = [3200]
def sid():
    _screen_next[0] += 1
    return _screen_next[0]

def sobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or sid())

def dialogue_screen():
    """The dialogue screen over the bottom of the play screen: the speaker's
    portrait and name plate above a box with the typed text, the next button
    in its corner, and the answers stacked above it ("Answer 0" nearest). The
    holder stays on; its panel fades in and out. The black screen lies behind
    the box for the lines that want it."""
    answers = []
    for i in range(3):
        img, bid, label = sid(), sid(), sid()
        answers.append(sobj("Answer %d" % i, [
            rect((0.5, 1), pivot=(0.5, 0), pos=(0, 190 + 132 * i), size=(900, 112)),
            image(NAVY, "roundedBox", raycast=True, corner=36, cid=img),
            {"type": "Button", "id": bid, "fields": {"targetGraphic": img}}, {"type": "ButtonFeedback"},
            {"type": "DialogueOptionUIElement", "id": 3011 + i, "fields": {"text": label, "button": bid}}], [
            sobj("Label", [rect((0, 0), (1, 1), size=(-60, 0)), text("", 46, WHITE, cid=label)])], active=False))
    next_img = sid()
    next_button = sobj("Dialogue Next", [rect((1, 0), pivot=(1, 0), pos=(-36, 32), size=(150, 110)),
                                        image(GREEN, "roundedBox", raycast=True, corner=30, cid=next_img),
                                        {"type": "Button", "id": sid(), "fields": {"targetGraphic": next_img}},
                                        {"type": "ButtonFeedback"}], [
        sobj("Next Icon", [rect(size=(70, 70)), image(WHITE, "arrowRight")], oid=3006)], oid=3005)
    box = sobj("Dialogue Box", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(1000, 440)),
                               image(CREAM, "roundedBox", raycast=True, corner=48)], [
        sobj("Portrait Frame", [rect((0, 1), pivot=(0, 0), pos=(40, -40), size=(200, 200)),
                               image(NAVY, "circle")], [
            sobj("Portrait", [rect(size=(150, 150)), image(GOLD, "person", cid=3002)])]),
        sobj("Name Plate", [rect((0, 1), pivot=(0, 0), pos=(260, -20), size=(420, 90)),
                           image(ORANGE, "roundedBox", corner=30)], [
            sobj("Name", [stretch(), text("", 48, WHITE, cid=3003)])]),
        sobj("Inner Name", [rect((0, 1), pivot=(0, 1), pos=(60, -90), size=(600, 60)),
                           text("", 40, "#7A6A60", align=3, cid=3004)]),
        sobj("Dialogue Text", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(-60, -30), size=(-280, -220)),
                              text("", 46, INK, align=0, cid=3007)]),
        next_button] + answers)
    black = sobj("Dialogue Black Screen", [stretch(), image("#000000FF", raycast=True), group(3008)], active=False)
    panel = sobj("Dialogue Panel", [stretch(), group(3001, 0)], [black, box], active=False)
    return sobj("Dialogue Screen", [stretch(), {"type": "DialogueUI", "id": 3000, "fields": {
        "canvasGroup": 3001, "characterIconImage": 3002, "nameLabelText": 3003, "innerNameLabelText": 3004,
        "dialogueText": 3007, "nextDialogueButtonObject": 3005, "nextDialogueButtonIconObject": 3006,
        "dialogueOptionUIElements": [3011, 3012, 3013], "blackScreen": 3008}}], [panel])

def tutorial_highlight():
    """The tutorial overlay: dark everywhere but the hole (the cutout's image,
    round by default), with the pointing hand and the hint. Off until the
    tutorial content shows it; the hole starts opened to the whole screen."""
    dark_img, hole_img = sid(), sid()
    return sobj("Tutorial Highlight", [stretch(), image("#000000B4", raycast=True, cid=dark_img, cutout=hole_img),
                                      {"type": "Button", "id": 3101, "fields": {"targetGraphic": dark_img}},
                                      {"type": "UITutorialHighlight", "id": 3100, "fields": {
                                          "screenButton": 3101, "cutout": 3102, "hand": 3103, "hintText": 3104}}], [
        sobj("Cutout", [rect(size=(240, 240)), image("#FFFFFF00", "circle", cid=hole_img)], oid=3102),
        sobj("Hand", [rect(pivot=(0.5, 1), size=(140, 140)), image(WHITE, "arrowUp")], active=False, oid=3103),
        sobj("Hint", [rect(size=(900, 120)), text("", 52, WHITE, cid=3104)], active=False)], active=False)

# The villager assignment screen numbers its own parts as well: 3400 to 3459
# by hand (what fields point at), the rest from 3461 on.
_assign_next = [3460]
def aid():
    _assign_next[0] += 1
    return _assign_next[0]

def aobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or aid())

def villager_row():
    """One building's row: name, slider, count, and either what it makes per
    cycle or a line for buildings that give no work. The template stays off."""
    fill, handle, track = aid(), aid(), aid()
    slider = aobj("Villager Slider", [rect((0, 0), pivot=(0, 0), pos=(24, 8), size=(400, 34)),
                                      {"type": "Slider", "id": 3452, "fields": {
                                          "interactable": True, "targetGraphic": track, "fillRect": fill,
                                          "handleRect": handle, "value": 0}}], [
        aobj("Track", [stretch(), image("#00000030", "roundedBox", raycast=True, cid=track)]),
        aobj("Fill Area", [stretch()], [aobj("Fill", [stretch(), image(GREEN, "roundedBox")], oid=fill)]),
        aobj("Handle Area", [stretch()], [aobj("Handle", [rect(size=(52, 52)), image(WHITE, "circle")],
                                               oid=handle)])])
    return aobj("Villager Row", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 84)),
                                 {"type": "LayoutElement", "fields": {"preferredHeight": 84}},
                                 image("#00000012", "roundedBox", corner=24),
                                 {"type": "VillagerAssignUIElement", "id": 3450, "fields": {
                                     "titleText": 3453, "workerCountSlider": 3452, "workerCountText": 3454,
                                     "durationInfoText": 3455, "productCountInfoText": 3456,
                                     "productIconImage": 3457, "unemployedInfoText": 3458}}], [
        aobj("Title", [rect((0, 1), pivot=(0, 1), pos=(24, -4), size=(400, 38)), text("", 32, INK, align=3, cid=3453)]),
        slider,
        aobj("Count", [rect((0, 0.5), pivot=(0, 0.5), pos=(436, 0), size=(120, 64)),
                       text("0/0", 38, INK, cid=3454)]),
        aobj("Duration", [rect((1, 0.5), pivot=(1, 0.5), pos=(-150, 0), size=(140, 56)),
                          text("", 30, "#7A6A60", align=5, cid=3455)]),
        aobj("Product Count", [rect((1, 0.5), pivot=(1, 0.5), pos=(-84, 0), size=(60, 60)),
                               text("", 34, INK, align=5, cid=3456)]),
        aobj("Product Icon", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(60, 60)),
                              image(WHITE, "wood", cid=3457)]),
        aobj("Unemployed", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(230, 56)),
                            text("Home, no work", 30, "#7A6A60", align=5, cid=3458)])],
        active=False, oid=3451)

def villager_assign():
    """The villager assignment screen: the open button at the right edge with
    its badge and the pointing hand, and the pop-up in the lower right, below
    the hero in a portrait phone and beside it in a landscape window, with
    room for seven rows under the title and the villager total."""
    open_img, close_img = aid(), aid()
    open_button = aobj("Villager Assign Button", [
        rect((1, 0.5), pivot=(1, 0.5), pos=(-36, 220), size=(140, 140)),
        image(NAVY, "circle", raycast=True, cid=open_img),
        {"type": "Button", "id": 3402, "fields": {"targetGraphic": open_img}}, {"type": "ButtonFeedback"}], [
        aobj("Villagers Icon", [rect(size=(90, 90)), image(WHITE, "person")]),
        aobj("Badge", [rect((1, 1), pos=(-14, -14), size=(48, 48)), image("#E04A3A", "circle")], [
            aobj("Mark", [stretch(), text("<b>!</b>", 36, WHITE)])], active=False, oid=3403),
        aobj("Pointing Hand", [rect((0.5, 0), pivot=(0.5, 1), pos=(0, -10), size=(110, 110)),
                               image(WHITE, "arrowUp")], active=False, oid=3404)], active=False, oid=3401)
    close = aobj("Villager Assign Close", [rect((1, 1), pos=(-20, -20), size=(76, 76)),
                                           image(ORANGE, "circle", raycast=True, cid=close_img),
                                           {"type": "Button", "id": 3405, "fields": {"targetGraphic": close_img}},
                                           {"type": "ButtonFeedback"}], [
        aobj("Cross", [rect(size=(42, 42)), image(WHITE, "cross")])])
    rows = aobj("Rows", [rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -110), size=(-48, -130)),
                         {"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childControlWidth": True,
                                                                    "childForceExpandWidth": True}}],
                [villager_row()], oid=3406)
    panel = aobj("Villager Assign Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(820, 800)),
                                           image(CREAM, "roundedBox", raycast=True, corner=40)], [
        aobj("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(640, 80)),
                        text("<b>Villagers</b>", 58, INK)]),
        rows,
        aobj("Total", [rect((0, 1), pivot=(0, 1), pos=(24, -30), size=(230, 64)), image("#00000012", "roundedBox")], [
            aobj("Total Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(48, 48)), image(INK, "person")]),
            aobj("Total Count", [rect((0, 0.5), pivot=(0, 0.5), pos=(70, 0), size=(150, 56)),
                                 text("0", 40, INK, align=3, cid=3407)])]),
        close], oid=3408)
    popup = aobj("Villager Assign Pop-Up", [stretch(), group(3409, 0)], [panel], active=False)
    return aobj("Villager Assign", [stretch(), {"type": "VillagerAssignUI", "id": 3400, "fields": {
        "canvasGroup": 3409, "groupTransform": 3408, "showVillagerAssignUIButton": 3402,
        "totalVillagersCountText": 3407, "uiElementPrefab": 3450, "uiElementsParent": 3406,
        "tutorialHandObject": 3404, "buttonNotificationObject": 3403, "closeButton": 3405}}],
        [open_button, popup], oid=3410)

_wave_next = [3650]
def wid():
    _wave_next[0] += 1
    return _wave_next[0]

def wobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or wid())

def wave_popup(name, cls, oid, group_id, panel_id, title, subtitle, button_id, extra_fields=None, body=None,
               color=ORANGE, label="Continue"):
    """A wave pop-up: a panel along the bottom edge, short enough to leave the
    middle of the screen (where the hero stands) clear in portrait and in a
    landscape window alike."""
    img = wid()
    button = wobj("Continue", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(400, 96)),
                               image(color, "roundedBox", raycast=True, corner=36, cid=img),
                               {"type": "Button", "id": button_id, "fields": {"targetGraphic": img}},
                               {"type": "ButtonFeedback"}], [
        wobj("Label", [stretch(), text("<b>" + label + "</b>", 50, WHITE)])])
    children = [wobj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(860, 104)), title])]
    if subtitle:
        children.append(wobj("Subtitle", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(860, 60)),
                                          text(subtitle, 38, "#7A6A60")]))
    children += (body or []) + [button]
    panel = wobj("Panel", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(900, 400)),
                           image(CREAM, "roundedBox", raycast=True, corner=48)], children, oid=panel_id)
    fields = {"canvasGroup": group_id, "groupTransform": panel_id, "continueButton": button_id}
    fields.update(extra_fields or {})
    return wobj(name, [stretch(), group(group_id, 0), {"type": cls, "id": oid, "fields": fields}], [panel],
                active=False)

def stat(name, icon, color, x, text_id):
    """An icon and its count; the icon sits under the count, so a count the
    screen hides (nothing to tell) takes its icon with it."""
    icon_object = wobj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(-78, 0), size=(64, 64)), image(color, icon)])
    return wobj(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(x, -120), size=(260, 80))], [
        wobj("Count", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(88, 0), size=(-96, 0)),
                       text("0", 48, INK, align=3, cid=text_id)], [icon_object])], oid=wid())

def wave_screens():
    """The enemy-wave screens: the countdown bar and the enemy counter at the
    top centre (between the counters on the left and the settings button on
    the right), and the success, failure and player-dead pop-ups along the
    bottom edge."""
    fill = wobj("Fill", [rect((0, 0), (1, 1), size=(-10, -10)),
                         image(ORANGE, "roundedBox", fillMethod=1, fillAmount=0, cid=3611)])
    track = wobj("Track", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 14), size=(-40, 30)),
                           image("#00000055", "roundedBox")], [
        fill,
        wobj("Left", [rect((0, 0.5), size=(2, 2))], oid=3613),
        wobj("Right", [rect((1, 0.5), size=(2, 2))], oid=3614),
        wobj("Pointer", [rect((0, 0.5), size=(44, 44)), image(WHITE, "sword")], oid=3612)])
    timer = wobj("Wave Timer", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(380, 104)),
                                image(NAVY, "roundedBox", corner=28),
                                {"type": "EnemyWaveTimerUI", "id": 3601, "fields": {
                                    "enemyWaveTimerBar": 3602, "enemyWaveTimerFillImage": 3611,
                                    "enemyWaveTimerText": 3615, "enemyWavePointer": 3612,
                                    "enemyWavePointerLeftPoint": 3613, "enemyWavePointerRightPoint": 3614}}], [
        wobj("Caption", [rect((0, 1), pivot=(0, 1), pos=(20, -6), size=(200, 50)),
                         text("Next wave", 34, CREAM, align=3)]),
        wobj("Time", [rect((1, 1), pivot=(1, 1), pos=(-20, -6), size=(150, 50)),
                      text("5m 0s", 38, GOLD, align=5, cid=3615)]),
        track], active=False, oid=3602)
    status = wobj("Wave Enemies", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(260, 100)),
                                   image("#8E2B2BE6", "roundedBox", corner=28),
                                   {"type": "EnemyWaveStatusUI", "id": 3603, "fields": {"enemyCounterText": 3616}}], [
        wobj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(76, 76)), image(WHITE, "sword")]),
        wobj("Count", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(106, 0), size=(-120, 0)),
                       text("0", 60, WHITE, align=3, cid=3616)])], active=False, oid=3604)
    prize = wobj("Prize", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -205), size=(400, 64))], [
        wobj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(90, 0), size=(60, 60)), image(GOLD, "coin")]),
        wobj("Amount", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(170, 0), size=(-170, 0)),
                        text("0", 50, INK, align=3, cid=3625)])], oid=3626)
    success = wave_popup("Wave Success", "EnemyWaveSuccessUI", 3620, 3621, 3622,
                         text("<b>WAVE 1\nCOMPLETED</b>", 42, INK, cid=3623), None, 3624, {
                             "titleText": 3623, "defeatedEnemyText": 3627, "injuredVillagerText": 3628,
                             "collapsedBuildingText": 3629, "prizeText": 3625},
                         body=[stat("Defeated", "sword", ORANGE, -290, 3627), stat("Injured", "heart", "#D9534F", 0, 3628),
                               stat("Collapsed", "house", GREY, 290, 3629), prize], color=GREEN, label="Continue")
    fail = wave_popup("Wave Failed", "EnemyWaveFailUI", 3630, 3631, 3632,
                      text("<b>The wave broke through</b>", 56, INK), "The raiders left will be driven off.", 3633)
    dead = wave_popup("Player Dead", "PlayerDeadUI", 3640, 3641, 3642,
                      text("<b>You fell</b>", 64, INK), "The town carries on; back on your feet.", 3643)
    return wobj("Enemy Wave Screens", [stretch(), group(3605, 1),
                                       {"type": "EnemyWavesUIManager", "id": 3600, "fields": {
                                           "hideCanvasGroup": 3605, "timerUI": 3601, "statusUI": 3603,
                                           "successUI": 3620, "failUI": 3630, "playerDeadUI": 3640}}],
                [timer, status, success, fail, dead], oid=3606)

def game_play(joystick):
    flash_img = nid()
    return obj("Game Play", [stretch(), group(2401, 0), {"type": "UIGamePlay", "id": 2402, "fields": {
        "canvasGroup": 2401, "joystick": 30, "ScreenDamageEffectImage": flash_img, "UpgradableUI": 2829,
        "DialogueUI": 3000, "VillagerAssignUI": 3400,
        "PlayerUpgradeOptionSelectUI": 7700, "PlayerUpgradesUIManager": 7750}}], [
        joystick,
        upgrade_panel(),
        quest_panel(),
        wave_screens(),
        obj("Damage Flash", [stretch(), image("#E0202000", cid=flash_img)]),
        villager_assign(),
        dialogue_screen(),
        settings(),
        tutorial_highlight()], active=False, oid=23)

def end_panel(name, title, subtitle, icon_id, shine_id, btn_label, btn_color, oid):
    b, bid = button(btn_label, btn_color, (520, 150), (0, 130), amin=(0.5, 0), font=64, name="Button")
    children = [obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(720, 110)),
                              text("<b>" + title + "</b>", 76, INK)]),
                obj("Subtitle", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(720, 70)),
                                 text(subtitle, 44, "#7A6A60")])]
    if shine_id:
        children.append(obj("Shine", [rect(pos=(0, 20), size=(400, 400)), image("#FFD54A60", "star")], oid=shine_id))
    children.append(obj("Icon", [rect(pos=(0, 20), size=(240, 240)), image(GOLD, "star", cid=icon_id)]))
    children.append(b)
    return obj(name, [rect(size=(800, 860)), image(CREAM, "roundedBox", raycast=True, corner=48)], children,
               active=False, oid=oid), bid

def level_end():
    success, next_id = end_panel("Success Panel", "Island secured!", "Your town stands strong.", 2501, 2502,
                                 "Next Level", GREEN, 2503)
    fail, retry_id = end_panel("Fail Panel", "The town has fallen", "Gather, rebuild and try again.", 2504, None,
                               "Try Again", ORANGE, 2505)
    return obj("Level End", [stretch(), group(2506, 0), {"type": "UILevelEnd", "id": 2507, "fields": {
        "canvasGroup": 2506, "successPanel": 2503, "successIconImage": 2501, "successShine": 2502,
        "successIcons": [{"icon": "star", "color": GOLD}, {"icon": "gem", "color": "#5EC8F2"},
                         {"icon": "shield", "color": "#7FB2E5"}],
        "failPanel": 2505, "failIconImage": 2504,
        "failIcons": [{"icon": "cross", "color": "#D9534F"}, {"icon": "heart", "color": "#C9A7A7"}],
        "nextLevelButton": next_id, "restartLevelButton": retry_id}}], [
        obj("Dim", [stretch(), image("#000000A0", raycast=True)]), success, fail], active=False, oid=24)

def counter_template():
    return obj("Counter", [rect((0, 1), pivot=(0, 1), size=(250, 96)),
                           {"type": "LayoutElement", "fields": {"preferredWidth": 250, "preferredHeight": 96}},
                           {"type": "CollectedItemCurrencyUIElement", "id": 2601, "fields": {
                               "group": 2602, "iconImage": 2603, "countText": 2604,
                               "collectTweenScaleMultiplier": 1}}], [
        obj("Body", [stretch(), image("#00000070", "roundedBox")], [
            obj("Icon", [rect((0, 0.5), pivot=(0.5, 0.5), pos=(52, 0), size=(76, 76)),
                         image(WHITE, "coin", cid=2603)]),
            obj("Count", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(100, 0), size=(-116, 0)),
                          text("0", 54, WHITE, align=3, cid=2604)])], oid=2602)], active=False)

def overlay():
    rows = obj("Counters", [stretch()], [
        obj("Currency Row", [rect((0, 1), pivot=(0, 1), pos=(36, -40), size=(600, 96)),
                             {"type": "HorizontalLayoutGroup", "fields": {"spacing": 16}}], oid=2611),
        obj("Items Row", [rect((0, 1), pivot=(0, 1), pos=(36, -152), size=(1000, 96)),
                          {"type": "HorizontalLayoutGroup", "fields": {"spacing": 16}}], oid=2612)], oid=2610)
    notice_panel = obj("Notice", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -280), size=(620, 96)),
                                  image("#C0392BE6", "roundedBox")], [
        obj("Label", [stretch(), text("No internet connection", 42, WHITE)])], oid=2621)
    notice = obj("No Internet", [stretch(), group(2620, 0, blocks=False), {"type": "UIPopUp", "id": 2622,
                 "fields": {"canvasGroup": 2620, "groupTransform": 2621}}], [notice_panel], active=False)
    blackout = obj("Blackout", [stretch(), image("#05080CFF", raycast=True), group(2631)], [
        obj("Blackout Text", [rect((0.1, 0.4), (0.9, 0.6), size=(0, 0)), group(2633),
                              text("", 64, WHITE, cid=2632)])], active=False)
    return obj("Overlay", [stretch(), {"type": "UIOverlay", "id": 2600, "fields": {
        "canvas": 20, "noInternetPopUp": 2622, "collectedItemsGroup": 2610, "collectedItemUIElement": 2601,
        "currencyUIElementsParent": 2611, "collectedItemUIElementsParent": 2612,
        "blackoutText": 2632, "blackoutTextCanvasGroup": 2633, "blackoutCanvasGroup": 2631}}],
        [rows, counter_template(), notice, blackout], oid=25)

def flying_currency():
    return obj("Flying Currency", [stretch(), {"type": "UIFlyingCurrency", "id": 2701, "fields": {
        "flyingCurrency": 2702}}], [
        obj("Coin", [rect((0, 1), pos=(88, -88), size=(76, 76)), image(WHITE, "coin")], active=False, oid=2702)],
        oid=26)

_upgrade_next = [7850]
def uid():
    _upgrade_next[0] += 1
    return _upgrade_next[0]

def uobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or uid())

def ubutton(name, color, amin, pivot, pos, size, bid, children, group_id=None, icon="roundedBox"):
    img = uid()
    comps = [rect(amin, pivot=pivot, pos=pos, size=size), image(color, icon, raycast=True, cid=img),
             {"type": "Button", "id": bid, "fields": {"targetGraphic": img}}, {"type": "ButtonFeedback"}]
    if group_id: comps.append(group(group_id))
    return uobj(name, comps, children)

def upgrade_pick_option(i):
    """One offer of the pick screen: a card with its category icon, title and
    description; pressing it selects it."""
    base = 7720 + 10 * i
    cats = [uobj(n, [rect((0, 0.5), pivot=(0, 0.5), pos=(22, 0), size=(90, 90)), image(c, icon)],
                 active=False, oid=base + 5 + k)
            for k, (n, icon, c) in enumerate([("Offensive", "sword", "#D9534F"), ("Defensive", "shield", "#5A8FC8"),
                                             ("Utility", "gear", GREEN)])]
    return uobj("Upgrade Pick Option %d" % (i + 1), [
        rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -110 - 166 * i), size=(-48, 150)),
        image(WHITE, "roundedBox", raycast=True, corner=28, cid=base + 1),
        {"type": "Button", "id": base + 2, "fields": {"targetGraphic": base + 1}},
        {"type": "PlayerUpgradeOptionUIElement", "id": base, "fields": {
            "titleText": base + 3, "descriptionText": base + 4, "categoryIcons": [base + 5, base + 6, base + 7],
            "outlineImage": base + 1, "defaultOutlineColor": "#FFFFFFFF", "selectedOutlineColor": "#FFC83DFF",
            "button": base + 2}}], [
        uobj("Card", [rect((0, 0), (1, 1), size=(-16, -16)), image(CREAM, "roundedBox", corner=22)])] + cats + [
        uobj("Title", [rect((0, 1), (1, 1), pivot=(0, 1), pos=(136, -18), size=(-160, 56)),
                       text("", 40, INK, align=3, cid=base + 3)]),
        uobj("Description", [rect((0, 0), (1, 1), pivot=(0, 0), pos=(136, 18), size=(-160, -86)),
                             text("", 30, "#7A6A60", align=3, cid=base + 4)])], active=False)

def upgrade_pick():
    """The upgrade pick after a won wave or at a base banner: up to three
    offers, the confirm button with the price and a cancel button. The panel
    sits in the lower right, below the hero in a portrait phone and beside it
    in a landscape window."""
    confirm = ubutton("Upgrade Pick Confirm", GREEN, (0.5, 0), (0.5, 0), (120, 28), (380, 100), 7703, [
        uobj("Coin", [rect((0, 0.5), pos=(60, 0), size=(60, 60)), image(WHITE, "coin")]),
        uobj("Price", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(104, 0), size=(-116, 0)),
                       text("0", 50, WHITE, align=3, cid=7704)])], group_id=7705)
    confirm["active"] = False
    cancel = ubutton("Upgrade Pick Cancel", GREY, (0.5, 0), (0.5, 0), (-220, 28), (240, 100), 7706, [
        uobj("Label", [stretch(), text("<b>Skip</b>", 44, WHITE)])])
    panel = uobj("Upgrade Pick Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(820, 740)),
                                        image(NAVY, "roundedBox", raycast=True, corner=40)], [
        uobj("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(700, 80)),
                        text("<b>Choose an upgrade</b>", 54, WHITE)])] +
        [upgrade_pick_option(i) for i in range(3)] + [confirm, cancel], oid=7707)
    root = uobj("Upgrade Pick Screen", [stretch(), group(7708, 0)], [panel], active=False)
    confirm_id = confirm["id"]
    return uobj("Upgrade Pick", [stretch(), {"type": "PlayerUpgradeOptionSelectUI", "id": 7700, "fields": {
        "canvasGroup": 7708, "confirmButtonObject": confirm_id, "priceText": 7704, "confirmButtonCanvasGroup": 7705,
        "confirmButton": 7703, "cancelButton": 7706, "optionsParent": 7707}}], [root], oid=7709)

def player_upgrades_row():
    """One levelled upgrade: icon, title, level and bar, and the buy button
    with its price, the top-level mark or the tutorial's free button. The
    template stays off."""
    fill = uid()
    bar = uobj("Level Bar", [rect((0, 0), pivot=(0, 0), pos=(124, 18), size=(330, 22)),
                             {"type": "Slider", "id": 7806, "fields": {"interactable": False, "fillRect": fill,
                                                                      "value": 0}}], [
        uobj("Track", [stretch(), image("#00000030", "roundedBox")]),
        uobj("Fill Area", [stretch()], [uobj("Fill", [stretch(), image(GOLD, "roundedBox")], oid=fill)])])
    buy = ubutton("Upgrade Buy", GREEN, (1, 0.5), (1, 0.5), (-20, 0), (230, 90), 7808, [
        uobj("Coin", [rect((0, 0.5), pos=(44, 0), size=(50, 50)), image(WHITE, "coin")]),
        uobj("Price", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(78, 0), size=(-88, 0)),
                       text("0", 42, WHITE, align=3, cid=7809)])], group_id=7807)
    free = ubutton("Upgrade Free", ORANGE, (1, 0.5), (1, 0.5), (-20, 0), (230, 90), 7811, [
        uobj("Label", [stretch(), text("<b>Free</b>", 42, WHITE)])])
    free["active"] = False
    free_id = free["id"]
    return uobj("Player Upgrade Row", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 120)),
                                       {"type": "LayoutElement", "fields": {"preferredHeight": 120}},
                                       image("#00000012", "roundedBox", corner=24),
                                       {"type": "PlayerUpgradesUIElement", "id": 7800, "fields": {
                                           "iconImage": 7802, "titleText": 7803, "levelText": 7804,
                                           "levelSlider": 7806, "priceText": 7809, "upgradeButtonCanvasGroup": 7807,
                                           "upgradeButton": 7808, "maxLevelGroup": 7810,
                                           "freeUpgradeButtonObject": free_id}}], [
        uobj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(88, 88)), image("#5A8FC8", "heart", cid=7802)]),
        uobj("Title", [rect((0, 1), pivot=(0, 1), pos=(124, -10), size=(330, 46)), text("", 36, INK, align=3, cid=7803)]),
        uobj("Level", [rect((0, 1), pivot=(0, 1), pos=(124, -54), size=(330, 36)),
                       text("Level 1", 28, "#7A6A60", align=3, cid=7804)]),
        bar, buy,
        uobj("Max Level", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(230, 80)),
                           image("#00000018", "roundedBox")], [
            uobj("Label", [stretch(), text("<b>Max</b>", 40, INK)])], active=False, oid=7810),
        free], active=False, oid=7801)

def player_upgrades():
    """The upgrades panel: its open button at the right edge below the
    villagers' one (off until the upgrades tutorial shows it), and the pop-up
    in the lower right, clear of the hero."""
    open_button = ubutton("Player Upgrades Button", NAVY, (1, 0.5), (1, 0.5), UPGRADES_BUTTON_AT, (140, 140), 7751, [
        uobj("Upgrades Icon", [rect(size=(90, 90)), image(WHITE, "arrowUp")])], icon="circle")
    open_button["active"] = False  # shown from the upgrades tutorial on
    close = ubutton("Player Upgrades Close", ORANGE, (1, 1), (0.5, 0.5), (-20, -20), (76, 76), 7753, [
        uobj("Cross", [rect(size=(42, 42)), image(WHITE, "cross")])], icon="circle")
    rows = uobj("Rows", [rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -110), size=(-48, -130)),
                         {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "childControlWidth": True,
                                                                    "childForceExpandWidth": True}}],
                [player_upgrades_row()], oid=7754)
    panel = uobj("Player Upgrades Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(820, 800)),
                                           image(CREAM, "roundedBox", raycast=True, corner=40)], [
        uobj("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(640, 80)),
                        text("<b>Upgrades</b>", 58, INK)]),
        rows, close], oid=7755)
    popup = uobj("Player Upgrades Pop-Up", [stretch(), group(7756, 0)], [panel], active=False)
    return uobj("Player Upgrades", [stretch(), {"type": "PlayerUpgradesUIManager", "id": 7750, "fields": {
        "canvasGroup": 7756, "groupTransform": 7755, "openButtonObject": open_button["id"], "uiElementPrefab": 7800,
        "uiElementsListParent": 7754, "closeButton": close["id"]}}], [open_button, popup], oid=7757)
# --- The marketplace's sell screen and the building option screen ---------
_market_next = [7300]  # past the fixed ids 7100..7299 of these two screens
def mid():
    _market_next[0] += 1
    return _market_next[0]

def mobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or mid())

def market_button(name, icon, color, size, rect_comp, bid):
    img = mid()
    return mobj(name, [rect_comp, image(color, "circle", raycast=True, cid=img),
                       {"type": "Button", "id": bid, "fields": {"targetGraphic": img}}, {"type": "ButtonFeedback"}],
                [mobj("Mark", [rect(size=size), image(WHITE, icon)])])

def market_row():
    """One sell line: icon and name, the unit price while nothing is chosen or
    the amount and its price once something is, a slider over the held count
    and one-unit buttons. The template stays off."""
    fill, handle, track = mid(), mid(), mid()
    slider = mobj("Sell Slider", [rect((0, 0), pivot=(0, 0), pos=(120, 14), size=(420, 36)),
                                  {"type": "Slider", "id": 7152, "fields": {
                                      "interactable": True, "targetGraphic": track, "fillRect": fill,
                                      "handleRect": handle, "value": 0}}], [
        mobj("Track", [stretch(), image("#00000030", "roundedBox", raycast=True, cid=track)]),
        mobj("Fill Area", [stretch()], [mobj("Fill", [stretch(), image(GOLD, "roundedBox")], oid=fill)]),
        mobj("Handle Area", [stretch()], [mobj("Handle", [rect(size=(56, 56)), image(WHITE, "circle")], oid=handle)])])
    unit = mobj("Unit Price", [rect((1, 1), pivot=(1, 1), pos=(-24, -12), size=(230, 56))], [
        mobj("Unit Count", [rect((0, 0.5), pivot=(0, 0.5), size=(60, 56)), text("0", 34, INK, align=3, cid=7155)]),
        mobj("Unit Value", [rect((0, 0.5), pivot=(0, 0.5), pos=(50, 0), size=(120, 56)),
                            text("= 1", 34, INK, align=5, cid=7156)]),
        mobj("Coin", [rect((1, 0.5), pivot=(1, 0.5), size=(48, 48)), image(WHITE, "coin")])], oid=7154)
    price = mobj("Selling Price", [rect((1, 1), pivot=(1, 1), pos=(-24, -12), size=(300, 56))], [
        mobj("Selling Count", [rect((0, 0.5), pivot=(0, 0.5), size=(130, 56)), text("", 32, INK, align=3, cid=7158)]),
        mobj("Selling Value", [rect((0, 0.5), pivot=(0, 0.5), pos=(130, 0), size=(110, 56)),
                               text("0", 36, INK, align=5, cid=7159)]),
        mobj("Coin", [rect((1, 0.5), pivot=(1, 0.5), size=(48, 48)), image(WHITE, "coin")])], active=False, oid=7157)
    less = market_button("Sell Less", "minus", ORANGE, (36, 36),
                         rect((1, 0), pivot=(1, 0), pos=(-120, 8), size=(72, 72)), 7161)
    more = market_button("Sell More", "plus", GREEN, (36, 36),
                         rect((1, 0), pivot=(1, 0), pos=(-24, 8), size=(72, 72)), 7160)
    return mobj("Sell Row", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 150)),
                             {"type": "LayoutElement", "fields": {"preferredHeight": 150}},
                             image("#00000012", "roundedBox", corner=24),
                             {"type": "MarketplaceItemSellUIElement", "id": 7150, "fields": {
                                 "iconImage": 7153, "titleText": 7162, "unitPriceGroup": 7154,
                                 "unitPriceTitleText": 7155, "unitPriceText": 7156, "sellingCountSlider": 7152,
                                 "sellingPriceGroup": 7157, "sellingCountText": 7158, "sellingPriceText": 7159,
                                 "countIncreaseButton": 7160, "countDecreaseButton": 7161}}], [
        mobj("Icon", [rect((0, 1), pivot=(0, 1), pos=(20, -16), size=(84, 84)), image(WHITE, "stone", cid=7153)]),
        mobj("Title", [rect((0, 1), pivot=(0, 1), pos=(120, -12), size=(360, 56)), text("", 38, INK, align=3, cid=7162)]),
        unit, price, slider, less, more], active=False, oid=7151)

def marketplace_screen():
    """The marketplace's sell screen: a pop-up in the lower right, below the
    hero in a portrait phone and beside it in a landscape window: the lines,
    the total with the sell button, the close button and the notice shown when
    nothing can be sold."""
    close_img, sell_img = mid(), mid()
    close = mobj("Marketplace Close", [rect((1, 1), pos=(-20, -20), size=(76, 76)),
                                       image(ORANGE, "circle", raycast=True, cid=close_img),
                                       {"type": "Button", "id": 7105, "fields": {"targetGraphic": close_img}},
                                       {"type": "ButtonFeedback"}], [
        mobj("Cross", [rect(size=(42, 42)), image(WHITE, "cross")])])
    rows = mobj("Sell Lines", [rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -110), size=(-48, -290)),
                               {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "childControlWidth": True,
                                                                          "childForceExpandWidth": True}}],
                 [market_row()], oid=7106)
    sell = mobj("Marketplace Sell Button", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(460, 130)),
                                            image(GREEN, "roundedBox", raycast=True, cid=sell_img),
                                            {"type": "Button", "id": 7107, "fields": {"targetGraphic": sell_img}},
                                            {"type": "ButtonFeedback"}], [
        mobj("Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(36, 0), size=(160, 100)), text("<b>SELL</b>", 54, WHITE, align=3)]),
        mobj("Coin", [rect((1, 0.5), pivot=(1, 0.5), pos=(-36, 0), size=(64, 64)), image(WHITE, "coin")]),
        mobj("Total", [rect((1, 0.5), pivot=(1, 0.5), pos=(-110, 0), size=(180, 100)),
                       text("0", 54, WHITE, align=5, cid=7108)])], active=False)
    notice = mobj("Nothing To Sell", [rect((0.5, 0.5), pos=(0, 0), size=(640, 120))], [
        mobj("Label", [stretch(), text("Nothing to sell yet.\nGather wood and stone!", 40, "#7A6A60")])],
        active=False, oid=7109)
    panel = mobj("Marketplace Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(820, 900)),
                                       image(CREAM, "roundedBox", raycast=True, corner=40)], [
        mobj("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(640, 80)),
                        text("<b>Marketplace</b>", 58, INK)]),
        rows, notice, sell, close], oid=7110)
    popup = mobj("Marketplace Pop-Up", [stretch(), group(7111, 0)], [panel], active=False)
    return mobj("Marketplace", [stretch(), {"type": "MarketplaceUI", "id": 7100, "fields": {
        "canvasGroup": 7111, "groupTransform": 7110, "uiElementPrefab": 7150, "uiElementsListParent": 7106,
        "sellingPriceText": 7108, "sellButton": 7107, "thereIsNoAnyItemInfoObject": 7109, "closeButton": 7105}}],
        [popup], oid=7101)

def option_card(k, card_id, x):
    """One option card: outline, title, icon and two feature lines, each line
    with its icon under it."""
    outline, btn_img = mid(), mid()
    title, icon = mid(), mid()
    lines, line_objs = [], []
    for i in range(2):
        line = mid()
        lines.append(line)
        line_objs.append(mobj("Feature %d" % (i + 1), [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 130 - 80 * i),
                                                          size=(-40, 64)), text("", 30, INK, align=3, cid=line)], [
            mobj("Feature Icon", [rect((0, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(44, 44)), image(WHITE, "star")])]))
    return mobj("Option Card %d" % (k + 1), [rect(pos=(x, 40), size=(320, 520)),
                                              image(CREAM, "roundedBox", raycast=True, corner=36, cid=btn_img),
                                              {"type": "Button", "fields": {"targetGraphic": btn_img}},
                                              {"type": "ButtonFeedback"},
                                              {"type": "BuildingOptionUIElement", "id": card_id, "fields": {
                                                  "titleText": title, "iconImage": icon, "featureInfos": lines,
                                                  "outlineImage": outline,
                                                  "defaultOutlineColor": "#FFFFFF00", "selectedOutlineColor": GOLD}}], [
        mobj("Outline", [rect((0, 0), (1, 1), size=(16, 16)), image("#FFFFFF00", "roundedBox", corner=44, cid=outline)]),
        mobj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(290, 70)), text("", 40, INK, cid=title)]),
        mobj("Icon", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(170, 170)), image(WHITE, "house", cid=icon)])]
        + [mobj("Feature Lines", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(40, 0), size=(-40, 220))], line_objs)],
        active=False)

def building_option_screen():
    """The full-screen choice among a building level's looks: three cards
    across the middle (they fit the portrait width; a landscape window shows
    them centred) and the confirm button below, shown once one is chosen."""
    confirm, confirm_id = button("CONFIRM", GREEN, (460, 140), (0, 150), amin=(0.5, 0), font=60,
                                 name="Building Option Confirm")
    confirm["active"] = False
    cards = [option_card(k, 7201 + k, (k - 1) * 340) for k in range(3)]
    return mobj("Building Options", [stretch(), group(7210, 0),
                                     {"type": "BuildingOptionSelectUI", "id": 7200, "fields": {
                                         "canvasGroup": 7210, "confirmButtonObject": confirm["id"]}}], [
        mobj("Dim", [stretch(), image("#000000AA", raycast=True)]),
        mobj("Header", [rect((0.5, 0.5), pos=(0, 420), size=(900, 110)), text("<b>Choose a look</b>", 70, WHITE)])]
        + cards + [confirm], active=False, oid=7211)

def link_market_screens(ui):
    """The play screen reaches the sell screen and the option screen."""
    def visit(o):
        for c in o.get("components", []):
            if c.get("type") == "UIGamePlay":
                c["fields"]["MarketplaceUI"] = 7100
                c["fields"]["BuildingOptionSelectUI"] = 7200
        for child in o.get("children", []):
            visit(child)
    visit(ui)
# The inventory screen numbers its own parts: 6100 to 6199 by hand (what
# fields point at), the rest from 6301 on.
_gear_next = [6300]
# The inventory's panels: anchored at the lower right, narrow enough that a
# landscape window (4:3 too) keeps them clear of the hero in the middle.
GEAR_PANEL_WIDTH = 760

def gid():
    _gear_next[0] += 1
    return _gear_next[0]

def gobj(name, comps, children=None, active=True, oid=None):
    return obj(name, comps, children, active, oid or gid())

# Tile frames by rarity: common, rare, epic, mythic, legendary.
RARITY_COLORS = ["#9AA3AD", "#3D8BE0", "#9B59D0", "#E0483D", "#F2B134"]

def gear_button(name, label, color, pos, size, bid, amin=(0.5, 0.5), font=44, active=True, oid=None):
    img = gid()
    return gobj(name, [rect(amin, pos=pos, size=size), image(color, "roundedBox", raycast=True, corner=28, cid=img),
                       {"type": "Button", "id": bid, "fields": {"targetGraphic": img}}, {"type": "ButtonFeedback"}], [
        gobj("Label", [stretch(), text("<b>" + label + "</b>", font, WHITE)])], active=active, oid=oid)

def gear_tile(name, tile_id, oid, size=150, draggable=True, active=True):
    """An item tile: the rarity frames under the icon, the count and level
    texts and the new-item badge. Listed tiles drag; pop-up tiles only show."""
    frames = [gid() for _ in RARITY_COLORS]
    icon, count, level, badge = gid(), gid(), gid(), gid()
    visual = gid()
    comps = [rect(size=(size, size)), {"type": "LayoutElement", "fields": {"preferredWidth": size, "preferredHeight": size}},
             image("#00000001", raycast=True)]
    if draggable:
        comps.append({"type": "UIDraggableElement"})
    comps.append({"type": "InventoryItemUIElement", "id": tile_id, "fields": {
        "group": visual, "iconImage": icon, "countText": count, "levelText": level,
        "backgroundsByRarity": frames, "notificationBadge": badge}})
    return gobj(name, comps, [
        gobj("Visual", [stretch()], [
            *[gobj("Frame " + str(i), [stretch(), image(c, "roundedBox", corner=24)], active=(i == 0), oid=f)
              for i, (f, c) in enumerate(zip(frames, RARITY_COLORS))],
            gobj("Inner", [rect((0, 0), (1, 1), size=(-14, -14)), image("#FFFFFF40", "roundedBox", corner=20)]),
            gobj("Icon", [rect(size=(size * 0.62, size * 0.62)), image(WHITE, "sword", cid=icon)]),
            gobj("Count", [rect((1, 0), pivot=(1, 0), pos=(-8, 4), size=(size - 16, 40)),
                           text("", 32, WHITE, align=5, cid=count)], active=False),
            gobj("Level", [rect((0, 1), pivot=(0, 1), pos=(8, -4), size=(size - 16, 36)),
                           text("Lv. 1", 28, WHITE, align=3, cid=level)]),
            gobj("Badge", [rect((1, 1), pos=(-10, -10), size=(36, 36)), image("#E04A3A", "circle")], active=False,
                 oid=badge)], oid=visual)], active=active, oid=oid)

def stat_bar(name, bar_id, y, prefix, color, upgrade=False, width=420):
    fill, up_fill, value, up_value, slider, up_slider = gid(), gid(), gid(), gid(), gid(), gid()
    children = [gobj("Label", [rect((0, 1), pivot=(0, 1), size=(width, 40)), text("", 32, INK, align=3, cid=value)]),
                gobj("Bar", [rect((0, 0), pivot=(0, 0), pos=(0, 4), size=(width, 22)),
                             {"type": "Slider", "id": slider, "fields": {"interactable": False, "fillRect": fill,
                                                                         "value": 0}}], [
                    gobj("Track", [stretch(), image("#00000030", "roundedBox")]),
                    gobj("Fill Area", [stretch()], [gobj("Fill", [stretch(), image(color, "roundedBox")], oid=fill)])])]
    fields = {"prefix": prefix, "valueText": value, "valueSlider": slider}
    if upgrade:
        children.append(gobj("Upgrade", [rect((1, 1), pivot=(1, 1), size=(140, 40)),
                                         text("", 30, GREEN, align=5, cid=up_value)], active=False))
        children.append(gobj("Upgrade Bar", [rect((0, 0), pivot=(0, 0), pos=(0, 4), size=(width, 22)),
                                             {"type": "Slider", "id": up_slider, "fields": {
                                                 "interactable": False, "fillRect": up_fill, "value": 0}}], [
            gobj("Fill Area", [stretch()], [gobj("Fill", [stretch(), image("#43B86680", "roundedBox")], oid=up_fill)])],
            active=False))
        fields.update({"upgradeValueText": up_value, "upgradeValueSlider": up_slider})
    return gobj(name, [rect((0, 1), pivot=(0, 1), pos=(0, y), size=(width, 76)),
                       {"type": "StatUIElement", "id": bar_id, "fields": fields}], children)

def equipment_slot(name, label, slot_id, no, slot_type, x, icon):
    return gobj(name, [rect((0, 1), pivot=(0.5, 0.5), pos=(x, -200), size=(170, 170)),
                       image("#00000022", "roundedBox", raycast=True, corner=28),
                       {"type": "UIElementSlot", "id": slot_id, "fields": {"slotType": slot_type}},
                       {"type": "InventoryEquipmentSlot", "id": slot_id + 1, "fields": {"equipmentSlotNo": no}}], [
        gobj("Empty Icon", [rect(size=(90, 90)), image("#00000030", icon)]),
        gobj("Slot Label", [rect((0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(200, 40)), text(label, 30, INK)])])

def item_pop_up():
    """The item pop-up over the inventory panel: the item, its stats or
    description, and its actions."""
    sell_title, sell_price, up_price = gid(), gid(), gid()
    stats = gobj("Stats", [rect((0.5, 1), pivot=(0.5, 1), pos=(60, -120), size=(440, 180)),
                           {"type": "StatUIElementsGroup", "id": 6150, "fields": {"statUIElementsGroupPatterns": [
                               {"ItemType": 4, "StatUIElements": [6151]}, {"ItemType": 5, "StatUIElements": [6153, 6152]}]}}],
                 [stat_bar("Damage", 6151, 0, "Damage ", "#E0483D", upgrade=True),
                  stat_bar("Health", 6152, -90, "Health ", GREEN, upgrade=True),
                  stat_bar("Armour Damage", 6153, 0, "Damage ", "#E0483D")], oid=6149)
    actions = gobj("Buttons", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(740, 110))], [
        gear_button("Equip Button", "EQUIP", GREEN, (-250, 0), (240, 100), 6160),
        gear_button("Unequip Button", "UNEQUIP", GREY, (-250, 0), (240, 100), 6161, active=False),
        gobj("Sell Button", [rect(pos=(0, 0), size=(240, 100)), image(ORANGE, "roundedBox", raycast=True, corner=28, cid=6164),
                             {"type": "Button", "id": 6162, "fields": {"targetGraphic": 6164}}, {"type": "ButtonFeedback"}], [
            gobj("Sell Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(240, 46)), text("SELL", 34, WHITE, cid=sell_title)]),
            gobj("Sell Price", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(240, 46)), text("0", 34, WHITE, cid=sell_price)])]),
        gear_button("Salvage Button", "SALVAGE", "#8A6FC0", (0, 0), (240, 100), 6163, active=False)], oid=6165)
    upgrade = gobj("Upgrade Group", [rect((0.5, 0), pivot=(0.5, 0), pos=(250, 30), size=(240, 100))], [
        gobj("Upgrade Button", [stretch(), image("#3D8BE0", "roundedBox", raycast=True, corner=28, cid=6167),
                                {"type": "Button", "id": 6166, "fields": {"targetGraphic": 6167}}, {"type": "ButtonFeedback"},
                                group(6168)], [
            gobj("Upgrade Label", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(240, 46)), text("<b>UPGRADE</b>", 32, WHITE)]),
            gobj("Price Label", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(240, 46))], [
                gobj("Coin", [rect((0, 0.5), pos=(60, 0), size=(40, 40)), image(WHITE, "coin")]),
                gobj("Price", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(90, 0), size=(-100, 0)),
                               text("0", 34, WHITE, align=3, cid=up_price)])], oid=6169)])], active=False, oid=6170)
    close_img = gid()
    body = gobj("Item Body", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(GEAR_PANEL_WIDTH, 620)),
                              image(CREAM, "roundedBox", raycast=True, corner=40)], [
        gobj("Item Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(700, 70)), text("", 52, INK, cid=6171)]),
        gear_tile("Item Tile", 6172, 6173, size=180, draggable=False),
        gobj("Description", [rect((0.5, 1), pivot=(0.5, 1), pos=(60, -130), size=(560, 160))], [
            gobj("Description Text", [stretch(), text("", 34, "#7A6A60", cid=6174)])], oid=6175),
        stats,
        gobj("Merge Levels", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(700, 60))], [
            gobj("Min Icon", [rect((0, 0.5), pos=(40, 0), size=(50, 50)), image(WHITE, "sword", cid=6176)]),
            gobj("Min Level", [rect((0, 0.5), pos=(130, 0), size=(110, 50)), text("", 30, INK, cid=6177)]),
            gobj("Current", [rect(size=(200, 50)), text("", 36, INK, cid=6178)]),
            gobj("Max Level", [rect((1, 0.5), pos=(-130, 0), size=(110, 50)), text("", 30, INK, cid=6179)]),
            gobj("Max Icon", [rect((1, 0.5), pos=(-40, 0), size=(50, 50)), image(WHITE, "sword", cid=6180)])], oid=6181),
        actions, upgrade,
        gobj("Empty", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(10, 10))], active=False, oid=6182),
        gobj("Item Close", [rect((1, 1), pos=(-20, -20), size=(76, 76)), image(ORANGE, "circle", raycast=True, cid=close_img),
                            {"type": "Button", "id": 6183, "fields": {"targetGraphic": close_img}}, {"type": "ButtonFeedback"}], [
            gobj("Cross", [rect(size=(42, 42)), image(WHITE, "cross")])])], oid=6184)
    return gobj("Item Pop-Up", [stretch(), group(6185, 0), {"type": "InventoryItemInfoPopUp", "id": 6186, "fields": {
        "canvasGroup": 6185, "groupTransform": 6184, "titleText": 6171, "itemUIElement": 6172, "buttonsGroup": 6165,
        "descriptionGroup": 6175, "descriptionText": 6174, "statsGroup": 6149, "statsElementsGroup": 6150,
        "sellButton": 6162, "sellTitleText": sell_title, "sellPriceText": sell_price, "salvageButton": 6163,
        "upgradeGroup": 6170, "upgradeButtonCanvasGroup": 6168, "upgradePriceLabel": 6169, "upgradePriceText": up_price,
        "equipButton": 6160, "unEquipButton": 6161, "emptyGroup": 6182, "mergeLevelInfoGroup": 6181,
        "currentMergeLevelText": 6178, "maxMergeLevelItemIcon": 6180, "maxMergeLevelText": 6179,
        "minMergeLevelItemIcon": 6176, "minMergeLevelText": 6177, "upgradeButton": 6166, "closeButton": 6183}}],
        [body], active=False, oid=6187)

def new_item_pop_up():
    close_img = gid()
    panel = gobj("New Item Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(GEAR_PANEL_WIDTH, 620)),
                                    image(NAVY, "roundedBox", raycast=True, corner=40)], [
        gobj("New Item Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(700, 90)),
                                text("NEW ITEM UNLOCKED", 60, GOLD, cid=6190)]),
        gobj("New Item Icon", [rect(pos=(0, 0), size=(240, 240)), image(WHITE, "sword", cid=6191)]),
        gobj("Tap To Close", [stretch(), image("#00000001", raycast=True, cid=close_img),
                              {"type": "Button", "id": 6192, "fields": {"targetGraphic": close_img}}, group(6193, 0)], [
            gobj("Tap Label", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(600, 60)), text("Tap to close", 38, CREAM)])])],
        oid=6194)
    return gobj("New Item Pop-Up", [stretch(), group(6195, 0), {"type": "NewItemUnlockedPopUp", "id": 6196, "fields": {
        "canvasGroup": 6195, "groupTransform": 6194, "titleText": 6190, "iconImage": 6191,
        "closeButtonAreaCanvasGroup": 6193, "closeButton": 6192}}],
        [panel], active=False, oid=6197)

def collected_banner():
    return gobj("Collected Item Banner", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -430), size=(560, 96)),
                                          {"type": "CollectedInventoryItemInfoUIElement", "id": 6140, "fields": {
                                              "canvasGroup": 6141, "groupTransform": 6142, "iconImage": 6143,
                                              "nameText": 6144}}], [
        gobj("Banner Body", [stretch(), image("#000000A0", "roundedBox", corner=30), group(6141, 0)], [
            gobj("Banner Icon", [rect((0, 0.5), pos=(56, 0), size=(70, 70)), image(WHITE, "sword", cid=6143)]),
            gobj("Banner Name", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(110, 0), size=(-130, 0)),
                                 text("", 40, WHITE, align=3, cid=6144)])], oid=6142)], active=False, oid=6145)

def inventory_button():
    """The inventory's open button at the right edge, below the villagers'
    and the upgrades' ones (higher up, a landscape window puts it on the
    settings button). It stands with the play screen's buttons, under every
    pop-up, so it never covers a pop-up's own buttons."""
    open_img = gid()
    return gobj("Inventory Button", [rect((1, 0.5), pivot=(1, 0.5), pos=INVENTORY_BUTTON_AT, size=(140, 140)),
                                     image(NAVY, "circle", raycast=True, cid=open_img),
                                     {"type": "Button", "id": 6101, "fields": {"targetGraphic": open_img}},
                                     {"type": "ButtonFeedback"}], [
        gobj("Bag Icon", [rect(size=(90, 90)), image(WHITE, "sword")])], active=False, oid=6102)

def inventory_screen():
    """The inventory: the panel in the lower right, below the hero in a
    portrait phone and beside it in a landscape window, with the weapon and
    armour slots, the health and damage bars and the item list; the item
    pop-up and the new-item pop-up over the panel; the drag manager on the
    whole canvas. Its open button is inventory_button()."""
    close_img = gid()
    close = gobj("Inventory Close", [rect((1, 1), pos=(-20, -20), size=(76, 76)),
                                     image(ORANGE, "circle", raycast=True, cid=close_img),
                                     {"type": "Button", "id": 6103, "fields": {"targetGraphic": close_img}},
                                     {"type": "ButtonFeedback"}], [gobj("Cross", [rect(size=(42, 42)), image(WHITE, "cross")])])
    stats = gobj("Hero Stats", [rect((1, 1), pivot=(1, 1), pos=(-30, -120), size=(320, 180))], [
        stat_bar("Health Bar", 6120, 0, "Health ", GREEN, width=320),
        stat_bar("Damage Bar", 6121, -90, "Damage ", "#E0483D", width=320)])
    item_list = gobj("Item List", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 30), size=(-60, 480)),
                                   image("#00000012", "roundedBox", raycast=True, corner=28),
                                   {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 150], "spacing": [16, 16],
                                                                         "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}}},
                                   {"type": "UIElementSlot", "id": 6110, "fields": {
                                       "isMainSlot": True, "isOnlyForOneElement": False}}], oid=6111)
    panel = gobj("Inventory Panel", [rect((1, 0), pivot=(1, 0), pos=(-30, 30), size=(GEAR_PANEL_WIDTH, 860)),
                                     image(CREAM, "roundedBox", raycast=True, corner=40)], [
        gobj("Inventory Header", [rect((0, 1), pivot=(0, 1), pos=(40, -24), size=(500, 80)),
                                  text("<b>Inventory</b>", 58, INK, align=3)]),
        equipment_slot("Weapon Slot", "Weapon", 6112, 0, 4, 125, "sword"),
        equipment_slot("Armour Slot", "Armour", 6114, 1, 5, 315, "shield"),
        stats, item_list, close])
    tile_template = gear_tile("Item Tile Template", 6130, 6131, active=False)
    placeholder = gobj("Drag Placeholder", [rect(size=(150, 150)),
                                            {"type": "LayoutElement", "fields": {"preferredWidth": 150, "preferredHeight": 150}},
                                            image("#00000018", "roundedBox", corner=24)], active=False, oid=6132)
    group_obj = gobj("Inventory Group", [stretch()], [panel, item_pop_up(), new_item_pop_up()], active=False, oid=6104)
    return gobj("Inventory Screen", [stretch(),
                                     {"type": "InventoryUIManager", "id": 6100, "fields": {
                                         "openButtonObject": 6102, "group": 6104, "itemUIElementPrefab": 6131,
                                         "inventoryItemInfoPopUp": 6186, "equipmentSlots": [6113, 6115],
                                         "mainSlot": 6110, "collectedInventoryItemInfoUIElementReference": 6140,
                                         "statUIElementHealth": 6120, "statUIElementDamage": 6121,
                                         "closeButton": 6103, "newItemUnlockedPopUp": 6196}},
                                     {"type": "UIDragManager", "id": 6105, "fields": {
                                         "canvas": 20, "elementDropDistanceTolerancePercentByScreenWidth": 0.1,
                                         "fakeElementPrefab": 6132}}],
                [group_obj, tile_template, placeholder, collected_banner()], oid=6106)

def tutorial_hands():
    """The pointing hands and hints the screen-teaching quests borrow: one
    below the inventory's open button and one below the upgrades panel's
    (anchored as those buttons are), and the moving ones the quests put on
    tiles and buttons. Last on the canvas, so they show over every screen;
    all off until a quest shows them. Fixed ids 8000 to 8019."""
    def hand(name, oid, amin=(0.5, 0.5), pos=(0, 0)):
        return obj(name, [rect(amin, pivot=(0.5, 1), pos=pos, size=(120, 120)), image(GOLD, "arrowUp")],
                   active=False, oid=oid)
    def hint(name, oid, value):
        return obj(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 940), size=(980, 110)),
                          image("#12324FDD", "roundedBox", corner=30)],
                   [obj("Text", [stretch(), text(value, 46, WHITE)], oid=oid + 10)], active=False, oid=oid)
    return obj("Tutorial Hands", [stretch(), {"type": "QuestTutorialHands", "id": 8001, "fields": {
        "inventoryOpenHand": 8002, "inventoryDragHand": 8003, "equipHint": 8004, "mergeHint": 8005,
        "upgradesOpenHand": 8006, "upgradesBuyHand": 8007, "marketplaceHand": 8008}}], [
        hand("Inventory Open Hand", 8002, (1, 0.5), below_right_edge_button(INVENTORY_BUTTON_AT)),
        hand("Inventory Drag Hand", 8003),
        hint("Equip Hint", 8004, "Drag the iron sword onto the weapon slot"),
        hint("Merge Hint", 8005, "Drop one sword onto the other to merge them"),
        hand("Upgrades Open Hand", 8006, (1, 0.5), below_right_edge_button(UPGRADES_BUTTON_AT)),
        hand("Upgrades Buy Hand", 8007),
        hand("Marketplace Hand", 8008)], oid=8000)

def main():
    path = os.path.join(ROOT, "scenes", "Game Scene.json")
    scene = json.load(open(path))
    i = next(k for k, o in enumerate(scene["objects"]) if o.get("name") == "UI Manager")
    old = scene["objects"][i]
    joystick = next(c for c in next(c for c in old["children"] if c["name"] == "Game Play")["children"]
                    if c["name"] == "Joystick")
    ui = {"id": 20, "name": "UI Manager", "components": [
        {"type": "Canvas", "fields": {"renderMode": 0, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "UIManager", "id": 21, "fields": {"mainMenu": 2202, "gamePlay": 2402, "levelEnd": 2507,
                                                   "overlay": 2600, "flyingCurrency": 2701}}],
        "children": [main_menu(), game_play(joystick), inventory_button(), level_end(), overlay(), flying_currency(),
                     upgrade_pick(), player_upgrades(), marketplace_screen(), building_option_screen(),
                     inventory_screen(), tutorial_hands()]}
    link_market_screens(ui)
    scene["objects"][i] = ui
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")

    boot_path = os.path.join(ROOT, "scenes", "Boot.json")
    boot = json.load(open(boot_path))
    bm = next(o for o in boot["objects"] if o.get("name") == "Boot Manager")
    fill = 7
    bm["children"] = [{"id": 5, "name": "Loading Screen", "components": [
        stretch(), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 100,
                                                  "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "UILoading", "id": 6, "fields": {"loadingBarFill": fill}}], "children": [
        {"id": 8, "name": "Backdrop", "components": [stretch(), image("#12324FFF", raycast=True)]},
        {"id": 9, "name": "Emblem", "components": [rect(pos=(0, 160), size=(240, 240)), image(GOLD, "house")]},
        {"id": 10, "name": "Title", "components": [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -60), size=(1000, 170)),
                                                  text("TIDEHOLD", 140, "#FFE9B8")]},
        {"id": 11, "name": "Bar", "components": [rect((0.5, 0), pos=(0, 300), size=(720, 48)),
                                                image("#00000066", "roundedBox")], "children": [
            {"id": fill, "name": "Fill", "components": [rect((0, 0), (1, 1), size=(-12, -12)),
                                                        image(GOLD, "roundedBox", fillMethod=1, fillAmount=0)]}]},
        {"id": 12, "name": "Label", "components": [rect((0.5, 0), pos=(0, 380), size=(720, 70)),
                                                  text("Loading...", 44, "#CFE3F5")]}]}]
    with open(boot_path, "w") as f:
        json.dump(boot, f, indent=2)
        f.write("\n")

if __name__ == "__main__":
    main()
