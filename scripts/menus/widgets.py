"""UI building blocks of the menus beyond the level scenes' ones: full-screen screens, sliders,
drop-downs, input fields, scroll views, and the paths the panels are wired by.

Layout rule: the canvas scales with the screen from 1280x720 (matching width and height half
each), so a 20:9 phone (2400x1080) gets a canvas of about 1431x644 units. Everything is anchored
to an edge or a corner, and centred windows stay within 1240x620 units, so nothing is cut off or
overlaps on either shape."""
from levels.common import *  # noqa: F401,F403
from levels.common import (ACCENT, FONT, FONT_BOLD, GREY, PANEL, SPRITE_BAR, SPRITE_BUTTON, SPRITE_CIRCLE,
                           SPRITE_PANEL, WHITE, button, call, comp, image, label, obj, rect, stretch, with_borders)

SPRITE_CHECK = "ui/check.png"
DIM = [0.03, 0.04, 0.06, 0.88]
CARD = [0.12, 0.15, 0.21, 0.96]
BLUE = [0.2, 0.45, 0.85, 1]

HANDLERS = "MenuHandlers"           # MainMenuSceneHandler, MainMenuHandler, MySelectionScreenManager, ...
SCENE_HANDLER = HANDLERS            # object of MainMenuSceneHandler
PROFILE = "Profile"                 # object of CompanyInfo
GARAGE = "Garage"                   # object of VehiclesController


def msh(method, arg=None):
    """A call of the main menu's MainMenuSceneHandler."""
    return call(SCENE_HANDLER, "MainMenuSceneHandler", method, arg)


def show(path, on=True):
    return call(path, "SceneObject", "SetActive", on)


def screen(name, children, color=DIM, active=False, comps=()):
    """A full-screen panel that takes every touch below it: the focus navigation treats the
    controls above it as one menu."""
    return obj(name, active=active, comps=[stretch(), comp("Image", color=color)] + list(comps),
               children=children)


def window(name, size, children, pos=(0, 0), color=(0.07, 0.09, 0.13, 0.97)):
    return image(name, pos=pos, size=size, color=list(color), children=children)


def title(text, y=-44, width=900, size=40, anchor=(0.5, 1), name="Title"):
    return label(name, text, anchor=anchor, pos=(0, y), size=(width, 60), font_size=size, bold=True, color=ACCENT)


def slider(name, path, anchor, pos, size, lo, hi, value, on_change=(), whole=False, interactable=True,
           fill=ACCENT):
    """A horizontal slider at `path`: track, fill growing from the left, round handle (display-only
    sliders have no handle and take no touches)."""
    return obj(name, comps=[
        rect(anchor, pos, size),
        comp("Image", sprite=SPRITE_BAR, color=[1, 1, 1, 0.18], imageType="Sliced", raycastTarget=interactable),
        comp("Slider", minValue=lo, maxValue=hi, value=value, wholeNumbers=whole, interactable=interactable,
             fillRect=path + "/FillArea/Fill", handleRect=path + "/HandleArea/Handle",
             onValueChanged=list(on_change))], children=[
        obj("FillArea", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-8, -6])],
            children=[obj("Fill", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[0, 0]),
                                         comp("Image", sprite=SPRITE_BAR, color=fill, imageType="Sliced",
                                              raycastTarget=False)])]),
        obj("HandleArea", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-20, 0])],
            children=[obj("Handle", active=interactable,
                          comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[28, 12]),
                                 comp("Image", sprite=SPRITE_CIRCLE, color=WHITE, imageType="Simple",
                                      raycastTarget=False)])])])


def dropdown(name, path, anchor, pos, size, options, value=0, on_change=(), extra=()):
    """A drop-down: caption, arrow, and the inactive list template the control copies when open."""
    return obj(name, comps=[
        rect(anchor, pos, size),
        comp("Image", sprite=SPRITE_BUTTON, color=GREY, imageType="Sliced"),
        comp("Dropdown", template=f"{path}/Template", captionText=f"{path}/Label",
             itemText=f"{path}/Template/Viewport/Content/Item/ItemLabel",
             options=[{"text": o} for o in options], value=value, onValueChanged=list(on_change))] + list(extra),
        children=[
        obj("Label", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-60, -8],
                                 anchoredPosition=[-16, 0]),
                            comp("Text", text=options[value], font=FONT_BOLD, fontSize=24, color=WHITE,
                                 alignment="MiddleLeft", raycastTarget=False)]),
        label("Arrow", "v", anchor=(1, 0.5), pos=(-24, 0), size=(30, 30), font_size=22, bold=True, color=ACCENT),
        obj("Template", active=False, comps=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 1],
                 sizeDelta=[0, 44 * len(options) + 8]),
            comp("Image", sprite=SPRITE_PANEL, color=[0.1, 0.12, 0.17, 1], imageType="Sliced")], children=[
            obj("Viewport", comps=[stretch(), comp("RectMask2D")], children=[
                obj("Content", comps=[comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                           sizeDelta=[0, 44])], children=[
                    obj("Item", comps=[
                        comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[-8, 40]),
                        comp("Image", sprite=SPRITE_BUTTON, color=[0.22, 0.25, 0.32, 1], imageType="Sliced"),
                        comp("Toggle")], children=[
                        obj("ItemLabel", comps=[
                            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-24, 0]),
                            comp("Text", text="", font=FONT, fontSize=22, color=WHITE, alignment="MiddleLeft",
                                 raycastTarget=False)])])])])])])


def input_field(name, path, anchor, pos, size, placeholder, on_end_edit, limit=24):
    return obj(name, comps=[
        rect(anchor, pos, size),
        comp("Image", sprite=SPRITE_BUTTON, color=[0.92, 0.93, 0.95, 1], imageType="Sliced"),
        comp("InputField", textComponent=f"{path}/Text", placeholder=f"{path}/Placeholder", characterLimit=limit,
             onEndEdit=list(on_end_edit))], children=[
        obj("Placeholder", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-28, -8]),
                                  comp("Text", text=placeholder, font=FONT, fontSize=24, color=[0.4, 0.42, 0.47, 1],
                                       alignment="MiddleLeft", raycastTarget=False)]),
        obj("Text", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-28, -8]),
                           comp("Text", text="", font=FONT_BOLD, fontSize=24, color=[0.05, 0.06, 0.08, 1],
                                alignment="MiddleLeft", raycastTarget=False)])])


def picture(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(96, 96), extra=()):
    """A picture shown whole (not sliced), keeping its aspect."""
    return obj(name, comps=[rect(anchor, pos, size),
                            comp("Image", sprite=sprite, imageType="Simple", preserveAspect=True)] + list(extra))


def marker_button(name, caption, on_click, anchor, pos, size=(250, 50), font_size=22):
    """A choice button whose first child is its selected-marker (a check mark on the left)."""
    b = button(name, caption, on_click, anchor=anchor, pos=pos, size=size, font_size=font_size)
    b["children"].insert(0, obj("Marker", active=False, comps=[
        rect((0, 0.5), (26, 0), (30, 30)),
        comp("Image", sprite=SPRITE_CHECK, color=ACCENT, imageType="Simple", raycastTarget=False)]))
    b["children"][1]["components"][0]["anchoredPosition"] = [14, 0]
    return b

