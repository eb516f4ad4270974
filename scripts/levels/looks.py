"""Shared looks of level pieces that several modules place (meshes and materials written by
scenery.py)."""
from .common import comp, obj

MESH_DIR = "meshes/scenery"


def material(name):
    return f"materials/scenery_{name}.json"


def coin_visual():
    """Mesh filter and renderer of a coin: a thin gold disc with a raised rim and bevelled edge."""
    return [comp("MeshFilter", mesh=f"{MESH_DIR}/coin.obj"), comp("MeshRenderer", material=material("coin_gold"))]


# The child of a coin that carries its mesh, spin and pulse. The trigger sits on the coin itself
# and never moves or changes size, so the physics world does not rebuild it every frame.
COIN_VISUAL = "Visual"

# Pickup reach (m) of a pulsing coin: the pulse breathes the disc between 1.0 and 1.1 times, and a
# 1.5 m sphere scaled by the mean of that is about 1.6 m.
PULSED_COIN_RADIUS = 1.6


def coin(name, pos, coins_text, radius=PULSED_COIN_RADIUS, active=True):
    """A coin worth +10 when the car drives through it: a still trigger and a spinning gold disc."""
    return obj(name, pos=pos, active=active, comps=[
        comp("SphereCollider", radius=radius, isTrigger=True),
        comp("CoinsCollect", coinsText=coins_text)], children=[
        obj(COIN_VISUAL, rot=[90, 0, 0], scale=[1.2, 0.2, 1.2], comps=[
            *coin_visual(),
            comp("RotateLoop", Speed=120, RotateY=True)])])


def coin_pulse(group_path, coins):
    """The size pulse of a group of coins, on their discs only."""
    return comp("ObjectScaleAnimation", Objects=[f"{group_path}/{c['name']}/{COIN_VISUAL}" for c in coins])


