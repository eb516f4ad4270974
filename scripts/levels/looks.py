"""Shared looks of level pieces that several modules place (meshes and materials written by
scenery.py)."""
from .common import comp

MESH_DIR = "meshes/scenery"


def material(name):
    return f"materials/scenery_{name}.json"


def coin_visual():
    """Mesh filter and renderer of a coin: a thin gold disc with a raised rim and bevelled edge
    (coins keep their scale, spin and pulse)."""
    return [comp("MeshFilter", mesh=f"{MESH_DIR}/coin.obj"), comp("MeshRenderer", material=material("coin_gold"))]
