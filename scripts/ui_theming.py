"""The theming pass every generated scene and template goes through last: it gives each UI element
a `ZELKUIStyleApply` naming its kind and the theme record of its role, panels and dialogs a
CanvasGroup and `UIViewAnimationEvents`, buttons `UIButtonAnimationEvents`, toggles
`UIToggleAnimationEvents`, turns the switching-off of a panel in an event list into its Hide, and
puts the screenshot tool on the scene's camera. `build/src/game style apply` then writes the
selected theme's values into the elements.

Roles come from what the generators already say about an element (its components, colours and
sprites, which event lists switch it), so layout code needs no theming calls. A generator may
still set a hint on an object, `"uiRole"`: "panel" (animate it as a view), "plain" (never a view)
or "keep" (leave the object as it is); the pass removes the hint.

Elements that already carry a style component were styled by hand and are left alone, so the pass
can run again over a hand-written scene (scripts/theme-scenes.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_theme_records import DROPDOWN_RECORDS, index_of  # noqa: E402

# Element components by style kind, in the order an object is classified: an object with a
# button and an image is a button (the tint acts on its image).
KINDS = [(3, "Button", "ButtonStyles", "Screen Button"), (4, "Toggle", "ToggleStyles", "Screen Toggle"),
         (5, "Slider", "SliderStyles", "Screen Slider"), (6, "Scrollbar", "ScrollBarStyles", "Screen Scrollbar"),
         (7, "Dropdown", "DropDownStyles", None),  # by its options
         (8, "InputField", "InputFieldStyles", "Screen Name Entry"),
         (9, "ScrollRect", "ScrollViewFieldStyles", "Screen List")]
SELECTABLES = {"Button", "Toggle", "Slider", "Scrollbar", "Dropdown", "InputField"}
STYLE_COMPONENTS = {"ZELKUIStyleApply"}
VIEW_NAMES = ("Panel", "Dialog", "Dialogue", "Screen", "Popup")

SHOW_SECONDS = 0.2
HIDE_SECONDS = 0.15
# The hide a view had before closing faded out; a scene themed then gets the fade when themed again.
OLD_HIDE = {"enabled": False}
# Menus and result panels open while the game is paused (time scale 0): UI time is real time.
VIEW_EVENTS = {
    "type": "UIViewAnimationEvents", "StartBehavior": 2,
    # A fade only, and never from fully clear: a panel that covers the whole screen and is not
    # invisible is the menu that keys, the gamepad and pointers act on from its first frame.
    "OnShow": {"Time": SHOW_SECONDS, "easeType": 4, "IgnoreTimeScale": True,
               "Fade": {"enabled": True, "Method": 1, "Alpha": 0.05}},
    "Loop": {"enabled": False},
    # Closing fades out and ends with the panel switched off. From the start of the fade the
    # panel takes no input: the back key, focus navigation and the next tap reach what is shown
    # next in the same frame.
    "OnHide": {"Time": HIDE_SECONDS, "easeType": 1, "IgnoreTimeScale": True,
               "Fade": {"enabled": True, "Alpha": 0}},
}
BUTTON_EVENTS = {
    "type": "UIButtonAnimationEvents", "StartBehavior": 0,
    "OnClick": {"Time": 0.25, "IgnoreTimeScale": True,
                "Scale": {"enabled": True, "ScaleEffect": 1, "Scale": [0.1, 0.1, 0]}},
    "Loop": {"enabled": False},
}
TOGGLE_EVENTS = {
    "type": "UIToggleAnimationEvents", "StartBehavior": 0,
    "OnValueChange": {"Time": 0.25, "IgnoreTimeScale": True,
                      "Scale": {"enabled": True, "ScaleEffect": 1, "Scale": [0.12, 0.12, 0]}},
    "Loop": {"enabled": False},
}
# Its keys (F, P, W/A/S/D, I, O) are also driving and typing keys: it acts only for a developer
# who starts the game with this variable set to 1.
SCREENSHOT_TOOL = {"type": "ScreenShotScript", "DeveloperSwitch": "ZELK_SCREENSHOT_TOOL"}


def types_of(o):
    return [c.get("type") for c in o.get("components", [])]


def first(o, type_):
    for c in o.get("components", []):
        if c.get("type") == type_:
            return c
    return None


def sprite_of(image):
    s = image.get("sprite")
    return s.get("texture") if isinstance(s, dict) else s


def close(a, b, eps=0.02):
    return isinstance(a, list) and len(a) == 4 and all(abs(x - y) <= eps for x, y in zip(a, b))


def dark(colour):
    return isinstance(colour, list) and len(colour) == 4 and max(colour[:3]) <= 0.25


def stretched(o):
    r = first(o, "RectTransform")
    return r is not None and r.get("anchorMin") == [0, 0] and r.get("anchorMax") == [1, 1]


def image_role(o):
    """Surface records by what the generator drew: opaque dark backdrops and dark panel sprites
    follow the theme; pictures, icons, bars and the see-through shade behind dialogs keep their
    own look."""
    img = first(o, "Image")
    colour = img.get("color", [1, 1, 1, 1])
    if dark(colour) and colour[3] >= 0.8:
        if sprite_of(img) == "ui/panel.png":
            return "Screen Panel"
        if stretched(o) and not sprite_of(img):
            return "Screen Dim"
    return "Picture"


def text_role(o, surface, in_control):
    colour = first(o, "Text").get("color", [1, 1, 1, 1])
    if in_control:
        return "Screen Button Label" if close(colour, [1, 1, 1, 1]) else "Keep Text"
    if surface not in ("Screen Panel", "Screen Dim"):
        return "Keep Text"  # over the driving view or a picture: readable as drawn
    if close(colour, [1, 1, 1, 1]):
        return "Screen Text"
    if close(colour, [0.98, 0.75, 0.15, 1]):
        return "Screen Accent Text"
    return "Keep Text"


def dropdown_record(o, path):
    """A dropdown's record replaces its options with the record's own, so each list of options
    needs a record of its own."""
    options = [opt.get("text") for opt in first(o, "Dropdown").get("options", [])]
    for record, texts in DROPDOWN_RECORDS.items():
        if texts == options:
            return record
    raise SystemExit(f"{path}: no dropdown record lists the options {options}; add one to "
                     "scripts/ui_theme_records.py and run it")


def style_apply(kind, list_name, record):
    return {"type": "ZELKUIStyleApply", "Type": kind, "selectedStyleIndex": index_of(list_name, record)}


def event_calls(node):
    """Every call of an event list under `node` (any dict with target, component and method)."""
    if isinstance(node, list):
        for x in node:
            yield from event_calls(x)
    elif isinstance(node, dict):
        if "target" in node and "method" in node and "component" in node:
            yield node
        for v in node.values():
            yield from event_calls(v)


def roots_of(doc):
    if isinstance(doc.get("template"), dict):
        return [doc["template"]]
    return doc.get("objects", [])


def walk(objects, parent=""):
    for o in objects:
        if not isinstance(o, dict) or "template" in o:
            continue  # a template instance is themed in its own file
        path = f"{parent}/{o.get('name', '')}" if parent else o.get("name", "")
        yield path, o
        yield from walk(o.get("children", []), path)


def is_view(o, switched, hint):
    if hint in ("panel", "plain", "keep"):
        return hint == "panel"
    ts = set(types_of(o))
    if "RectTransform" not in ts or "Image" not in ts or ts & (SELECTABLES | {"Canvas", "CanvasGroup"}):
        return False
    named = o.get("name", "").endswith(VIEW_NAMES)
    return stretched(o) and (named or o.get("active") is False or switched)


def fade_out_existing_views(doc):
    """Views themed before closing faded out (hand-written scenes keep their components) get the
    fade-out now; a hide shaped by hand is left as it is."""
    for _, o in walk(roots_of(doc)):
        for c in o.get("components", []):
            if c.get("type") == "UIViewAnimationEvents" and c.get("OnHide") == OLD_HIDE:
                c["OnHide"] = dict(VIEW_EVENTS["OnHide"])


def theme(doc):
    """Themes one scene or template dict in place and returns it."""
    objects = list(walk(roots_of(doc)))
    switched = {c["target"] for c in event_calls(doc)
                if c.get("component") == "SceneObject" and c.get("method") == "SetActive"}
    views = set()

    def visit(o, path, surface, in_control):
        hint = o.pop("uiRole", None)
        comps = o.setdefault("components", [])
        ts = types_of(o)
        if hint != "keep" and "RectTransform" in ts and not STYLE_COMPONENTS & set(ts):
            if is_view(o, path in switched, hint):
                views.add(path)
                if "CanvasGroup" not in ts:
                    comps.append({"type": "CanvasGroup"})
                comps.append(dict(VIEW_EVENTS))
            kind = next((k for k in KINDS if k[1] in ts), None)
            if kind and kind[1] == "Dropdown":
                comps.append(style_apply(7, "DropDownStyles", dropdown_record(o, path)))
            elif kind:
                comps.append(style_apply(kind[0], kind[2], kind[3]))
                if kind[1] == "Button" and "UIButtonAnimationEvents" not in ts:
                    comps.append(dict(BUTTON_EVENTS))
                if kind[1] == "Toggle" and "UIToggleAnimationEvents" not in ts:
                    comps.append(dict(TOGGLE_EVENTS))
            elif "Text" in ts:
                comps.append(style_apply(1, "TextStyles", text_role(o, surface, in_control)))
            elif "Image" in ts:
                surface = image_role(o)
                comps.append(style_apply(2, "ImageStyles", surface))
            else:
                comps.append(style_apply(0, "PlacementStyles", "Layout"))
        if not comps:
            del o["components"]
        in_control = in_control or bool(SELECTABLES & set(ts))
        for child in o.get("children", []):
            if isinstance(child, dict) and "template" not in child:
                visit(child, f"{path}/{child.get('name', '')}", surface, in_control)

    for root in roots_of(doc):
        if isinstance(root, dict) and "template" not in root:
            visit(root, root.get("name", ""), None, False)

    # Closing a panel plays its hide animation; the hide ends with the panel switched off.
    # Opening one goes through Show, which also takes back a panel still fading out.
    for c in event_calls(doc):
        if (c.get("component") == "SceneObject" and c.get("method") == "SetActive"
                and isinstance(c.get("arg"), bool) and c["target"] in views):
            c["component"], c["method"] = "UIViewAnimationEvents", "Show" if c["arg"] else "Hide"
            del c["arg"]
    fade_out_existing_views(doc)

    cameras = [o for _, o in objects if "Camera" in types_of(o)]
    main = next((o for o in cameras if o.get("tag") == "MainCamera"), cameras[0] if cameras else None)
    if main is not None and "ScreenShotScript" not in types_of(main):
        main["components"].append(dict(SCREENSHOT_TOOL))
    return doc
