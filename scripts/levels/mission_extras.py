"""Mission-scene extras: moving obstacles, barrier gates, off-road and water zones, the fuel
label and the nitro.

From level 3 on the player meets, level by level, more of these on the way to the bay:
  - mud beside the lane (an off-road zone): driving into it puts the car back at the start;
  - swinging pendulums, spinning arms, randomly turned arms and rising-and-falling bollards in
    the lane: each is a kinematic body, and every new bump into one uses a chance;
  - a barrier arm before the bay: one that lifts while the car waits in front of it, or one
    that keeps going up and down while the car is near, so the player waits for the gap;
  - water beside the bay on the outside of the last bend: overshooting into it fails the level.
The fuel label sits in the HUD and the nitro object at the scene root on every level.
"""
import math

from .common import *  # noqa: F401,F403

CONTROLLER = "GameplayController"
MUD = "materials/mission_mud.json"
WATER = "materials/mission_water.json"
STEEL = "materials/mission_steel.json"
GATE_OPEN = "animations/mission_barrier_open.json"
GATE_CYCLE = "animations/mission_barrier_cycle.json"

# What each level adds, in the order the player meets it along the lane. Lane obstacles take
# the free slots (fractions of the lane's length, clear of the base sliding barrier at 0.48);
# a gate ("gate_open" lifts, "gate_cycle" goes up and down) sits before the bay, "mud" lines the lane, "water" lies beside the bay.
PLAN = {
    3: ["mud"],
    4: ["pendulum"],
    5: ["pendulum", "mud"],
    6: ["gate_open"],
    7: ["spinner", "mud"],
    8: ["bollards", "water"],
    9: ["turner", "pendulum", "mud"],
    10: ["spinner", "gate_cycle", "water"],
    11: ["pendulum", "bollards", "mud"],
    12: ["spinner", "turner", "water", "mud"],
    13: ["pendulum", "bollards", "gate_cycle"],
    14: ["spinner", "spinner", "water", "mud"],
    15: ["pendulum", "turner", "gate_open", "mud"],
    16: ["bollards", "spinner", "water", "mud"],
    17: ["pendulum", "pendulum", "gate_cycle", "mud"],
    18: ["spinner", "bollards", "turner", "water", "mud"],
    19: ["pendulum", "spinner", "bollards", "gate_cycle", "water", "mud"],
}
LANE_KINDS = ("pendulum", "spinner", "turner", "bollards")
SLOTS = [0.25, 0.72, 0.12, 0.86]  # fraction of the lane; first come, first served

MUD_WIDTH = 5.0     # m, each side of the lane
WATER_WIDTH = 9.0   # m, outward from the lane's edge
CONE_CLEARANCE = 0.6  # m between a cone's centre and the zone or post beside it
CONE_RADIUS = 0.25    # m, a lane cone's collider


# ----- the lane's shape (as the base layout lays out its cones) -----

def lane_z(ctx, t):
    """z of the fraction t of the lane (0 at its first metres, 1 at its end before the bay)."""
    return 8 + t * (ctx["distance"] - 14)


def lane_x(ctx, t):
    """x of the lane's centre at the fraction t: it bends towards the bay quadratically."""
    return ctx["offset"] * t * t


def cone_ts(cones):
    """Lane fractions of the cone pairs."""
    return [(k + 1) / (cones + 1) for k in range(cones)]


def kinematic(mass):
    return comp("Rigidbody", isKinematic=True, mass=mass, useGravity=False)


def moving_block(name, pos, size, material, shape="Box", comps=()):
    """A drawn part of a moving obstacle: its collider moves with the obstacle's body."""
    collider = comp("CylinderCollider", radius=0.5, height=1) if shape == "Cylinder" else comp("BoxCollider", size=[1, 1, 1])
    return obj(name, pos=pos, scale=size, comps=[
        comp("MeshFilter", shape=shape), comp("MeshRenderer", material=material), collider] + list(comps))


def action_zone(name, pos, size, method, once=False):
    """A trigger that runs the mission controller's `method` when the car drives in; it re-arms
    3 s later unless `once`."""
    return trigger(name, pos, size, comps=[comp(
        "CollisionAndTriggerHandler", comparingTag="PlayerCar", isTriggerToBeCalled=True,
        isDestroyAfterTrigger=once, isCollisionToBeCalled=False,
        triggerCallBack=[call(CONTROLLER, "GameplayController", method)])])


