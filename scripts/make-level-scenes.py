#!/usr/bin/env python3
"""Writes the two level scenes, resources/scenes/stunt_levels.json and mission_levels.json.

Each scene holds its 20 levels, the ten vehicles and the driving HUD. The levels are laid out
from a few numbers per level so that difficulty rises steadily (scripts/levels/stunt.py and
mission.py); the modules listed in scripts/levels/features.py add tutorials, hazards, machines,
on-foot play and the showroom to chosen levels. Edit them and run this script again (then
`build/src/game validate`). The output is committed: the game reads only the JSON.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from icon_glyphs import add_icons  # noqa: E402
from levels.common import write  # noqa: E402
from levels.hud_icons import HUD_ICONS  # noqa: E402
from levels.mission import mission_scene  # noqa: E402
from levels.stunt import stunt_scene  # noqa: E402
from ui_theming import theme  # noqa: E402

if __name__ == "__main__":
    write("stunt_levels.json", theme(add_icons(stunt_scene(), HUD_ICONS, required=False)))
    write("mission_levels.json", theme(add_icons(mission_scene(), HUD_ICONS, required=False)))
