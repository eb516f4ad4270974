"""The style records the game's own screens use, shared by both themes so that a record has the
same position in each theme's lists. scripts/ui_theming.py picks them by name; this module writes
them onto the end of each theme's lists (the records before them belong to the style demo).

Every record here leaves layout alone: sizes, fonts, alignment, ranges and values stay the
element's own, so a theme changes colours, sounds and effects without moving anything."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
THEMES = os.path.join(HERE, "..", "resources", "ZELKUIStylingDatabase")

CLICK = {"enabled": True, "Clip": "Sounds/Effects/Clicks/ClickSound", "Mixer": "Sounds/AudioMixer/Music:Effects",
         "PlayOnCreate": False, "Volume": 0.8}
# The toolkit's own tint block: button faces keep the colour the screen gave them.
NEUTRAL_TINT = {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.961, 0.961, 0.961, 1],
                "pressedColor": [0.784, 0.784, 0.784, 1], "disabledColor": [0.784, 0.784, 0.784, 0.502],
                "colorMultiplier": 1, "fadeDuration": 0.1}
TEXT_LAYOUT_OFF = {k + "_sync": False for k in (
    "font", "fontStyle", "FontSize", "lineSpacing", "RichText", "Alignment", "alignByGeometry",
    "HorizontalOverflow", "VerticalOverflow", "BestFit", "RayCastTarget")}
IMAGE_LOOK_OFF = {"sourceImage_sync": False, "type_sync": False, "RayCastTarget_sync": False}

# Colours per theme: Dark keeps the screens' own palette, Light turns surfaces pale and text dark.
PALETTE = {
    "Dark": {"dim": [0.03, 0.04, 0.06, 0.88], "panel": [0.07, 0.09, 0.13, 0.97], "text": [1, 1, 1, 1],
             "accent": [0.98, 0.75, 0.15, 1], "label": [1, 1, 1, 1]},
    "Light": {"dim": [0.85, 0.88, 0.92, 0.92], "panel": [0.95, 0.96, 0.98, 0.98], "text": [0.1, 0.12, 0.16, 1],
              "accent": [0.78, 0.4, 0.04, 1], "label": [1, 1, 1, 1]},
}

QUALITY_OPTIONS = ["Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"]
# Dropdown records by the option texts they write.
DROPDOWN_RECORDS = {"Screen Quality": QUALITY_OPTIONS}

# Names scripts/ui_theming.py asks for, by list.
NAMES = {
    "PlacementStyles": ["Layout"],
    "ImageStyles": ["Screen Dim", "Screen Panel", "Picture"],
    "TextStyles": ["Screen Text", "Screen Accent Text", "Screen Button Label", "Keep Text"],
    "ButtonStyles": ["Screen Button"],
    "ToggleStyles": ["Screen Toggle"],
    "SliderStyles": ["Screen Slider"],
    "ScrollBarStyles": ["Screen Scrollbar"],
    "DropDownStyles": list(DROPDOWN_RECORDS),
    "InputFieldStyles": ["Screen Name Entry"],
    "ScrollViewFieldStyles": ["Screen List"],
}



def selectable(name, **extra):
    r = {"stylename": name, "transition": 1, "colorBlock": dict(NEUTRAL_TINT), "Sound": {"eventSoundSource": CLICK}}
    r.update(extra)
    return r


def records(theme):
    p = PALETTE[theme]
    return {
        "PlacementStyles": [{"stylename": "Layout"}],
        "ImageStyles": [
            dict({"stylename": "Screen Dim", "color": p["dim"]}, **IMAGE_LOOK_OFF),
            dict({"stylename": "Screen Panel", "color": p["panel"]}, **IMAGE_LOOK_OFF),
            dict({"stylename": "Picture", "color_sync": False}, **IMAGE_LOOK_OFF)],
        "TextStyles": [
            dict({"stylename": "Screen Text", "color": p["text"]}, **TEXT_LAYOUT_OFF),
            dict({"stylename": "Screen Accent Text", "color": p["accent"]}, **TEXT_LAYOUT_OFF),
            dict({"stylename": "Screen Button Label", "color": p["label"]}, **TEXT_LAYOUT_OFF),
            dict({"stylename": "Keep Text", "color_sync": False}, **TEXT_LAYOUT_OFF)],
        "ButtonStyles": [selectable("Screen Button")],
        "ToggleStyles": [selectable("Screen Toggle", toggleTransition_sync=False)],
        "SliderStyles": [selectable("Screen Slider", direction_sync=False, MinValue_sync=False, MaxValue_sync=False,
                                    WholeNumbers_sync=False, value_sync=False)],
        "ScrollBarStyles": [selectable("Screen Scrollbar", direction_sync=False, value_sync=False, Size_sync=False,
                                       NoofSteps_sync=False)],
        "DropDownStyles": [selectable(name, Value_sync=False, optionsList=[{"text": t} for t in texts])
                           for name, texts in DROPDOWN_RECORDS.items()],
        "InputFieldStyles": [selectable("Screen Name Entry", onEndEdit=CLICK, **{k + "_sync": False for k in (
            "Text", "characterLimit", "contentType", "lineType", "inputType", "keyBoardType", "CharacterValidation",
            "CaretBlinkRate", "CaretWidth", "CustomCaretColor", "CaretColor", "SelectionColor", "HideMobileInput",
            "Readonly")})],
        "ScrollViewFieldStyles": [dict({"stylename": "Screen List", "onValueChange": {"enabled": False}}, **{
            k + "_sync": False for k in ("Horizontal", "Vertical", "movementType", "Inertia", "ScrollSensativity",
                                         "HorizontalScrollbarVisibility", "VerticalScrollbarVisibility")})],
    }


def write_themes():
    for theme in PALETTE:
        path = os.path.join(THEMES, theme + ".json")
        with open(path) as f:
            doc = json.load(f)
        for kind, recs in records(theme).items():
            names = {r["stylename"] for r in recs}
            doc[kind] = [r for r in doc.get(kind, []) if r.get("stylename") not in names] + recs
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(HERE, "..")))


def index_of(kind, name):
    """Position of a game-screen record in every theme's list `kind` (the themes agree)."""
    with open(os.path.join(THEMES, "Dark.json")) as f:
        names = [r.get("stylename") for r in json.load(f).get(kind, [])]
    return names.index(name)


if __name__ == "__main__":
    write_themes()
