"""Low-poly people for the on-foot character and its line-up: legs with shoes, hips, a tapered
torso, arms with hands, neck and head with nose, eyes and ears, and each look's own hat, hair or
kit, written as OBJ under resources/meshes/characters/<look>/ (one mesh per part and material).

A figure stands with its feet at the origin facing +Z. The walk animation swings the pivots
ArmL, ArmR, LegL and LegR (at the shoulders and hips), so each limb is its own object hanging
from its pivot; everything else rides on the figure's root."""
import math
import os

from .common import RES, comp, obj
from .meshgen import Mesh, bar

MESH_DIR = "meshes/characters"
SEGMENTS = 8
HIP_Y = 0.9       # m, the legs' pivots
SHOULDER_Y = 1.44  # m, the arms' pivots


def loft(rings, segments=SEGMENTS, caps=True):
    """A closed tube up through rings (y, x, z, rx, rz): ellipses across Y centred at (x, y, z).
    A ring of radius 0 closes the tube to a point."""
    m = Mesh()

    def point(ring, k):
        y, x, z, rx, rz = ring
        a = 2 * math.pi * k / segments
        return (x + rx * math.sin(a), y, z + rz * math.cos(a))
    for lo, hi in zip(rings, rings[1:]):
        for k in range(segments):
            amid = 2 * math.pi * (k + 0.5) / segments
            slope = ((lo[3] - hi[3]) + (lo[4] - hi[4])) / 2 / max(1e-6, hi[0] - lo[0])
            out = (math.sin(amid), slope, math.cos(amid))
            pts = [point(lo, k), point(lo, k + 1), point(hi, k + 1), point(hi, k)]
            m.tri(pts[0], pts[1], pts[2], out)
            m.tri(pts[0], pts[2], pts[3], out)
    if caps:
        for ring, up in ((rings[0], -1), (rings[-1], 1)):
            if ring[3] > 1e-6 and ring[4] > 1e-6:
                m.polygon([point(ring, k) for k in range(segments)], (0, up, 0))
    return m


def joined(*meshes):
    out = Mesh()
    for m in meshes:
        out.extend(m)
    return out


# ----- parts (w: the look's build, a width factor) -----

def leg(w):
    """A trouser leg from the hip pivot down to the ankle (pivot-local)."""
    return loft([(-0.84, 0, 0.0, 0.055 * w, 0.06), (-0.5, 0, 0.01, 0.065 * w, 0.07),
                 (-0.42, 0, 0.015, 0.07 * w, 0.075), (-0.1, 0, 0, 0.09 * w, 0.095), (0.02, 0, 0, 0.085 * w, 0.09)])


def shoe(w):
    return joined(bar((0.12 * w, 0.08, 0.26), (0, -0.86, 0.05), chamfer=0.5),
                  bar((0.11 * w, 0.05, 0.08), (0, -0.845, 0.18), chamfer=0.5))


def arm(w):
    """A sleeve from the shoulder pivot down to the wrist."""
    return loft([(-0.58, 0, 0, 0.042 * w, 0.045), (-0.32, 0, 0.01, 0.05 * w, 0.052),
                 (-0.28, 0, 0.01, 0.052 * w, 0.055), (-0.02, 0, 0, 0.065 * w, 0.068), (0.05, 0, 0, 0.05 * w, 0.055)])


def hand(w):
    """A mitten of a hand with a thumb forward."""
    palm = loft([(-0.73, 0, 0.0, 0.0, 0.0), (-0.7, 0, 0, 0.03, 0.045), (-0.64, 0, 0, 0.035, 0.05),
                 (-0.58, 0, 0, 0.03, 0.042)])
    thumb = bar((0.025, 0.06, 0.025), (0, -0.63, 0.05), chamfer=0.5)
    return joined(palm, thumb)


def hips(w):
    return loft([(0.8, 0, 0, 0.16 * w, 0.1 * w), (0.88, 0, 0, 0.18 * w, 0.11 * w), (0.98, 0, 0, 0.17 * w, 0.105 * w)])


def torso(w):
    """Waist to neck: narrow waist, broader chest and shoulders."""
    return loft([(0.95, 0, 0, 0.16 * w, 0.1 * w), (1.1, 0, 0.005, 0.17 * w, 0.105 * w),
                 (1.3, 0, 0.015, 0.2 * w, 0.125 * w), (1.43, 0, 0, 0.22 * w, 0.115 * w),
                 (1.5, 0, 0, 0.14 * w, 0.085 * w), (1.53, 0, 0, 0.07, 0.065)])


def neck():
    return loft([(1.5, 0, 0, 0.05, 0.05), (1.62, 0, 0.005, 0.048, 0.048)], segments=6)


def head():
    """An egg of a head with a nose and ears."""
    skull = loft([(1.58, 0, 0.01, 0.0, 0.0), (1.6, 0, 0.01, 0.065, 0.075), (1.65, 0, 0.012, 0.095, 0.105),
                  (1.73, 0, 0.005, 0.105, 0.12), (1.81, 0, 0, 0.098, 0.112), (1.87, 0, -0.005, 0.06, 0.07),
                  (1.89, 0, -0.005, 0.0, 0.0)])
    nose = Mesh()
    tip, top, l, r = (0, 1.71, 0.145), (0, 1.75, 0.118), (-0.022, 1.7, 0.118), (0.022, 1.7, 0.118)
    nose.tri(tip, top, l, (-1, 0.3, 1))
    nose.tri(tip, r, top, (1, 0.3, 1))
    nose.tri(tip, l, r, (0, -1, 0.4))
    ears = [bar((0.03, 0.06, 0.04), (sx * 0.105, 1.73, 0), chamfer=0.5) for sx in (-1, 1)]
    return joined(skull, nose, *ears)


