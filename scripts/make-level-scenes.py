#!/usr/bin/env python3
"""Writes the two level scenes, resources/scenes/stunt_levels.json and mission_levels.json.

Each scene holds its 20 levels, the ten vehicles and the driving HUD. The levels are laid out
from a few numbers per level so that difficulty rises steadily; edit the tables below and run
this script again (then `build/src/game validate`). The output is committed: the game reads only
the JSON.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "resources")

# VEHICLE_LIST order: the index stored under "SelectedVehicleNum" picks the entry.
VEHICLES = [
    ("Sedan", "electricsedan"), ("SportsCoupe", "sportscoupe"), ("MuscleCar", "musclecar"),
    ("SUV", "suv"), ("Supercar", "supercar"), ("Hypercar", "hypercar"),
    ("HybridHypercar", "hybridhypercar"), ("Truck", "truck"), ("MonsterTruck", "monster_truck"),
    ("HeavyTruck", "heavy_truck"),
]
LEVELS = 20

WHITE = [1, 1, 1, 1]
PANEL = [0.07, 0.09, 0.13, 0.9]
ACCENT = [0.98, 0.75, 0.15, 1]
GREEN = [0.2, 0.75, 0.35, 1]
RED = [0.85, 0.25, 0.22, 1]
GREY = [0.3, 0.33, 0.38, 0.95]
SPRITE_BUTTON = "ui/button.png"
SPRITE_PANEL = "ui/panel.png"
SPRITE_CIRCLE = "ui/circle.png"
FONT = "fonts/DejaVuSans.ttf"
FONT_BOLD = "fonts/DejaVuSans-Bold.ttf"


# ----- scene objects -----

def obj(name, pos=None, rot=None, scale=None, comps=(), children=(), tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def solid(name, pos, size, material, rot=None, shape="Box", collider=True, comps=(), tag=None,
          children=()):
    """A static, drawn block: scale carries the size, the collider is a unit box."""
    cs = [comp("MeshFilter", shape=shape), comp("MeshRenderer", material=material, isStatic=True)]
    if collider:
        cs.append(comp("BoxCollider", size=[1, 1, 1]))
    cs.extend(comps)
    return obj(name, pos=pos, rot=rot, scale=size, comps=cs, tag=tag, children=children)


def trigger(name, pos, size, comps=(), rot=None, children=()):
    return obj(name, pos=pos, rot=rot,
               comps=[comp("BoxCollider", size=size, isTrigger=True)] + list(comps),
               children=children)


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# ----- UI -----

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=None, anchor_max=None):
    r = comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
             anchoredPosition=list(pos), sizeDelta=list(size))
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def label(name, text, anchor=(0.5, 0.5), pos=(0, 0), size=(300, 40), font_size=28, color=WHITE,
          align="MiddleCenter", bold=False, active=True, extra=()):
    return obj(name, active=active, comps=[
        rect(anchor, pos, size),
        comp("Text", text=text, font=FONT_BOLD if bold else FONT, fontSize=font_size, color=color,
             alignment=align, resizeTextForBestFit=True, resizeTextMinSize=10,
             resizeTextMaxSize=font_size)] + list(extra))


def image(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), color=WHITE, sprite=SPRITE_PANEL,
          children=(), active=True, extra=(), image_type="Sliced"):
    return obj(name, active=active, comps=[
        rect(anchor, pos, size),
        comp("Image", sprite=sprite, color=color, imageType=image_type)] + list(extra),
        children=children)


def button(name, caption, on_click, anchor=(0.5, 0.5), pos=(0, 0), size=(220, 64), color=GREY,
           font_size=26, active=True, extra=()):
    return obj(name, active=active, comps=[
        rect(anchor, pos, size),
        comp("Image", sprite=SPRITE_BUTTON, color=color, imageType="Sliced"),
        comp("Button", onClick=on_click)] + list(extra),
        children=[obj("Text", comps=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, -8]),
            comp("Text", text=caption, font=FONT_BOLD, fontSize=font_size, color=WHITE,
                 alignment="MiddleCenter", raycastTarget=False, resizeTextForBestFit=True,
                 resizeTextMinSize=10, resizeTextMaxSize=font_size)])])


def panel(name, title, children, size=(620, 420), active=False, color=PANEL):
    """A centred dialog over a dimmed screen that swallows touches."""
    return obj(name, active=active, comps=[stretch(), comp("Image", color=[0, 0, 0, 0.55])],
               children=[image("Window", size=size, color=color, children=[
                   label("Title", title, anchor=(0.5, 1), pos=(0, -44), size=(size[0] - 40, 56),
                         font_size=36, bold=True, color=ACCENT)] + list(children))])


def stars_row(prefix):
    """Three star images in a row; each star object is shown or hidden as a whole."""
    return [image(f"{prefix}{i + 1}", pos=(-110 + 110 * i, 60), size=(90, 90), color=ACCENT,
                  sprite=SPRITE_CIRCLE, image_type="Simple", active=False)
            for i in range(3)]


def driving_controls(canvas):
    """On-screen pedals and steering for touch. Hidden by default; touch shows them."""
    def hold_button(name, axis_or_button, anchor, pos, caption, size=(130, 130)):
        return obj(name, comps=[
            rect(anchor, pos, size),
            comp("Image", sprite=SPRITE_CIRCLE, color=[1, 1, 1, 0.35], imageType="Simple"),
            comp("OnScreenButton", button=axis_or_button)],
            children=[label("Text", caption, size=size, font_size=30, bold=True,
                            extra=[])])
    return obj("CarControls", active=False, comps=[stretch(), comp("TouchControls")], children=[
        hold_button("Left", "SteerLeft", (0, 0), (110, 110), "<"),
        hold_button("Right", "SteerRight", (0, 0), (270, 110), ">"),
        hold_button("Throttle", "Throttle", (1, 0), (-110, 150), "GO"),
        hold_button("Brake", "Brake", (1, 0), (-270, 110), "BRK"),
        hold_button("Handbrake", "Handbrake", (1, 0), (-110, 310), "HB", size=(100, 100)),
    ])


# ----- materials -----

GROUND = "materials/ground_green.json"
ROAD = "materials/concrete.json"
RAMP = "materials/paint_yellow.json"
LANDING = "materials/paint_blue.json"
WALL = "materials/paint_red.json"
CRATE = "materials/crate.json"
COIN = "materials/paint_yellow.json"
SPOT = "materials/paint_blue.json"


def environment(sky):
    return [
        obj("Environment", comps=[
            comp("SceneRenderSettings", skybox=sky, ambientLight=[0.42, 0.45, 0.5, 1], fog=True,
                 fogColor=[0.78, 0.87, 0.95, 1], fogStart=120, fogEnd=700),
            comp("SkyboxRotation", RotationSpeed=1)]),
        obj("Sun", rot=[50, -30, 0], comps=[comp("Light", color=[1, 0.96, 0.88, 1], intensity=0.95)]),
        solid("Ground", [0, -0.5, 0], [2000, 1, 2000], GROUND),
    ]


def vehicles_root():
    return obj("Vehicles", children=[
        {"template": f"templates/vehicles/{file}.json", "name": name, "active": False}
        for name, file in VEHICLES])


def vehicle_refs():
    return [f"Vehicles/{name}" for name, _ in VEHICLES]


def camera():
    return obj("Main Camera", tag="MainCamera", pos=[0, 4, -10], comps=[
        comp("Camera", fieldOfView=60, farClipPlane=800, clearFlags="Skybox"),
        comp("AudioListener"),
        comp("VehicleCamera", farViewDistance=800)])


def sounds():
    return obj("SoundController", comps=[comp("SoundController", ButtonAudioClip="sounds/Effects/Clicks/ClickSound.wav")],
               children=[obj("Music", comps=[comp("BusSoundController", BgSourceClip="sounds/Music/Background Music.ogg")])])


# ----- stunt levels -----

def ramp_pair(prefix, z, height, gap, width):
    """A take-off ramp rising to `height`, a gap of `gap` metres, and a landing ramp down."""
    angle = math.radians(14 + min(height, 8) * 1.1)
    length = height / math.sin(angle)
    run = height / math.tan(angle)
    deg = math.degrees(angle)
    parts = [
        solid(f"{prefix}Up", [0, height / 2 - 0.2, z + run / 2], [width, 0.4, length + 0.4], RAMP,
              rot=[-deg, 0, 0]),
        solid(f"{prefix}UpSupport", [0, height / 2 - 0.6, z + run * 0.75], [width - 0.4, height - 0.6, run / 2],
              CRATE, collider=False),
        solid(f"{prefix}Down", [0, height / 2 - 0.2, z + run + gap + run / 2], [width, 0.4, length + 0.4],
              LANDING, rot=[deg, 0, 0]),
    ]
    return parts, z + run + gap + run


def coin(name, pos):
    return obj(name, pos=pos, rot=[90, 0, 0], scale=[1.2, 0.2, 1.2], comps=[
        comp("MeshFilter", shape="Cylinder"), comp("MeshRenderer", material=COIN),
        comp("SphereCollider", radius=1.5, isTrigger=True),
        comp("CoinsCollect", coinsText="Canvas/HUD/Coins/Value"),
        comp("RotateLoop", Speed=120, RotateY=True)])


def pendulum(name, z, width, speed):
    """A wrecking ball swinging across the road; a kinematic body, so it shoves the car aside."""
    return obj(name, pos=[0, 9, z], rot=[0, 0, -35], comps=[
        comp("PendulumHandler", speed=speed, lowerLimit=0, upperLimit=70, x=0, y=0, z=1)], children=[
        solid("Rope", [0, -3, 0], [0.15, 6, 0.15], CRATE, collider=False),
        obj("Ball", pos=[0, -6.5, 0], scale=[2.2, 2.2, 2.2], comps=[
            comp("MeshFilter", shape="Sphere"), comp("MeshRenderer", material=WALL),
            comp("Rigidbody", isKinematic=True, mass=2000), comp("SphereCollider", radius=0.5)])])


def spinner(name, z, width, speed):
    """A bar turning about the vertical axis in the car's path."""
    return obj(name, pos=[0, 0.9, z], scale=[width * 0.8, 0.6, 0.6], comps=[
        comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=WALL),
        comp("Rigidbody", isKinematic=True, mass=1000), comp("BoxCollider", size=[1, 1, 1]),
        comp("RotationHandler", speed=speed, x=0, y=1, z=0)])


