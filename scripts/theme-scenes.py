#!/usr/bin/env python3
"""Runs the theming pass of scripts/ui_theming.py over the hand-written scenes and templates
(the generated ones get it from their generators): `python3 scripts/theme-scenes.py`, then
`build/src/game style apply` and `build/src/game validate`. Elements already styled are left as
they are, so a second run changes nothing."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_theming import theme  # noqa: E402

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
HAND_WRITTEN = ["scenes/ads_test_scene.json", "scenes/core_demo.json", "scenes/render_demo.json",
                "scenes/start_loading.json", "scenes/style_demo.json", "templates/ads/icon_ad.json",
                "templates/ads/information_dialogue.json", "templates/ads/privacy_dialogue.json",
                "templates/ads/rating_dialogue.json", "templates/ads/update_dialogue.json"]

if __name__ == "__main__":
    for rel in HAND_WRITTEN:
        path = os.path.join(RES, rel)
        with open(path) as f:
            before = f.read()
        themed = theme(json.loads(before))
        if themed != json.loads(before):  # untouched files keep their own formatting
            with open(path, "w") as f:
                f.write(json.dumps(themed, indent=1) + "\n")
            print("themed resources/" + rel)
