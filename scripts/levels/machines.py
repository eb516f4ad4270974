"""Machines on the stunt levels 4, 11 and 16: a crane that lifts a load when the player drives
onto its pad, hanging chains, plank gates and block towers that snap when the car smashes them
(every snapped joint adds to the damage score, and so to the stars), a wind zone that blows the
car sideways over a jump, and a crane swinging a load on a chain across the road.

Level 4: the crane yard right of the road, a chain on a gantry, a plank gate before jump 1.
Level 11: guard rails instead of crash barriers, plank gates, block towers, a chain curtain and
the gale over jump 2. Level 16: chain curtains and the swinging crane before jump 3.

The crane animations are resources/animations/crane_lift.json and crane_swing.json; their keys
are local to the crane's jib, so the numbers below that they share are marked.
"""
from .common import *  # noqa: F401,F403
from .looks import coin as spinning_coin

CRANE_LEVEL = 4   # the crane yard beside the road
WIND_LEVEL = 11   # plank gates, block towers, a chain curtain and the wind over jump 2
SWING_LEVEL = 16  # a crane swinging a load across the road, more chain curtains

STEEL = "materials/machine_steel.json"
CHAIN = "materials/machine_chain.json"
PLANK = "materials/machine_plank.json"
WIND = "materials/machine_wind.json"
LAMP = "materials/machine_lamp.json"
GLASS = "materials/glass.json"
CRANE_PAINT = RAMP
COINS_LABEL = "Canvas/HUD/Coins/Value"

# Shared with crane_lift.json: the jib's height above the yard, the hook's reach along the jib
# (towards -X), and the crate's size (its origin is the lifting eye on its top face).
JIB_HEIGHT = 12.5
HOOK_REACH = 9.0
CRATE_SIZE = 1.5


def stunt_params(i, params):
    if i == CRANE_LEVEL:
        params["run_up"] = 70.0  # room for the crane yard before the first jump
    if i == WIND_LEVEL:
        # Guard rails that only bruise (guard_rails below) stand where the failing crash barriers
        # would: on this level rough driving costs parts, and so earns stars, instead of the run.
        params["barriers"] = False


# ----- shared pieces -----

def visual(name, pos, size, material, rot=None, shape="Box"):
    """Drawn only: no collider."""
    return solid(name, pos, size, material, rot=rot, shape=shape, collider=False)


def chain(prefix, links, link_len, link_mass, end=None, swing=50):
    """A chain hanging straight down from its parent, one object per link, each the child of the
    link above. A link's origin is its top, where its character joint holds it to the link
    above (AutoConnectJoint connects it when the chain is created); the top link hangs from
    the parent's body, or from its place in the world under a static beam."""
    child = end
    for k in range(links, 0, -1):
        mesh_turn = [0, 90 * (k % 2), 0]  # alternate links turned a quarter, as in a real chain
        comps = [
            comp("Rigidbody", mass=link_mass, centerOfMass=[0, -link_len / 2, 0], angularDrag=0.3, drag=0.05),
            comp("BoxCollider", center=[0, -link_len / 2, 0], size=[0.16, link_len * 0.92, 0.16]),
            comp("CharacterJoint", axis=[0, -1, 0], swingLimit1=swing, swingLimit2=swing, twistLimit=30),
            comp("AutoConnectJoint"),
        ]
        kids = [visual("Mesh", [0, -link_len / 2, 0], [0.26, link_len, 0.07], CHAIN, rot=mesh_turn)]
        if child:
            kids.append(child)
        child = obj(f"{prefix}{k}", pos=[0, 0 if k == 1 else -link_len, 0], comps=comps, children=kids)
    return child


def chain_end_ball(link_len, mass=40, radius=0.35):
    """A heavy steel ball as a chain's last link, hanging below the link above."""
    return obj("Ball", pos=[0, -link_len, 0], comps=[
        comp("Rigidbody", mass=mass, centerOfMass=[0, -radius, 0], angularDrag=0.3),
        comp("SphereCollider", center=[0, -radius, 0], radius=radius),
        comp("CharacterJoint", axis=[0, -1, 0], swingLimit1=50, swingLimit2=50, twistLimit=30),
        comp("AutoConnectJoint")],
        children=[visual("Mesh", [0, -radius, 0], [radius * 2] * 3, STEEL, shape="Sphere")])