def crash_barriers(z0, z1, width):
    """Walls along the road's edges: in stunt mode hitting one fails the level 3 s later."""
    length = z1 - z0
    return [solid(f"Barrier{side}", [sx * (width / 2 + 3), 0.8, z0 + length / 2], [0.6, 1.6, length], WALL,
                  comps=[comp("GameFail")])
            for side, sx in (("Left", -1), ("Right", 1))]


def destination(z, width):
    return obj("Destination", pos=[0, 0, z], children=[
        solid("PostLeft", [-width / 2 - 0.5, 3, 0], [0.8, 6, 0.8], WALL),
        solid("PostRight", [width / 2 + 0.5, 3, 0], [0.8, 6, 0.8], WALL),
        solid("Banner", [0, 6.2, 0], [width + 2, 1, 0.6], WALL, collider=False),
        trigger("Finish", [0, 2, 2], [width, 4, 3], comps=[comp("DestinationPoint")]),
    ])


def stunt_level(i):
    """Level i: straight run-up, 1..5 jumps that grow higher and longer, coins on the way."""
    jumps = 1 + i // 4
    width = 12 - min(i, 14) * 0.35
    z = 40.0
    content = []
    coins = []
    for j in range(jumps):
        height = 1.5 + 0.3 * i + 0.3 * j
        gap = 3 + 0.4 * i + 0.6 * j
        parts, z_end = ramp_pair(f"Jump{j + 1}", z, height, gap, width)
        content += parts
        mid = z + (z_end - z) / 2
        content.append(trigger(f"StuntMarker{j + 1}", [0, height + 2, mid], [width, 6, 2],
                               comps=[comp("StuntSuccessful")]))
        coins.append(coin(f"Coin{len(coins) + 1}", [0, 1.2, z - 12]))
        coins.append(coin(f"Coin{len(coins) + 1}", [0, height + 3, mid]))
        z = z_end + 35 + 3 * i
    # Harder levels add moving obstacles on the flat between jumps and crash barriers along the road.
    if i >= 8:
        content.append(pendulum("Pendulum", z - 20, width, speed=0.004 + 0.0002 * i))
    if i >= 12:
        content.append(spinner("Spinner", z - 10, width, speed=5 + 0.2 * i))
    if i >= 5:
        content += crash_barriers(30, z + 10, width)
    road_len = z + 20
    content.insert(0, solid("Road", [0, 0.02, road_len / 2 - 20], [width + 4, 0.04, road_len], ROAD,
                            collider=False))
    content.append(destination(z, width + 2))
    distance = z  # metres from start to the finish
    # Countdown: enough for an average driver at about 40 km/h, a little tighter each level.
    seconds = max(45, distance / (10 + 0.1 * i) + 30)
    level = obj(f"Level{i}", active=False, children=[
        obj("Start", pos=[0, 0.6, 0]),
        obj("Track", children=content),
        obj("Coins", comps=[comp("ObjectScaleAnimation", Objects=[f"Levels/Level{i}/Coins/{c['name']}" for c in coins])],
            children=coins),
    ])
    record = {"PlayerPosition": f"Levels/Level{i}/Start", "levelTime": round(seconds) * 60,
              "levelDetail": f"Levels/Level{i}", "levelReward": 200 + 50 * i}
    return level, record


