"""The world beside the road: for each sky theme (green, snow, sand) a set of gently rising hills
or dunes, trees, rocks, houses and fences, all well outside the play area (every level's route,
ramps, yards and gates lie within 36 m of the road's centre line) and without colliders, so
nothing here can block a route. One set is shown at a time, by the scene's sky (SceneryTheme).
Every piece is a static renderer of a shared mesh, so the renderer draws each kind in one
instanced draw; `drawDistance` and `minQuality` let cheaper quality levels draw less of it.

Also here: the road paint (centre dashes, edge lines) and roadside posts of the stunt levels, and
the meshes and materials of the coins other modules place (looks.py)."""
import math
import os
import random

from .common import RES, comp, obj
from .gates_hazards import GATE_PRICES
from .looks import MESH_DIR, material
from .meshgen import Mesh, bar, lathe_x, write_lit_material

INNER = 44       # metres from the road's centre line where scenery may start
OUTER = 190      # metres: the last trees
TERRAIN_X = [40, 52, 68, 90, 118, 150, 190, 240, 310, 420]
Z_RANGE = (-300, 950)

THEMES = [
    # sky material, set name, ground material, hill height (m), what grows there
    ("materials/sky_green.json", "Green", "materials/ground_green.json", 22,
     [("tree_round", 0.45), ("pine", 0.25), ("rock", 0.15), ("bush", 0.15)]),
    ("materials/sky_snow.json", "Snow", "materials/ground_snow.json", 34,
     [("pine_snow", 0.7), ("rock_snow", 0.3)]),
    ("materials/sky_desert.json", "Sand", "materials/ground_desert.json", 12,
     [("cactus", 0.45), ("rock_sand", 0.45), ("bush_dry", 0.1)]),
]
HOUSES = {"Green": "barn", "Snow": "cabin", "Sand": "adobe"}

MATERIALS = {
    "leaves": {"_Color": [0.27, 0.52, 0.24, 1]},
    "pine": {"_Color": [0.17, 0.38, 0.22, 1]},
    "pine_snow": {"_Color": [0.78, 0.84, 0.88, 1]},
    "trunk": {"_Color": [0.42, 0.3, 0.2, 1]},
    "rock": {"_Color": [0.52, 0.52, 0.5, 1]},
    "rock_snow": {"_Color": [0.7, 0.73, 0.78, 1]},
    "rock_sand": {"_Color": [0.78, 0.56, 0.38, 1]},
    "bush_dry": {"_Color": [0.6, 0.55, 0.32, 1]},
    "cactus": {"_Color": [0.33, 0.52, 0.3, 1]},
    "wall_barn": {"_Color": [0.62, 0.2, 0.16, 1]},
    "wall_cabin": {"_Color": [0.45, 0.32, 0.22, 1]},
    "wall_adobe": {"_Color": [0.86, 0.72, 0.52, 1]},
    "roof": {"_Color": [0.3, 0.28, 0.3, 1]},
    "roof_snow": {"_Color": [0.92, 0.94, 0.97, 1]},
    "fence": {"_Color": [0.55, 0.42, 0.3, 1]},
    "road_paint": {"_Color": [0.95, 0.95, 0.92, 1], "_EmissionColor": [0.25, 0.25, 0.24, 1]},
    "post": {"_Color": [0.95, 0.95, 0.95, 1]},
    "reflector": {"_Color": [0.9, 0.2, 0.1, 1], "_EmissionColor": [0.6, 0.12, 0.05, 1]},
    "coin_gold": {"_Color": [1.0, 0.8, 0.22, 1], "_EmissionColor": [0.35, 0.24, 0.02, 1]},
    "check_white": {"_Color": [0.97, 0.97, 0.97, 1], "_EmissionColor": [0.3, 0.3, 0.3, 1]},
    "check_black": {"_Color": [0.05, 0.05, 0.06, 1]},
    "lip_marker": {"_Color": [1.0, 0.45, 0.05, 1], "_EmissionColor": [0.45, 0.18, 0.0, 1]},
}


# ----- meshes -----

def rotate_y_up(m):
    """Turns a mesh built about the X axis so that axis points up (+Y); a proper rotation, so
    faces keep their winding."""
    m.verts = [(-y, x, z) for x, y, z in m.verts]
    return m


