"""The settings row that picks the run-time colour theme: three swatches, each switching on its
own colour selector (which publishes its four colours to the store while it is on) and the other
two off. Appliers follow the store at once and keep the choice over a restart; until a player
has chosen, they leave their elements as drawn."""
from .widgets import *  # noqa: F401,F403

# Main, secondary, text, secondary text.
COLOUR_SETS = [
    ("Amber", [0.98, 0.75, 0.15, 1], [0.78, 0.5, 0.08, 1], [0.98, 0.75, 0.15, 1], [1, 1, 1, 1]),
    ("Ocean", [0.25, 0.6, 0.98, 1], [0.12, 0.38, 0.75, 1], [0.5, 0.78, 1, 1], [1, 1, 1, 1]),
    ("Mint", [0.3, 0.88, 0.62, 1], [0.14, 0.6, 0.4, 1], [0.45, 0.95, 0.72, 1], [1, 1, 1, 1]),
]


def applier(type_=0):
    return comp("UI_ColorApply", Type=type_, KeepUntilChosen=True)


def colour_row(win, y):
    """Caption and swatches at height `y` of the window at path `win`."""
    row = f"{win}/Colours"
    names = [n for n, *_ in COLOUR_SETS]
    swatches, selectors = [], []
    for i, (name, main, secondary, text, secondary_text) in enumerate(COLOUR_SETS):
        picks = [show(f"{row}/{n}Selector", n == name) for n in names]
        # The swatch's frame follows the chosen theme (a button applier); its fill is its own colour.
        sw = button(name, "", picks, anchor=(0.5, 0.5), pos=(10 + 120 * i, 0), size=(104, 40), color=WHITE,
                    extra=[applier(1)])
        sw["children"] = [image("Fill", size=(88, 26), color=main, sprite=SPRITE_BUTTON)]
        swatches.append(sw)
        selectors.append(obj(f"{name}Selector", active=False, comps=[comp("UI_ColorSelector", SelectedColorBlock={
            "MainColor": main, "SecondaryColor": secondary, "TextColor": text, "SecondaryTextColor": secondary_text})]))
    return [obj("Colours", comps=[rect((0.5, 0.5), (0, y), (700, 44))], children=[
        label("Caption", "Colours", anchor=(0.5, 0.5), pos=(-250, 0), size=(200, 40), font_size=24,
              align="MiddleLeft", extra=[applier()]),
    ] + swatches + selectors)]


def accent_bar(y=-78):
    """A thin line under a window's title in the chosen main colour (an image applier)."""
    return image("AccentBar", anchor=(0.5, 1), pos=(0, y), size=(320, 4), color=ACCENT, sprite=SPRITE_BAR,
                 extra=[applier()])