def gantry(name, pos, span, height, chains, link_len=0.5, links=7, ball=True):
    """Two posts and a beam across `span` metres (along X), with chains hanging from the beam at
    the given X offsets."""
    half = span / 2
    hangers = []
    for n, x in enumerate(chains, start=1):
        hangers.append(obj(f"Anchor{n}", pos=[x, height - 0.25, 0], children=[
            chain("Link", links, link_len, 8, end=chain_end_ball(link_len) if ball else None)]))
    return obj(name, pos=pos, children=[
        solid("PostLeft", [-half, height / 2, 0], [0.4, height, 0.4], STEEL),
        solid("PostRight", [half, height / 2, 0], [0.4, height, 0.4], STEEL),
        solid("Beam", [0, height, 0], [span + 0.4, 0.5, 0.5], STEEL),
    ] + hangers)


def coin(name, pos, active=True):
    # Not pulsed, so the disc keeps its 1.2 m scale and the reach of a 1.5 m sphere at that size.
    return spinning_coin(name, pos, COINS_LABEL, radius=1.8, active=active)


# ----- level 4: the crane yard -----

def crane_pad(path, pos):
    """The painted pad beside the crane: the player's car on it starts the lift."""
    return obj("CranePad", pos=pos, children=[
        visual("Paint", [0, 0.03, 0], [6, 0.04, 6], CRANE_PAINT),
        visual("Stripe", [0, 0.05, 0], [5, 0.04, 0.5], WALL),
        solid("SignPost", [3.4, 1.5, -3.4], [0.2, 3, 0.2], STEEL),
        visual("Sign", [3.4, 3.1, -3.4], [1.6, 0.8, 0.1], CRANE_PAINT),
        trigger("Trigger", [0, 1.5, 0], [6, 3, 6], comps=[comp("Lifting", Lifter=f"{path}/CraneJib")]),
    ])


def crane_jib(path, controller):
    """The turning top of a crane at JIB_HEIGHT: arm towards -X, counterweight, trolley, cable
    and the hook, a kinematic body whose trigger holds one load (its ChainConnector)."""
    hook = f"{path}/CraneJib/Hook"
    return obj("CraneJib", pos=[0, JIB_HEIGHT, 0], comps=[comp("Animator", controller=controller)], children=[
        visual("Arm", [-4.5, 0, 0], [13, 0.6, 0.7], CRANE_PAINT),
        visual("Cab", [0.6, -0.9, 0.9], [1.4, 1.2, 1.2], GLASS),
        visual("CounterWeight", [3, -0.5, 0], [2, 1.2, 1.5], ROAD),
        visual("Trolley", [-HOOK_REACH, -0.5, 0], [0.9, 0.4, 0.9], STEEL),
        visual("Cable", [-HOOK_REACH, -1.375, 0], [0.08, 1.35, 0.08], CHAIN),
        obj("Hook", pos=[-HOOK_REACH, -2.5, 0], comps=[
            comp("Rigidbody", isKinematic=True, mass=200),
            comp("BoxCollider", isTrigger=True, center=[0, -0.2, 0], size=[1.2, 0.6, 1.2]),
            comp("ChainConnector", Parent=hook)], children=[
            visual("Block", [0, 0.25, 0], [0.6, 0.4, 0.6], WALL),
            visual("Claw", [0, -0.05, 0], [0.2, 0.3, 0.2], STEEL)]),
    ])


def crane_crate(pos):
    """A load for the hook: kinematic until hooked (tag "ChainedConnector"), then dynamic and
    held by the hook's new joint. Its origin is the lifting eye on its top face."""
    return obj("CraneCrate", pos=pos, tag="ChainedConnector", comps=[
        comp("Rigidbody", isKinematic=True, mass=300, centerOfMass=[0, -CRATE_SIZE / 2, 0]),
        comp("BoxCollider", center=[0, -CRATE_SIZE / 2, 0], size=[CRATE_SIZE] * 3)], children=[
        visual("Mesh", [0, -CRATE_SIZE / 2, 0], [CRATE_SIZE] * 3, CRATE),
        visual("Eye", [0, 0.08, 0], [0.3, 0.16, 0.08], STEEL)])