def moved(m, dx=0.0, dy=0.0, dz=0.0, s=1.0):
    m.verts = [(x * s + dx, y * s + dy, z * s + dz) for x, y, z in m.verts]
    return m


def jitter(m, rng, amount):
    """Moves every corner a little, the same amount for corners that share a place."""
    offsets = {}
    out = []
    for p in m.verts:
        key = tuple(round(c, 3) for c in p)
        if key not in offsets:
            offsets[key] = tuple(rng.uniform(-amount, amount) for _ in range(3))
        out.append(tuple(c + o for c, o in zip(p, offsets[key])))
    m.verts = out
    return m


def blob(radius, height, segments=7):
    profile = [(-height / 2, 0), (-height * 0.4, radius * 0.8), (0, radius), (height * 0.35, radius * 0.8),
               (height / 2, 0)]
    return rotate_y_up(lathe_x(profile, segments))


def cone(radius, height, segments=7):
    return rotate_y_up(lathe_x([(0, 0), (0, radius), (height, 0)], segments))


def cylinder(radius, height, segments=6):
    return rotate_y_up(lathe_x([(0, 0), (0, radius), (height, radius), (height, 0)], segments))


def scenery_meshes():
    rng = random.Random(7)
    meshes = {}
    meshes["trunk"] = cylinder(0.25, 2.6)
    meshes["tree_round"] = moved(blob(2.2, 3.6), dy=4.0)
    pine = Mesh()
    for k, (r, h, y) in enumerate(((2.4, 3.2, 1.6), (1.9, 2.8, 3.4), (1.3, 2.4, 5.0))):
        pine.extend(moved(cone(r, h), dy=y))
    meshes["pine"] = pine
    rock = jitter(blob(1.6, 1.8, segments=6), rng, 0.35)
    meshes["rock"] = moved(rock, dy=0.5)
    meshes["bush"] = moved(jitter(blob(1.3, 1.5, segments=6), rng, 0.2), dy=0.6)
    cactus = cylinder(0.4, 4.5, segments=7)
    for side, (h, y) in ((-1, (1.6, 1.8)), (1, (1.3, 2.4))):
        arm = bar((1.0, 0.55, 0.55), (side * 0.8, y, 0), chamfer=0.4)
        up = cylinder(0.27, h, segments=6)
        moved(up, dx=side * 1.15, dy=y)
        cactus.extend(arm)
        cactus.extend(up)
    meshes["cactus"] = cactus
    # Houses: walls and a gabled roof, 8 x 6 m.
    walls = bar((8, 3.2, 6), (0, 1.6, 0), chamfer=0.02)
    roof = Mesh()
    for side in (-1, 1):
        roof.quad((-4.3, 3.1, side * 3.3), (4.3, 3.1, side * 3.3), (4.3, 5.2, 0), (-4.3, 5.2, 0), (0, 1, side))
        roof.quad((-4.3, 3.1, side * 3.3), (4.3, 3.1, side * 3.3), (4.3, 5.2, 0), (-4.3, 5.2, 0), (0, -1, -side * 0.3))
    gables = Mesh()
    for side in (-1, 1):
        gables.tri((side * 4.0, 3.2, -3.0), (side * 4.0, 3.2, 3.0), (side * 4.0, 5.1, 0), (side, 0, 0))
    walls.extend(gables)
    meshes["house_walls"] = walls
    meshes["house_roof"] = roof
    flat_roof = bar((8.4, 0.4, 6.4), (0, 3.4, 0), chamfer=0.1)
    meshes["adobe_roof"] = flat_roof
    # A 20 m fence run: posts every 4 m and two rails.
    fence = Mesh()
    for k in range(6):
        fence.extend(bar((0.16, 1.3, 0.16), (0, 0.65, -10 + 4 * k), chamfer=0.3))
    for y in (0.5, 1.05):
        fence.extend(bar((0.08, 0.14, 20), (0.1, y, 0), chamfer=0.2))
    meshes["fence"] = fence
    meshes["lip_post"] = bar((0.25, 1.0, 0.25), (0, 0.5, 0), chamfer=0.3)  # scaled to the ramp's height
    meshes["post"] = bar((0.14, 1.1, 0.14), (0, 0.55, 0), chamfer=0.3)
    meshes["reflector"] = bar((0.16, 0.16, 0.04), (0, 0.95, 0), chamfer=0.1)
    # A coin of diameter 1 about the Y axis, thin in its own units: the pulse of the road's coins
    # scales them alike on every axis, so the thinness must be the mesh's (a coin that keeps its
    # flattened scale is thinner still). Raised rim, recessed faces, bevelled edge.
    coin = [(-0.05, 0), (-0.05, 0.34), (-0.08, 0.38), (-0.08, 0.46), (-0.06, 0.5), (0.06, 0.5), (0.08, 0.46),
            (0.08, 0.38), (0.05, 0.34), (0.05, 0)]
    meshes["coin"] = rotate_y_up(lathe_x(coin, 20))
    return meshes


