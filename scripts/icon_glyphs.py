"""Icons of the UI's icon font on the game's buttons and badges, by the icon's name in the font's
metadata (IconFont/metadata/icons, made at build time from fonts-font-awesome). An icon is a
text label with an `IconLabel`, which sets the label's font and character when the scene loads;
`build/src/game validate` fails on a name the font does not list.

`add_icons(doc, table)` runs after a generator has built a scene and before the theming pass:
for each object path of `table` it puts the named icon at the left end of the object (a button
then moves its caption right by the icon's width, so icon and caption both stay readable), or,
on a square button whose caption is a symbol ("II"), in the caption's place. An object without a
caption (a lock picture) gets the icon over its middle. The theming pass styles the icon as the
caption it sits beside."""

ICON_FONT = "IconFont/fontawesome-webfont.ttf"


def _find(doc, path):
    parts = path.split("/")
    nodes = doc["objects"] if "objects" in doc else [doc["template"]]
    node = None
    for part in parts:
        node = next((o for o in nodes if isinstance(o, dict) and o.get("name") == part), None)
        if node is None:
            return None
        nodes = node.get("children", [])
    return node


def _comp(o, type_):
    return next((c for c in o.get("components", []) if c.get("type") == type_), None)


def _caption(o):
    return next((ch for ch in o.get("children", []) if _comp(ch, "Text") is not None and ch.get("name") == "Text"),
                None)


def icon_object(name, size, anchor=(0, 0.5), pos=(0, 0), colour=(1, 1, 1, 1)):
    return {"name": "Icon", "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": [size + 8, size + 8]},
        {"type": "Text", "text": "", "font": ICON_FONT, "fontSize": size, "color": list(colour),
         "alignment": "MiddleCenter", "raycastTarget": False, "supportRichText": False},
        {"type": "IconLabel", "IconName": name}]}


# Over a picture (a coin's disc) the sign is dark, as stamped into it.
ON_PICTURE = (0.08, 0.09, 0.12, 0.85)


def add_icon(o, name):
    r = _comp(o, "RectTransform")
    w, h = (r or {}).get("sizeDelta", [100, 40])
    caption = _caption(o)
    if caption is None:  # a picture: the icon over its middle
        o.setdefault("children", []).append(icon_object(name, int(min(w, h) * 0.6), anchor=(0.5, 0.5),
                                                        colour=ON_PICTURE))
        return
    text = _comp(caption, "Text")
    colour = text.get("color", [1, 1, 1, 1])
    size = int(h * 0.5)
    if w < 1.5 * h or len(text.get("text", "")) <= 2:
        # No room for both, or the caption is itself a sign: the icon takes its place.
        o["children"].remove(caption)
        o["children"].append(icon_object(name, size, anchor=(0.5, 0.5), colour=colour))
        return
    room = size + 14
    cr = _comp(caption, "RectTransform")
    cr["sizeDelta"] = [cr["sizeDelta"][0] - room, cr["sizeDelta"][1]]
    cr["anchoredPosition"] = [cr.get("anchoredPosition", [0, 0])[0] + room / 2, cr.get("anchoredPosition", [0, 0])[1]]
    # The caption stays on one line beside the icon: a word too long for the room left shrinks
    # instead of breaking ("Vehic-les").
    text["horizontalOverflow"] = "Overflow"
    text["resizeTextForBestFit"] = True
    text["resizeTextMinSize"] = min(12, text.get("fontSize", 14))
    text["resizeTextMaxSize"] = text.get("fontSize", 14)
    o["children"].append(icon_object(name, size, pos=(8 + size / 2 + 4, 0), colour=colour))


def add_icons(doc, table, required=True):
    """Adds the icons of `table` (object path: icon name); with `required`, a path the scene does
    not have stops the generator, naming it."""
    for path, name in table.items():
        o = _find(doc, path)
        if o is None:
            if required:
                raise SystemExit(f"icon \"{name}\": no object \"{path}\" in the scene")
            continue
        if any(ch.get("name") == "Icon" for ch in o.get("children", []) if isinstance(ch, dict)):
            continue
        add_icon(o, name)
    return doc
