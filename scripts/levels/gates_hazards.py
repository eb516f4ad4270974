"""Gates with prices, water, hazards, information triggers and environment variation in the stunt
scene.

What the player meets:
  level 1   sand dunes along both road edges: touching one fails the level at once (a warning
            at the start says so)
  level 3   a gated bonus lane on the left (500 coins): coins, an easy jump and its own finish;
            the lane's walls change colour on every replay
  level 5   a barrier arm across the road that swings open as the car comes near; one of three
            coin layouts on the flat, drawn on every replay
  level 6   a kicker that throws the car into a pool: a splash, the underwater overlay, bonus
            coins over the water (water never fails the level)
  level 8   a lamp over each jump lights up when the car flies through it; all three lit
            reveal bonus coins before the finish
  level 9   a gated shortcut on the left (1000 coins); a block sliding across the road with
            warning lamps that light when it is near them
  level 12  a rockfall set off by a boulder as the car passes; a pit under the last jump that
            fails the level 1 s after the car drops into it
  level 14  a second pool after the last jump; a second wrecking ball early on
  level 15  a gated shortcut on the left (2000 coins); a sliding block; the view widens before
            the long last jump
  level 17  a second wrecking ball; a turnstile bar that starts at a random heading
  level 18  a sliding block; the view widens before the last jump
  level 19  a pit under the last jump; a second wrecking ball; a turnstile bar
  all       the HUD shows the level number

Gates are sold through one shared panel in the Canvas (GatePanel); a gate's name is its store
key, so a gate bought once stays open in every later run.
"""
import math

from .common import *  # noqa: F401,F403
from .looks import coin, coin_pulse

# Gate prices (coins) of the stunt levels that have a gated side lane.
GATE_PRICES = {3: 500, 9: 1000, 15: 2000}
# How far each gated lane runs past its gate before its own finish (metres): the main road's
# finish lies at 104, 326 and 533 m on these levels.
GATE_LANE_LENGTH = {3: 55, 9: 80, 15: 90}
WATER_LEVELS = (6, 14)
# The levels with a turnstile, on the flat after which jump (0-based), and its bar's half length (m).
TURNSTILE_LEVELS = (17, 19)
TURNSTILE_AFTER_JUMP = 2
TURNSTILE_REACH = 2.25

LANE_X = -22.0        # centre of the gated side lanes, on the left of the road (m)
LANE_WIDTH = 9.0      # driveable width between the lane walls (m)
LANE_GATE_Z = 26.0    # the gate stands across the lane's mouth here, before the crash barriers
GATE_PANEL = "Canvas/GatePanel"
WARNINGS = "Canvas/HazardWarnings"
UNDERWATER = "Canvas/HazardUnderwater"
COINS_LABEL = "Canvas/HUD/Coins/Value"

WATER = "materials/water.json"
PIT = "materials/pit_dark.json"
SAND = "materials/ground_desert.json"
LAMP_OFF = "materials/concrete.json"
LIT = "materials/paint_yellow.json"
ARM_ANIMATION = "animations/barrier_arm_open.json"

WARNING_TEXTS = {
    "Sand": "Sand on both sides: stay on the road!",
    "Water": "Water ahead: jump in!",
    "Slider": "Sliding block ahead!",
    "Rocks": "Falling rocks!",
    "Pit": "Deep pit under the jump: don't fall short!",
    "Turnstile": "Turning bar ahead!",
}


def gate_name(i):
    return f"Gate Level{i}"


# ----- small pieces -----

def coin_at(name, pos):
    """A coin like the road's: +10 to the balance when driven through."""
    return coin(name, pos, COINS_LABEL)


def coin_group(name, path, positions, active=True):
    """Coins that pulse in size while the level runs."""
    coins = [coin_at(f"Coin{k + 1}", p) for k, p in enumerate(positions)]
    return obj(name, active=active,
               comps=[coin_pulse(path, coins)],
               children=coins)