def hud_common(pause_target, pause_component, reset_target, reset_component):
    """Countdown, coins, damage, pause/reset/camera buttons, engine button, gears, dashboard."""
    return obj("HUD", comps=[stretch()], children=[
        image("TimerBox", anchor=(0.5, 1), pos=(0, -40), size=(220, 64), color=PANEL, children=[
            label("Time", "00:00", size=(200, 56), font_size=34, bold=True)]),
        label("Hurry", "Hurry up!", anchor=(0.5, 1), pos=(0, -100), size=(300, 40), font_size=28,
              color=RED, bold=True, active=False),
        image("Coins", anchor=(1, 1), pos=(-120, -40), size=(200, 56), color=PANEL, children=[
            image("Icon", anchor=(0, 0.5), pos=(30, 0), size=(36, 36), color=ACCENT, sprite=SPRITE_CIRCLE,
                  image_type="Simple"),
            label("Value", "0", pos=(18, 0), size=(130, 48), font_size=28, bold=True, align="MiddleRight")]),
        image("Damage", anchor=(0, 1), pos=(250, -40), size=(260, 56), color=PANEL, children=[
            label("Caption", "Damage", anchor=(0, 0.5), pos=(52, 12), size=(100, 24), font_size=18),
            obj("BarBack", comps=[rect((0, 0.5), (20, -12), (150, 14), pivot=(0, 0.5)),
                                  comp("Image", sprite=SPRITE_BUTTON, color=[1, 1, 1, 0.25])]),
            obj("Bar", comps=[rect((0, 0.5), (20, -12), (150, 14), pivot=(0, 0.5)),
                              comp("Image", sprite=SPRITE_BUTTON, color=RED)], scale=[0, 1, 1]),
            label("Percent", "0%", anchor=(1, 0.5), pos=(-45, 0), size=(80, 40), font_size=24, bold=True)]),
        button("Pause", "II", [call(pause_target, pause_component, "PauseButtonPressed")],
               anchor=(0, 1), pos=(50, -40), size=(64, 64)),
        button("Reset", "Reset", [call(reset_target, reset_component, "ResetCarPosition")],
               anchor=(0, 1), pos=(80, -120), size=(120, 52), font_size=22),
        button("Camera", "Cam", [call("Main Camera", "VehicleCamera", "ChangeCamera")],
               anchor=(0, 1), pos=(80, -182), size=(120, 52), font_size=22),
        obj("EngineButton", comps=[
            rect((1, 1), (-120, -180), (160, 56)),
            comp("Image", sprite=SPRITE_BUTTON, color=[0, 1, 0, 1]),
            comp("Button", onClick=[call("Canvas/HUD/EngineButton", "EngineStart", "ButtonClick")]),
            comp("EngineStart", img="Canvas/HUD/EngineButton", text="Canvas/HUD/EngineButton/Text",
                 CarControls="Canvas/CarControls")],
            children=[obj("Text", comps=[stretch(), comp("Text", text="Engine", font=FONT_BOLD, fontSize=22,
                                                          color=[0, 0, 0, 1], alignment="MiddleCenter",
                                                          raycastTarget=False)])]),
        obj("GearLever", comps=[
            rect((1, 0.5), (-40, 20), (44, 200)),
            comp("Image", sprite=SPRITE_BUTTON, color=PANEL),
            comp("Scrollbar", direction="BottomToTop", value=1, size=0.33, numberOfSteps=3,
                 handleRect="Canvas/HUD/GearLever/Handle",
                 onValueChanged=[call("Canvas/HUD/GearLever", "GearSettings", "OnValueChanged")]),
            comp("GearSettings", D="Canvas/HUD/GearLever/D", R="Canvas/HUD/GearLever/R",
                 P="Canvas/HUD/GearLever/P")],
            children=[
                image("Handle", size=(40, 60), color=[1, 1, 1, 0.8], sprite=SPRITE_BUTTON),
                label("D", "D", anchor=(0, 1), pos=(-20, -30), size=(30, 30), font_size=22, color=GREEN, bold=True),
                label("R", "R", anchor=(0, 0.5), pos=(-20, 0), size=(30, 30), font_size=22, color=RED, bold=True,
                      active=False),
                label("P", "P", anchor=(0, 0), pos=(-20, 30), size=(30, 30), font_size=22, color=ACCENT, bold=True,
                      active=False)]),
        obj("Dashboard", comps=[rect((0.5, 0), (0, 50), (300, 70)),
                                comp("Image", sprite=SPRITE_PANEL, color=PANEL)], children=[
            label("Speed", "0 km/h", anchor=(0, 0.5), pos=(80, 0), size=(150, 50), font_size=28, bold=True),
            label("Gear", "N", anchor=(1, 0.5), pos=(-40, 0), size=(60, 50), font_size=28, bold=True, color=ACCENT)]
            + [obj("Data", comps=[comp("DashboardPanel", speedText="Canvas/HUD/Dashboard/Speed",
                                       gearText="Canvas/HUD/Dashboard/Gear")])]),
    ])


