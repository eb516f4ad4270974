"""Low-poly models of the ten vehicles, built from each template's own collider boxes and wheels so
the drawn car matches the simulated one: a side-profile body with wheel arches and fenders, a
glass cabin with a painted roof, head and tail lights, a dashboard where the driver looks, tyres
with rims, and shaped bumpers, doors, mirrors and spoilers for the breakable parts.

Only drawn objects change: every collider, body, joint and wheel collider keeps its values, so
driving gives the same outcomes as with the old box models."""
import math
import os

from .common import RES
from .meshgen import Mesh, bar, extrude_x, lathe_x

MESH_DIR = "meshes/vehicles"
GLASS = "materials/vehicle_glass.json"
RIM = "materials/vehicle_rim.json"
HEADLIGHT = "materials/vehicle_headlight.json"
TAILLIGHT = "materials/vehicle_taillight.json"
DASHBOARD = "materials/vehicle_dashboard.json"
GAUGE = "materials/vehicle_gauge.json"
TYRE = "materials/vehicle_tyre.json"
TRIM = "materials/vehicle_trim.json"
# Interior and small details are left out at the cheapest quality level (MeshRenderer.minQuality).
DETAIL_QUALITY = 1

# The shape of each kind, as fractions of the body's height and length: `nose` and `tail` the
# height of the front and rear faces, `nose_len`/`tail_len` how far the bonnet and boot slope,
# `rake_front`/`rake_rear` how far the cabin's roof is set back from its base, `taper` how much
# narrower the roof is than the cabin's base, `belt` the painted lower share of the cabin
# (trucks: a cab with doors below the windows).
KINDS = {
    "electricsedan": dict(nose=0.55, nose_len=0.16, tail=0.75, tail_len=0.08, rake_front=0.32, rake_rear=0.22, taper=0.14, belt=0),
    "sportscoupe": dict(nose=0.45, nose_len=0.2, tail=0.7, tail_len=0.08, rake_front=0.4, rake_rear=0.38, taper=0.16, belt=0),
    "musclecar": dict(nose=0.75, nose_len=0.06, tail=0.85, tail_len=0.05, rake_front=0.3, rake_rear=0.3, taper=0.1, belt=0),
    "suv": dict(nose=0.7, nose_len=0.1, tail=0.95, tail_len=0.02, rake_front=0.18, rake_rear=0.04, taper=0.08, belt=0),
    "supercar": dict(nose=0.35, nose_len=0.28, tail=0.7, tail_len=0.1, rake_front=0.45, rake_rear=0.4, taper=0.2, belt=0),
    "hypercar": dict(nose=0.3, nose_len=0.3, tail=0.75, tail_len=0.08, rake_front=0.5, rake_rear=0.42, taper=0.22, belt=0),
    "hybridhypercar": dict(nose=0.3, nose_len=0.3, tail=0.75, tail_len=0.08, rake_front=0.48, rake_rear=0.45, taper=0.22, belt=0),
    "truck": dict(nose=0.9, nose_len=0.02, tail=1.0, tail_len=0.0, rake_front=0.06, rake_rear=0.0, taper=0.04, belt=0.45),
    "monster_truck": dict(nose=0.8, nose_len=0.06, tail=0.95, tail_len=0.02, rake_front=0.22, rake_rear=0.05, taper=0.1, belt=0),
    "heavy_truck": dict(nose=0.95, nose_len=0.0, tail=1.0, tail_len=0.0, rake_front=0.04, rake_rear=0.0, taper=0.03, belt=0.4),
}
BREAKABLE_SHAPES = ("FrontBumper", "RearBumper", "DoorL", "DoorR", "MirrorL", "MirrorR", "Spoiler")


def child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), None)


def component(node, type_):
    return next((c for c in node.get("components", []) if c["type"] == type_), None)


