#!/usr/bin/env python3
"""Builds the icon font's metadata file from the Debian package fonts-font-awesome.

The package ships the font and its stylesheet, whose rules map each icon's class name to its
code point (.fa-music:before { content: "\\f001"; }), but no metadata file. This writes one JSON
object with a member per icon name: {"label": "Music", "unicode": "f001", "styles": ["solid"]},
in stylesheet order, and copies the font beside it. Font Awesome 4 has one font; its outline
variants (names ending in "-o") are listed as "regular", the others as "solid".

usage: make-icon-metadata.py CSS FONT OUT_DIR
"""
import json
import os
import re
import shutil
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    css_path, font_path, out_dir = sys.argv[1:]
    with open(css_path, encoding="utf-8") as f:
        css = f.read()
    icons = {}
    # One rule may list several aliases: .fa-remove:before, .fa-close:before { content: "\f00d"; }
    for selectors, code in re.findall(r'((?:\.fa-[a-z0-9-]+:before,?\s*)+)\{\s*content:\s*"\\([0-9a-f]+)";', css):
        for name in re.findall(r"\.fa-([a-z0-9-]+):before", selectors):
            label = " ".join(w.capitalize() for w in name.split("-"))
            style = "regular" if name.endswith("-o") else "solid"
            icons.setdefault(name, {"label": label, "unicode": code, "styles": [style]})
    if not icons:
        sys.exit(f"{css_path}: no icon rules found")
    os.makedirs(os.path.join(out_dir, "metadata"), exist_ok=True)
    with open(os.path.join(out_dir, "metadata", "icons"), "w", encoding="utf-8") as f:
        json.dump(icons, f, indent=1)
        f.write("\n")
    shutil.copyfile(font_path, os.path.join(out_dir, os.path.basename(font_path)))
    print(f"{len(icons)} icons")


if __name__ == "__main__":
    main()
