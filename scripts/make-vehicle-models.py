#!/usr/bin/env python3
"""Writes the low-poly vehicle meshes (resources/meshes/vehicles/<vehicle>/*.obj) and points the ten
vehicle templates' drawn objects at them (scripts/levels/vehicle_models.py). Colliders, bodies and
joints of the templates are read, never changed. Running it again changes nothing."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levels.common import RES, VEHICLES  # noqa: E402
from levels.vehicle_models import build, refit_template, write_meshes  # noqa: E402

if __name__ == "__main__":
    for _, file in VEHICLES:
        path = os.path.join(RES, "templates", "vehicles", f"{file}.json")
        with open(path) as f:
            doc = json.load(f)
        meshes, _ = build(file, doc["template"])
        refit_template(file, doc["template"], meshes)
        changed = write_meshes(meshes)
        text = json.dumps(doc, indent=1) + "\n"
        with open(path) as f:
            same = f.read() == text
        if not same:
            with open(path, "w") as f:
                f.write(text)
        tris = sum(m.triangle_count() for m in meshes.values())
        print(f"{file}: {len(meshes)} meshes ({changed} written), {tris} triangles"
              + ("" if same else ", template updated"))
