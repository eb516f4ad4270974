"""The main menu scene ("MainMenu"): one scene, its panels switched on and off by buttons.

  Canvas/MainPanel        company badge, coins, play, garage, settings, profile, sound, the three
                          control-scheme buttons (child 0 of each is its marker), more apps,
                          rewarded video, shop (the product screen), exit
  Canvas/ModeSelection    stunt (0), free (1), parking missions (2): each stores its mode, then
                          opens the garage
  Canvas/Garage           the vehicle garage over the 3D turntable (garage.py)
  Canvas/LevelSelection   the 20 levels of the chosen mode, stars of the first five; Play loads
                          the level through the loading scene
  Canvas/Settings         quality, music and effects volume, sound, the controls page
  Canvas/CompanyProfile, Canvas/EditProfile   the company profile and its editing screen
  Canvas/DailyRewardDialogTemplate   the daily reward dialog (templates/ui/daily_reward_dialog.json),
                          inactive; DailyRewards (DailyRewardsHandler) opens a copy of it as
                          Canvas/DailyRewardDialogue once per run when a reward is due (after the
                          profile editor of a first start is closed) and on the Daily reward button
  ExitDialogue            the exit dialog template (templates/ui/main_menu_exit_dialog.json), at the
                          root with its own canvas
  Canvas/PrivacyDialogue, InformationDialogue, UpdateDialogue   the advertising start-up dialogs
                          (templates/ads/), inactive; the watchers on the Canvas open a copy of
                          each the start-up asks for as Canvas/<name>Instance, once the profile
                          editor of a first start is closed
  Canvas/RatingDialogue   the rating prompt's template; RatingSystem (at the root, kept for the
                          run) opens it as Canvas/RatingDialogueInstance
  Canvas/IconAd           the icon advert's template (AdInitializer.IconAdGO)

Escape (gamepad B in a menu) closes the top dialog or panel and returns from the selection panels
(mode, garage, levels) straight to the main panel (MenuBackKey); on the main panel it opens and
closes the exit dialog. The Back buttons step back one panel at a time.
"""
from icon_glyphs import icon_object
from levels.common import LEVELS, sounds
from levels.level_scene import canvas
from levels.common import panel as dialog
from . import garage, profile, settings
from .widgets import *  # noqa: F401,F403

MAIN = "Canvas/MainPanel"
# The advertising start-up dialogs: (template name, watcher component, its template field).
START_UP_DIALOGS = [("PrivacyDialogue", "PrivacyPolicyCheck", "privacy_dialogue.json"),
                    ("InformationDialogue", "InformationDialogueCheck", "information_dialogue.json"),
                    ("UpdateDialogue", "UpdateDialogueShowTest", "update_dialogue.json")]
RATING = "RatingSystem"
ICON_AD = "Canvas/IconAd"
DAILY = "DailyRewards"
DAILY_DIALOG = "Canvas/DailyRewardDialogue"  # the open copy of the daily reward dialog
DIAMOND = [0.35, 0.85, 1.0, 1]
ACCENT_DARK = [0.6, 0.42, 0.08, 1]
MODES = "Canvas/ModeSelection"
LEVEL_SELECTION = "Canvas/LevelSelection"
GRID = f"{LEVEL_SELECTION}/Levels"
MODE_NAMES = [("ModeStunt", "Stunt mode: land the jumps, mind the damage"),
              ("ModeFree", "Free mode: drive the stunt tracks at your own pace"),
              ("ModeMissions", "Parking missions: park in the bay, every bump costs a chance")]
SCHEMES = [("Buttons", "Buttons", "UI_Controls"), ("Wheel", "Steering wheel", "SteeringControls"),
           ("Tilt", "Tilt", "AccelerometerControls")]


def opened(name):
    """The open copy of a dialog template of the canvas (the template keeps its own name)."""
    return f"Canvas/{name}Instance"


def manager(method, arg=None):
    return call(HANDLERS, "MySelectionScreenManager", method, arg)


# ----- main panel -----