def warning_zone(name, key, z0, z1, width):
    """A volume along the road (z0..z1) that shows the warning label `key` while the car is in it."""
    return trigger(name, [0, 2, (z0 + z1) / 2], [width + 4, 4, z1 - z0],
                   comps=[comp("Warning", WarningText=f"{WARNINGS}/{key}")])


def lamp(name, pos):
    """A pole with a grey bulb and, over it, a lit bulb "Light" that starts hidden."""
    light = solid("Light", [0, 2.6, 0], [0.8, 0.8, 0.8], LIT, shape="Sphere", collider=False)
    light["active"] = False
    return obj(name, pos=pos, children=[
        solid("Pole", [0, 1.2, 0], [0.2, 2.4, 0.2], LAMP_OFF, collider=False),
        solid("Bulb", [0, 2.6, 0], [0.7, 0.7, 0.7], LAMP_OFF, shape="Sphere", collider=False),
        light,
    ])


def run_of(jump):
    """Length of one ramp of a jump along the road (m)."""
    return (jump["z_end"] - jump["z_start"] - jump["gap"]) / 2


# ----- gates -----

def gate_lane(i, ctx):
    """A walled side lane on the left whose mouth is closed by a gate sold for coins. Inside:
    a row of coins, an easy jump with bonus coins that appear as the car lands, and the lane's
    own finish, so the lane is a shortcut past the main road's jumps."""
    from .stunt import destination, ramp_pair  # imported late: stunt imports this module
    track = ctx["track"]
    path = f"{track}/GateLane"
    name = gate_name(i)
    z0 = LANE_GATE_Z
    finish = z0 + GATE_LANE_LENGTH[i]
    z1 = finish + 8
    half = LANE_WIDTH / 2 + 0.3
    jump_z = z0 + 22
    jump_parts, jump_end = ramp_pair("Easy", jump_z, 1.2, 2.5, LANE_WIDTH - 1)
    # The approach: a strip across the grass from the road, 6 m after the start, to 10 m before
    # the gate (drawn only: the grass drives as well).
    (ax, az), (bx, bz) = (0, 6), (LANE_X, z0 - 10)
    dx, dz = bx - ax, bz - az
    approach = solid("Approach", [ax + dx / 2, 0.02, az + dz / 2], [LANE_WIDTH, 0.04, math.hypot(dx, dz) + 6],
                     ROAD, rot=[0, math.degrees(math.atan2(dx, dz)), 0], collider=False)
    coins_row = [[LANE_X + (2 if k % 2 else -2), 1.2, z0 + 6 + 2.5 * k] for k in range(6)]
    coins_row += [[LANE_X, 1.2, jump_end + 6 + 3 * k] for k in range(6 + i // 3)]
    bonus = [[LANE_X + dx_, 1.4, jump_end + 3] for dx_ in (-3, -1.5, 0, 1.5, 3)]
    bonus += [[LANE_X + dx_, 3.0, jump_end + 5] for dx_ in (-2, 0, 2)]
    lane = obj("GateLane", children=[
        approach,
        solid("Floor", [LANE_X, 0.025, (z0 + z1) / 2], [LANE_WIDTH, 0.04, z1 - z0], ROAD, collider=False),
        solid("WallLeft", [LANE_X - half, 0.8, (z0 + z1) / 2], [0.6, 1.6, z1 - z0], WALL),
        solid("WallRight", [LANE_X + half, 0.8, (z0 + z1) / 2], [0.6, 1.6, z1 - z0], WALL),
        solid("WallEnd", [LANE_X, 0.8, z1], [LANE_WIDTH + 1.2, 1.6, 0.6], WALL),
        # The walls look different on every replay.
        obj("WallPaint", comps=[comp("RandomTextures", Mesh1=f"{path}/WallLeft", Mesh2=f"{path}/WallRight",
                                     Mat1=WALL, Mat2=LANDING, Mat3=RAMP, Mat4=CRATE)]),
        # The gate itself: two posts, a sign, and the bars the purchase removes.
        solid("PostLeft", [LANE_X - half, 2, z0], [0.8, 4, 0.8], WALL),
        solid("PostRight", [LANE_X + half, 2, z0], [0.8, 4, 0.8], WALL),
        solid("Sign", [LANE_X, 4.3, z0], [LANE_WIDTH + 1.6, 0.8, 0.3], LIT, collider=False),
        obj("Bars", children=[
            solid(f"Rail{k + 1}", [LANE_X, 0.5 + 0.8 * k, z0], [LANE_WIDTH, 0.35, 0.3], RAMP if k % 2 else WALL)
            for k in range(3)] + [
            solid(f"Upright{k + 1}", [LANE_X - LANE_WIDTH / 2 + 1.5 * (k + 1), 1.2, z0], [0.25, 2.4, 0.25], WALL)
            for k in range(5)]),
        trigger("Gate", [LANE_X, 1.5, z0 - 7], [LANE_WIDTH + 3, 3, 14], comps=[
            comp("TriggerLock", price=GATE_PRICES[i], Name=name, RemoveWhenUnlocked=[f"{path}/Bars"],
                 UIParent=GATE_PANEL, LockedUI=f"{GATE_PANEL}/Window/Locked", NameDisplay=f"{GATE_PANEL}/Window/Name",
                 PriceDisplay=f"{GATE_PANEL}/Window/Locked/Price", UnlockButton=f"{GATE_PANEL}/Window/Locked/Unlock",
                 UnlockEvent=[call(f"{path}/Gate", "TriggerLock", "TryUnlock")])]),
        obj("EasyJump", pos=[LANE_X, 0, 0], children=jump_parts),
        coin_group("Coins", f"{path}/Coins", coins_row),
        coin_group("BonusCoins", f"{path}/BonusCoins", bonus, active=False),
        trigger("BonusReveal", [LANE_X, 1.5, jump_end - 1], [LANE_WIDTH, 3, 3], comps=[
            comp("ActiveTrigger", Object=f"{path}/BonusCoins", state=True)]),
        obj("LaneEnd", pos=[LANE_X, 0, 0], children=[destination(finish, LANE_WIDTH)]),
    ])
    return [lane]


def gate_panel():
    """The panel of the gate the car stands at, high on the screen so the road stays in view:
    name, and while locked the price and the unlock button (so an open gate cannot be bought
    twice). The locked part is opaque and covers the "open" note beneath it."""
    opaque = PANEL[:3] + [1]
    return obj("GatePanel", active=False, comps=[rect((0.5, 1), (0, -225), (440, 180))], children=[
        image("Window", size=(440, 180), color=opaque, children=[
            label("Name", "Gate", anchor=(0.5, 1), pos=(0, -28), size=(400, 44), font_size=30, bold=True,
                  color=ACCENT),
            label("Open", "Open: drive through", pos=(0, -25), size=(400, 40), font_size=24, color=GREEN),
            image("Locked", anchor=(0.5, 0), pos=(0, 62), size=(420, 120), color=opaque, children=[
                label("Caption", "Unlock for", pos=(-75, 28), size=(160, 40), font_size=24, align="MiddleRight"),
                label("Price", "0", pos=(85, 28), size=(140, 44), font_size=30, bold=True, color=ACCENT,
                      align="MiddleLeft"),
                # Focused while the panel shows: Return or gamepad A buy without a pointer.
                button_fields(button("Unlock", "Unlock", [], pos=(0, -26), size=(220, 58), color=GREEN),
                              selectOnOpen=True),
            ]),
        ]),
    ])


# ----- water -----

def water_pool(ctx, z_kick):
    """A low kicker that throws the car into a pool across the road: the splash goes up, the
    screen turns to the underwater view while the car is in the water, coins appear over the
    water. The pool's floor is the road: the car drives out at the far end."""
    path = f"{ctx['track']}/WaterPool"
    w = ctx["width"]
    angle = 12
    height = 0.9
    length = height / math.sin(math.radians(angle))
    run = height / math.tan(math.radians(angle))
    pool_z0 = z_kick + run + 1
    pool_len = 20
    mid = pool_z0 + pool_len / 2
    coins = [[dx, 2.2, pool_z0 + 4 + 3 * k] for k in range(4) for dx in (-1.5, 1.5)]
    return [
        warning_zone("WaterWarning", "Water", z_kick - 30, z_kick - 2, w),
        obj("WaterPool", children=[
            solid("Kicker", [0, height / 2 - 0.2, z_kick + run / 2], [w, 0.4, length + 0.4], RAMP,
                  rot=[-angle, 0, 0]),
            solid("Surface", [0, 0.55, mid], [w + 2.4, 0.06, pool_len], WATER, collider=False),
            solid("RimLeft", [-(w / 2 + 1.4), 0.35, mid], [0.4, 0.7, pool_len], ROAD, collider=False),
            solid("RimRight", [w / 2 + 1.4, 0.35, mid], [0.4, 0.7, pool_len], ROAD, collider=False),
            obj("Splash", pos=[0, 0.6, pool_z0 + 3], rot=[-90, 0, 0],
                comps=[comp("ParticleSystem", preset="Splash")]),
            trigger("Water", [0, 0.9, mid], [w + 2.4, 1.8, pool_len], comps=[
                comp("UnderwaterCol", UnderWaterImage=UNDERWATER),
                comp("SplashOn", WaterSplash=f"{path}/Splash")]),
            trigger("CoinReveal", [0, 2, z_kick + run - 1], [w, 4, 2], comps=[
                comp("ActiveTrigger", Object=f"{path}/PoolCoins", state=True)]),
            coin_group("PoolCoins", f"{path}/PoolCoins", coins, active=False),
        ]),
    ]


def underwater_overlay():
    """A full-screen blue tint; it lets touches through to the controls beneath."""
    return obj("HazardUnderwater", active=False, comps=[
        stretch(), comp("Image", color=[0.08, 0.32, 0.58, 0.45], raycastTarget=False)])


def warning_labels():
    """One label per kind of hazard; each is shown by its warning volume. They let touches
    through."""
    def warning_label(key, text):
        return obj(key, active=False, comps=[
            rect((0.5, 0.72), (0, 0), (760, 56)),
            comp("Text", text=text, font=FONT_BOLD, fontSize=34, color=RED, alignment="MiddleCenter",
                 raycastTarget=False, resizeTextForBestFit=True, resizeTextMinSize=12, resizeTextMaxSize=34)])
    return obj("HazardWarnings", comps=[stretch()],
               children=[warning_label(key, text) for key, text in WARNING_TEXTS.items()])


# ----- fail hazards -----

def sand_dunes(ctx):
    """Sand dunes on both road edges from the jump to the finish; touching one fails the level
    at once, in every mode."""
    w = ctx["width"]
    z0, z1 = 30, ctx["finish_z"] - 6
    dunes = []
    for side, sx in (("Left", -1), ("Right", 1)):
        x = sx * (w / 2 + 3.5)
        dunes.append(solid(f"Sand{side}", [x, 0.03, (z0 + z1) / 2], [5, 0.04, z1 - z0], SAND, collider=False))
        k = 0
        z = z0 + 2
        while z < z1:
            dunes.append(solid(f"Dune{side}{k + 1}", [x + sx * (0.6 if k % 2 else -0.4), 0.5, z],
                               [3.2, 1.0 + 0.3 * (k % 3), 5.5], SAND, rot=[0, 18 * (1 if k % 2 else -1), 0],
                               comps=[comp("DesertCollision")]))
            k += 1
            z += 7
    return [warning_zone("SandWarning", "Sand", 8, 30, w), obj("SandDunes", children=dunes)]


def jump_pit(ctx, jump):
    """A dark pit in the gap of a jump: a car that drops into it fails 1 s later."""
    w = ctx["width"]
    run = run_of(jump)
    gap_z0 = jump["z_start"] + run
    mid = gap_z0 + jump["gap"] / 2
    return [
        warning_zone("PitWarning", "Pit", jump["z_start"] - 30, jump["z_start"], w),
        obj("Pit", children=[
            solid("Floor", [0, 0.03, mid], [w + 1, 0.04, jump["gap"] + 2], PIT, collider=False),
            trigger("FailZone", [0, 0.6, mid], [w + 1, 1.2, jump["gap"] + 1], comps=[comp("GameFailForPlayer")]),
        ]),
    ]


# ----- moving obstacles -----

def slider(ctx, z, speed=0.4):
    """A block sliding across the road, with a lamp on each edge that lights while the block is
    near it."""
    path = f"{ctx['track']}/SlidingBlock"
    w = ctx["width"]
    return [
        warning_zone("SliderWarning", "Slider", z - 35, z - 4, w),
        obj("SlidingBlock", children=[
            obj("Block", pos=[-w / 2, 1.0, z], scale=[2.5, 2, 2], comps=[
                comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=WALL),
                comp("Rigidbody", isKinematic=True, mass=3000), comp("BoxCollider", size=[1, 1, 1]),
                comp("MovementHandler", speed=speed, lowerLimit=0, upperLimit=w, x=1, y=0, z=0),
                comp("DistanceBasedObjectEnabler", Distance=3.5,
                     Objects=[f"{path}/LampLeft/Light", f"{path}/LampRight/Light"])]),
            lamp("LampLeft", [-(w / 2 + 1.2), 0, z - 1.5]),
            lamp("LampRight", [w / 2 + 1.2, 0, z - 1.5]),
        ]),
    ]


def turnstile(ctx, z, speed):
    """A bar turning about a post in the middle of the road; each replay it starts at a random
    heading, so the gap to aim for is never in the same place."""
    return [
        warning_zone("TurnstileWarning", "Turnstile", z - 30, z - 4, ctx["width"]),
        obj("Turnstile", pos=[0, 0, z], children=[
            solid("Post", [0, 1, 0], [0.5, 2, 0.5], CRATE),
            obj("Bar", pos=[0, 1.1, 0], scale=[2 * TURNSTILE_REACH, 0.5, 0.5], comps=[
                comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=WALL),
                comp("Rigidbody", isKinematic=True, mass=1500), comp("BoxCollider", size=[1, 1, 1]),
                comp("Rotateobject", speed=speed)]),
        ]),
    ]