def crane_yard(track):
    """What the player meets on level 4: a tower crane on the right of the road with a crate at
    its foot and a painted pad. Driving onto the pad starts the crane: the hook comes down onto
    the crate, takes it up and swings it round. When the crate passes the height check a bonus
    coin appears on the pad (10 coins) and the lamp on the mast lights. Beside the yard a chain
    hangs from a gantry to drive into."""
    base = [25, 0, 46]  # the mast's foot
    path = f"{track}/CraneYard"
    pad = [13 - base[0], 0, 32 - base[2]]
    lamp = f"{path}/Lamp"
    bonus = f"{path}/CraneBonusCoin"
    return obj("CraneYard", pos=base, children=[
        solid("Base", [0, 0.3, 0], [3.2, 0.6, 3.2], ROAD),
        solid("Mast", [0, JIB_HEIGHT / 2, 0], [1.2, JIB_HEIGHT, 1.2], CRANE_PAINT),
        visual("MastTop", [0, JIB_HEIGHT - 0.6, 0], [0.8, 1.2, 0.8], STEEL),
        crane_jib(path, "animations/crane_lift.json"),
        crane_crate([-HOOK_REACH, CRATE_SIZE, 0]),
        obj("LiftCheck", pos=[-HOOK_REACH, 6.5, 0], comps=[
            comp("BoxCollider", isTrigger=True, size=[3, 2, 3]),
            # A hooked crate is "Untagged"; the free one never moves, the hook is a trigger too.
            comp("CollisionAndTriggerHandler", comparingTag="Untagged", isTriggerToBeCalled=True,
                 isDestroyAfterTrigger=True, triggerCallBack=[
                     call(bonus, "SceneObject", "SetActive", True),
                     call(lamp, "SceneObject", "SetActive", True)])]),
        obj("Lamp", pos=[0.75, 3, -0.75], scale=[0.45] * 3, active=False, comps=[
            comp("MeshFilter", shape="Sphere"), comp("MeshRenderer", material=LAMP)]),
        crane_pad(path, pad),
        coin("CraneBonusCoin", [pad[0], 1.2, pad[2]], active=False),
        gantry("ChainGantry", [-HOOK_REACH, 0, 12], 7, 7, chains=[0], links=8),
        # Pipes waiting by the crate: scenery, and something to knock about.
        pipe("Pipe1", [-4, 0.35, -3]), pipe("Pipe2", [-4, 0.35, -3.8]), pipe("Pipe3", [-4, 1.0, -3.4]),
    ])


def pipe(name, pos):
    return obj(name, pos=pos, rot=[0, 0, 90], comps=[
        comp("Rigidbody", mass=60),
        comp("CylinderCollider", radius=0.35, height=4, direction="Y")], children=[
        visual("Mesh", [0, 0, 0], [0.7, 4, 0.7], STEEL, shape="Cylinder")])


# ----- level 11: structures that snap, a chain curtain, the wind -----

def plank_gate(name, z, width, heights=(0.6, 1.3, 2.0)):
    """Planks nailed across the road: each is held at its left end by a hinge and at its right
    end by a fixed joint, both able to snap. Smashing through tears them off (damage)."""
    half = width / 2
    planks = []
    for n, y in enumerate(heights, start=1):
        planks.append(obj(f"Plank{n}", pos=[0, y, 0], comps=[
            comp("Rigidbody", mass=18, angularDrag=0.2),
            comp("BoxCollider", size=[width, 0.35, 0.15]),
            comp("HingeJoint", anchor=[-half, 0, 0], axis=[0, 1, 0], breakForce=5000, breakTorque=6000),
            comp("FixedJoint", anchor=[half, 0, 0], breakForce=3000, breakTorque=4000),
            comp("JointsManager")], children=[visual("Mesh", [0, 0, 0], [width, 0.35, 0.15], PLANK)]))
    return obj(name, pos=[0, 0, z], children=[
        # In line with the guard rails, so that a car scraping a rail does not hit a post.
        solid("PostLeft", [-half - 0.6, 1.3, 0], [0.4, 2.6, 0.4], PLANK),
        solid("PostRight", [half + 0.6, 1.3, 0], [0.4, 2.6, 0.4], PLANK),
    ] + planks)


def block_tower(name, pos, track, blocks=4, size=1.0):
    """Crates stacked and fixed to each other (the bottom one to the ground): a car ramming the
    tower breaks the joints and scatters the blocks (damage for each joint)."""
    children = []
    for n in range(1, blocks + 1):
        # Strong enough to carry the blocks above (20 kg each) with room for the settling jolt,
        # weak against a car: about 2 kN more than the weight on the joint.
        carried = (blocks - n + 1) * 20 * 9.81
        joint = comp("FixedJoint", anchor=[0, -size / 2, 0], breakForce=round(carried * 3 + 2000),
                     breakTorque=round(carried * 2 + 1500))
        if n > 1:
            joint["connectedBody"] = f"{track}/{name}/Block{n - 1}"
        children.append(obj(f"Block{n}", pos=[0, size * (n - 0.5), 0], comps=[
            comp("Rigidbody", mass=20), comp("BoxCollider", size=[size] * 3), joint, comp("JointsManager")],
            children=[visual("Mesh", [0, 0, 0], [size] * 3, CRATE)]))
    return obj(name, pos=pos, children=children)


