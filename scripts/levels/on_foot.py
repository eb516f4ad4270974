"""On-foot play in the stunt scene: the player walks as a low-poly character,
picks a look on a line-up, walks to the level's vehicle and gets in ("Enter": E, gamepad A, the
on-screen button) and out ("Exit": F, gamepad B, the HUD button).

The rig is in the scene once, under these stable names:
  OnFoot                     OnFootRig: ties the pieces below together
  OnFootPlayer               the character (tag "PlayerBody"); inactive until a level starts on
                             foot or the player gets out. OnFootPlayer/Chest is its ray start,
                             OnFootPlayer/Look0..2 its three looks.
  OnFootCamera               its follow camera, active exactly while the character is
  OnFootLineUp               the line-up (CharacterSelection): Characters/Model0..2, Stands, Camera
  Canvas/OnFootControls      joystick (Stick/Joystick) and the enter button (Enter)
  Canvas/OnFootLineUpScreen  previous / next / select / back
  Canvas/OnFootBlackOut      the black-out after selecting
  Canvas/HUD/OnFootExit      the exit button, shown only while driving
Every vehicle under Vehicles/ carries an EnterExitCar preset occupied, so levels that do not
start on foot are driven as before; there the driver stays at the wheel and the exit button
stays hidden. Where the player walked up and got in, getting out works at walking pace.

Another level starts on foot by adding `on_foot_start(...)` to its stunt_level_children: the
object it returns marks where the character stands and parks the level's vehicle empty at the
level's PlayerPosition (or hides it with hide_vehicle=True); the line-up opens first unless
line_up=False. Cars the character can enter need a CarController and an EnterExitCar with
player=CHARACTER and PlayerControls=CONTROLS (see enter_exit_car()).

Levels 2, 7 and 13 open on the line-up; the character starts in a small yard left of the start
and walks about 19 m along a footpath to the driver's door. On level 7 the car tows a trailer.
"""
from . import character_models
from .common import *  # noqa: F401,F403

LEVELS_ON_FOOT = (2, 7, 13)
TRAILER_LEVEL = 7
CHARACTER = "OnFootPlayer"
CHARACTER_TAG = "PlayerBody"
CONTROLS = "Canvas/OnFootControls"
LINE_UP = "OnFootLineUp"
LINE_UP_SCREEN = "Canvas/OnFootLineUpScreen"
BLACK_OUT = "Canvas/OnFootBlackOut"
EXIT_BUTTON = "Canvas/HUD/OnFootExit"
TRAILER = f"Levels/Level{TRAILER_LEVEL}/OnFootTrailer"
WALKER_ANIMATION = "characters/on_foot_walker.json"

# The character's search ray runs level with the ground at this height (metres): it meets the
# cabin of the low hypercars and the body of the trucks alike.
RAY_HEIGHT = 0.85
YARD_WALK = 19.0  # metres from the yard's start spot to the car's side
EXTRA_SECONDS = 15  # countdown added for the walk to the car

SKIN_LIGHT = "materials/onfoot_skin_light.json"
SKIN_TAN = "materials/onfoot_skin_tan.json"
SKIN_DARK = "materials/onfoot_skin_dark.json"
DENIM = "materials/onfoot_denim.json"
CHARCOAL = "materials/onfoot_charcoal.json"
JACKET_GREEN = "materials/onfoot_green.json"
OVERALL_ORANGE = "materials/onfoot_orange.json"
HAIR = "materials/onfoot_hair.json"

# Three looks: (name, skin, top, trousers, build width, extra piece).
LOOKS = [
    ("Mechanic", SKIN_LIGHT, OVERALL_ORANGE, OVERALL_ORANGE, 1.15, "hardhat"),
    ("Racer", SKIN_TAN, JACKET_GREEN, DENIM, 1.0, "hair"),
    ("Rocker", SKIN_DARK, CHARCOAL, CHARCOAL, 0.92, "mohawk"),
]


def part(name, pos, scale, material, shape="Box", rot=None, children=()):
    """A drawn piece of a figure, without a collider of its own."""
    return obj(name, pos=pos, rot=rot, scale=scale, children=children,
               comps=[comp("MeshFilter", shape=shape), comp("MeshRenderer", material=material)])


