"""Building blocks of the level scenes: scene objects, components, UI widgets, materials."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..", "resources")

# VEHICLE_LIST order: the index stored under "SelectedVehicleNum" picks the entry.
VEHICLES = [
    ("Sedan", "electricsedan"), ("SportsCoupe", "sportscoupe"), ("MuscleCar", "musclecar"),
    ("SUV", "suv"), ("Supercar", "supercar"), ("Hypercar", "hypercar"),
    ("HybridHypercar", "hybridhypercar"), ("Truck", "truck"), ("MonsterTruck", "monster_truck"),
    ("HeavyTruck", "heavy_truck"),
]
LEVELS = 20
# What each of those vehicles is in the shops, in the same order: its VEHICLE_LIST name (the
# showroom's purchase key, which the garage and the in-level picker count too), the name shown,
# and its price in coins, rising from the free electric sedan to the heavy truck. The garage and
# the in-level picker store a purchase under LOCK_PREFIX followed by the index ("Vehicle3").
CATALOGUE_NAMES = ["ElectricSedan", "SportsCoupe", "MuscleCar", "SUV", "Supercar", "Hypercar", "HybridHypercar",
                   "Truck", "Monster_Truck", "Heavy_Truck"]
DISPLAY_NAMES = ["Electric Sedan", "Sports Coupe", "Muscle Car", "SUV", "Supercar", "Hypercar", "Hybrid Hypercar",
                 "Truck", "Monster Truck", "Heavy Truck"]
VEHICLE_PRICES = [0, 500, 1000, 1500, 3000, 5000, 7000, 9000, 12000, 15000]
LOCK_PREFIX = "Vehicle"


def price_of(catalogue_name):
    return VEHICLE_PRICES[CATALOGUE_NAMES.index(catalogue_name)]

WHITE = [1, 1, 1, 1]
PANEL = [0.07, 0.09, 0.13, 0.9]
WINDOW = [0.07, 0.09, 0.13, 0.98]  # a dialog over other controls: what lies behind does not show through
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


def button_fields(button_obj, **fields):
    """Sets fields of a button's Button component: `shortcut` (a virtual button that presses it,
    for keyboard and gamepad players) or `selectOnOpen` (focused first when its screen opens;
    on a panel over the driving view, Return and gamepad A press it)."""
    for c in button_obj["components"]:
        if c["type"] == "Button":
            c.update(fields)
    return button_obj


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


# Fills of the on-screen pedals and steering: dark or deep colours under white bold captions
# with a dark outline, so they read over a white snow sky, a pale desert and a green field alike.
TOUCH_STEER = [0.08, 0.1, 0.14, 0.62]
TOUCH_GO = [0.1, 0.5, 0.22, 0.78]
TOUCH_BRAKE = [0.62, 0.14, 0.12, 0.78]
TOUCH_HANDBRAKE = [0.45, 0.3, 0.05, 0.78]
TOUCH_OUTLINE = comp("Outline", effectColor=[0, 0, 0, 0.9], effectDistance=[2, -2])


def driving_controls(canvas):
    """On-screen pedals and steering for touch, placed by hud_layout. Hidden until a finger
    touches the screen; steering by the buttons or the wheel, as the player's scheme says."""
    def hold_button(name, axis_or_button, anchor, pos, caption, color, size=(140, 140)):
        return obj(name, comps=[
            rect(anchor, pos, size),
            comp("Image", sprite=SPRITE_CIRCLE, color=color, imageType="Simple"),
            comp("OnScreenButton", button=axis_or_button)],
            children=[label("Text", caption, size=size, font_size=30, bold=True,
                            extra=[dict(TOUCH_OUTLINE)])])
    # The on-screen wheel: a finger on it slides its knob sideways, which turns the wheel axis.
    wheel = obj("Wheel", comps=[
        rect((0, 0), (175, 120), (230, 230)),
        comp("Image", sprite=SPRITE_CIRCLE, color=TOUCH_STEER, imageType="Simple"),
        comp("FixedJoystick", handle="Canvas/CarControls/Wheel/Knob", axisOptions="Horizontal",
             horizontalAxis="SteeringWheel", deadZone=0.05)],
        children=[image("Knob", size=(90, 90), color=[1, 1, 1, 0.7], sprite=SPRITE_CIRCLE, image_type="Simple")])
    return obj("CarControls", active=False, comps=[stretch(), comp(
        "TouchControls", buttonsOnly=["Canvas/CarControls/Left", "Canvas/CarControls/Right"],
        wheelOnly=["Canvas/CarControls/Wheel"])], children=[
        hold_button("Left", "SteerLeft", (0, 0), (95, 100), "<", TOUCH_STEER),
        hold_button("Right", "SteerRight", (0, 0), (255, 100), ">", TOUCH_STEER),
        wheel,
        hold_button("Throttle", "Throttle", (1, 0), (-90, 170), "GO", TOUCH_GO),
        hold_button("Brake", "Brake", (1, 0), (-245, 95), "BRK", TOUCH_BRAKE, size=(130, 130)),
        hold_button("Handbrake", "Handbrake", (1, 0), (-245, 235), "HB", TOUCH_HANDBRAKE, size=(100, 100)),
    ])


SPRITE_BAR = "ui/bar.png"
BORDERS = {SPRITE_BUTTON: [20, 20, 20, 20], SPRITE_PANEL: [16, 16, 16, 16], SPRITE_BAR: [8, 8, 8, 8]}


def with_borders(node):
    """Gives every sliced interface sprite under `node` its nine-slice border (ui/README.md), so
    buttons and panels keep crisp rounded corners at any size."""
    if isinstance(node, list):
        return [with_borders(x) for x in node]
    if not isinstance(node, dict):
        return node
    out = {k: with_borders(v) for k, v in node.items()}
    if out.get("type") == "Image" and out.get("imageType", "Simple") == "Sliced" and out.get("sprite") in BORDERS:
        out["sprite"] = {"texture": out["sprite"], "border": BORDERS[out["sprite"]]}
    return out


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


def write(name, scene):
    # ZELK_SCENES_OUT writes elsewhere (the check that the committed scenes are reproduced).
    path = os.path.join(os.environ.get("ZELK_SCENES_OUT") or os.path.join(RES, "scenes"), name)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(HERE, "..", "..")))