def wind_zone(jump, width):
    """A gale across jump 2: streaks of wind blow over the gap from the left, and a car in the
    air over it is pushed to the right (2 m/s^2, with gusts): about 2 to 3 m over the gap.
    Windsocks on both sides show it."""
    z = jump["mid"]
    length = jump["gap"] + 8
    top = jump["height"]
    return obj("WindGust", pos=[0, top + 3, z], children=[
        # Forward (+Z) of the zone turned to +X: the wind blows from left to right.
        obj("Zone", rot=[0, 90, 0], comps=[
            comp("WindZone", mode="Box", size=[length, 12, width + 6], windMain=2, windTurbulence=0.5)]),
        obj("Streaks", pos=[-width / 2 - 3, 0, 0], rot=[0, 90, 0], comps=[
            comp("ParticleSystem", shape="Box", shapeSize=[length, 8, 0.5], startSpeed=9, startLifetime=1.6,
                 startSize=0.3, startColor=[0.85, 0.93, 1, 0.75], emissionRate=120, maxParticles=400,
                 simulationSpace="World", externalForces=True, material=WIND)]),
        windsock("WindsockLeft", [-width / 2 - 1.5, -top - 3, -length / 3]),
        windsock("WindsockRight", [width / 2 + 1.5, -top - 3, length / 3]),
    ])


def windsock(name, pos):
    """A pole with a sock on a hinge: the same wind that pushes the car lifts the sock."""
    return obj(name, pos=pos, children=[
        solid("Pole", [0, 2.5, 0], [0.15, 5, 0.15], STEEL),
        obj("Sock", pos=[0, 4.9, 0], comps=[
            comp("Rigidbody", mass=1, drag=1.5, angularDrag=1, centerOfMass=[0, -0.7, 0]),
            comp("BoxCollider", center=[0, -0.7, 0], size=[0.35, 1.4, 0.35]),
            comp("HingeJoint", axis=[0, 0, 1]),
            comp("ParticleSystem", playOnAwake=False, shape="Point", startSize=0, externalForces=True,
                 externalForcesMultiplier=2),
            comp("RigidbodyParticleWind")],
            children=[visual("Mesh", [0, -0.7, 0], [0.35, 1.4, 0.35], WALL)]),
    ])


def guard_rails(ctx):
    """Steel rails right along both road edges on the flat stretches (the crash barriers of other
    levels stand 3 m out): a car scraping them loses mirrors and doors but not the run, and they
    keep a car the wind has blown aside on the road. Beside the ramps they leave gaps, so a car
    that drops off a ramp's edge can drive back onto the road."""
    width = ctx["width"]
    stretches, z = [], 10.0
    for jump in ctx["jumps"]:
        stretches.append((z, jump["z_start"] - 1))
        z = jump["z_end"] + 1
    stretches.append((z, ctx["finish_z"] + 10))
    rails = []
    for k, (z0, z1) in enumerate(stretches, start=1):
        for side, sx in (("Left", -1), ("Right", 1)):
            rails.append(solid(f"GuardRail{side}{k}", [sx * (width / 2 + 0.6), 0.8, (z0 + z1) / 2],
                               [0.6, 1.6, z1 - z0], STEEL))
    return rails


def wind_level(ctx):
    """Level 11: a plank gate on the run-up, a chain curtain after jump 1, block towers and a
    second gate before jump 2, the gale over jump 2, and a last gate before jump 3."""
    track, width, jumps = ctx["track"], ctx["width"], ctx["jumps"]
    j1, j2 = jumps[0], jumps[1]
    out = guard_rails(ctx) + [plank_gate("PlankGate1", 22, width)]
    after1 = j1["z_end"]
    out.append(gantry("ChainCurtain", [0, 0, after1 + 18], width + 3, 5.6,
                      chains=[-width / 2 + 1, -width / 6, width / 6, width / 2 - 1], link_len=0.55, links=7))
    out.append(block_tower("BlockTowerLeft", [-width / 4 - 0.3, 0, after1 + 38], track))
    out.append(block_tower("BlockTowerRight", [width / 4 + 0.3, 0, after1 + 42], track))
    out.append(plank_gate("PlankGate2", j2["z_start"] - 14, width))
    out.append(wind_zone(j2, width))
    if len(jumps) > 2:
        out.append(plank_gate("PlankGate3", jumps[2]["z_start"] - 14, width, heights=(0.6, 1.3)))
    return out


