"""The loading scene ("ZELKInGameLoadingAnimated"): progress bar and percentage, a tip that
changes every few seconds (RandomHelp) and one animated icon kept by LoadingAnimationSelector."""
import math

from levels.common import comp, obj, stretch
from .widgets import ACCENT, SPRITE_CIRCLE

TIPS = [
    "Tip: ease off the throttle before a ramp's edge to land on all four wheels.",
    "Tip: in the air, steer to turn the car; throttle tips the nose down, brake lifts it.",
    "Tip: nitro (Q, right shoulder) gives a short burst for the long gaps.",
    "Tip: park slowly; in missions every bump into a cone or wall costs a chance.",
    "Tip: coins on the track add up; spend them on faster cars in the garage.",
    "Tip: the camera button (C, gamepad Y) switches the view.",
    "Tip: every key and gamepad button can be changed under Settings, Controls.",
]


def text(name, value, pos, size, font_size, color, bold=False, align="MiddleCenter", extra=(), anchors=None):
    r = comp("RectTransform", anchoredPosition=list(pos), sizeDelta=list(size))
    if anchors:
        r["anchorMin"], r["anchorMax"] = anchors
    c = comp("Text", text=value, fontSize=font_size, alignment=align, color=color, raycastTarget=False)
    if bold:
        c["fontStyle"] = "Bold"
    return obj(name, comps=[r, c] + list(extra))


def spinner(name):
    """A ring of dots turning (RotateLoop), tagged as an animated loading icon."""
    dots = []
    for k in range(8):
        a = math.radians(45 * k)
        dots.append(obj(f"Dot{k}", comps=[
            comp("RectTransform", anchoredPosition=[round(34 * math.cos(a), 2), round(34 * math.sin(a), 2)],
                 sizeDelta=[14 - k, 14 - k]),
            comp("Image", sprite=SPRITE_CIRCLE, color=[1, 0.78, 0.2, 1 - 0.1 * k], raycastTarget=False)]))
    return obj(name, tag="AnimatedIcon", comps=[
        comp("RectTransform", sizeDelta=[90, 90]), comp("RotateLoop", Speed=-240, RotateZ=True)], children=dots)


def loading_scene():
    screen = obj("LoadingScreen", active=False, comps=[
        stretch(), comp("CanvasGroup", alpha=0, blocksRaycasts=False), comp("PanelFade", FadeSpeed=3)], children=[
        obj("Background", comps=[stretch(), comp("Image", color=[0.08, 0.1, 0.14, 1])]),
        text("Title", "LOADING", (0, 90), (800, 90), 64, [1, 0.78, 0.2, 1], bold=True),
        obj("ProgressBack", comps=[comp("RectTransform", anchoredPosition=[0, -40], sizeDelta=[640, 28]),
                                   comp("Image", color=[0.22, 0.25, 0.3, 1], raycastTarget=False)], children=[
            obj("ProgressFill", comps=[
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-6, -6]),
                comp("Image", color=[1, 0.62, 0.1, 1], imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                     fillAmount=0, raycastTarget=False)])]),
        text("Percentage", "0", (-50, -90), (100, 44), 32, [0.95, 0.95, 0.95, 1], align="MiddleRight"),
        text("PercentSign", "%", (50, -90), (100, 44), 32, [0.95, 0.95, 0.95, 1], align="MiddleLeft"),
        obj("Icons", comps=[comp("RectTransform", anchorMin=[1, 0], anchorMax=[1, 0], anchoredPosition=[-90, 90],
                                 sizeDelta=[100, 100]),
                            comp("LoadingAnimationSelector", LoadedAnimationIndex=0)],
            children=[spinner("Spinner")]),
        obj("Tip", comps=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], anchoredPosition=[0, 70],
                 sizeDelta=[-360, 60]),
            comp("Text", text=TIPS[0], fontSize=26, alignment="MiddleCenter", color=[0.75, 0.8, 0.86, 1],
                 raycastTarget=False, resizeTextForBestFit=True, resizeTextMinSize=14, resizeTextMaxSize=26),
            comp("CanvasGroup", alpha=1, blocksRaycasts=False),
            comp("PanelFade", FadeSpeed=3),
            comp("RandomHelp", texts=TIPS, DelayPerText=3.0)]),
    ])
    black = obj("BlackGui", comps=[
        stretch(), comp("CanvasGroup", alpha=1, blocksRaycasts=True), comp("PanelFade", FadeSpeed=3),
        comp("Image", color=[0, 0, 0, 1])])
    return {"format": 1, "objects": [
        obj("Canvas", comps=[comp("RectTransform"),
                             comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                                  matchWidthOrHeight=0.5, sortOrder=10)], children=[screen, black]),
        obj("Loader", comps=[
            comp("ASyncSceneLoader", BlackGui="Canvas/BlackGui", LoadingScreen="Canvas/LoadingScreen",
                 LoadingScaleImage="Canvas/LoadingScreen/ProgressBack/ProgressFill", LoadingTextMaskImage=None,
                 LoadingPercentage="Canvas/LoadingScreen/Percentage"),
            comp("LoadCustomSceneOnStart", Loader="Loader")]),
    ]}
