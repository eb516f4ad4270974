"""Where the driving HUD's widgets sit, in one table, so that no two of them meet on any screen
from 4:3 to 21:9.

The level canvases scale with the screen (reference 1280x720, matching width and height
halfway), so the canvas is at least 1108 units wide (4:3) and 623 high (21:9). The widgets
hang off the corners and edges of the safe area in four groups: the top row (pause, damage,
clock, coins), a column under each top corner (left: reset and cameras; right: fuel or chances,
engine, get out), the left thumb's steering buttons and the right thumb's pedals with the
handbrake, nitro and gear lever. The middle of the screen stays free for the road and for the
transient texts (hazard warnings and commentary, in bands under the top row).

Feature modules add their widgets where they like; `lay_out(canvas)` then moves every widget
named here to its place. Entries: path under Canvas -> (anchor, position, size); position and
size are canvas units, the position of the widget's centre from its anchor.
"""

from .common import TOUCH_OUTLINE

# The roots whose rectangles follow the screen's safe area.
SAFE_ROOTS = ("HUD", "CarControls", "HazardWarnings")

THUMB = 140  # canvas units across a steering button or the throttle (about 12 mm on a phone)

LAYOUT = {
    # Top row.
    "HUD/Pause": ((0, 1), (50, -44), (64, 64)),
    "HUD/Damage": ((0, 1), (230, -44), (240, 56)),
    "HUD/TimerBox": ((0.5, 1), (0, -44), (220, 64)),
    "HUD/Diamonds": ((1, 1), (-315, -44), (170, 56)),
    "HUD/Coins": ((1, 1), (-120, -44), (200, 56)),
    # Under the top row: the level number under the damage, the hurry text under the clock.
    "HUD/HazardLevelNumber": ((0, 1), (260, -96), (180, 32)),
    "HUD/MissionFuel": ((0, 1), (260, -100), (180, 44)),
    "HUD/Hurry": ((0.5, 1), (0, -100), (300, 40)),
    "HUD/ParkingPanel": ((0.5, 1), (0, -146), (280, 40)),
    # Left column.
    "HUD/Reset": ((0, 1), (80, -124), (120, 48)),
    "HUD/ShowroomReset": ((0, 1), (80, -124), (120, 48)),
    "HUD/Camera": ((0, 1), (80, -180), (120, 48)),
    "HUD/CinematicCam": ((0, 1), (80, -236), (120, 48)),
    # Right column.
    "HUD/FuelGauge": ((1, 1), (-120, -100), (200, 48)),
    "HUD/Chances": ((1, 1), (-120, -102), (200, 52)),
    "HUD/EngineButton": ((1, 1), (-120, -160), (200, 48)),
    "HUD/OnFootExit": ((1, 1), (-330, -160), (160, 48)),
    # Bottom centre, between the two thumbs.
    "HUD/Dashboard": ((0.5, 0), (0, 50), (280, 70)),
    # Right thumb: throttle outermost, brake beside it, handbrake and nitro above, the gear
    # lever above the throttle.
    "HUD/GearLever": ((1, 0), (-60, 330), (44, 150)),
    "HUD/NitroControls/Nitro": ((1, 0), (-370, 235), (100, 100)),
    "CarControls/Throttle": ((1, 0), (-90, 170), (THUMB, THUMB)),
    "CarControls/Brake": ((1, 0), (-245, 95), (130, 130)),
    "CarControls/Handbrake": ((1, 0), (-245, 235), (100, 100)),
    # Left thumb.
    "CarControls/Left": ((0, 0), (95, 100), (THUMB, THUMB)),
    "CarControls/Right": ((0, 0), (255, 100), (THUMB, THUMB)),
    # The on-screen wheel takes the steering buttons' place in the wheel scheme.
    "CarControls/Wheel": ((0, 0), (175, 120), (230, 230)),
    # Transient texts: the warnings in the band under the right column's lowest button, the
    # commentary under them, above the thumbs' buttons and narrower than the gap between the
    # columns.
    "HUD/LiveCommentary": ((0.5, 1), (0, -282), (560, 64)),
    # The message after a reset onto the road, in its own band under the commentary.
    "HUD/RouteMessage": ((0.5, 1), (0, -346), (480, 44)),
}
WARNING = ((0.5, 1), (0, -218), (600, 44))  # every child of HazardWarnings

# Fills of touch controls that feature modules add, deep enough that a white caption with a dark
# outline reads over any sky (as the pedals in common.driving_controls).
TOUCH_FILLS = {"HUD/NitroControls/Nitro": [0.1, 0.32, 0.68, 0.8]}
# Texts drawn straight over the sky get the same dark outline.
OUTLINED = ("HUD/HazardLevelNumber",)


def narrow_screen_fit():
    """On a screen narrower than 4:3 (a phone held upright) the level canvas keeps the width it
    has at 4:3, so the table above still holds."""
    return {"type": "HudAspectFit", "narrowestAspect": 4 / 3}


def _rect_of(node):
    for c in node.get("components", []):
        if c.get("type") == "RectTransform":
            return c
    return None


def _place(node, where):
    anchor, pos, size = where
    r = _rect_of(node)
    if r is None:
        return
    r["anchorMin"] = list(anchor)
    r["anchorMax"] = list(anchor)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    r.pop("pivot", None)
    # A label sized to its widget keeps its text inside the new size.
    for child in node.get("children", []):
        cr = _rect_of(child)
        if cr and child.get("name") == "Text" and cr.get("anchorMin") == cr.get("anchorMax"):
            cr["sizeDelta"] = list(size)


def _fill(node, color):
    for c in node.get("components", []):
        if c.get("type") == "Image":
            c["color"] = list(color)
    for child in node.get("children", []):
        if child.get("name") == "Text":
            _outline(child)


def _outline(node):
    comps = node.get("components", [])
    if any(c.get("type") == "Text" for c in comps) and not any(c.get("type") == "Outline" for c in comps):
        comps.append(dict(TOUCH_OUTLINE))


def lay_out(canvas):
    """Places the HUD widgets of a level canvas (the `canvas()` object) by LAYOUT and fits the
    HUD roots to the safe area."""
    def walk(node, path):
        here = f"{path}/{node['name']}" if path else node["name"]
        if here in LAYOUT:
            _place(node, LAYOUT[here])
        if here in TOUCH_FILLS:
            _fill(node, TOUCH_FILLS[here])
        if path == "HazardWarnings":
            _place(node, WARNING)
        if here in OUTLINED or path == "HazardWarnings":
            _outline(node)
        if here in SAFE_ROOTS:
            comps = node.setdefault("components", [])
            if not any(c.get("type") == "SafeArea" for c in comps):
                comps.insert(1, {"type": "SafeArea"})
        for child in node.get("children", []):
            if isinstance(child, dict) and "name" in child:
                walk(child, here)
    for child in canvas.get("children", []):
        if isinstance(child, dict) and "name" in child:
            walk(child, "")
    return canvas