def terrain_mesh(theme, height):
    """Both sides of the road: flat at 40 m from the centre line, rising gently to hills (green),
    high snowy slopes or long dunes (sand) far out."""
    rng = random.Random(f"terrain-{theme}")
    bumps = [(rng.uniform(*Z_RANGE), rng.uniform(60, 400), rng.uniform(30, 90), rng.uniform(0.4, 1.0))
             for _ in range(40)]
    m = Mesh()
    zs = list(range(Z_RANGE[0], Z_RANGE[1] + 1, 25))
    for side in (-1, 1):
        def h(ax, z):
            ramp = min(1.0, max(0.0, (ax - 42) / 140))
            ramp = ramp * ramp * (3 - 2 * ramp)
            if theme == "Sand":
                wave = 0.55 + 0.45 * math.sin(z / 37.0 + ax / 23.0 + side) * math.cos(ax / 51.0)
            else:
                wave = 0.35
                for bz, bx, br, bh in bumps:
                    d2 = ((z - bz) ** 2 + (ax - bx) ** 2) / (br * br)
                    if d2 < 4:
                        wave += bh * math.exp(-d2)
            return 0.03 + height * ramp * min(1.4, wave)
        for xa, xb in zip(TERRAIN_X, TERRAIN_X[1:]):
            for za, zb in zip(zs, zs[1:]):
                p = [(side * xa, h(xa, za), za), (side * xb, h(xb, za), za), (side * xb, h(xb, zb), zb),
                     (side * xa, h(xa, zb), zb)]
                m.quad(*p, (0, 1, 0))
    return m, None


def terrain_height(theme, height, x, z):
    """Height of the terrain under (x, z) without the hill bumps (a little below the surface)."""
    ax = abs(x)
    ramp = min(1.0, max(0.0, (ax - 42) / 140))
    ramp = ramp * ramp * (3 - 2 * ramp)
    if theme == "Sand":
        return height * ramp * 0.1
    return height * ramp * 0.3


# ----- objects -----

def drawn(name, mesh, mat, pos, rot=None, scale=None, draw_distance=0, min_quality=0):
    renderer = {"type": "MeshRenderer", "material": mat, "isStatic": True}
    if draw_distance:
        renderer["drawDistance"] = draw_distance
    if min_quality:
        renderer["minQuality"] = min_quality
    return obj(name, pos=pos, rot=rot, scale=scale,
               comps=[comp("MeshFilter", mesh=f"{MESH_DIR}/{mesh}.obj"), renderer])


KIND_PARTS = {
    # kind: [(mesh, material)], draw distance (m), size range
    "tree_round": ([("trunk", "trunk"), ("tree_round", "leaves")], 260, (0.8, 1.4)),
    "pine": ([("trunk", "trunk"), ("pine", "pine")], 260, (0.8, 1.5)),
    "pine_snow": ([("trunk", "trunk"), ("pine", "pine_snow")], 260, (0.8, 1.6)),
    "rock": ([("rock", "rock")], 200, (0.6, 2.2)),
    "rock_snow": ([("rock", "rock_snow")], 200, (0.7, 2.6)),
    "rock_sand": ([("rock", "rock_sand")], 220, (0.6, 2.8)),
    "bush": ([("bush", "leaves")], 150, (0.6, 1.2)),
    "bush_dry": ([("bush", "bush_dry")], 150, (0.5, 1.0)),
    "cactus": ([("cactus", "cactus")], 220, (0.7, 1.3)),
}


