"""The look of the mission levels' parking bays, so that a bay reads at a glance from the lane:
white lines round the spot and a yellow dashed line across its mouth, a big "P" painted inside
it and another on a blue sign behind the back wall, yellow kerbs at the foot of the side walls,
traffic cones at the mouth, and the target area, which glows while the car stands in it
(ParkingSpotLight, driven by the spot's parking progress: blue, amber filling to green).

Nothing here has a collider: the bay drives exactly as its walls and trigger make it."""
import math
import os

from .common import RES, comp, obj
from .meshgen import Mesh, bar, lathe_x, write_lit_material

MESH_DIR = "meshes/bays"

MATERIALS = {
    "line_white": {"_Color": [0.96, 0.96, 0.93, 1], "_EmissionColor": [0.3, 0.3, 0.29, 1]},
    "line_yellow": {"_Color": [1.0, 0.8, 0.1, 1], "_EmissionColor": [0.35, 0.26, 0.02, 1]},
    "target": {"_Color": [0.2, 0.42, 0.85, 1], "_EmissionColor": [0.03, 0.06, 0.13, 1]},
    "sign_blue": {"_Color": [0.1, 0.32, 0.78, 1], "_EmissionColor": [0.03, 0.1, 0.25, 1]},
    "sign_post": {"_Color": [0.62, 0.64, 0.66, 1]},
    "kerb": {"_Color": [0.98, 0.78, 0.12, 1]},
    "cone_orange": {"_Color": [1.0, 0.42, 0.05, 1], "_EmissionColor": [0.2, 0.07, 0.0, 1]},
    "cone_white": {"_Color": [0.97, 0.97, 0.97, 1], "_EmissionColor": [0.2, 0.2, 0.2, 1]},
}

LINE = 0.12          # m, width of the painted lines
TARGET_Y = 0.045     # the target area's centre: just over the bay's 4 cm marking
LINE_Y = 0.052
LETTER_Y = 0.058
SIGN_HEIGHT = 2.9    # m, centre of the sign's board: seen over the 1.5 m back wall
BOARD = 1.3          # m, side of the square board


def material(name):
    return f"materials/bay_{name}.json"


# ----- meshes -----

def letter_p(height=1.0):
    """A flat "P" facing +Y, `height` tall along +Z and centred on the origin; read the right way
    round by someone looking along +Z (its bowl is on +X)."""
    s = 0.2 * height            # stroke
    bowl = 0.58 * height        # the bowl's outer height
    width = 0.62 * height
    r_out, r_in = bowl / 2, bowl / 2 - s
    cx = width - r_out          # the bowl's arc centre
    cz = height - r_out
    m = Mesh()
    up = (0, 1, 0)

    def rect(u0, v0, u1, v1):
        m.quad((u0, 0, v0), (u1, 0, v0), (u1, 0, v1), (u0, 0, v1), up)
    rect(0, 0, s, height)                       # stem
    rect(s, height - s, cx, height)             # top bar
    rect(s, height - bowl, cx, height - bowl + s)  # middle bar
    steps = 10
    for k in range(steps):
        a0 = math.pi / 2 - math.pi * k / steps
        a1 = math.pi / 2 - math.pi * (k + 1) / steps
        pts = [(cx + r * math.cos(a), 0, cz + r * math.sin(a)) for r, a in
               ((r_out, a0), (r_out, a1), (r_in, a1), (r_in, a0))]
        m.quad(*pts, up)
    m.verts = [(x - width / 2, y, z - height / 2) for x, y, z in m.verts]
    return m


def traffic_cone():
    """A 0.75 m traffic cone on a square foot: the orange body, and its white band apart."""
    body = bar((0.5, 0.05, 0.5), (0, 0.025, 0), chamfer=0.2)
    shell = lathe_x([(0.05, 0), (0.05, 0.19), (0.75, 0.035), (0.75, 0)], 10)
    band = lathe_x([(0.34, 0.133), (0.52, 0.093)], 10)
    for m in (shell, band):
        m.verts = [(-y, x, z) for x, y, z in m.verts]  # the lathe's X axis up
    body.extend(shell)
    return body, band


def lane_cone():
    """The lane's cones in their own units: 1 m tall and 1 m across, centred on the origin like the
    built-in cylinder their collider matches (the scene scales them to 0.5 x 0.9 m)."""
    body = bar((1.0, 0.05, 1.0), (0, -0.475, 0), chamfer=0.2)
    shell = lathe_x([(-0.45, 0.42), (0.5, 0.08), (0.5, 0)], 10)
    band = lathe_x([(-0.05, 0.29), (0.2, 0.2)], 10)
    for m in (shell, band):
        m.verts = [(-y, x, z) for x, y, z in m.verts]
    body.extend(shell)
    return body, band