def result_panels(handler, extra_complete=(), extra_failed=()):
    h = handler
    return [
        panel("PauseScreen", "Paused", [
            button("Resume", "Resume", [call(h, "GameplayScreensHandler", "ResumeButtonPressed")], pos=(0, 70)),
            button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")], pos=(0, -10)),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")], pos=(0, -90)),
        ]),
        panel("GameCompleteScreen", "Level Complete!", list(extra_complete) + [
            button("Next", "Next", [call(h, "GameplayScreensHandler", "NextLevelButtonPressed")],
                   pos=(180, -150), size=(180, 64), color=GREEN),
            button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")],
                   pos=(0, -150), size=(160, 64)),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")],
                   pos=(-180, -150), size=(160, 64)),
        ], size=(640, 480)),
        panel("GameFailScreen", "Level Failed", list(extra_failed) + [
            button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")],
                   pos=(110, -60), color=GREEN),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")], pos=(-130, -60)),
        ], size=(560, 320)),
        panel("CardGiftScreen", "A gift for you", [
            label("Info", "Card gifts come soon.", pos=(0, 20), size=(500, 60), font_size=26)]),
    ]


def canvas(children):
    return obj("Canvas", comps=[
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=0.5)], children=children)


def timer_and_damage(controller):
    """The countdown, beside the level controller."""
    return [comp("Timer", TimerText="Canvas/HUD/TimerBox/Time", HurryText="Canvas/HUD/Hurry",
                 g_Controller=controller)]