def theme_set(theme, ground, height, flora, z_range, count):
    rng = random.Random(f"scenery-{theme}")
    terrain, _ = terrain_mesh(theme, height)
    children = [obj("Terrain", comps=[comp("MeshFilter", mesh=f"{MESH_DIR}/terrain_{theme.lower()}.obj"),
                                      comp("MeshRenderer", material=ground, isStatic=True)])]
    kinds, weights = zip(*flora)
    for k in range(count):
        kind = rng.choices(kinds, weights)[0]
        parts, distance, (s0, s1) = KIND_PARTS[kind]
        side = rng.choice((-1, 1))
        # Denser near the road, where it is seen passing by.
        x = side * (INNER + (OUTER - INNER) * rng.random() ** 1.6)
        z = rng.uniform(*z_range)
        s = rng.uniform(s0, s1)
        y = terrain_height(theme, height, x, z) - 0.2
        rot = [0, round(rng.uniform(0, 360), 1), 0]
        # A third at every level, a third from level 2, a third from level 4; rocks, bushes, houses,
    # fences and reflectors not at the cheapest level (each kind costs a draw there).
        q = 0 if k % 3 == 0 else (2 if k % 3 == 1 else 4)
        if kind.startswith(("rock", "bush")):
            q = max(q, 1)
        for p, (mesh, mat) in enumerate(parts):
            children.append(drawn(f"{kind}{k}" + ("" if p == len(parts) - 1 else "Trunk"), mesh, material(mat),
                                  [x, y, z], rot, [s, s, s], distance, q))
    rng_h = random.Random(f"houses-{theme}")
    house = HOUSES[theme]
    wall = {"barn": "wall_barn", "cabin": "wall_cabin", "adobe": "wall_adobe"}[house]
    roof_mesh = "adobe_roof" if house == "adobe" else "house_roof"
    roof_mat = "roof_snow" if theme == "Snow" else "roof"
    for k in range(12):
        side = -1 if k % 2 else 1
        x = side * rng_h.uniform(60, 120)
        z = z_range[0] + (z_range[1] - z_range[0]) * (k + rng_h.random()) / 12
        y = terrain_height(theme, height, x, z) - 0.3
        rot = [0, round(rng_h.uniform(0, 360), 1), 0]
        children.append(drawn(f"House{k}", "house_walls", material(wall), [x, y, z], rot, None, 420, 1 if k % 2 else 2))
        children.append(drawn(f"House{k}Roof", roof_mesh, material(roof_mat), [x, y, z], rot, None, 420, 1 if k % 2 else 2))
    for side in (-1, 1):
        for k, z in enumerate(range(z_range[0] + 10, z_range[1], 20)):
            children.append(drawn(f"Fence{'L' if side < 0 else 'R'}{k}", "fence", material("fence"),
                                  [side * 41.5, 0, z], None, None, 180, 1 if k % 2 else 2))
    return obj(theme, children=children), terrain


def scenery(z_range, count):
    sets, meshes = [], {}
    for sky, theme, ground, height, flora in THEMES:
        s, terrain = theme_set(theme, ground, height, flora, z_range, count)
        sets.append(s)
        meshes[f"terrain_{theme.lower()}"] = terrain
    root = obj("Scenery", comps=[comp("SceneryTheme", skyboxes=[t[0] for t in THEMES],
                                      sets=[f"Scenery/{t[1]}" for t in THEMES])], children=sets)
    return root, meshes


def write_assets():
    meshes = scenery_meshes()
    for _, theme, _, height, _ in THEMES:
        meshes[f"terrain_{theme.lower()}"] = terrain_mesh(theme, height)[0]
    for name, mesh in meshes.items():
        mesh.write(os.path.join(RES, MESH_DIR, f"{name}.obj"))
    for name, colors in MATERIALS.items():
        write_lit_material(os.path.join(RES, material(name)), colors)


# ----- feature hooks -----

def stunt_scene_objects():
    write_assets()
    return [scenery((-260, 900), 420)[0]]


def mission_scene_objects():
    write_assets()
    return [scenery((-160, 360), 260)[0]]


