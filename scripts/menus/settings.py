"""The settings dialog (quality, music and effects volume with their value texts, sound, the
controls page) and the controls page, which remaps every driving and menu action for keyboard and
gamepad (its rows are made from RowTemplate by ControlsPage).

Paths tests rely on:
  Canvas/Settings/Window/{Quality,Music,Effects,Sound,Controls,Close}
  Canvas/ControlsPage/Window/{List/Viewport/Content,Reset,Back,Message}
"""
from .colour_theme import accent_bar, colour_row
from .widgets import *  # noqa: F401,F403

PANEL = "Canvas/Settings"
WIN = f"{PANEL}/Window"
CONTROLS = "Canvas/ControlsPage"
CWIN = f"{CONTROLS}/Window"
QUALITY_NAMES = ["Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"]
# The controls list shows whole rows: 52 units each, 6 apart, below a padding of 6.
ROWS_SHOWN = 6
LIST_HEIGHT = 6 + 58 * ROWS_SHOWN
# Volume sliders in decibels: 0 is full volume, -40 all but silent.
VOLUME_RANGE = (-40, 0)


def volume_row(key, caption, component, y):
    path = f"{WIN}/{key}"
    value = f"{WIN}/{key}Value"
    refresh = [show(value, False), show(value, True)]  # the value text shows on each enabling
    s = slider(key, path, (0.5, 0.5), (40, y), (330, 26), VOLUME_RANGE[0], VOLUME_RANGE[1], 0, whole=True,
               on_change=[call(path, component, "SetValue")] + refresh)
    s["components"].append(comp(component, Slide=path))
    return [
        label(f"{key}Caption", caption, anchor=(0.5, 0.5), pos=(-250, y), size=(200, 40), font_size=24,
              align="MiddleLeft"),
        s,
        label(f"{key}Value", "0 dB", anchor=(0.5, 0.5), pos=(285, y), size=(110, 40), font_size=22, bold=True,
              align="MiddleRight", extra=[comp("SliderValueText", Postfix=" dB", T=value, SliderValue=path)]),
    ]


def panel():
    quality = f"{WIN}/Quality"
    return screen("Settings", [window("Window", (760, 560), [
        title("Settings", y=-42), accent_bar(),
        label("QualityCaption", "Graphics", anchor=(0.5, 0.5), pos=(-250, 170), size=(200, 40), font_size=24,
              align="MiddleLeft"),
        dropdown("Quality", quality, (0.5, 0.5), (90, 170), (400, 50), QUALITY_NAMES, value=1,
                 on_change=[call(quality, "QualitySettingsDropDown", "SetQualityLevel")],
                 extra=[comp("QualitySettingsDropDown", Quality=quality)]),
    ] + volume_row("Music", "Music", "BackgroundMusicVolume", 96)
      + volume_row("Effects", "Effects", "EffectsVolume", 30) + [
        button("Sound", "Sound on / off", [msh("SoundSettings")], pos=(-150, -58), size=(260, 60)),
        button("Controls", "Controls", [show(CONTROLS, True)], pos=(150, -58), size=(260, 60)),
    ] + colour_row(WIN, -124) + [
        button_fields(button("Close", "Close", [msh("closeSettings")], pos=(0, -190), size=(220, 60),
                             color=GREEN), selectOnOpen=True),
    ])])


def close_controls():
    return [call(CONTROLS, "ControlsPage", "CancelCapture"), show(CONTROLS, False)]


def row_template():
    """One action's row: its name, the keyboard key and the gamepad button (press to change)."""
    def binding(name, x):
        return obj(name, comps=[
            rect((0, 0.5), (x, 0), (250, 46)),
            comp("Image", sprite=SPRITE_BUTTON, color=GREY, imageType="Sliced"),
            comp("Button")], children=[
            label("Label", "", size=(234, 40), font_size=20, bold=True)])
    return obj("RowTemplate", active=False, comps=[rect((0.5, 1), (0, 0), (900, 52))], children=[
        label("Action", "", anchor=(0, 0.5), pos=(170, 0), size=(320, 44), font_size=21, align="MiddleLeft"),
        binding("Keyboard", 485),
        binding("Gamepad", 755),
    ])


def controls_page():
    content = f"{CWIN}/List/Viewport/Content"
    return screen("ControlsPage", comps=[
        comp("ControlsPage", RowTemplate=f"{CONTROLS}/RowTemplate", Content=content,
             Message=f"{CWIN}/Message")], children=[
        row_template(),
        window("Window", (1000, 600), [
            title("Controls", y=-38),
            label("ActionHeader", "Action", anchor=(0, 1), pos=(220, -86), size=(320, 30), font_size=20,
                  bold=True, align="MiddleLeft", color=[1, 1, 1, 0.7]),
            label("KeyboardHeader", "Keyboard", anchor=(0, 1), pos=(535, -86), size=(250, 30), font_size=20,
                  bold=True, color=[1, 1, 1, 0.7]),
            label("GamepadHeader", "Gamepad", anchor=(0, 1), pos=(805, -86), size=(250, 30), font_size=20,
                  bold=True, color=[1, 1, 1, 0.7]),
            obj("List", comps=[rect((0.5, 0.5), (0, 8), (940, LIST_HEIGHT))], children=[
                obj("Viewport", comps=[stretch(), comp("Image", color=[0, 0, 0, 0.2]), comp("RectMask2D"),
                                       comp("ScrollRect", content=content, viewport=f"{CWIN}/List/Viewport",
                                            horizontal=False, inertia=False, movementType="Clamped")], children=[
                    obj("Content", comps=[
                        comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                             sizeDelta=[0, 1400]),
                        comp("VerticalLayoutGroup", spacing=6, padding={"top": 6}, childControlHeight=False,
                             childControlWidth=False, childForceExpandHeight=False,
                             childForceExpandWidth=False, childAlignment="UpperCenter")])])]),
            label("Message", "Press a key or button to change it.", anchor=(0.5, 0), pos=(0, 88),
                  size=(900, 30), font_size=20, color=[1, 1, 1, 0.8]),
            button("Reset", "Reset to defaults", [call(CONTROLS, "ControlsPage", "ResetToDefaults")],
                   anchor=(0.5, 0), pos=(-160, 42), size=(290, 56), font_size=24),
            button("Back", "Back", close_controls(), anchor=(0.5, 0), pos=(160, 42), size=(220, 56),
                   color=GREEN),
        ]),
    ])