def figure(name, look, animated, active=True):
    """A standing figure, feet at the origin, facing +Z: low-poly legs, body, arms and head in
    the look's clothes (character_models)."""
    key, skin, top, legs, build, extra = look
    pieces = character_models.figure_parts(key.lower(), build, {
        "skin": skin, "top": top, "legs": legs, "shoes": CHARCOAL, "dark": CHARCOAL, "hat": RAMP, "hair": HAIR,
        "pack": LANDING, "crest": WALL}, extra)
    anim = comp("Animator", controller=WALKER_ANIMATION) if animated else comp(
        "Animator", avatar=f"characters/on_foot_{name.lower()}.json")
    return obj(name, active=active, comps=[anim], children=pieces)


# ----- the rig -----

def character():
    """The on-foot character: a capsule that walks, looks for vehicles and wears one look."""
    looks = [figure(f"Look{k}", look, animated=False, active=k == 0) for k, look in enumerate(LOOKS)]
    return obj(CHARACTER, tag=CHARACTER_TAG, active=False, comps=[
        comp("Rigidbody", mass=70, freezeRotation=True),
        comp("CapsuleCollider", radius=0.3, height=1.8, center=[0, 0.9, 0], friction=0),
        comp("Animator", controller=WALKER_ANIMATION, avatar="characters/on_foot_look0.json"),
        comp("ThirdPersonUserControl", viewCamera="OnFootCamera"),
        comp("ThirdPersonCharacter"),
        comp("thirdPersonInput", leftJoystick=f"{CONTROLS}/Stick/Joystick"),
        comp("EnterExitCharacter"),
        comp("EnterExitPlayer", RayStart=f"{CHARACTER}/Chest", EnterUI=f"{CONTROLS}/Enter")],
        children=[obj("Chest", pos=[0, RAY_HEIGHT, 0.35])] + looks)


def follow_camera():
    """The walking view: behind and above the character, keeping its heading while the character
    turns, so that "forward" stays where the player left it; it snows here too with the snow sky."""
    return obj("OnFootCamera", active=False, pos=[0, 2, -4.5], comps=[
        comp("Camera", fieldOfView=60, farClipPlane=800, clearFlags="Skybox"),
        comp("AudioListener"),
        comp("CharacterFollowCamera", target=CHARACTER, distance=4.8, height=2.2, lookHeight=1.3)],
        children=[obj("Snow", active=False, pos=[0, 12, 10], comps=[comp("ParticleSystem", preset="Snowfall")])])


def line_up():
    """Three figures on a stage far behind the start, each with a camera stand in front."""
    spacing = 3.6
    models, stands = [], []
    for k, look in enumerate(LOOKS):
        x = (k - 1) * spacing
        m = figure(f"Model{k}", look, animated=True)
        m["position"] = [x, 0.3, 0]
        m["rotation"] = [0, 180, 0]
        models.append(m)
        stands.append(obj(f"Stand{k}", pos=[x, 1.55, -5.0], rot=[3, 0, 0]))
    return obj(LINE_UP, pos=[0, 0, -160], active=False, comps=[
        comp("CharacterSelection",
             Characters=[f"{LINE_UP}/Characters/Model{k}" for k in range(len(LOOKS))],
             OriginalCharacters=[f"{CHARACTER}/Look{k}" for k in range(len(LOOKS))],
             Targets=[f"{LINE_UP}/Stands/Stand{k}" for k in range(len(LOOKS))],
             NextBtn=f"{LINE_UP_SCREEN}/Next", PrevBtn=f"{LINE_UP_SCREEN}/Prev",
             CharactersCam=f"{LINE_UP}/Camera", DisableObjectsAfterSelection=CONTROLS,
             characterSelectionScreen=LINE_UP_SCREEN, CharactersOBJ=f"{LINE_UP}/Characters",
             Coins="Canvas/HUD/Coins", TPC=CHARACTER, BlackOut=BLACK_OUT, PauseBtn="Canvas/HUD/Pause",
             ResetBtn="Canvas/HUD/Reset")], children=[
        solid("Stage", [0, 0.15, -0.5], [3 * spacing + 6, 0.3, 4], CRATE),
        solid("Backdrop", [0, 3, 2.2], [3 * spacing + 12, 6, 0.3], LANDING),
        solid("Floor", [0, 0.01, -4], [3 * spacing + 12, 0.02, 8], ROAD, collider=False),
        obj("Characters", children=models),
        obj("Stands", children=stands),
        obj("Camera", pos=stands[0]["position"], rot=[3, 0, 0], comps=[
            comp("Camera", fieldOfView=40, farClipPlane=200, clearFlags="Skybox", depth=1)]),
    ])