class Layout:
    """What the model is fitted to, read from a template."""

    def __init__(self, t):
        body, cabin = child(t, "Body"), child(t, "Cabin")
        bp, bs = body["position"], body["scale"]
        cp, cs = cabin["position"], cabin["scale"]
        self.y0, self.y1 = bp[1] - bs[1] / 2, bp[1] + bs[1] / 2
        self.zr, self.zf = bp[2] - bs[2] / 2, bp[2] + bs[2] / 2
        self.cab = dict(x=cs[0] / 2, y0=cp[1] - cs[1] / 2, y1=cp[1] + cs[1] / 2,
                        z0=cp[2] - cs[2] / 2, z1=cp[2] + cs[2] / 2)
        car = component(t, "CarController")
        self.wheels = [(w["position"], w["radius"], w["width"]) for w in car["wheels"]]
        door = child(t, "DoorL")
        half = bs[0] / 2 - 0.02
        if door:
            # Just inside the doors' inner faces, so door and body never share a plane.
            dsize = component(door, "BoxCollider")["size"]
            half = abs(door["position"][0]) - dsize[0] / 2 - 0.006
        self.hw = half
        self.front_bumper_top = self._bumper_top(t, "FrontBumper")
        self.rear_bumper_top = self._bumper_top(t, "RearBumper")

    @staticmethod
    def _bumper_top(t, name):
        b = child(t, name)
        if not b:
            return -1e9
        return b["position"][1] + component(b, "BoxCollider")["size"][1] / 2

    def arch_radius(self, r):
        return r * 1.1 + 0.04

    def eye(self):
        """Where a driver's eyes are in this cabin (car-local metres)."""
        c = self.cab
        return (-0.44 * c["x"], c["y0"] + 0.7 * (c["y1"] - c["y0"]), (c["z0"] + c["z1"]) / 2 + 0.17 * (c["z1"] - c["z0"]))


def body_profile(L, k):
    """The side outline [(z, y), ...] counter-clockwise: along the bottom with a notch over each
    wheel, up the front, back along the bonnet, fenders, roof line and boot, down the rear."""
    h = L.y1 - L.y0
    length = L.zf - L.zr
    cb = min(0.08, h * 0.2)
    yn = min(L.y1, max(L.y0 + k["nose"] * h, L.front_bumper_top + 0.16))
    yt = min(L.y1, max(L.y0 + k["tail"] * h, L.rear_bumper_top + 0.16))
    zn, zt = L.zf - k["nose_len"] * length, L.zr + k["tail_len"] * length

    def base_top(z):
        if z > zn:
            return yn + (L.y1 - yn) * (L.zf - z) / max(1e-6, L.zf - zn)
        if z < zt:
            return yt + (L.y1 - yt) * (z - L.zr) / max(1e-6, zt - L.zr)
        return L.y1

    def fender(z):
        top = -1e9
        for (wx, wy, wz), r, _ in L.wheels:
            ra = L.arch_radius(r)
            crest = wy + ra + 0.06
            d = abs(z - wz)
            if d <= ra * 0.7:
                top = max(top, crest)
            elif d < ra + 0.2:
                top = max(top, crest - (crest - L.y1) * (d - ra * 0.7) / (ra * 0.3 + 0.2))
        return top

    stations = {L.zr, L.zf, zn, zt}
    for (wx, wy, wz), r, _ in L.wheels:
        ra = L.arch_radius(r)
        for d in (-(ra + 0.2), -ra * 0.7, 0, ra * 0.7, ra + 0.2):
            if L.zr < wz + d < L.zf:
                stations.add(wz + d)
    top = [(z, max(base_top(z), fender(z))) for z in sorted(stations, reverse=True)]

    bottom = [(L.zr + cb, L.y0)]
    wheels = sorted({(w[0][2], w[0][1], w[1]) for w in L.wheels})
    for wz, wy, r in wheels:
        ra = L.arch_radius(r)
        if L.y0 >= wy + ra:
            continue
        s = max(-1.0, min(1.0, (L.y0 - wy) / ra))
        alpha = math.asin(s)
        steps = 7
        for i in range(steps + 1):
            th = (math.pi - alpha) + (2 * alpha - math.pi) * i / steps
            bottom.append((wz + ra * math.cos(th), wy + ra * math.sin(th)))
    bottom.append((L.zf - cb, L.y0))
    front = [(L.zf, L.y0 + cb)]
    rear = [(L.zr, yt), (L.zr, L.y0 + cb)]
    # The top runs front to rear; its first point is the front face's top corner.
    pts = bottom + front + top + rear
    pts = [p for i, p in enumerate(pts) if i == 0 or abs(p[0] - pts[i - 1][0]) + abs(p[1] - pts[i - 1][1]) > 1e-4]
    return pts, yn, yt