def second_pendulum(ctx, z, speed):
    """One more wrecking ball, on the flat between two jumps."""
    from .stunt import pendulum  # imported late: stunt imports this module
    return [pendulum("HazardPendulum", z, ctx["width"], speed)]


def barrier_arm(ctx, z):
    """A barrier arm across the road that swings up while the car is in the stretch before it
    (it stops where it is when the car leaves, so once open it stays open)."""
    w = ctx["width"]
    pivot_x = -(w / 2 + 0.8)
    return [obj("BarrierArm", children=[
        solid("Post", [pivot_x, 0.8, z], [0.6, 1.6, 0.6], CRATE),
        obj("Arm", pos=[pivot_x, 1.3, z], comps=[comp("Animator", controller=ARM_ANIMATION)], children=[
            obj("Pivot", children=[
                obj("Beam", pos=[w / 2 + 1, 0, 0], scale=[w + 1.6, 0.25, 0.25], comps=[
                    comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=WALL),
                    comp("Rigidbody", isKinematic=True, mass=200), comp("BoxCollider", size=[1, 1, 1])])])]),
        trigger("Approach", [0, 4, z - 20], [w + 4, 8, 44],
                comps=[comp("Barrier", Barriers=f"{ctx['track']}/BarrierArm/Arm")]),
    ])]