def road_paint_mesh(width):
    """100 m of a road `width` wide: centre dashes (3 m paint, 5 m gap) and both edge lines, one
    mesh so the paint costs one draw. Written on first use; returns its name."""
    name = f"road_paint_{width:g}"
    m = Mesh()
    for k in range(13):
        z0 = -50 + 8 * k
        z1 = min(z0 + 3, 50)
        m.quad((-0.1, 0, z0), (0.1, 0, z0), (0.1, 0, z1), (-0.1, 0, z1), (0, 1, 0))
    for side in (-1, 1):
        x = side * (width / 2 + 1.5)
        m.quad((x - 0.09, 0, -50), (x + 0.09, 0, -50), (x + 0.09, 0, 50), (x - 0.09, 0, 50), (0, 1, 0))
    m.write(os.path.join(RES, MESH_DIR, f"{name}.obj"))
    return name


BOARD_WIDTH = 14  # metres: the finish board as generated


def checker_meshes(width, rows=2, size=0.5):
    """A chequered board `width` wide facing -Z (towards the coming car): white and black squares
    as two meshes (one draw each). Written on first use; returns their names."""
    cols = max(2, int(round(width / size)))
    cell = width / cols
    names = []
    for colour in (0, 1):
        m = Mesh()
        for r in range(rows):
            for c in range(cols):
                if (r + c) % 2 != colour:
                    continue
                x0, y0 = -width / 2 + c * cell, r * size
                m.quad((x0, y0, 0), (x0 + cell, y0, 0), (x0 + cell, y0 + size, 0), (x0, y0 + size, 0), (0, 0, -1))
        name = f"checker_{width:g}_{colour}"
        m.write(os.path.join(RES, MESH_DIR, f"{name}.obj"))
        names.append(name)
    return names


def finish_board(ctx):
    """A chequered board on the face of the finish gate's banner (the banner is 1 m high and
    0.6 m deep at 6.2 m, `width` + 4 m wide), so the finish reads from far away."""
    width = ctx["width"] + 4
    white, black = checker_meshes(BOARD_WIDTH)
    pos = [0, 5.7, ctx["finish_z"] - 0.31]
    stretch = [width / BOARD_WIDTH, 1, 1]  # one board for every gate, its squares a little wider or narrower
    # From the low level up: the cheapest level's draw budget is spent (the gate itself stays).
    return [drawn("FinishBoardWhite", white, material("check_white"), pos, scale=stretch, min_quality=1),
            drawn("FinishBoardBlack", black, material("check_black"), pos, scale=stretch, min_quality=1)]


def ramp_markers(ctx):
    """Orange posts at the lip of every take-off ramp and at the start of its landing ramp,
    either side of the road, so a jump reads at a glance."""
    out = []
    for j in ctx["jumps"]:
        for tag, z in (("TakeOff", j["mid"] - j["gap"] / 2), ("Landing", j["mid"] + j["gap"] / 2)):
            for side in (-1, 1):
                x = side * (ctx["width"] / 2 + 0.9)
                out.append(drawn(f"{j['name']}{tag}{'L' if side < 0 else 'R'}", "lip_post", material("lip_marker"),
                                 [x, 0, z], scale=[1, j["height"] + 1.8, 1], min_quality=1))
    return out


def stunt_level_content(i, ctx):
    """Road paint along the level's road and white posts with red reflectors beside it."""
    width, length = ctx["width"], ctx["road_len"]
    out = finish_board(ctx) + ramp_markers(ctx)
    start = -20
    paint = road_paint_mesh(width)
    for k in range(int(math.ceil(length / 100))):
        out.append(drawn(f"RoadPaint{k}", paint, material("road_paint"), [0, 0.05, start + 50 + 100 * k]))
    # From 40 m on (the yards and the bonus ramps lie nearer the start), and none on the left where
    # a gated lane leaves the road.
    sides = (1,) if i in GATE_PRICES else (-1, 1)
    for k, z in enumerate(range(40, int(length) - 20, 16)):
        for side in sides:
            x = side * (width / 2 + 3.6)
            name = f"Post{'L' if side < 0 else 'R'}{k}"
            out.append(drawn(name, "post", material("post"), [x, 0, z], draw_distance=160, min_quality=1))
            out.append(drawn(name + "Reflector", "reflector", material("reflector"), [x, 0, z], draw_distance=120,
                             min_quality=1))
    return out
