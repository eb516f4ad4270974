#!/usr/bin/env python3
"""Writes the menu scenes: resources/scenes/main_menu.json ("MainMenu"), its exit dialog template
resources/templates/ui/main_menu_exit_dialog.json, the loading scene
resources/scenes/in_game_loading_animated.json, the garage's paint materials and the sound
toggle's pictures. The vehicles, their prices and shop names come from scripts/levels/common.py,
which the level scenes share. Edit scripts/menus/ and run this script again (then
`build/src/game validate`); the game reads only the output, which is committed.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levels.common import RES, with_borders, write  # noqa: E402
from menus import garage, icons  # noqa: E402
from menus.loading import loading_scene  # noqa: E402
from menus.main_menu import exit_dialog_template, main_menu_scene  # noqa: E402
from icon_glyphs import add_icons  # noqa: E402
from menus.menu_icons import MENU_ICONS  # noqa: E402
from ui_theming import theme  # noqa: E402

if __name__ == "__main__":
    garage.write_paint_materials()
    icons.write_icons()
    write("main_menu.json", theme(add_icons(with_borders(main_menu_scene()), MENU_ICONS)))
    write("in_game_loading_animated.json", theme(loading_scene()))
    os.makedirs(os.path.join(RES, "templates", "ui"), exist_ok=True)
    path = os.path.join(RES, "templates", "ui", "main_menu_exit_dialog.json")
    with open(path, "w") as f:
        json.dump(theme(with_borders(exit_dialog_template())), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(RES, "..")))