def rockfall(ctx, z):
    """Passing a marker lets a boulder drop from the cliff; where it lands, two heaps of rocks
    come down on the road's shoulders."""
    path = f"{ctx['track']}/Rockfall"
    w = ctx["width"]
    x = -(w / 2 + 1.6)

    def rock(name, pos, size):
        return obj(name, pos=pos, rot=[17, 31, 11], scale=[size] * 3, comps=[
            comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=CRATE),
            comp("Rigidbody", mass=80), comp("BoxCollider", size=[1, 1, 1])])
    left = [rock(f"Rock{k + 1}", [x + 0.3 * (k % 2), 13 + 2 * k, z + 3 + 3 * k], 0.7 + 0.1 * k) for k in range(4)]
    right = [rock(f"Rock{k + 1}", [-x - 0.3 * (k % 2), 14 + 2 * k, z + 5 + 3 * k], 0.7 + 0.1 * k) for k in range(4)]
    return [
        warning_zone("RocksWarning", "Rocks", z - 38, z + 14, w),
        obj("Rockfall", children=[
            trigger("Marker", [0, 2, z - 36], [w, 4, 3], comps=[
                comp("ActiveTrigger", Object=f"{path}/Boulder", state=True)]),
            obj("Boulder", tag="EnableRocks", active=False, pos=[x, 22, z], scale=[1.6, 1.6, 1.6], comps=[
                comp("MeshFilter", shape="Sphere"), comp("MeshRenderer", material=CRATE),
                comp("Rigidbody", mass=400), comp("SphereCollider", radius=0.5)]),
            trigger("Landing", [x, 1.5, z], [3, 3, 3], comps=[
                comp("EnableRocks", Rocks=f"{path}/Rocks", Rocks1=f"{path}/Rocks1")]),
            obj("Rocks", active=False, children=left),
            obj("Rocks1", active=False, children=right),
        ]),
    ]