def badge():
    """The company badge (tap: the profile panel)."""
    return obj("Badge", comps=[
        rect((0, 1), (230, -72), (420, 116)),
        comp("Image", sprite=SPRITE_PANEL, color=PANEL, imageType="Sliced"),
        comp("Button", onClick=[call(PROFILE, "CompanyInfo", "CompanyProfilePressed")])], children=[
        picture("Avatar", profile.avatar(0), anchor=(0, 0.5), pos=(58, 0), size=(88, 88)),
        picture("Logo", profile.logo(0), anchor=(0, 0.5), pos=(150, 0), size=(72, 72)),
        label("Company", "", anchor=(0, 0.5), pos=(300, 16), size=(210, 36), font_size=26, bold=True,
              align="MiddleLeft"),
        label("Owner", "", anchor=(0, 0.5), pos=(300, -20), size=(210, 30), font_size=21, align="MiddleLeft",
              color=[1, 1, 1, 0.8])])


def coins(name="Coins"):
    return image(name, anchor=(1, 1), pos=(-130, -50), size=(220, 56), color=PANEL, children=[
        image("Icon", anchor=(0, 0.5), pos=(32, 0), size=(34, 34), color=ACCENT, sprite=SPRITE_CIRCLE,
              image_type="Simple"),
        label("Value", "0", pos=(18, 0), size=(140, 46), font_size=28, bold=True, align="MiddleRight")])


def diamonds():
    """The diamond balance, left of the coins."""
    return image("Diamonds", anchor=(1, 1), pos=(-340, -50), size=(180, 56), color=PANEL, extra=[
        comp("CoinsDiamondsDisplayCount", DiamondsCountDisplay=f"{MAIN}/Diamonds/Value")], children=[
        image("Icon", anchor=(0, 0.5), pos=(30, 0), size=(32, 32), color=DIAMOND, sprite=SPRITE_CIRCLE,
              image_type="Simple"),
        label("Value", "0", pos=(14, 0), size=(110, 46), font_size=28, bold=True, align="MiddleRight")])


def scheme_button(k, key, caption, op, size):
    b = marker_button(key, caption, [msh(op)], anchor=(0.5, 1), pos=(0, -62 - 56 * k), size=size)
    if key == "Tilt":  # says so on a device without an accelerometer
        b["components"].append(comp("TiltAvailability", Caption=f"{MAIN}/Controls/Tilt/Text", SensorCaption=caption))
    return b


def main_panel():
    side = (250, 50)
    return obj("MainPanel", comps=[stretch()], children=[
        badge(),
        label("Title", "ZELK DRIVE", anchor=(0.5, 1), pos=(0, -58), size=(360, 70), font_size=54, bold=True,
              color=ACCENT),
        coins(),
        diamonds(),
        button("DailyReward", "Daily reward", [call(DAILY, "DailyRewardsHandler", "ShowDailyRewardScreenButtonPressed")],
               anchor=(0, 1), pos=(150, -170), size=(260, 52), font_size=22, color=ACCENT_DARK),
        button("Video", "Video: +1000 coins", [msh("WatchVideoAd")], anchor=(1, 1), pos=(-130, -118),
               size=(220, 52), font_size=19, color=BLUE),
        button("Shop", "Shop", [call(HANDLERS, "MainMenuButtons", "ProductsPurchaseButtonPressed")], anchor=(1, 1),
               pos=(-130, -180), size=(220, 52), font_size=22),
        button_fields(button("Play", "PLAY", [show(MAIN, False), manager("PlayClick")], anchor=(0.5, 0),
                             pos=(0, 206), size=(300, 92), color=GREEN, font_size=44), selectOnOpen=True),
        button("Garage", "Garage", [msh("GarageButtonPressed")], anchor=(0.5, 0), pos=(-215, 104), size=(200, 62)),
        button("Settings", "Settings", [msh("SettingsBtnPressed")], anchor=(0.5, 0), pos=(0, 104), size=(200, 62)),
        button("Profile", "Profile", [call(PROFILE, "CompanyInfo", "CompanyProfilePressed")], anchor=(0.5, 0),
               pos=(215, 104), size=(200, 62)),
        obj("Controls", comps=[rect((0, 0), (150, 140), (260, 230))], children=[
            label("Caption", "Steering", anchor=(0.5, 1), pos=(0, -16), size=(250, 30), font_size=20, bold=True,
                  color=[1, 1, 1, 0.85])] + [
            scheme_button(k, key, caption, op, side) for k, (key, caption, op) in enumerate(SCHEMES)]),
        obj("Sound", comps=[
            rect((1, 0), (-150, 196), side),
            comp("Image", sprite=SPRITE_BUTTON, color=GREY, imageType="Sliced"),
            comp("Button", onClick=[msh("SoundSettings")])], children=[
            picture("Icon", "ui/sound_on.png", anchor=(0, 0.5), pos=(32, 0), size=(36, 36)),
            label("Text", "Sound", anchor=(0, 0.5), pos=(140, 0), size=(160, 40), font_size=22, bold=True)]),
        button("MoreApps", "More games", [call(HANDLERS, "MainMenuButtons", "MoreAppsButtonClick")],
               anchor=(1, 0), pos=(-150, 140), size=side, font_size=22),
        button("Exit", "Exit", [call(f"{HANDLERS}/BackKey", "MainMenuBackHandler", "GameExitButtonPressed")],
               anchor=(1, 0), pos=(-150, 84), size=side, font_size=22, color=RED),
        button("RateUs", "Rate us", [call(HANDLERS, "MainMenuButtons", "RateUsButtonClick")], anchor=(1, 0),
               pos=(-150, 252), size=side, font_size=22),
        # For developers: every advert point, network and dialog on one screen.
        button("AdsTest", "Ads test", [call(HANDLERS, "SceneLoader", "LoadScene", "AdsTestScene")], anchor=(0.5, 0),
               pos=(0, 30), size=(120, 36), font_size=16, color=[0.25, 0.27, 0.32, 0.9]),
    ])