def cabin_meshes(L, k):
    """Painted (roof, and the lower cab of a truck) and glass parts of the cabin."""
    c = L.cab
    paint, glass = Mesh(), Mesh()
    hgt = c["y1"] - c["y0"]
    length = c["z1"] - c["z0"]
    yb = c["y0"] + k["belt"] * hgt
    if k["belt"] > 0:
        lower = bar((2 * c["x"], yb - c["y0"], length), (0, (c["y0"] + yb) / 2, (c["z0"] + c["z1"]) / 2), chamfer=0.05)
        paint.extend(lower)
    bx, tx = c["x"] - 0.01, c["x"] * (1 - k["taper"])
    bz0, bz1 = c["z0"], c["z1"]
    tz0, tz1 = c["z0"] + k["rake_rear"] * length, c["z1"] - k["rake_front"] * length
    roof_t = min(0.05, hgt * 0.12)
    ty = c["y1"] - roof_t
    b = [(-bx, yb, bz0), (bx, yb, bz0), (bx, yb, bz1), (-bx, yb, bz1)]
    t = [(-tx, ty, tz0), (tx, ty, tz0), (tx, ty, tz1), (-tx, ty, tz1)]
    centre = (0, (yb + ty) / 2, (bz0 + bz1 + tz0 + tz1) / 4)
    for i in range(4):
        j = (i + 1) % 4
        face = [b[i], b[j], t[j], t[i]]
        mid = tuple(sum(p[a] for p in face) / 4 for a in range(3))
        glass.quad(*face, tuple(m - cc for m, cc in zip(mid, centre)))
    # Roof: a thin painted slab over the glass, a little wider so its edge reads as a roof line.
    r0 = [(-tx - 0.015, ty, tz0 - 0.015), (tx + 0.015, ty, tz0 - 0.015), (tx + 0.015, ty, tz1 + 0.015), (-tx - 0.015, ty, tz1 + 0.015)]
    r1 = [(p[0] * 0.97, c["y1"], p[2] + (0.02 if p[2] < centre[2] else -0.02)) for p in r0]
    paint.quad(*r1, (0, 1, 0))
    paint.quad(*r0, (0, -1, 0))
    for i in range(4):
        j = (i + 1) % 4
        face = [r0[i], r0[j], r1[j], r1[i]]
        mid = tuple(sum(p[a] for p in face) / 4 for a in range(3))
        paint.quad(*face, (mid[0], 0, mid[2] - centre[2]))
    # Pillars between windscreen, side windows and rear window: painted strips just outside the
    # glass, so the cabin reads as windows in a frame.
    for side in (-1, 1):
        for (bzz, tzz) in ((bz1, tz1), (bz0, tz0)):
            p0 = (side * bx, yb, bzz)
            p1 = (side * tx, ty, tzz)
            out = (side, 0.3, 1 if bzz == bz1 else -1)
            w = 0.06
            a = (p0[0] + out[0] * 0.004, p0[1], p0[2] + out[2] * 0.004)
            bb = (p1[0] + out[0] * 0.004, p1[1], p1[2] + out[2] * 0.004)
            inward = -1 if bzz == bz1 else 1
            paint.quad(a, bb, (bb[0], bb[1], bb[2] + inward * w), (a[0], a[1], a[2] + inward * w),
                       (side, 0.2, 0))
            paint.quad(a, bb, (bb[0] - side * w, bb[1], bb[2]), (a[0] - side * w, a[1], a[2]),
                       (0, 0.2, -inward))
    return paint, glass, (tz1, ty, bz1, yb)


def light_quads(L, yn, yt):
    head, tail, trim = Mesh(), Mesh(), Mesh()
    hw = L.hw
    w = min(0.38, hw * 0.36)
    for side in (-1, 1):
        x0, x1 = side * (hw - 0.07), side * (hw - 0.07 - w)
        head.quad((x0, yn - 0.14, L.zf + 0.006), (x1, yn - 0.14, L.zf + 0.006),
                  (x1, yn - 0.03, L.zf + 0.006), (x0, yn - 0.03, L.zf + 0.006), (0, 0, 1))
        tail.quad((x0, yt - 0.15, L.zr - 0.006), (x1, yt - 0.15, L.zr - 0.006),
                  (x1, yt - 0.03, L.zr - 0.006), (x0, yt - 0.03, L.zr - 0.006), (0, 0, -1))
    gx = hw - 0.12 - w
    trim.quad((-gx, yn - 0.15, L.zf + 0.006), (gx, yn - 0.15, L.zf + 0.006),
              (gx, yn - 0.03, L.zf + 0.006), (-gx, yn - 0.03, L.zf + 0.006), (0, 0, 1))
    return head, tail, trim