def damage_manager():
    """The damage score, on its own object: broken vehicle joints find it by its tag."""
    return obj("DamageManager", tag="DamageManager", comps=[
        comp("DamageManager", innerHealthImage="Canvas/HUD/Damage/Bar",
             healthPercentage="Canvas/HUD/Damage/Percent")])


def screens_handler(name):
    """The result, pause and exit-dialog handlers of a level scene."""
    return obj(name, comps=[
        comp("GameplayScreensHandler", PauseScreen="Canvas/PauseScreen", GCScreen="Canvas/GameCompleteScreen",
             GFScreen="Canvas/GameFailScreen", RandomCardScreen="Canvas/CardGiftScreen",
             GiveCardOnLevelComplete=False, sounds="SoundController"),
        comp("GamePlaySceneBackHandler", ExitDialogue="ExitDialogue")])


def level_scene_common(handler, levels):
    """What both level scenes hold beside their controller: screens, damage, sounds, the ten
    vehicles and the levels."""
    return [screens_handler(handler), damage_manager(), sounds(), vehicles_root(),
            obj("Levels", children=list(levels))]


def exit_dialog_template():
    """The exit dialog the back key instantiates (kept inactive as a template in the scene)."""
    return obj("ExitDialogue", active=False, comps=[
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=0.5, sortOrder=10),
        comp("ExitButtonGameplayHandler")], children=[
        panel("Dialog", "Leave the level?", [
            label("Info", "Your progress in this level will be lost.", pos=(0, 30), size=(540, 60),
                  font_size=24),
            button("Yes", "Yes", [call("ExitDialogue", "ExitButtonGameplayHandler", "ExitGameplayYesPressed")],
                   pos=(130, -90), size=(180, 64), color=RED),
            button("No", "No", [call("ExitDialogue", "ExitButtonGameplayHandler", "ExitGameplayNoPressed")],
                   pos=(-130, -90), size=(180, 64), color=GREEN),
        ], size=(600, 340), active=True)])