# ----- mode chooser -----

def mode_card(k, key, heading, text):
    on_click = [manager("modeSelection", k), manager("BackClick"), msh("PlayBtnPressed")]
    b = button(key, "", on_click, pos=(-390 + 390 * k, -6), size=(360, 330), color=CARD)
    b["children"] = [
        label("Heading", heading, anchor=(0.5, 1), pos=(0, -50), size=(320, 50), font_size=34, bold=True,
              color=ACCENT),
        label("Text", text, pos=(0, -20), size=(300, 150), font_size=22)]
    return button_fields(b, selectOnOpen=k == 0)


def mode_selection():
    texts = ["Jumps, ramps and moving obstacles against the clock. Less damage, more stars.",
             "The same twenty stunt tracks without failing: drive them at your own pace.",
             "Twenty car parks: steer through the cones and park in the bay. Every bump costs a chance."]
    headings = ["Stunt", "Free ride", "Parking"]
    return screen("ModeSelection", [
        title("Choose a mode"),
        button("Back", "Back", [manager("BackClick"), show(MAIN, True)], anchor=(0, 1), pos=(100, -50),
               size=(160, 56)),
    ] + [mode_card(k, key, headings[k], texts[k]) for k, (key, _) in enumerate(MODE_NAMES)])


# ----- level selection -----

def level_button(i):
    path = f"{GRID}/Level{i + 1}"
    on_click = [call(LEVEL_SELECTION, "SelectionSceneButtons", "LevelDidSelected", i)] + [
        show(f"{GRID}/Level{k + 1}/Selected", k == i) for k in range(LEVELS)]
    col, row = i % 5, i // 5
    return obj(f"Level{i + 1}", comps=[
        rect((0.5, 0.5), (-336 + 168 * col, 141 - 98 * row), (150, 86)),
        comp("Image", sprite=SPRITE_BUTTON, color=CARD, imageType="Sliced"),
        comp("Button", onClick=on_click, selectOnOpen=i == 0),
        comp("LevelSelectionButton", Lock=f"{path}/Lock", UnLock=f"{path}/UnLock", t=f"{path}/UnLock/Number")],
        children=[
            # The frame of the level picked; drawn first, under the number and the stars.
            obj("Selected", active=i == 0, comps=[
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[12, 12]),
                comp("Image", sprite=SPRITE_PANEL, color=ACCENT, imageType="Sliced", fillCenter=False,
                     raycastTarget=False)]),
            obj("Stars", comps=[rect((0.5, 0), (0, 16), (80, 20))], children=[
                image(f"Star{k + 1}", pos=(-26 + 26 * k, 0), size=(20, 20), color=[0.32, 0.34, 0.4, 1],
                      sprite=SPRITE_CIRCLE, image_type="Simple", extra=[]) for k in range(3)]),
            obj("UnLock", active=False, comps=[stretch()], children=[
                label("Number", str(i + 1), pos=(0, 10), size=(120, 50), font_size=36, bold=True)]),
            obj("Lock", comps=[stretch()], children=[
                label("Number", str(i + 1), anchor=(0, 1), pos=(26, -20), size=(40, 26), font_size=18,
                      color=[1, 1, 1, 0.45]),
                icon_object("lock", 34, anchor=(0.5, 0.5), pos=(0, 12), colour=(1, 1, 1, 0.6))]),
        ])