# ----- level furniture -----

def mud_strips(ctx, cones, skip_last_on_side=0):
    """Mud along both sides of the lane, one patch per gap between cones. Driving in puts the
    car back at the start: cutting the bend or leaving the lane does not pay."""
    ts = [0.0] + cone_ts(cones) + [1.0]
    lane = ctx["lane"]
    out = []
    for k in range(len(ts) - 1):
        ta, tb = ts[k], ts[k + 1]
        za, zb = lane_z(ctx, ta), lane_z(ctx, tb)
        xa, xb = lane_x(ctx, ta), lane_x(ctx, tb)
        length = zb - za
        for side, tag in ((-1, "L"), (1, "R")):
            if side == skip_last_on_side and k == len(ts) - 2:
                continue  # the water takes this stretch
            inner = (min(xa, xb) - lane / 2) if side < 0 else (max(xa, xb) + lane / 2)
            cx = inner + side * (CONE_CLEARANCE + MUD_WIDTH / 2)
            cz = (za + zb) / 2
            out.append(obj(f"MissionMud{tag}{k + 1}", pos=[cx, 0, cz], children=[
                solid("Patch", [0, 0.025, 0], [MUD_WIDTH, 0.03, length], MUD, collider=False),
                action_zone("Zone", [0, 1, 0], [MUD_WIDTH, 2, length], "ResetCarToOriginalPosition"),
            ]))
    return out


def water(ctx, cones):
    """A pond beside the last stretch and the bay, on the outside of the bend: overshooting the
    turn into the bay ends in the water and fails the level. Returns the side it lies on."""
    side = 1 if ctx["offset"] >= 0 else -1
    lane = ctx["lane"]
    z0 = lane_z(ctx, cone_ts(cones)[-1])
    z1 = ctx["distance"] + ctx["spot_depth"] / 2 + 2
    inner = ctx["offset"] + side * (lane / 2 + CONE_CLEARANCE)
    cx, cz, length = inner + side * WATER_WIDTH / 2, (z0 + z1) / 2, z1 - z0
    pond = obj("MissionWater", pos=[cx, 0, cz], children=[
        solid("Surface", [0, 0.03, 0], [WATER_WIDTH, 0.04, length], WATER, collider=False),
        action_zone("Zone", [0, 1, 0], [WATER_WIDTH, 2, length], "GameFailed", once=True),
    ])
    return pond, side


def pendulum(name, ctx, t, speed, swing=70):
    """A gantry across the lane with a weight swinging from side to side under it: wait until it
    has swung out of the way. The swing eases out short of `swing` degrees (about 50 at the
    speeds used), lifting the weight clear of a car at the ends."""
    lane = ctx["lane"]
    x, z = lane_x(ctx, t), lane_z(ctx, t)
    half = max(lane / 2 + 1.6, 5.5)  # clear of the weight at the ends of its swing
    height = 6.5
    return obj(name, pos=[x, 0, z], children=[
        solid("PostL", [-half, height / 2, 0], [0.4, height, 0.4], STEEL, comps=[comp("ColDetector")]),
        solid("PostR", [half, height / 2, 0], [0.4, height, 0.4], STEEL, comps=[comp("ColDetector")]),
        solid("Beam", [0, height, 0], [2 * half + 0.4, 0.4, 0.4], STEEL, collider=False),
        obj("Pivot", pos=[0, height - 0.3, 0], rot=[0, 0, -swing], comps=[
            kinematic(2000), comp("ColDetector"),
            comp("PendulumHandler", speed=speed, lowerLimit=0, upperLimit=2 * swing, x=0, y=0, z=1)],
            children=[
                moving_block("Rod", [0, -2.6, 0], [0.2, 4.8, 0.2], STEEL),
                moving_block("Weight", [0, -5.2, 0], [1.5, 1.3, 1.5], WALL),
            ]),
    ])