def dashboard(L, k, glass_front):
    """The dashboard before the driver's eyes, with a gauge cluster; None when the cabin is too
    low to hold one."""
    c = L.cab
    ex, ey, ez = L.eye()
    tz1, ty, bz1, yb = glass_front
    top = ey - 0.17
    if top - yb < 0.08:
        return None, None
    # The windscreen's z at the dashboard's top, so the dashboard stays inside the glass.
    f = (top - yb) / max(1e-6, ty - yb)
    zglass = bz1 + (tz1 - bz1) * f - 0.03
    z0 = ez + 0.5
    if zglass - z0 < 0.1:
        z0 = zglass - 0.1
    half = c["x"] * (1 - k["taper"] * f) - 0.04
    dash = bar((2 * half, top - yb, zglass - z0), (0, (top + yb) / 2, (z0 + zglass) / 2), chamfer=0.4)
    hood = bar((0.42, 0.06, 0.16), (ex, top + 0.03, z0 + 0.08), chamfer=0.5)
    dash.extend(hood)
    gauges = Mesh()
    for gx in (ex - 0.1, ex + 0.1):
        ring = [(gx + 0.055 * math.cos(2 * math.pi * i / 10), top - 0.04 + 0.055 * math.sin(2 * math.pi * i / 10),
                 z0 - 0.004) for i in range(10)]
        gauges.polygon(ring, (0, 0, -1))
    return dash, gauges


def tyre(r, w, segments=16):
    hw = w / 2
    inner = r * 0.64
    profile = [(hw, inner), (hw, r * 0.86), (hw * 0.75, r), (-hw * 0.75, r), (-hw, r * 0.86), (-hw, inner)]
    return lathe_x(profile, segments)


def rim(r, w, segments=12):
    hw = w / 2 - 0.008
    inner = r * 0.64
    dish = [(-hw, inner), (-hw * 0.5, inner * 0.55), (-hw * 0.55, inner * 0.18), (-hw * 0.65, 0)]
    outer = [(hw * 0.65, 0), (hw * 0.55, inner * 0.18), (hw * 0.5, inner * 0.55), (hw, inner)]
    m = lathe_x(outer, segments)
    m.extend(lathe_x(dish, segments))
    # Spokes on both faces: flat bars from the hub to the rim.
    for face in (-1, 1):
        for s in range(5):
            a = 2 * math.pi * s / 5
            mid = inner * 0.55
            spoke = bar((0.03, inner * 0.8, inner * 0.16), (0, 0, 0), chamfer=0.3)
            ca, sa = math.cos(a), math.sin(a)
            spoke.verts = [(face * hw * 0.62 + x, mid * ca + y * ca - z * sa, mid * sa + y * sa + z * ca)
                           for x, y, z in spoke.verts]
            m.extend(spoke)
    return m


def steering_ring(radius=0.15, tube=0.018, segments=16):
    """A steering wheel lying in the XZ plane (its axis is Y): rim, hub and three spokes."""
    m = Mesh()
    for s in range(segments):
        a0, a1 = 2 * math.pi * s / segments, 2 * math.pi * (s + 1) / segments
        for t in range(6):
            b0, b1 = 2 * math.pi * t / 6, 2 * math.pi * (t + 1) / 6

            def p(a, b):
                rr = radius + tube * math.cos(b)
                return (rr * math.cos(a), tube * math.sin(b), rr * math.sin(a))
            am, bm = (a0 + a1) / 2, (b0 + b1) / 2
            out = (math.cos(bm) * math.cos(am), math.sin(bm), math.cos(bm) * math.sin(am))
            m.quad(p(a0, b0), p(a1, b0), p(a1, b1), p(a0, b1), out)
    m.extend(bar((0.09, 0.05, 0.09), chamfer=0.4))
    for a in (0, math.pi, 1.5 * math.pi):
        spoke = bar((radius, 0.02, 0.035), chamfer=0.3)
        ca, sa = math.cos(a), math.sin(a)
        spoke.verts = [((x + radius / 2) * ca - z * sa, y, (x + radius / 2) * sa + z * ca) for x, y, z in spoke.verts]
        m.extend(spoke)
    return m