def rig():
    """Ties the character, its camera, the controls and the line-up together; while the player
    walks or chooses, the driving-only widgets are hidden."""
    driving_only = [EXIT_BUTTON, "Canvas/CarControls", "Canvas/HUD/EngineButton", "Canvas/HUD/GearLever",
                    "Canvas/HUD/Dashboard", "Canvas/HUD/Camera", "Canvas/HUD/CinematicCam",
                    "Canvas/HUD/FuelGauge", "Canvas/HUD/NitroControls"]
    return obj("OnFoot", comps=[
        comp("OnFootRig", character=CHARACTER, view="OnFootCamera", controls=CONTROLS,
             lineUp=LINE_UP, lineUpScreen=LINE_UP_SCREEN, vehicleCamera="Main Camera",
             timer="GameController", drivingOnly=driving_only,
             weatherSource="Main Camera/SnowEffectsTps", weather="OnFootCamera/Snow",
             keysBlockedBy=["Canvas/ObjectiveScreen", "Canvas/PauseScreen", "Canvas/SettingsScreen"])])


def on_foot_controls():
    """The joystick (touch screens only) and the enter prompt, shown while a vehicle is in reach."""
    stick = obj("Stick", comps=[stretch(), comp("TouchControls")], children=[
        obj("Joystick", comps=[
            rect((0, 0), (170, 170), (240, 240)),
            comp("Image", sprite=SPRITE_CIRCLE, color=[1, 1, 1, 0.25], imageType="Simple"),
            comp("FixedJoystick", background=f"{CONTROLS}/Stick/Joystick",
                 handle=f"{CONTROLS}/Stick/Joystick/Handle", deadZone=0.1)],
            children=[image("Handle", size=(100, 100), color=[1, 1, 1, 0.6], sprite=SPRITE_CIRCLE,
                            image_type="Simple")])])
    enter = obj("Enter", active=False, comps=[
        rect((1, 0), (-150, 150), (200, 110)),
        comp("Image", sprite=SPRITE_BUTTON, color=GREEN, imageType="Sliced"),
        comp("OnScreenButton", button="Enter")],
        children=[label("Text", "Get in  [E]", size=(190, 100), font_size=30, bold=True)])
    return obj("OnFootControls", active=False, comps=[stretch()], children=[stick, enter])


def line_up_screen():
    pick = call(LINE_UP, "CharacterSelection", "SelectCharacter")
    return obj("OnFootLineUpScreen", active=False, comps=[stretch()], children=[
        label("Title", "Choose your character", anchor=(0.5, 1), pos=(0, -115), size=(700, 60),
              font_size=42, bold=True, color=ACCENT),
        button("Prev", "<", [call(LINE_UP, "CharacterSelection", "PreviousCharacter")],
               anchor=(0, 0.5), pos=(110, 0), size=(120, 120), font_size=56),
        button("Next", ">", [call(LINE_UP, "CharacterSelection", "NextCharacter")],
               anchor=(1, 0.5), pos=(-110, 0), size=(120, 120), font_size=56),
        button("Select", "Select", [pick, call("OnFoot", "OnFootRig", "CharacterChosen")],
               anchor=(0.5, 0), pos=(0, 90), size=(260, 80), color=GREEN, font_size=34),
        button("Back", "Back", [call(LINE_UP, "CharacterSelection", "BackClicked")],
               anchor=(0, 0), pos=(110, 60), size=(160, 64)),
        label("Hint", "Left / right to browse, E to select", anchor=(0.5, 0), pos=(0, 30),
              size=(600, 36), font_size=22),
    ])


def black_out():
    """Black after selecting, fading into the walking view (the line-up resets it after 1.5 s);
    touches pass through, so the joystick works at once."""
    return obj("OnFootBlackOut", active=False, comps=[
        stretch(), comp("Image", color=[0, 0, 0, 1], raycastTarget=False),
        comp("CanvasGroup", alpha=1, blocksRaycasts=False),
        comp("PanelFade", TextOut=True, FadeSpeed=0.8)])