def spinner(name, ctx, t, degrees_per_second, side):
    """An arm turning about a post at one edge of the lane, sweeping over most of its width:
    drive through behind it."""
    lane = ctx["lane"]
    x, z = lane_x(ctx, t) + side * (lane / 2 + 0.3), lane_z(ctx, t)
    reach = 0.6 * lane
    return obj(name, pos=[x, 0.8, z], rot=[0, 20 * side, 0], comps=[
        kinematic(1500), comp("ColDetector"),
        # The turn rate is the speed squared, degrees per second.
        comp("RotationHandler", speed=round(math.sqrt(degrees_per_second), 3), x=0, y=1, z=0)], children=[
        moving_block("Post", [0, 0, 0], [0.5, 1.6, 0.5], STEEL, shape="Cylinder"),
        # Above the cones' tops (0.9 m), low enough to hit a car.
        moving_block("Arm", [0, 0.3, 0], [2 * reach, 0.4, 0.4], WALL),
    ])


TURNER_POST_RADIUS = 0.2  # m
TURNER_PASS = 3.0         # m of lane beside the post: a car's width and 1.2 m to spare


def turner_layout(lane):
    """The turning arm's post (m right of the lane's centre) and its arm's reach (m). The post
    stands in the middle of a wide lane; in a narrow one it moves left so that TURNER_PASS of
    lane stays between it and the right-hand cones. The arm stops short of the cones."""
    post = min(0.0, lane / 2 - CONE_RADIUS - TURNER_PASS - TURNER_POST_RADIUS)
    return post, lane / 2 - 0.5 - abs(post)


def turner(name, ctx, t, degrees_per_second):
    """An arm reaching from a post in the lane to one side, set at a random heading each time
    the level starts and turning slowly: pass on the right while it points elsewhere. A half
    turn lasts long enough to drive past."""
    lane = ctx["lane"]
    post, reach = turner_layout(lane)
    x, z = lane_x(ctx, t) + post, lane_z(ctx, t)
    return obj(name, pos=[x, 0.8, z], comps=[
        kinematic(1500), comp("ColDetector"), comp("Rotateobject", speed=degrees_per_second)], children=[
        moving_block("Post", [0, 0, 0], [0.4, 1.6, 0.4], STEEL, shape="Cylinder"),
        moving_block("Arm", [reach / 2, 0.1, 0], [reach, 0.35, 0.35], RAMP),
    ])


def bollards(name, ctx, t, speed):
    """A row of bollards across the lane that sink into the ground and rise again together:
    cross while they are down."""
    lane = ctx["lane"]
    x, z = lane_x(ctx, t), lane_z(ctx, t)
    posts = []
    for k in range(4):
        bx = (-0.375 + 0.25 * k) * lane
        posts.append(obj(f"Bollard{k + 1}", pos=[bx, 0.6, 0], comps=[
            kinematic(800), comp("ColDetector"),
            comp("MovementHandler", speed=speed, lowerLimit=0, upperLimit=-1.45, x=0, y=1, z=0)], children=[
            moving_block("Post", [0, 0, 0], [0.5, 1.2, 0.5], RAMP, shape="Cylinder"),
        ]))
    return obj(name, pos=[x, 0, z], children=posts)


def gate(name, ctx, cycling):
    """A barrier arm across the lane just before the bay. It moves only while the car is in the
    zone in front of it (and under it), and stays where it got to when the car leaves: the
    lifting arm rises over 4 s and holds, so come in slowly; the cycling arm waits 2 s, stays up
    3 s and comes down again, so wait for it to be up."""
    lane = ctx["lane"]
    z = ctx["distance"] - ctx["spot_depth"] / 2 - 3.5
    x = ctx["offset"] - lane / 2 - 0.4
    length = lane + 0.6
    return obj(name, pos=[x, 0, z], children=[
        solid("Post", [0, 0.6, 0], [0.5, 1.2, 0.5], STEEL, comps=[comp("ColDetector")]),
        obj("Arm", pos=[0, 1.05, 0], comps=[
            kinematic(300), comp("ColDetector"),
            comp("Animator", controller=GATE_CYCLE if cycling else GATE_OPEN)], children=[
            moving_block("Bar", [length / 2, 0, 0], [length, 0.22, 0.22], WALL),
        ]),
        trigger("Approach", [lane / 2 + 0.4, 1, -4], [lane, 2, 10.5], comps=[
            comp("Barrier", Barriers=f"{ctx['level']}/{name}/Arm")]),
    ])