def lane_cone_look():
    """What a lane cone draws (its collider stays the scene's): the orange cone on its foot, and
    the object of its white band."""
    return ([comp("MeshFilter", mesh=f"{MESH_DIR}/lane_cone.obj"),
             comp("MeshRenderer", material=material("cone_orange"), isStatic=True)],
            [drawn("Band", "lane_cone_band", "cone_white", None)])


def meshes():
    cone, band = traffic_cone()
    lane, lane_band = lane_cone()
    return {"letter_p": letter_p(), "cone": cone, "cone_band": band, "lane_cone": lane, "lane_cone_band": lane_band}


def write_assets():
    for name, mesh in meshes().items():
        mesh.write(os.path.join(RES, MESH_DIR, f"{name}.obj"))
    for name, colors in MATERIALS.items():
        write_lit_material(os.path.join(RES, material(name)), colors)


# ----- objects -----

def flat(name, pos, size, mat, rot=None, static=True):
    """A drawn box without a collider."""
    renderer = comp("MeshRenderer", material=material(mat))
    if static:
        renderer["isStatic"] = True
    return obj(name, pos=pos, rot=rot, scale=size, comps=[comp("MeshFilter", shape="Box"), renderer])


def drawn(name, mesh, mat, pos, rot=None, scale=None):
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[
        comp("MeshFilter", mesh=f"{MESH_DIR}/{mesh}.obj"),
        comp("MeshRenderer", material=material(mat), isStatic=True)])


def paint(w, d):
    """Lines of a spot w x d (m) centred on the origin, its mouth towards -Z."""
    out = [flat("LineLeft", [-(w - LINE) / 2, LINE_Y, 0], [LINE, 0.01, d], "line_white"),
           flat("LineRight", [(w - LINE) / 2, LINE_Y, 0], [LINE, 0.01, d], "line_white"),
           flat("LineBack", [0, LINE_Y, (d - LINE) / 2], [w - 2 * LINE, 0.01, LINE], "line_white")]
    dashes = 5
    dash = (w - 2 * LINE) / (2 * dashes - 1)
    for k in range(dashes):
        x = -w / 2 + LINE + dash * (2 * k + 0.5)
        out.append(flat(f"Mouth{k + 1}", [x, LINE_Y, -(d - LINE) / 2], [dash, 0.01, LINE], "line_yellow"))
    return out


def target(ctx, w, d):
    """The area the car has to stand in (the spot's trigger seen from above), lit by its progress."""
    return obj("Target", pos=[0, TARGET_Y, 0], scale=[w - 0.6, 0.01, d - 1.2], comps=[
        comp("MeshFilter", shape="Box"), comp("MeshRenderer", material=material("target")),
        comp("ParkingSpotLight", spot=f"{ctx['bay']}/Spot")])


def sign(d):
    """A blue "P" board on a post behind the back wall, facing the lane."""
    z = d / 2 + 1.05
    board_z = z - 0.11
    return obj("Sign", pos=[0, 0, z], children=[
        flat("Post", [0, 1.9, 0], [0.14, 3.8, 0.14], "sign_post"),
        flat("Board", [0, SIGN_HEIGHT, board_z - z], [BOARD, BOARD, 0.08], "sign_blue"),
        # The letter's mesh faces up; turned -90 degrees about X it faces the lane (-Z).
        drawn("Letter", "letter_p", "line_white", [0, SIGN_HEIGHT, board_z - z - 0.045], rot=[-90, 0, 0],
              scale=[BOARD * 0.75] * 3),
    ])


def sides(w, d):
    """Kerbs at the foot of the side walls and cones either side of the mouth."""
    wall_inner = w / 2 + 0.4
    out = []
    for tag, sx in (("Left", -1), ("Right", 1)):
        out.append(flat(f"Kerb{tag}", [sx * (wall_inner - 0.08), 0.07, 0], [0.16, 0.14, d], "kerb"))
        pos = [sx * (wall_inner + 0.28), 0, -d / 2 - 0.35]
        out.append(drawn(f"Cone{tag}", "cone", "cone_orange", pos))
        out.append(drawn(f"Cone{tag}Band", "cone_band", "cone_white", pos))
    return out


def bay_looks(ctx):
    w, d = ctx["spot_width"], ctx["spot_depth"]
    return obj("BayLooks", pos=[ctx["offset"], 0, ctx["distance"]], children=[
        target(ctx, w, d),
        drawn("GroundLetter", "letter_p", "line_white", [0, LETTER_Y, 0.3], scale=[2.2, 2.2, 2.2]),
    ] + paint(w, d) + [sign(d)] + sides(w, d))


# ----- hooks -----

def mission_scene_objects():
    write_assets()
    return []


def mission_level_content(i, ctx):
    return [bay_looks(ctx)]