def level_selection():
    return screen("LevelSelection", color=[0.03, 0.04, 0.06, 0.95], comps=[
        comp("SelectionSceneButtons", sounds="SoundController", LevelButtonStyleParents=[GRID]),
        comp("StarManager", LevelStars=[f"{GRID}/Level{i + 1}/Stars" for i in range(LEVELS)]),
        # The line under the title names the stored mode, however the player came here.
        comp("StoredChoiceDisplay", Key="SelectedMode", Choices=[f"{LEVEL_SELECTION}/{m}" for m, _ in MODE_NAMES])],
        children=[
        title("Choose a level", y=-40),
    ] + [label(key, text, anchor=(0.5, 1), pos=(0, -84), size=(900, 32), font_size=22, color=[1, 1, 1, 0.8],
               active=k == 0) for k, (key, text) in enumerate(MODE_NAMES)] + [
        obj("Levels", comps=[rect((0.5, 0.5), (0, -14), (840, 390))],
            children=[level_button(i) for i in range(LEVELS)]),
        button("Back", "Back", back_from_levels(), anchor=(0.5, 0), pos=(-170, 48), size=(220, 60)),
        button("Play", "PLAY", [call(LEVEL_SELECTION, "SelectionSceneButtons", "NextButtonPressed")],
               anchor=(0.5, 0), pos=(170, 48), size=(220, 60), color=GREEN, font_size=30),
    ])


def back_from_levels():
    return [show(LEVEL_SELECTION, False), msh("BackToVehicleSelection")]


# ----- the scene -----

def back_steps():
    """What Escape closes, top-most first; on none of them it reaches the exit dialog."""
    def step(panel, actions):
        return {"Panel": panel, "OnBack": actions}
    def opened_step(name, button):  # a dialog copy made while the menu runs: its own button closes it
        return {"PanelPath": opened(name), "OnBack": [], "PressButton": f"Panel/{button}"}
    return [
        opened_step("RatingDialogue", "NotNowButton"),
        opened_step("UpdateDialogue", "NotNowButton"),
        opened_step("InformationDialogue", "OkButton"),
        opened_step("PrivacyDialogue", "OkButton"),
        {"PanelPath": DAILY_DIALOG, "OnBack": [call(DAILY, "DailyRewardsHandler", "CloseDailyRewardScreen")]},
        step(profile.WARNING, [show(profile.WARNING, False)]),
        step(profile.EDIT, [call(PROFILE, "CompanyInfo", "Close")]),
        step(profile.PANEL, [call(PROFILE, "CompanyInfo", "closeCompanyScreen")]),
        step(settings.CONTROLS, settings.close_controls()),
        step(settings.PANEL, [msh("closeSettings")]),
        step(f"{garage.PANEL_PATH}/NotEnoughCoins", [garage.vc("Ok_NotEnoughCoins")]),
        step(LEVEL_SELECTION, [msh("BackToMainMenu")]),  # from a selection panel straight to the main one
        step(garage.PANEL_PATH, garage.back_actions()),
        step(MODES, [manager("BackClick"), show(MAIN, True)]),
    ]