# ----- hooks -----

_CONES = {}  # level -> cone pairs along its lane, as laid out


def mission_params(i, params):
    # Only read here (this module comes last): the zones follow the cones the lane really has.
    _CONES[i] = params["cones"]


def mission_level_content(i, ctx):
    plan = PLAN.get(i, [])
    cones = _CONES[i]
    out = []
    slot = 0
    spin_side = 1 if i % 2 else -1
    for n, kind in enumerate(plan):
        if kind not in LANE_KINDS:
            continue
        t = SLOTS[slot]
        slot += 1
        name = f"Mission{kind.capitalize()}{n + 1}"
        if kind == "pendulum":
            # A leg lasts 1 / speed frames: about 3.8 s on level 4, 3.2 s on level 19 at 60 fps.
            out.append(pendulum(name, ctx, t, speed=0.0042 + 0.00005 * i))
        elif kind == "spinner":
            # Degrees per second: an end of the arm comes round every 5.2 s on level 7, 3.8 s on
            # level 18, so a car bumped once is out of its sweep before the other end arrives.
            out.append(spinner(name, ctx, t, 26 + 1.2 * i, spin_side))
            spin_side = -spin_side
        elif kind == "turner":
            out.append(turner(name, ctx, t, 18 + i))  # degrees per second
        else:
            # A leg lasts 60 / speed frames (4 s on level 8, 3.6 s on level 19 at 60 fps); the
            # bollards sink or rise in its first 0.6 s and rest for the rest of it, long enough
            # to cross from a standstill in front of them.
            out.append(bollards(name, ctx, t, speed=0.22 + 0.003 * i))
    water_side = 0
    if "water" in plan:
        pond, water_side = water(ctx, cones)
        out.append(pond)
    if "mud" in plan:
        out += mud_strips(ctx, cones, skip_last_on_side=water_side)
    if "gate_open" in plan or "gate_cycle" in plan:
        out.append(gate("MissionGate", ctx, cycling="gate_cycle" in plan))
    out += start_hints(plan)
    return out


HINTS = {"mud": "Stay out of the mud: it sends you back to the start.",
         "water": "Mind the water beside the bay: driving in ends the level."}


def start_hints(plan):
    """While the car is still in the car park at the start, the HUD warns of the mud and the
    water this level has."""
    return [trigger(f"MissionHint{kind.capitalize()}", [0, 1, 1.5], [14, 2, 13], comps=[
        comp("Warning", WarningText=f"Canvas/HUD/MissionHint{kind.capitalize()}")])
        for kind in HINTS if kind in plan]


def mission_hud_children():
    """The fuel gauge beside the reset button, and the start hints (hidden until a level's
    start zone shows them)."""
    hints = [image(f"MissionHint{kind.capitalize()}", anchor=(0.5, 1), pos=(0, -220 - 52 * n), size=(780, 46),
                   color=PANEL, active=False, children=[
                       label("Text", text, size=(750, 36), font_size=24, color=ACCENT, bold=True)])
             for n, (kind, text) in enumerate(HINTS.items())]
    return hints + [image("MissionFuel", anchor=(0, 1), pos=(250, -110), size=(160, 44), color=PANEL, children=[
        label("Caption", "Fuel", anchor=(0, 0.5), pos=(45, 0), size=(70, 36), font_size=20),
        label("Value", "0", anchor=(1, 0.5), pos=(-45, 0), size=(70, 36), font_size=24, bold=True,
              extra=[comp("FuelConsumption", FuelText="Canvas/HUD/MissionFuel/Value", Fuel=100)]),
    ])]


def mission_scene_objects():
    """The nitro: Q boosts the driven car once the controller hands it the car."""
    return [obj("MissionNitro", comps=[comp("NitroManager")])]


WAIT_SECONDS = 4  # extra countdown per obstacle or gate the player has to wait for


def mission_record(i, record, ctx):
    """More time on the clock for every obstacle or gate that makes the player wait."""
    waits = sum(1 for kind in PLAN.get(i, []) if kind in LANE_KINDS or kind.startswith("gate"))
    waits += 1 if i >= 6 else 0  # the sliding barrier half-way down the lane
    record["Time"] += WAIT_SECONDS * 60 * waits  # the countdown counts 1/60 s
