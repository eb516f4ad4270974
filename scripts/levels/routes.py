"""Each level's driving route and the edge of its playable area (a LevelRoute under the level):
the road's centre line from the start to the finish, the safe checkpoints a reset puts the car
back on, the speeds the route is meant to be driven at and where the nitro pays. Leaving the
area or dropping below the course resets the car onto the last checkpoint passed."""
import math

from .common import *  # noqa: F401,F403
from .gates_hazards import (GATE_PRICES, LANE_WIDTH, LANE_X, SLIDER_LEVELS, TURNSTILE_AFTER_JUMP,
                            TURNSTILE_LEVELS, TURNSTILE_REACH, slider_z, turnstile_z)
from .mission_extras import LANE_KINDS, PLAN, SLOTS, TURNER_PASS, TURNER_POST_RADIUS, turner_layout

MESSAGE = "Canvas/HUD/RouteMessage"
STUNT_MARGIN = 10.0    # m of open ground beyond the road's edge before the car is out
MISSION_MARGIN = 16.0  # m beyond the lane's cones: the mud and the water beside the bay lie inside
CHECKPOINT_Y = 0.6     # m, the height of the level's start placement
AFTER_LANDING = 8.0    # m past a landing ramp's foot: flat road again
BONUS_RAMP_MARGIN = 6.0  # m of open ground beyond the bonus ramp's outer edge
CAR_HALF_WIDTH = 0.9     # m
GRAVITY = 9.81           # m/s²
TAKE_OFF_MARGIN = 1.1    # over the take-off speed that just reaches mid-ramp
NITRO_ABOVE = 90.0       # km/h: a run-up asking more than the car gathers on its own
SLIDER_BRAKING = 28.0    # m from a landing to a wait point: room to stop from a landing's speed


def route(points, checkpoints, speeds, half_width, nitro=()):
    return obj("Route", comps=[comp("LevelRoute", points=[[round(v, 3) for v in p] for p in points],
                                    checkpoints=[[round(v, 3) for v in p] for p in checkpoints],
                                    speeds=[round(s, 1) for s in speeds], nitro=list(nitro),
                                    halfWidth=round(half_width, 2), message=MESSAGE)])


def stunt_route(i, ctx):
    """Straight down the road: a point before each take-off ramp and after each landing, the
    finish last. A run-up to a ramp is driven at the speed that clears its gap."""
    points, speeds, checkpoints = [[0, 0, -10], [0, 0, 0]], [40, 40], [[0, CHECKPOINT_Y, 0]]
    nitro = []
    for jump in ctx["jumps"]:
        # The take-off speed (km/h) that lands the car half-way down the landing ramp, held from
        # the run-up to the lip: faster flies past the landing ramp and drops onto the flat.
        run = (jump["z_end"] - jump["z_start"] - jump["gap"]) / 2
        angle = math.atan2(jump["height"], run)
        flight = jump["gap"] + run / 2  # m from lip to landing, both at the ramps' height
        need = TAKE_OFF_MARGIN * 3.6 * math.sqrt(GRAVITY * flight / math.sin(2 * angle))
        lip = jump["z_start"] + run
        points += [[0, 0, jump["z_start"] - 15], [0, 0, lip]]
        speeds += [need, need]
        if need > NITRO_ABOVE:
            nitro.append(len(points) - 2)
        points.append([0, 0, jump["z_end"] + AFTER_LANDING])
        speeds.append(50)
        checkpoints.append([0, CHECKPOINT_Y, jump["z_end"] + AFTER_LANDING])
        slider = slider_z(i, ctx) if SLIDER_LEVELS.get(i) == ctx["jumps"].index(jump) else None
        if slider is not None and slider - WAIT_BEFORE - points[-1][2] >= SLIDER_BRAKING:
            # A wait point short of the sliding block's sweep: the car goes once the block has
            # crossed its way, with the block's whole rest at the far edge to get past. Where the
            # block stands too close to the landing to stop, the car drives through slowly.
            points += [[0, 0, slider - SLIDER_BRAKING / 2], [0, 0, slider - WAIT_BEFORE], [0, 0, slider + 6]]
            speeds += [30, 0, 50]
        if i in TURNSTILE_LEVELS and jump is ctx["jumps"][TURNSTILE_AFTER_JUMP]:
            # Beside the turnstile on the road's shoulder, clear of its bar's ends.
            z, side = turnstile_z(ctx), TURNSTILE_REACH + CAR_HALF_WIDTH + 0.6
            points += [[0, 0, z - 12], [side, 0, z - 4], [side, 0, z + 4], [0, 0, z + 12]]
            speeds += [30, 20, 20, 30]
    if i >= 12:
        # Past the spinning bar on its right, beyond the reach of its ends, inside the barriers.
        spinner_z, side = ctx["finish_z"] - 10, ctx["width"] * 0.4 + 1.4
        points += [[0, 0, spinner_z - 14], [side, 0, spinner_z - 4], [side, 0, spinner_z + 4]]
        speeds += [30, 20, 20]
    points.append([0, 0, ctx["finish_z"] + 10])
    speeds.append(30)
    from .stunt import BONUS_RAMP_WIDTH, BONUS_RAMP_X  # imported late: stunt imports this module
    half = ctx["width"] / 2 + 2 + STUNT_MARGIN
    # A car flying off the bonus ramp beside the start lands straight ahead of it, inside.
    half = max(half, BONUS_RAMP_X + BONUS_RAMP_WIDTH / 2 + BONUS_RAMP_MARGIN)
    if i in GATE_PRICES:
        half = max(half, -LANE_X + LANE_WIDTH / 2 + STUNT_MARGIN)  # the gated side lane lies inside
    return route(points, checkpoints, speeds, half, nitro)