def handlers():
    return obj(HANDLERS, comps=[
        comp("AdInitializer", IconAdGO=ICON_AD),
        comp("SceneLoader"),
        comp("MainMenuSceneHandler", controls=[f"{MAIN}/Controls/{key}" for key, _, _ in SCHEMES],
             sounds="SoundController", CompanyProfile=profile.PANEL, MainMenu=MAIN,
             VehicleSelection=garage.PANEL_PATH, LevelSelection=LEVEL_SELECTION, SettingsDialog=settings.PANEL,
             Sound=f"{MAIN}/Sound/Icon", SoundOn="ui/sound_on.png", SoundOff="ui/sound_off.png",
             BlackOut="Canvas/BlackOut", TotalIncome=f"{MAIN}/Coins/Value",
             TotalIncome2=f"{garage.PANEL_PATH}/Coins/Value"),
        comp("MainMenuHandler"),
        comp("MySelectionScreenManager", ModeSelection=MODES),
        comp("MainMenuButtons"),
        comp("MenuBackKey", Steps=back_steps(), WhenNoneOpen=f"{HANDLERS}/BackKey"),
    ], children=[obj("BackKey", comps=[comp("MainMenuBackHandler", ExitDialogue="ExitDialogue")])])


def main_menu_scene():
    return {"format": 1, "objects": garage.stage() + [
        handlers(),
        garage.controller(),
        profile.controller(),
        obj(DAILY, comps=[comp("DailyRewardsHandler", DailyRewardDialogueTemplate="Canvas/DailyRewardDialogTemplate",
                               WaitWhileShown=profile.EDIT)]),
        # Kept for the run: counts launches and game events and opens the rating dialog.
        obj(RATING, comps=[comp("RatingSystem", RatingDialogueTemplate="Canvas/RatingDialogue", RatingEvents=[
            {"RateEventName": "GameComplete", "RateEventLimit": 3},
            {"RateEventName": "GameFail", "RateEventLimit": 5}])]),
        sounds(),
        with_watchers(canvas([
            obj("BlackOut", comps=[stretch(), comp("Image", color=[0.02, 0.03, 0.05, 0.3])]),
            main_panel(),
            mode_selection(),
            garage.panel(),
            level_selection(),
            settings.panel(),
            settings.controls_page(),
            profile.panel(),
            profile.edit_screen(),
            # Last: its copy opens above every panel.
            {"template": "templates/ui/daily_reward_dialog.json", "name": "DailyRewardDialogTemplate",
             "active": False},
        ] + [{"template": f"templates/ads/{file}", "name": name, "active": False}
             for name, file in [(n, f) for n, _, f in START_UP_DIALOGS] + [("RatingDialogue", "rating_dialogue.json"),
                                                                          ("IconAd", "icon_ad.json")]])),
        # At the root with its own canvas, above the menu's: each copy the back key makes sits
        # beside it, and scripts reach the open one as ExitDialogue/Dialog/Window/...
        {"template": "templates/ui/main_menu_exit_dialog.json", "name": "ExitDialogue", "active": False},
    ]}


def with_watchers(menu_canvas):
    """The start-up dialogs' watchers on the canvas: each opens its dialog when the advertising
    start-up asks for it, after the profile editor of a first start is closed."""
    menu_canvas["components"] += [comp(kind, **{name: f"Canvas/{name}", "WaitWhileShown": profile.EDIT})
                                  for name, kind, _ in START_UP_DIALOGS]
    return menu_canvas


def exit_dialog_template():
    """The main menu's exit dialog: the back key or the Exit button makes a copy of it."""
    root = "ExitDialogue"
    return {"format": 1, "template": obj(root, comps=[
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720], matchWidthOrHeight=0.5,
             sortOrder=10),
        comp("ExitButtonMainMenuHandler")], children=[
        dialog("Dialog", "Leave Zelk Drive?", [
            label("Info", "Your coins, cars and levels are kept.", pos=(0, 30), size=(520, 60), font_size=24),
            button("Yes", "Yes", [call(root, "ExitButtonMainMenuHandler", "ExitGameplayYesPressed")],
                   pos=(130, -90), size=(180, 64), color=RED),
            button_fields(button("No", "No", [call(root, "ExitButtonMainMenuHandler", "ExitGameplayNoPressed")],
                                 pos=(-130, -90), size=(180, 64), color=GREEN), selectOnOpen=True),
        ], size=(600, 340), active=True, color=WINDOW)])}