# ----- information and variation -----

def coin_layouts(ctx, z0):
    """Three coin layouts on the flat after the first jump; each replay shows one of them."""
    path = f"{ctx['track']}/CoinLayouts"
    line = [[0, 1.2, z0 + 4 * k] for k in range(6)]
    zigzag = [[(-2.5 if k % 2 else 2.5), 1.2, z0 + 4 * k] for k in range(6)]
    rows = [[dx, 1.2, z0 + 6 * k] for k in range(3) for dx in (-2.5, 2.5)]
    return [obj("CoinLayouts", comps=[
        comp("EnvChanger", Dollar1=f"{path}/Line", Dollar2=f"{path}/Zigzag", Dollar3=f"{path}/Rows")], children=[
        coin_group("Line", f"{path}/Line", line, active=False),
        coin_group("Zigzag", f"{path}/Zigzag", zigzag, active=False),
        coin_group("Rows", f"{path}/Rows", rows, active=False),
    ])]


def air_lamps(ctx):
    """A lamp beside each jump's landing lights up when the car flies through the air above
    the gap; once every lamp is lit, a shower of coins appears before the finish."""
    path = f"{ctx['track']}/AirLamps"
    w = ctx["width"]
    parts, lit = [], []
    for j, jump in enumerate(ctx["jumps"], start=1):
        gap_mid = jump["z_start"] + run_of(jump) + jump["gap"] / 2
        parts.append(trigger(f"Air{j}", [0, jump["height"] + 3.5, gap_mid], [w, 8, jump["gap"]], comps=[
            comp("ActiveTrigger", Object=f"{path}/Lamp{j}/Light", state=True)]))
        parts.append(lamp(f"Lamp{j}", [w / 2 + 1.5, 0, jump["z_end"] + 2]))
        lit.append(f"{path}/Lamp{j}/Light")
    z = ctx["finish_z"] - 45
    coins = [[dx, 1.2 + abs(dx) * 0.3, z + 3 * k] for k in range(3) for dx in (-3, 0, 3)]
    parts.append(coin_group("BonusCoins", f"{path}/BonusCoins", coins, active=False))
    parts.append(obj("AllLit", comps=[comp("EnableWhenAllEnable", ToCheck=lit,
                                           ToEnable=[f"{path}/BonusCoins"], SelfDestructAfter=True)]))
    return [obj("AirLamps", children=parts)]


