"""Optional content that feature modules add to the level scenes.

Each module in FEATURES may define any of the hooks below; the scene builders call every module
that has the hook, in list order. A module owns its own objects and names them so that they do
not clash with another module's.

Stunt scene
  stunt_params(i, params)          tweak the layout numbers of level i before it is built
                                   (keys: jumps, width, run_up, spacing, barriers, hazards)
  stunt_level_content(i, ctx)      -> objects added under Levels/Level{i}/Track
  stunt_level_children(i, ctx)     -> objects added under Levels/Level{i}
  stunt_record(i, record, ctx)     adjust the level's record in GameController.levelInfo
  stunt_scene_objects()            -> objects at the scene root
  stunt_hud_children()             -> widgets added under Canvas/HUD
  stunt_canvas_children()          -> widgets added under Canvas (above the HUD, below the dialogs)
  stunt_vehicle(name, instance)    adjust a vehicle template instance under Vehicles/ in place

Mission scene: the same hooks with the prefix mission_ (mission_params keys: cones, lane,
distance, offset, spot_width, spot_depth, sliding_barrier).

ctx of a level: i, level (its path), track (its Track path), width (road width, m), jumps (one
dict per jump: name, z_start, z_end, height, gap, mid, up, down — the paths of its ramps), finish_z
(the finish line's z), road_len, start (the Start object's path). Mission ctx: i, level, distance,
offset, lane, bay (the bay's path), spot_width, spot_depth.
"""
from . import bays, gates_hazards, machines, mission_extras, on_foot, routes, scenery, showroom, tutorial

FEATURES = [tutorial, gates_hazards, machines, on_foot, showroom, mission_extras, scenery, routes, bays]


def each(hook, *args):
    """Calls `hook` on every feature that defines it and returns the results in order."""
    return [getattr(m, hook)(*args) for m in FEATURES if hasattr(m, hook)]


def gather(hook, *args):
    """Concatenates the lists `hook` returns."""
    out = []
    for part in each(hook, *args):
        out += list(part or [])
    return out