def stunt_dressing():
    """Each replay of the stunt scene draws one of three skies (with its ground material and
    colour, snowfall with the snow sky) and one of three bonus ramps beside the start."""
    ramps = []
    for k, (height, angle) in enumerate(((1.2, 12), (2.0, 16), (2.8, 20)), start=1):
        length = height / math.sin(math.radians(angle))
        run = height / math.tan(math.radians(angle))
        ramps.append(solid(f"BonusRamp{k}", [28, height / 2 - 0.2, 20 + run / 2], [8, 0.4, length + 0.4], RAMP,
                           rot=[-angle, 0, 0]))
    return obj("Dressing", comps=[
        comp("StuntStart", Green="materials/sky_green.json", Snow="materials/sky_snow.json",
             Desert="materials/sky_desert.json", Ground="Ground", GreenGroundMat="materials/ground_green.json",
             SnowGroundMat="materials/ground_snow.json", DesertGroundMat="materials/ground_desert.json",
             SnowEffectsCar="Main Camera/SnowEffectsCar", SnowEffectsTps="Main Camera/SnowEffectsTps",
             RampOne="Dressing/BonusRamp1", RampTwo="Dressing/BonusRamp2", RampThree="Dressing/BonusRamp3")],
        children=ramps)


def stunt_scene():
    levels, records = zip(*[stunt_level(i) for i in range(LEVELS)])
    handler = "ScreensHandler"
    hud = hud_common(handler, "GameplayScreensHandler", "GameController", "GameController")
    hud["children"].append(
        button("CinematicCam", "Movie", [call("GameController", "GameController", "CinematicCam")],
               anchor=(0, 1), pos=(80, -244), size=(120, 52), font_size=22))
    complete_extra = stars_row("Star") + [
        label("Reward", "0", pos=(90, -40), size=(200, 50), font_size=30, bold=True, color=ACCENT),
        label("RewardCaption", "Reward", pos=(-90, -40), size=(200, 50), font_size=26),
        label("Damage", "0%", pos=(90, -90), size=(200, 50), font_size=30, bold=True),
        label("DamageCaption", "Damage", pos=(-90, -90), size=(200, 50), font_size=26),
        button("Continue", "Drive on", [call("GameController", "GameController", "continuePlaying")],
               anchor=(0.5, 1), pos=(0, -110), size=(200, 50), font_size=22),
    ]
    win = "Canvas/GameCompleteScreen/Window/"
    cam = camera()
    cam["children"] = [obj(name, active=False, pos=[0, 12, 10], comps=[comp("ParticleSystem", preset="Snowfall")])
                       for name in ("SnowEffectsCar", "SnowEffectsTps")]
    objects = environment("materials/sky_green.json") + [
        cam,
        stunt_dressing(),
        obj("GameController", tag="GameController", comps=[
            comp("GameController", Vehicles=vehicle_refs(), levelInfo=list(records),
                 starsArray=[win + "Star1", win + "Star2", win + "Star3"],
                 lackCoinsDialog="Canvas/LackCoinsDialog",
                 gameCompleteScreen="Canvas/GameCompleteScreen", gameFailedScreen="Canvas/GameFailScreen",
                 gamePauseScreen="Canvas/PauseScreen", gameSettingScreen="Canvas/SettingsScreen",
                 objectiveScreen="Canvas/ObjectiveScreen", damageText=win + "Damage",
                 coinsText="Canvas/HUD/Coins/Value", levelReward=win + "Reward",
                 vehicleCamera="Main Camera"),
        ] + timer_and_damage("GameController")),
    ] + level_scene_common(handler, levels) + [
        canvas([
            hud,
            driving_controls("Canvas"),
            panel("ObjectiveScreen", "Objective", [
                label("Info", "Drive over the ramps and reach the finish before the time runs out. "
                              "Less damage, fewer stars: a daring run earns more.", pos=(0, 30),
                      size=(540, 150), font_size=24),
                button("Ok", "OK", [call("GameController", "GameController", "objectiveOkButton")],
                       pos=(0, -120), color=GREEN)], active=True),
            panel("SettingsScreen", "Settings", [
                button("Back", "Back", [call("Canvas/SettingsScreen", "SceneObject", "SetActive", False),
                                        call(handler, "GameplayScreensHandler", "ResumeButtonPressed")],
                       pos=(0, -120))]),
            panel("LackCoinsDialog", "Not enough coins", [
                label("Info", "Collect more coins to unlock this.", pos=(0, 20), size=(500, 60), font_size=24),
                button("Ok", "OK", [call("GameController", "GameController", "okBtnLackCoinsDialog")],
                       pos=(0, -100))], size=(560, 320)),
        ] + result_panels(handler, complete_extra)),
        exit_dialog_template(),
    ]
    return {"format": 1, "objects": objects}