def wide_view(ctx, z, far=1500):
    """Entering this stretch pushes the camera's far view out before a long jump."""
    return [trigger("WideView", [0, 3, z], [ctx["width"] + 4, 6, 6], comps=[
        comp("SetFarTrigger", AllCameras=["Main Camera"], far=far)])]


def level_number_label():
    """The HUD's level label: "Level " and the stored level index."""
    return obj("HazardLevelNumber", comps=[
        rect((0.5, 1), (-190, -40), (130, 40)),
        comp("Text", text="Level", font=FONT_BOLD, fontSize=24, color=WHITE, alignment="MiddleCenter",
             raycastTarget=False, resizeTextForBestFit=True, resizeTextMinSize=10, resizeTextMaxSize=24),
        comp("RefreshLevelNoOnStart", LevelPrefix="Level ")])


# ----- hooks -----

def _gap_after(ctx, j):
    """The flat after jump j (0-based): (start z, end z)."""
    jumps = ctx["jumps"]
    z0 = jumps[j]["z_end"]
    z1 = jumps[j + 1]["z_start"] if j + 1 < len(jumps) else ctx["finish_z"]
    return z0, z1


# Stunt levels with a block sliding across the road, each by the jump (0-based) it follows.
SLIDER_LEVELS = {9: 0, 15: 1, 18: 1}