def part_mesh_path(base, name, t):
    """One mesh for parts of a family with the same size (both doors, both bumpers), so they
    can share a draw."""
    family = name.rstrip("LR") if name.startswith(("Door", "Mirror")) else ("bumper" if name.endswith("Bumper") else name)
    size = component(child(t, name), "BoxCollider")["size"]
    return f"{base}/{family.lower()}_{'x'.join(f'{v:g}' for v in size)}.obj"


def part_mesh(name, size):
    if name.startswith("Mirror"):
        return bar(size, chamfer=0.5)
    if name.startswith("Door"):
        return bar(size, chamfer=0.6)
    return bar(size, chamfer=0.45)


def build(file, t):
    """The meshes of one vehicle as {resource path: Mesh} and the edits of its template."""
    L, k = Layout(t), KINDS[file]
    profile, yn, yt = body_profile(L, k)
    body = extrude_x(profile, -L.hw, L.hw)
    roof, glass, glass_front = cabin_meshes(L, k)
    body.extend(roof)
    head, tail, grille = light_quads(L, yn, yt)
    dash, gauges = dashboard(L, k, glass_front)
    base = f"{MESH_DIR}/{file}"
    meshes = {f"{base}/body.obj": body, f"{base}/glass.obj": glass, f"{base}/headlights.obj": head,
              f"{base}/taillights.obj": tail, f"{base}/trim.obj": grille}
    if dash:
        meshes[f"{base}/dashboard.obj"] = dash
        meshes[f"{base}/gauges.obj"] = gauges
    wheel_sizes = sorted({(w[1], w[2]) for w in L.wheels})
    for r, w in wheel_sizes:
        meshes[f"{base}/tyre_{r:g}_{w:g}.obj"] = tyre(r, w)
        meshes[f"{base}/rim_{r:g}_{w:g}.obj"] = rim(r, w)
    for name in BREAKABLE_SHAPES:
        part = child(t, name)
        if part:
            meshes[part_mesh_path(base, name, t)] = part_mesh(name, component(part, "BoxCollider")["size"])
    if child(t, "SteeringWheel"):
        meshes[f"{base}/steering_wheel.obj"] = steering_ring()
    return meshes, L


def drawn(name, mesh, material=None, pos=None, min_quality=0):
    renderer = {"type": "MeshRenderer"}
    if material:
        renderer["material"] = material
    if min_quality:
        renderer["minQuality"] = min_quality
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    o["components"] = [{"type": "MeshFilter", "mesh": mesh}, renderer]
    return o