def exit_button():
    return obj("OnFootExit", comps=[
        rect((1, 1), (-300, -180), (160, 56)),
        comp("Image", sprite=SPRITE_BUTTON, color=GREY, imageType="Sliced"),
        comp("OnScreenButton", button="Exit")],
        children=[label("Text", "Get out [F]", size=(150, 50), font_size=22, bold=True)])


# ----- what a level uses -----

def enter_exit_car(occupied):
    """The component that lets the on-foot character get into a vehicle."""
    return comp("EnterExitCar", player=CHARACTER, PlayerControls=CONTROLS, carCamera="Main Camera",
                isPlayerIn=occupied, exitButton=EXIT_BUTTON, onlyAfterGettingIn=True)


def on_foot_start(pos, facing=0.0, hide_vehicle=False, line_up=True, trailer=None, hitch=None):
    """The object that makes a level start on foot: the character stands at `pos` facing
    `facing` degrees about Y (0 = +Z); goes under Levels/Level{i} (stunt_level_children)."""
    fields = {"hideVehicle": hide_vehicle, "openLineUp": line_up}
    if trailer:
        fields["trailer"] = trailer
    if hitch:
        fields["trailerHitch"] = hitch
    return obj("OnFootStart", pos=pos, rot=[0, facing, 0], comps=[comp("OnFootStart", **fields)])


def fence(name, a, b, height=1.1):
    """A plank fence from point a to point b on the ground (x, z)."""
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return solid(name, [(x0 + x1) / 2, height / 2, (z0 + z1) / 2], [0.12, height, length], CRATE, rot=[0, yaw, 0])


def yard():
    """What the player meets before driving: a fenced yard left of the start with a shed, a few
    crates and barrels and a lamp; a footpath runs from the shed door out of the gate to the
    driver's door of the parked vehicle."""
    x_gate = -6.0
    return obj("OnFootYard", children=[
        solid("Footpath", [-(YARD_WALK + 2) / 2 - 1.5, 0.015, 0], [YARD_WALK + 2, 0.03, 1.6], ROAD, collider=False),
        solid("Shed", [-25.5, 1.6, 0], [4, 3.2, 5], WALL),
        solid("ShedRoof", [-25.5, 3.35, 0], [4.6, 0.3, 5.6], CRATE),
        solid("ShedDoor", [-23.48, 1.1, 0], [0.06, 2.2, 1.2], CRATE, collider=False),
        fence("FenceBack", (-23.5, -7), (-23.5, -3)),
        fence("FenceBackNorth", (-23.5, 3), (-23.5, 7)),
        fence("FenceSouth", (-23.5, -7), (x_gate, -7)),
        fence("FenceNorth", (-23.5, 7), (x_gate, 7)),
        fence("FenceGateSouth", (x_gate, -7), (x_gate, -1.4)),
        fence("FenceGateNorth", (x_gate, 1.4), (x_gate, 7)),
        solid("GatePostSouth", [x_gate, 0.8, -1.4], [0.3, 1.6, 0.3], WALL),
        solid("GatePostNorth", [x_gate, 0.8, 1.4], [0.3, 1.6, 0.3], WALL),
        solid("Crate1", [-17, 0.5, 4.5], [1, 1, 1], CRATE),
        solid("Crate2", [-15.8, 0.4, 5.2], [0.8, 0.8, 0.8], CRATE, rot=[0, 20, 0]),
        solid("Crate3", [-17, 1.3, 4.6], [0.6, 0.6, 0.6], CRATE, rot=[0, 35, 0]),
        solid("Barrel1", [-11, 0.5, -5], [0.7, 0.5, 0.7], LANDING, shape="Cylinder"),
        solid("Barrel2", [-10.1, 0.5, -5.4], [0.7, 0.5, 0.7], WALL, shape="Cylinder"),
        solid("LampPost", [-8, 1.8, 2.4], [0.15, 1.8, 0.15], CHARCOAL, shape="Cylinder"),
        solid("Lamp", [-8, 3.7, 2.4], [0.45, 0.3, 0.45], RAMP, shape="Sphere", collider=False),
    ])