# ----- level 16: the swinging crane -----

# Shared with crane_swing.json: the swinging crane's reach and its turn between 14 and 66 degrees,
# which carries the hook diagonally across the road from about 4 m right of its middle to 4 m left.
SWING_REACH = 14.0
SWING_FROM = 14


def swing_crane(track, z, width):
    """A crane on the right of the road whose load, a crate on a chain, hangs over the road at
    car height. The car crossing the line on the road starts it: the jib turns back and forth
    and the load swings across the road; time the pass or get hit."""
    base = [width / 2 + 6, 0, z]
    path = f"{track}/SwingCrane"
    hook = obj("Hook", pos=[-SWING_REACH, -4.5, 0], comps=[comp("Rigidbody", isKinematic=True, mass=200)], children=[
        visual("Block", [0, 0.25, 0], [0.6, 0.4, 0.6], WALL),
        chain("Link", 6, 0.9, 20, end=obj("Load", pos=[0, -0.9, 0], comps=[
            comp("Rigidbody", mass=150, centerOfMass=[0, -0.75, 0], angularDrag=0.5),
            comp("BoxCollider", center=[0, -0.75, 0], size=[1.4, 1.5, 1.4]),
            comp("CharacterJoint", axis=[0, -1, 0], swingLimit1=40, swingLimit2=40, twistLimit=20),
            comp("AutoConnectJoint")], children=[visual("Mesh", [0, -0.75, 0], [1.4, 1.5, 1.4], CRATE)]))])
    return obj("SwingCrane", pos=base, children=[
        solid("Base", [0, 0.3, 0], [3.2, 0.6, 3.2], ROAD),
        solid("Mast", [0, 6, 0], [1.1, 12, 1.1], CRANE_PAINT),
        obj("CraneJib", pos=[0, 12, 0], rot=[0, SWING_FROM, 0], comps=[
            comp("Animator", controller="animations/crane_swing.json")], children=[
            visual("Arm", [-SWING_REACH / 2 + 1.5, 0, 0], [SWING_REACH + 5, 0.6, 0.7], CRANE_PAINT),
            visual("CounterWeight", [2.5, -0.5, 0], [2, 1.2, 1.5], ROAD),
            visual("Trolley", [-SWING_REACH, -0.5, 0], [0.9, 0.4, 0.9], STEEL),
            visual("Cable", [-SWING_REACH, -2.4, 0], [0.08, 3.4, 0.08], CHAIN),
            hook]),
        # Tall, so that a car still flying from jump 2 crosses it too.
        trigger("StartLine", [-base[0], 6, -30], [width, 12, 3],
                comps=[comp("Lifting", Lifter=f"{path}/CraneJib")]),
        visual("StartLinePaint", [-base[0], 0.05, -30], [width, 0.04, 0.6], CRANE_PAINT),
    ])


def swing_level(ctx):
    """Level 16: the swinging crane between jumps 2 and 3, a chain curtain after jump 1 and
    another after jump 4."""
    track, width, jumps = ctx["track"], ctx["width"], ctx["jumps"]
    out = [gantry("ChainCurtain1", [0, 0, jumps[0]["z_end"] + 20], width + 3, 5.6,
                  chains=[-width / 3, 0, width / 3], link_len=0.55, links=7)]
    out.append(swing_crane(track, jumps[1]["z_end"] + 55, width))  # its load sweeps the flat before jump 3
    if len(jumps) > 4:
        out.append(gantry("ChainCurtain2", [0, 0, jumps[3]["z_end"] + 20], width + 3, 5.6,
                          chains=[-width / 2 + 1, -width / 6, width / 6, width / 2 - 1], link_len=0.55, links=7))
    return out


def stunt_level_content(i, ctx):
    if i == CRANE_LEVEL:
        # A plank gate across the road after the crane yard: the first snapping structure a
        # player meets, on a road wide and free of barriers.
        return [crane_yard(ctx["track"]), plank_gate("PlankGate", ctx["jumps"][0]["z_start"] - 12, ctx["width"])]
    if i == WIND_LEVEL:
        return wind_level(ctx)
    if i == SWING_LEVEL:
        return swing_level(ctx)
    return []