def refit_template(file, t, meshes):
    """Points the template's drawn objects at the generated meshes; colliders stay as they are."""
    root = t["name"]
    base = f"{MESH_DIR}/{file}"
    for name in ("Body", "Cabin"):
        node = child(t, name)
        node["components"] = [c for c in node["components"] if c["type"] not in ("MeshFilter", "MeshRenderer")]
    model = {"name": "Model", "children": [
        drawn("Paint", f"{base}/body.obj"),
        drawn("Glass", f"{base}/glass.obj", GLASS),
        drawn("Trim", f"{base}/trim.obj", TRIM, min_quality=DETAIL_QUALITY),
        drawn("Headlights", f"{base}/headlights.obj", HEADLIGHT, min_quality=DETAIL_QUALITY),
        drawn("BrakeLights", f"{base}/taillights.obj", TAILLIGHT)]}
    if f"{base}/dashboard.obj" in meshes:
        model["children"] += [drawn("Fascia", f"{base}/dashboard.obj", DASHBOARD, min_quality=DETAIL_QUALITY),
                              drawn("Gauges", f"{base}/gauges.obj", GAUGE, min_quality=DETAIL_QUALITY)]
    t["children"] = [c for c in t["children"] if c["name"] != "Model"]
    t["children"].insert(0, model)
    car = component(t, "CarController")
    for w in car["wheels"]:
        wheel = child(t, w["visual"].split("/", 1)[1])
        size = f"{w['radius']:g}_{w['width']:g}"
        wheel["children"] = [drawn("Tire", f"{base}/tyre_{size}.obj", TYRE),
                             drawn("Rim", f"{base}/rim_{size}.obj", RIM)]
    for name in BREAKABLE_SHAPES:
        part = child(t, name)
        if not part:
            continue
        m = child(part, "Mesh")
        m.pop("scale", None)
        filt = component(m, "MeshFilter")
        filt.pop("shape", None)
        filt["mesh"] = part_mesh_path(base, name, t)
        if name.startswith(("Door", "Mirror")):
            # Each wears its own paint copy (a draw apiece); at the cheapest level the body's
            # side, just inside the doors, shows the same paint.
            component(m, "MeshRenderer")["minQuality"] = DETAIL_QUALITY
        if name.endswith("Bumper"):
            component(m, "MeshRenderer")["material"] = TRIM
            component(m, "MeshRenderer")["minQuality"] = DETAIL_QUALITY
    wheel_obj = child(t, "SteeringWheel")
    if wheel_obj:
        # Lower and further from the eyes than the old disc, so the driver sees over it.
        ex, ey, ez = Layout(t).eye()
        wheel_obj["position"] = [round(ex, 3), round(ey - 0.25, 3), round(ez + 0.4, 3)]
        wheel_obj.pop("scale", None)
        filt = component(wheel_obj, "MeshFilter")
        filt.pop("shape", None)
        filt["mesh"] = f"{base}/steering_wheel.obj"
        component(wheel_obj, "MeshRenderer")["material"] = DASHBOARD
        component(wheel_obj, "MeshRenderer")["minQuality"] = DETAIL_QUALITY
    car["paintedParts"] = [p if p != f"{root}/Body" else f"{root}/Model/Paint" for p in car["paintedParts"]]
    # Tyres, bumpers and trim wear shared dark materials (one instanced draw each) instead of
    # per-object trim copies.
    shared = {f"{root}/Cabin", f"{root}/Model/Trim", f"{root}/FrontBumper/Mesh", f"{root}/RearBumper/Mesh"} | {
        f"{root}/{w['visual'].split('/', 1)[1]}/Tire" for w in car["wheels"]}
    car["trimParts"] = [p for p in car["trimParts"] if p not in shared]
    lights = {"type": "VehicleLights", "brakeLights": f"{root}/Model/BrakeLights"}
    model["children"] += trail_emitters(Layout(t))
    trails = {"type": "VehicleTrails", "dust": [f"{root}/Model/DustL", f"{root}/Model/DustR"],
              "nitroFlame": f"{root}/Model/NitroFlame"}
    t["components"] = [c for c in t["components"] if c["type"] not in ("VehicleLights", "VehicleTrails")] + [lights, trails]


def trail_emitters(L):
    """Dust behind the rear wheels and the nitro flame at the tail (VehicleTrails drives them)."""
    (rx, ry, rz), r, w = min(L.wheels, key=lambda wh: wh[0][2])
    out = []
    for name, side in (("DustL", -1), ("DustR", 1)):
        out.append({"name": name, "position": [round(side * abs(rx), 3), round(ry - r + 0.15, 3), round(rz - r, 3)],
                    # Fine, pale puffs that thin out quickly (the Dust preset's are for slow tracks).
                    "components": [{"type": "ParticleSystem", "playOnAwake": False, "shape": "Sphere",
                                    "shapeSize": [0.4, 0.4, 0.4], "startSpeed": 0.8, "gravityModifier": -0.02,
                                    "startLifetime": 0.9, "startSize": 0.28, "startColor": [0.72, 0.65, 0.55, 0.3],
                                    "simulationSpace": "World", "maxParticles": 60, "emissionRate": 0}]})
    out.append({"name": "NitroFlame", "position": [round(-L.hw * 0.45, 3), round(L.y0 + 0.12, 3), round(L.zr - 0.05, 3)],
                "rotation": [0, 180, 0],
                "components": [{"type": "ParticleSystem", "playOnAwake": False, "shape": "Cone", "coneAngle": 10,
                                "startSpeed": 8, "startLifetime": 0.2, "startSize": 0.3,
                                "startColor": [1, 0.55, 0.15, 0.85], "simulationSpace": "World",
                                "maxParticles": 60, "emissionRate": 0}]})
    return out


def write_meshes(meshes):
    changed = 0
    for path, mesh in meshes.items():
        changed += mesh.write(os.path.join(RES, path))
    return changed