def trailer(body_z):
    """A flat-bed trailer with two crates of cargo, on skids hidden under its wheels (low
    friction, so it slides along where wheels would roll); its drawbar ends at the hitch, 2.3 m
    ahead of its centre."""
    skid = [comp("BoxCollider", size=[1, 1, 1], friction=0.02)]
    return obj("OnFootTrailer", pos=[0, 0.1, body_z], comps=[
        comp("Rigidbody", mass=260, centerOfMass=[0, 0.4, 0], angularDrag=0.3),
        comp("BoxCollider", center=[0, 0.6, 0], size=[1.8, 0.14, 2.6])], children=[
        part("Bed", [0, 0.6, 0], [1.8, 0.14, 2.6], CRATE),
        part("SideL", [-0.87, 0.79, 0], [0.06, 0.24, 2.6], WALL),
        part("SideR", [0.87, 0.79, 0], [0.06, 0.24, 2.6], WALL),
        part("Tail", [0, 0.79, -1.27], [1.8, 0.24, 0.06], WALL),
        part("Drawbar", [0, 0.5, 1.8], [0.12, 0.1, 1.1], CHARCOAL),
        part("Load1", [-0.35, 0.97, 0.5], [0.8, 0.6, 0.8], CRATE),
        part("Load2", [0.4, 0.92, -0.55], [0.7, 0.5, 0.7], CRATE, rot=[0, 25, 0]),
        part("WheelL", [-1.0, 0.3, 0], [0.6, 0.09, 0.6], CHARCOAL, "Cylinder", rot=[0, 0, 90]),
        part("WheelR", [1.0, 0.3, 0], [0.6, 0.09, 0.6], CHARCOAL, "Cylinder", rot=[0, 0, 90]),
        obj("SkidL", pos=[-1.0, 0.06, 0], scale=[0.2, 0.12, 0.5], comps=skid),
        obj("SkidR", pos=[1.0, 0.06, 0], scale=[0.2, 0.12, 0.5], comps=skid),
        obj("SkidTail", pos=[0, 0.2, -1.2], scale=[1.4, 0.12, 0.2], comps=skid),
    ])


# ----- hooks -----

def stunt_scene_objects():
    return [rig(), character(), follow_camera(), line_up()]


def stunt_canvas_children():
    return [on_foot_controls(), line_up_screen(), black_out()]


def stunt_hud_children():
    return [exit_button()]


def _template(name):
    files = dict(VEHICLES)
    with open(os.path.join(RES, "templates", "vehicles", f"{files[name]}.json")) as f:
        return json.load(f)["template"]


def stunt_vehicle(name, instance):
    """Every vehicle can be got out of and into; it starts occupied. Its coupling (a FixedJoint
    switched off) takes the trailer of the trailer level, hitched just behind its tail. A
    vehicle whose body rides above the character's search ray gets side steps (boxes at the
    doors, 0.5 m high) that the ray meets."""
    car = next(c for c in _template(name)["components"] if c["type"] == "CarController")
    width, height, length = car["chassisSize"]
    centre = car["chassisCenter"]
    comps = instance.setdefault("components", [])
    comps.append(enter_exit_car(True))
    comps.append(comp("FixedJoint", enabled=False, connectedBody=TRAILER,
                      anchor=[0, 0.5, round(centre[2] - length / 2 - 0.15, 3)]))
    if centre[1] - height / 2 > RAY_HEIGHT - 0.1:
        boards = [part(f"OnFootStep{side}", [sx * (width / 2 + 0.12), RAY_HEIGHT + 0.05, 0],
                       [0.3, 0.5, length * 0.4], CHARCOAL) for side, sx in (("L", -1), ("R", 1))]
        for b in boards:
            b["components"].append(comp("BoxCollider", size=[1, 1, 1]))
        instance.setdefault("children", []).extend(boards)


def stunt_level_children(i, ctx):
    if i not in LEVELS_ON_FOOT:
        return []
    # The character stands at the shed door, facing the car (+X) down the footpath.
    start_x = -0.925 - 0.35 - YARD_WALK + 1.3
    out = [yard()]
    if i == TRAILER_LEVEL:
        out.append(trailer(-5.0))
        out.append(on_foot_start([start_x, 0.05, 0], 90, trailer=TRAILER))
    else:
        out.append(on_foot_start([start_x, 0.05, 0], 90))
    return out


def stunt_record(i, record, ctx):
    if i in LEVELS_ON_FOOT:
        record["levelTime"] += EXTRA_SECONDS * 60
