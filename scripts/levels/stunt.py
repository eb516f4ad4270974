"""The stunt scene: 20 levels of ramps and jumps."""
from .common import *  # noqa: F401,F403
from .looks import coin as spinning_coin, coin_pulse
from .level_scene import *  # noqa: F401,F403
from .features import each, gather
from .vehicle_picker import picker_panel
from .result_content import fail_reason_label, result_fields, star_slots, total_label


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
    return spinning_coin(name, pos, "Canvas/HUD/Coins/Value")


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
    params = {"jumps": 1 + i // 4, "width": 12 - min(i, 14) * 0.35, "run_up": 40.0, "spacing": 35 + 3 * i,
              "barriers": i >= 5, "hazards": True}
    each("stunt_params", i, params)
    jumps, width = params["jumps"], params["width"]
    z = params["run_up"]
    content = []
    coins = []
    jump_info = []
    track = f"Levels/Level{i}/Track"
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
        jump_info.append({"name": f"Jump{j + 1}", "z_start": z, "z_end": z_end, "height": height, "gap": gap,
                          "mid": mid, "up": f"{track}/Jump{j + 1}Up", "down": f"{track}/Jump{j + 1}Down"})
        z = z_end + params["spacing"]
    # Harder levels add moving obstacles on the flat between jumps and crash barriers along the road.
    if params["hazards"] and i >= 8:
        content.append(pendulum("Pendulum", z - 20, width, speed=0.004 + 0.0002 * i))
    if params["hazards"] and i >= 12:
        content.append(spinner("Spinner", z - 10, width, speed=5 + 0.2 * i))
    if params["barriers"]:
        content += crash_barriers(30, z + 10, width)
    road_len = z + 20
    content.insert(0, solid("Road", [0, 0.02, road_len / 2 - 20], [width + 4, 0.04, road_len], ROAD,
                            collider=False))
    content.append(destination(z, width + 2))
    ctx = {"i": i, "level": f"Levels/Level{i}", "track": track, "width": width, "jumps": jump_info,
           "finish_z": z, "road_len": road_len, "start": f"Levels/Level{i}/Start"}
    content += gather("stunt_level_content", i, ctx)
    distance = z  # metres from start to the finish
    # Countdown: enough for an average driver at about 40 km/h, a little tighter each level.
    seconds = max(45, distance / (10 + 0.1 * i) + 30)
    level = obj(f"Level{i}", active=False, children=[
        obj("Start", pos=[0, 0.6, 0]),
        obj("Track", children=content),
        obj("Coins", comps=[coin_pulse(f"Levels/Level{i}/Coins", coins)],
            children=coins),
    ] + objective_hint_switch(i) + gather("stunt_level_children", i, ctx))
    record = {"PlayerPosition": f"Levels/Level{i}/Start", "levelTime": round(seconds) * 60,
              "levelDetail": f"Levels/Level{i}", "levelReward": 200 + 50 * i}
    each("stunt_record", i, record, ctx)
    return level, record

# A line under the objective for the levels that hold something the general text does not say.
OBJECTIVE_HINTS = {
    0: "Driving school: follow the tips at the top of the screen.",
    1: "Keep off the sand dunes along the road's edges.",
    2: "Pick your driver, walk to your car (E gets in, F gets out), then drive to the finish.",
    3: "A gate on the left sells a shortcut to the finish.",
    4: "Stop on the crane's pad and watch it lift the crate.",
    6: "Clear the pool, or splash into it.",
    7: "Pick your driver, walk to your car and tow the trailer to the finish.",
    9: "A gate on the left sells a shortcut to the finish.",
    10: "Walk up to a car in the showroom, buy or pick one, then drive to the finish.",
    11: "Mind the wind over the second jump; the plank gates break when hit.",
    12: "Do not drop into the dark pit in the last gap.",
    13: "Pick your driver, walk to your car, then drive to the finish.",
    14: "Clear the pool, or splash into it.",
    15: "A gate on the left sells a shortcut to the finish.",
    16: "Time your run under the crane's swinging load.",
    19: "Do not drop into the dark pit in the last gap.",
}
HINT_PATH = "Canvas/ObjectiveScreen/Window/Hint{}"


def objective_hint_labels():
    return [label(f"Hint{i}", text, pos=(0, -45), size=(540, 50), font_size=22, color=ACCENT, active=False)
            for i, text in sorted(OBJECTIVE_HINTS.items())]


def objective_hint_switch(i):
    """Shows level i's objective line when the level opens (an empty check list enables at once)."""
    if i not in OBJECTIVE_HINTS:
        return []
    return [obj("ObjectiveHint", comps=[comp("EnableWhenAllEnable", ToCheck=[], ToEnable=[HINT_PATH.format(i)],
                                             SelfDestructAfter=True)])]


# The bonus ramps stand beside the road on the right, clear of level 1's dunes, and close
# enough that a car flying off one lands inside every level's playable area (routes.py).
BONUS_RAMP_X = 14.0     # m, the ramps' centre line
BONUS_RAMP_WIDTH = 6.0  # m


def stunt_dressing():
    """Each replay of the stunt scene draws one of three skies (with its ground material and
    colour, snowfall with the snow sky) and one of three bonus ramps beside the start."""
    ramps = []
    for k, (height, angle) in enumerate(((1.2, 12), (2.0, 16), (2.8, 20)), start=1):
        length = height / math.sin(math.radians(angle))
        run = height / math.tan(math.radians(angle))
        ramps.append(solid(f"BonusRamp{k}", [BONUS_RAMP_X, height / 2 - 0.2, 20 + run / 2],
                           [BONUS_RAMP_WIDTH, 0.4, length + 0.4], RAMP, rot=[-angle, 0, 0]))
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
    complete_extra = star_slots("Star") + stars_row("Star") + total_label() + [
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
    hud["children"] += gather("stunt_hud_children")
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
                 vehicleCamera="Main Camera", **result_fields()),
        ] + timer_and_damage("GameController")),
    ] + level_scene_common(handler, levels, "stunt_vehicle") + gather("stunt_scene_objects") + [
        canvas([
            hud,
            driving_controls("Canvas"),
        ] + gather("stunt_canvas_children") + [
            panel("ObjectiveScreen", "Objective", [
                label("Info", "Drive over the ramps and reach the finish before the time runs out. "
                              "Stars reward daring: the more damage your car takes, the more stars you earn.", pos=(0, 50),
                      size=(540, 120), font_size=24)] + objective_hint_labels() + [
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
        ] + result_panels(handler, complete_extra, fail_reason_label()) + [picker_panel("GameController")]),
        exit_dialog_template(),
    ]
    return {"format": 1, "objects": objects}

