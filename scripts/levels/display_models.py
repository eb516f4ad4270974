"""Static look-alikes of the drivable vehicles, for the garage turntable and the showroom plinths:
a template's shapes with fixed materials, and none of its bodies, joints, wheels, sounds or tags,
so a display never falls, drives or counts as the player's car ("PlayerCar")."""
import json
import os

from .common import RES, comp, obj


def vehicle_template(file):
    with open(os.path.join(RES, "templates", "vehicles", f"{file}.json")) as f:
        return json.load(f)["template"]


def car_controller(t):
    return next(c for c in t["components"] if c["type"] == "CarController")


def static_copy(node, painted, prefix, paint, trim, box_colliders=False, mark_static=False):
    """The drawn part of one template object. Parts listed in `painted` wear `paint`, the others
    their own material or `trim`. `box_colliders` keeps the box colliders of drawn parts (the
    showroom's walker bumps into its displays); `mark_static` marks the renderers static."""
    path = f"{prefix}/{node['name']}"
    comps = []
    has_mesh = any(c["type"] == "MeshFilter" for c in node.get("components", []))
    for c in node.get("components", []):
        if c["type"] == "MeshFilter":
            comps.append(dict(c))
        elif c["type"] == "MeshRenderer":
            material = c.get("material") or (paint if path in painted else trim)
            fields = {"isStatic": True} if mark_static else {}
            comps.append(comp("MeshRenderer", material=material, **fields))
        elif box_colliders and c["type"] == "BoxCollider" and has_mesh:
            comps.append(dict(c))
    children = [k for k in (static_copy(ch, painted, path, paint, trim, box_colliders, mark_static)
                            for ch in node.get("children", [])) if k]
    if not comps and not children:
        return None
    return obj(node["name"], pos=node.get("position"), rot=node.get("rotation"), scale=node.get("scale"),
               comps=comps, children=children)


def display_parts(t, paint, trim, **options):
    """The drawn parts of a whole vehicle template."""
    painted = set(car_controller(t).get("paintedParts", []))  # the rest wears the trim, as on the road
    return [p for p in (static_copy(ch, painted, t["name"], paint, trim, **options) for ch in t.get("children", []))
            if p]