def stunt_level_children(i, ctx):
    return [stunt_route(i, ctx)]


WAIT_BEFORE = 4.5  # m from a wait point to the obstacle's line: the nose stays clear of its sweep


def obstacle_passes(i, lane, distance):
    """How the route passes each moving obstacle of mission level i, in lane order: a list of
    (lane fraction, sideways shift in m, speed in km/h or None for the lane's own). A speed of 0
    is a wait point: stop there and go once the obstacle has moved out of the way. Turning arms
    are passed right of their post in the middle of the lane, after a wait on that side until
    the arm points away; spinners along the far side of the lane, whose arm turns about a post
    at one edge and never reaches the other, without stopping; pendulums, bollards and the
    sliding barrier straight through after a wait. One group of route points per obstacle."""
    length = distance - 14
    near, far, wait = 5.0 / length, 14.0 / length, WAIT_BEFORE / length
    spin_side = 1 if i % 2 else -1  # as the lane's spinners alternate their edges
    lane_things, slot = [], 0
    for kind in PLAN.get(i, []):
        if kind in LANE_KINDS:
            lane_things.append((SLOTS[slot], kind))
            slot += 1
    if i >= 6:
        lane_things.append(((distance * 0.5 - 8) / length, "sliding_barrier"))
    out = []
    for t, kind in sorted(lane_things):
        if kind == "turner":
            # Wait on the passing side, outside the arm's sweep, and keep to that side until
            # the car is past the sweep.
            post, reach = turner_layout(lane)
            shift = post + TURNER_POST_RADIUS + TURNER_PASS / 2
            before, after = (reach + 3.0) / length, (reach + 4.0) / length
            out.append([(t - before - far, 0.0, None), (t - before, shift, 0), (t + after, shift, None),
                        (t + after + far, 0.0, None)])
        elif kind == "spinner":
            shift = -spin_side * (lane / 2 - 1.45)
            out.append([(t - far, 0.0, None), (t - near, shift, None), (t + near, shift, None), (t + far, 0.0, None)])
        else:
            out.append([(t - far, 0.0, None), (t - wait, 0.0, 0), (t + near, 0.0, None)])
        if kind == "spinner":
            spin_side = -spin_side
    return out


def mission_level_content(i, ctx):
    """Along the lane as its cones bend it towards the bay, slowing to a stop in the bay."""
    distance, offset, lane = ctx["distance"], ctx["offset"], ctx["lane"]
    points, speeds = [[0, 0, -4], [0, 0, 0]], [20, 20]
    groups = obstacle_passes(i, lane, distance)
    # Each group leads in from the lane's centre, passes its obstacle and leads out again. Where
    # two obstacles stand close, the lead-out of one and the lead-in of the next would pull the
    # route back across them: it goes from one pass straight to the next.
    passes = []
    for k, group in enumerate(groups):
        lead_in, core, lead_out = group[0], group[1:-1], group[-1]
        if not passes or lead_in[0] > passes[-1][0]:
            passes.append(lead_in)
        passes += core
        if k + 1 == len(groups) or lead_out[0] < groups[k + 1][1][0]:
            passes.append(lead_out)
    # Nor may a plain lane point lie inside a pass.
    spans = [(group[0][0], group[-1][0]) for group in groups]
    plain = [(k / 4, 0.0, None) for k in range(5) if not any(a <= k / 4 <= b for a, b in spans)]
    for t, shift, speed in sorted(plain + passes, key=lambda p: p[0]):
        if t < 0:
            continue  # in the car park: the route's first points lead out of it
        points.append([offset * t * t + shift, 0, 8 + t * (distance - 14)])
        speeds.append(speed if speed is not None else (22 if t < 1 else 12))
    points.append([offset, 0, distance])
    speeds.append(0)
    # The lane holds obstacles from a tenth of its length on: the car park is the safe spot.
    checkpoints = [[0, CHECKPOINT_Y, 0]]
    return [route(points, checkpoints, speeds, lane / 2 + MISSION_MARGIN)]


def route_message():
    return [label("RouteMessage", "", anchor=(0.5, 1), pos=(0, -170), size=(480, 44), font_size=20,
                  color=ACCENT, bold=True, active=False)]


def stunt_hud_children():
    return route_message()


def mission_hud_children():
    return route_message()


def mission_record(i, record, ctx):
    """Chances enough to lose one to each moving obstacle and still park: a careful driver may
    misjudge each once."""
    moving = sum(1 for kind in PLAN.get(i, []) if kind in LANE_KINDS or kind == "gate_cycle")
    moving += 1 if i >= 6 else 0  # the sliding barrier half-way down the lane
    record["NoOfChances"] = max(record["NoOfChances"], moving)