def slider_z(i, ctx):
    """Where the sliding block of stunt level i crosses the road (z, m)."""
    z0, z1 = _gap_after(ctx, SLIDER_LEVELS[i])
    return (z0 + z1) / 2 + 6


def turnstile_z(ctx):
    z0, z1 = _gap_after(ctx, TURNSTILE_AFTER_JUMP)
    return (z0 + z1) / 2


def stunt_level_content(i, ctx):
    out = []
    if i in GATE_PRICES:
        out += gate_lane(i, ctx)
    if i == 1:
        out += sand_dunes(ctx)
    if i == 5:
        z0, z1 = _gap_after(ctx, 0)
        out += coin_layouts(ctx, z0 + 8)
        out += barrier_arm(ctx, z1 - 14)
    if i in WATER_LEVELS:
        z0, _ = _gap_after(ctx, len(ctx["jumps"]) - 1)
        out += water_pool(ctx, z0 + 12)
    if i == 8:
        out += air_lamps(ctx)
    if i in SLIDER_LEVELS:
        out += slider(ctx, slider_z(i, ctx), speed=0.4 if i == 9 else 0.45)
    if i == 12:
        z0, z1 = _gap_after(ctx, 1)
        out += rockfall(ctx, (z0 + z1) / 2 + 8)
    if i in (12, 19):
        out += jump_pit(ctx, ctx["jumps"][-1])
    if i in (14, 17, 19):
        z0, z1 = _gap_after(ctx, 0)
        out += second_pendulum(ctx, (z0 + z1) / 2, speed=0.004 + 0.0002 * i)
    if i in TURNSTILE_LEVELS:
        out += turnstile(ctx, turnstile_z(ctx), speed=35 + i)
    if i in (15, 18):
        out += wide_view(ctx, ctx["jumps"][-1]["z_start"] - 25)
    return out


def stunt_hud_children():
    return [level_number_label()]


def stunt_canvas_children():
    return [underwater_overlay(), warning_labels(), gate_panel()]