def eyes():
    return joined(*[bar((0.028, 0.022, 0.02), (sx * 0.04, 1.755, 0.108), chamfer=0.4) for sx in (-1, 1)])


def hardhat():
    dome = loft([(1.8, 0, 0, 0.118, 0.13), (1.86, 0, 0, 0.114, 0.125), (1.92, 0, 0, 0.085, 0.095),
                 (1.955, 0, 0, 0.0, 0.0)], segments=10)
    brim = loft([(1.795, 0, 0.03, 0.16, 0.19), (1.815, 0, 0.03, 0.16, 0.19)], segments=10)
    ridge = bar((0.03, 0.03, 0.26), (0, 1.94, 0), chamfer=0.4)
    return joined(dome, brim, ridge)


def hair():
    """Short hair: a cap over the top and back of the head."""
    cap = loft([(1.74, 0, -0.03, 0.108, 0.1), (1.8, 0, -0.005, 0.106, 0.12), (1.86, 0, -0.005, 0.08, 0.1),
                (1.91, 0, -0.01, 0.0, 0.0)], segments=10)
    fringe = bar((0.16, 0.04, 0.05), (0, 1.84, 0.09), chamfer=0.5)
    return joined(cap, fringe)


def backpack(w):
    return joined(bar((0.28 * w, 0.34, 0.12), (0, 1.22, -0.16 * w), chamfer=0.3),
                  bar((0.22 * w, 0.12, 0.06), (0, 1.12, -0.24 * w), chamfer=0.3))


def mohawk():
    crest = Mesh()
    crest.extend(bar((0.04, 0.07, 0.1), (0, 1.9, 0.05), chamfer=0.4))
    crest.extend(bar((0.04, 0.09, 0.1), (0, 1.91, -0.04), chamfer=0.4))
    crest.extend(bar((0.04, 0.07, 0.08), (0, 1.86, -0.11), chamfer=0.4))
    return crest


def shades():
    return joined(bar((0.17, 0.04, 0.02), (0, 1.755, 0.118), chamfer=0.3),
                  *[bar((0.012, 0.012, 0.12), (sx * 0.1, 1.76, 0.06), chamfer=0.3) for sx in (-1, 1)])


def shirt(w):
    """The shirt showing down the front of an open jacket, following the chest and the waist."""
    return joined(bar((0.12 * w, 0.24, 0.03), (0, 1.31, 0.015 + 0.122 * w), chamfer=0.3),
                  bar((0.11 * w, 0.24, 0.03), (0, 1.08, 0.004 + 0.104 * w), chamfer=0.3))


def belt(w):
    return loft([(0.95, 0, 0, 0.165 * w, 0.104 * w), (1.0, 0, 0, 0.168 * w, 0.106 * w)])


# ----- a look's meshes and objects -----

EXTRAS = {  # extra piece of a look: [(part name, mesh builder, material key)]
    "hardhat": [("Hat", lambda w: hardhat(), "hat")],
    "hair": [("Hair", lambda w: hair(), "hair"), ("Backpack", backpack, "pack")],
    "mohawk": [("Mohawk", lambda w: mohawk(), "crest"), ("Shades", lambda w: shades(), "dark"),
               ("Shirt", shirt, "crest")],
}


def look_meshes(w, extra):
    """Mesh name -> mesh for a look of build `w`."""
    out = {"leg": leg(w), "shoe": shoe(w), "arm": arm(w), "hand": hand(w), "hips": hips(w), "torso": torso(w),
           "belt": belt(w), "neck": neck(), "head": head(), "eyes": eyes()}
    for name, build, _ in EXTRAS.get(extra, []):
        out[name.lower()] = build(w)
    return out


def write_look(key, w, extra):
    for name, mesh in look_meshes(w, extra).items():
        mesh.write(os.path.join(RES, MESH_DIR, key, f"{name}.obj"), source="scripts/make-level-scenes.py")


def drawn(name, key, mesh, material, pos=None):
    return obj(name, pos=pos, comps=[comp("MeshFilter", mesh=f"{MESH_DIR}/{key}/{mesh}.obj"),
                                     comp("MeshRenderer", material=material)])


def figure_parts(key, build, materials, extra):
    """The drawn pieces of one look (writes its meshes). `materials`: skin, top, legs, shoes,
    dark (eyes, shades), hat, hair, pack, crest."""
    write_look(key, build, extra)
    m = materials
    w = build
    parts = []
    for tag, sx in (("L", -1), ("R", 1)):
        parts.append(obj(f"Leg{tag}", pos=[sx * 0.1 * w, HIP_Y, 0], children=[
            drawn("Mesh", key, "leg", m["legs"]), drawn("Shoe", key, "shoe", m["shoes"])]))
    parts += [drawn("Hips", key, "hips", m["legs"]), drawn("Body", key, "torso", m["top"]),
              drawn("Belt", key, "belt", m["dark"]), drawn("Neck", key, "neck", m["skin"]),
              drawn("Head", key, "head", m["skin"]), drawn("Eyes", key, "eyes", m["dark"])]
    for tag, sx in (("L", -1), ("R", 1)):
        parts.append(obj(f"Arm{tag}", pos=[sx * 0.25 * w, SHOULDER_Y, 0], children=[
            drawn("Mesh", key, "arm", m["top"], pos=[sx * 0.01, 0, 0]),
            drawn("Hand", key, "hand", m["skin"], pos=[sx * 0.01, 0, 0])]))
    for name, _, material_key in EXTRAS.get(extra, []):
        parts.append(drawn(name, key, name.lower(), m[material_key]))
    return parts