# ----- mission levels -----

def cone(name, pos):
    return obj(name, pos=pos, scale=[0.5, 0.9, 0.5], comps=[
        comp("MeshFilter", shape="Cylinder"), comp("MeshRenderer", material=WALL, isStatic=True),
        comp("CylinderCollider", radius=0.5, height=1), comp("ColDetector")])


def wall(name, pos, size):
    return solid(name, pos, size, WALL, comps=[comp("ColDetector")])


def mission_level(i):
    """Level i: drive down a lane of cones and park between walls; the lane narrows and winds,
    the bay gets tighter and further, and the clock runs shorter."""
    spot_width = 3.6 - 0.05 * i
    spot_depth = 6.2 - 0.05 * i
    lane = 9 - 0.2 * i
    distance = 35 + 6 * i
    side = -1 if i % 2 else 1
    offset = side * min(i, 12) * 1.2  # the bay moves sideways: the lane bends
    children = []
    cones = []
    n = 4 + i // 2
    for k in range(n):
        t = (k + 1) / (n + 1)
        zc = 8 + t * (distance - 14)
        xc = offset * t * t
        cones.append(cone(f"ConeL{k + 1}", [xc - lane / 2, 0.45, zc]))
        cones.append(cone(f"ConeR{k + 1}", [xc + lane / 2, 0.45, zc]))
    bay_z = distance
    children.append(obj("Lane", children=cones))
    if i >= 6:
        # A barrier sliding across the lane half-way to the bay: wait for the gap.
        children.append(obj("SlidingBarrier", pos=[offset * 0.25 - lane / 2, 0.75, distance * 0.5], children=[
            solid("Bar", [0, 0, 0], [lane * 0.55, 1.5, 0.5], WALL, comps=[comp("ColDetector")]),
        ], comps=[comp("Rigidbody", isKinematic=True, mass=500),
                  comp("MovementHandler", speed=0.25 + 0.01 * i, lowerLimit=0, upperLimit=lane, x=1, y=0, z=0)]))
    # The car park's back wall, behind the start: reversing carelessly costs a chance too.
    children.append(wall("StartWall", [0, 0.75, -5], [lane + 2, 1.5, 0.4]))
    children.append(obj("Bay", pos=[offset, 0, bay_z], children=[
        wall("Back", [0, 0.75, spot_depth / 2 + 0.4], [spot_width + 1.6, 1.5, 0.4]),
        wall("Left", [-(spot_width / 2 + 0.6), 0.75, 0], [0.4, 1.5, spot_depth]),
        wall("Right", [spot_width / 2 + 0.6, 0.75, 0], [0.4, 1.5, spot_depth]),
        solid("Marking", [0, 0.02, 0], [spot_width, 0.04, spot_depth], SPOT, collider=False),
        trigger("Spot", [0, 1, 0], [spot_width - 0.6, 2, spot_depth - 1.2], comps=[comp("PerfectParking")]),
    ]))
    seconds = max(40, 95 - 2.5 * i)
    level = obj(f"Level{i}", active=False, children=[obj("Start", pos=[0, 0.6, 0])] + children)
    record = {"PlayerPosition": f"Levels/Level{i}/Start", "LevelItem": f"Levels/Level{i}",
              "CashReward": 300 + 40 * i, "NoOfChances": max(2, 5 - i // 5), "Time": round(seconds) * 60}
    return level, record


def mission_scene():
    levels, records = zip(*[mission_level(i) for i in range(LEVELS)])
    handler = "ScreensHandler"
    win = "Canvas/GameCompleteScreen/Window/"
    complete_extra = stars_row("Star") + [
        label("Coins", "0", pos=(90, -40), size=(200, 50), font_size=30, bold=True, color=ACCENT),
        label("CoinsCaption", "Reward", pos=(-90, -40), size=(200, 50), font_size=26),
        label("Damage", "0%", pos=(90, -90), size=(200, 50), font_size=30, bold=True),
        label("DamageCaption", "Damage", pos=(-90, -90), size=(200, 50), font_size=26),
    ]
    hud = hud_common("GameplayController", "GameplayController", "GameplayController", "GameplayController")
    hud["children"] += [
        image("Chances", anchor=(1, 1), pos=(-120, -110), size=(200, 56), color=PANEL, children=[
            label("Caption", "Chances", anchor=(0, 0.5), pos=(60, 0), size=(110, 40), font_size=20),
            label("Value", "0", anchor=(1, 0.5), pos=(-60, 0), size=(60, 48), font_size=28, bold=True),
            image("Angry", anchor=(1, 0.5), pos=(-20, 0), size=(32, 32), color=RED, sprite=SPRITE_CIRCLE,
                  image_type="Simple", active=False),
            image("Smiling", anchor=(1, 0.5), pos=(-20, 0), size=(32, 32), color=GREEN, sprite=SPRITE_CIRCLE,
                  image_type="Simple", active=False)]),
        image("ParkingPanel", anchor=(0.5, 1), pos=(0, -150), size=(320, 40), color=PANEL, active=False, children=[
            obj("Progress", comps=[rect(size=(300, 20)),
                                   comp("Image", sprite=SPRITE_BUTTON, color=GREEN, imageType="Filled",
                                        fillMethod="Horizontal", fillAmount=0)])]),
    ]
    objects = environment("materials/sky_green.json") + [
        camera(),
        obj("GameplayController", comps=[
            comp("GameplayController", Vehicles=vehicle_refs(), Levels=list(records),
                 LevelCompleteStars=[win + "Star1", win + "Star2", win + "Star3"],
                 sounds="SoundController", EngineStartButton="Canvas/HUD/EngineButton",
                 Parking="Canvas/HUD/ParkingPanel/Progress", missionSelection="Canvas/ObjectiveScreen",
                 timer="GameplayController", CashReward=win + "Coins",
                 ChancesText="Canvas/HUD/Chances/Value", AngryEmoji="Canvas/HUD/Chances/Angry",
                 SmilingEmoji="Canvas/HUD/Chances/Smiling", coinsTextOnLevelComplete="Canvas/HUD/Coins/Value",
                 damageText=win + "Damage", gpScreensHandler=handler),
        ] + timer_and_damage("GameplayController")),
    ] + level_scene_common(handler, levels) + [
        canvas([
            hud,
            driving_controls("Canvas"),
            panel("ObjectiveScreen", "Objective", [
                label("Info", "Park in the marked bay. Every bump into a cone or wall uses a chance.",
                      pos=(0, 30), size=(540, 150), font_size=24),
                button("Ok", "OK", [call("GameplayController", "GameplayController", "Ok_Objective")],
                       pos=(0, -120), color=GREEN)]),
        ] + result_panels(handler, complete_extra)),
        exit_dialog_template(),
    ]
    return {"format": 1, "objects": objects}


def write(name, scene):
    path = os.path.join(RES, "scenes", name)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(HERE, "..")))


if __name__ == "__main__":
    write("stunt_levels.json", stunt_scene())
    write("mission_levels.json", mission_scene())
