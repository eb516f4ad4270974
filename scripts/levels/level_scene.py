"""What both level scenes share: the driving HUD, result panels, screens handler, damage manager,
sounds and the ten vehicles."""
from .common import *  # noqa: F401,F403
from . import hud_layout
from .features import each
from .vehicle_picker import open_button

DIAMOND = [0.35, 0.85, 1.0, 1]


def hud_common(pause_target, pause_component, reset_target, reset_component, balance=True):
    """Countdown, coins, damage, pause/reset/camera buttons, engine button, gears, dashboard.
    P / gamepad Start press the pause button, R / left shoulder the reset button. With `balance`
    the diamond balance sits beside the coins balance; the missions show no diamonds."""
    diamonds = [image("Diamonds", anchor=(1, 1), pos=(-320, -40), size=(170, 56), color=PANEL, extra=[
        comp("CoinsDiamondsDisplayCount", DiamondsCountDisplay="Canvas/HUD/Diamonds/Value")], children=[
        image("Icon", anchor=(0, 0.5), pos=(28, 0), size=(32, 32), color=DIAMOND, sprite=SPRITE_CIRCLE,
              image_type="Simple"),
        label("Value", "0", pos=(14, 0), size=(100, 48), font_size=28, bold=True, align="MiddleRight")])]
    return obj("HUD", comps=[stretch()], children=[
        image("TimerBox", anchor=(0.5, 1), pos=(0, -40), size=(220, 64), color=PANEL, children=[
            label("Time", "00:00", size=(200, 56), font_size=34, bold=True)]),
        label("Hurry", "Hurry up!", anchor=(0.5, 1), pos=(0, -100), size=(300, 40), font_size=28,
              color=RED, bold=True, active=False),
        # The coin balance, kept current whatever pays in (coins on the road, rewards, bonuses).
        image("Coins", anchor=(1, 1), pos=(-120, -40), size=(200, 56), color=PANEL, extra=[
            comp("CoinsDiamondsDisplayCount", CoinsCountDisplay="Canvas/HUD/Coins/Value")], children=[
            image("Icon", anchor=(0, 0.5), pos=(30, 0), size=(36, 36), color=ACCENT, sprite=SPRITE_CIRCLE,
                  image_type="Simple"),
            label("Value", "0", pos=(18, 0), size=(130, 48), font_size=28, bold=True, align="MiddleRight")]),
    ] + (diamonds if balance else []) + [
        image("Damage", anchor=(0, 1), pos=(250, -40), size=(260, 56), color=PANEL, children=[
            label("Caption", "Damage", anchor=(0, 0.5), pos=(52, 12), size=(100, 24), font_size=18),
            obj("BarBack", comps=[rect((0, 0.5), (20, -12), (150, 14), pivot=(0, 0.5)),
                                  comp("Image", sprite=SPRITE_BUTTON, color=[1, 1, 1, 0.25])]),
            obj("Bar", comps=[rect((0, 0.5), (20, -12), (150, 14), pivot=(0, 0.5)),
                              comp("Image", sprite=SPRITE_BUTTON, color=RED)], scale=[0, 1, 1]),
            label("Percent", "0%", anchor=(1, 0.5), pos=(-45, 0), size=(80, 40), font_size=24, bold=True)]),
        button_fields(button("Pause", "II", [call(pause_target, pause_component, "PauseButtonPressed")],
                             anchor=(0, 1), pos=(50, -40), size=(64, 64)), shortcut="Pause"),
        button_fields(button("Reset", "Reset", [call(reset_target, reset_component, "ResetCarPosition")],
                             anchor=(0, 1), pos=(80, -120), size=(120, 52), font_size=22), shortcut="Reset"),
        button("Camera", "Cam", [call("Main Camera", "VehicleCamera", "ChangeCamera")],
               anchor=(0, 1), pos=(80, -182), size=(120, 52), font_size=22),
        obj("EngineButton", comps=[
            rect((1, 1), (-120, -180), (160, 56)),
            comp("Image", sprite=SPRITE_BUTTON, color=[0, 1, 0, 1]),
            comp("Button", onClick=[call("Canvas/HUD/EngineButton", "EngineStart", "ButtonClick")]),
            comp("EngineStart", img="Canvas/HUD/EngineButton", text="Canvas/HUD/EngineButton/Text",
                 CarControls="Canvas/CarControls")],
            children=[obj("Text", comps=[stretch(), comp("Text", text="Engine", font=FONT_BOLD, fontSize=22,
                                                          color=[0, 0, 0, 1], alignment="MiddleCenter",
                                                          raycastTarget=False)])]),
        obj("GearLever", comps=[
            rect((1, 0.5), (-40, 20), (44, 200)),
            comp("Image", sprite=SPRITE_BUTTON, color=PANEL),
            comp("Scrollbar", direction="BottomToTop", value=1, size=0.33, numberOfSteps=3,
                 handleRect="Canvas/HUD/GearLever/Handle",
                 onValueChanged=[call("Canvas/HUD/GearLever", "GearSettings", "OnValueChanged")]),
            comp("GearSettings", D="Canvas/HUD/GearLever/D", R="Canvas/HUD/GearLever/R",
                 P="Canvas/HUD/GearLever/P")],
            children=[
                image("Handle", size=(40, 60), color=[1, 1, 1, 0.8], sprite=SPRITE_BUTTON),
                label("D", "D", anchor=(0, 1), pos=(-20, -30), size=(30, 30), font_size=22, color=GREEN, bold=True),
                label("R", "R", anchor=(0, 0.5), pos=(-20, 0), size=(30, 30), font_size=22, color=RED, bold=True,
                      active=False),
                label("P", "P", anchor=(0, 0), pos=(-20, 30), size=(30, 30), font_size=22, color=ACCENT, bold=True,
                      active=False)]),
        obj("Dashboard", comps=[rect((0.5, 0), (0, 50), (300, 70)),
                                comp("Image", sprite=SPRITE_PANEL, color=PANEL)], children=[
            label("Speed", "0 km/h", anchor=(0, 0.5), pos=(80, 0), size=(150, 50), font_size=28, bold=True),
            label("Gear", "N", anchor=(1, 0.5), pos=(-40, 0), size=(60, 50), font_size=28, bold=True, color=ACCENT)]
            + [obj("Data", comps=[comp("DashboardPanel", speedText="Canvas/HUD/Dashboard/Speed",
                                       gearText="Canvas/HUD/Dashboard/Gear")])]),
    ])


def result_panels(handler, extra_complete=(), extra_failed=()):
    h = handler
    return [
        panel("PauseScreen", "Paused", [
            button("Resume", "Resume", [call(h, "GameplayScreensHandler", "ResumeButtonPressed")], pos=(0, 90)),
            button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")], pos=(0, 20)),
            open_button((0, -50)),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")], pos=(0, -120)),
        ]),
        panel("GameCompleteScreen", "Level Complete!", list(extra_complete) + [
            button_fields(button("Next", "Next", [call(h, "GameplayScreensHandler", "NextLevelButtonPressed")],
                                 pos=(225, -150), size=(140, 64), color=GREEN), selectOnOpen=True),
            button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")],
                   pos=(75, -150), size=(140, 64), font_size=24),
            open_button((-75, -150), size=(140, 64), font_size=24),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")],
                   pos=(-225, -150), size=(140, 64), font_size=24),
        ], size=(640, 480)),
        panel("GameFailScreen", "Level Failed", list(extra_failed) + [
            button_fields(button("Restart", "Restart", [call(h, "GameplayScreensHandler", "RestartButtonPressed")],
                                 pos=(170, -60), size=(160, 64), color=GREEN), selectOnOpen=True),
            open_button((0, -60), size=(160, 64)),
            button("Home", "Home", [call(h, "GameplayScreensHandler", "HomeButtonPressed")], pos=(-170, -60),
                   size=(160, 64)),
        ], size=(560, 320)),
        # A completion shows the card gift first; its Collect button tells the handler, which
        # then shows the completion panel.
        {"template": "templates/ui/card_gift_panel.json",
         "overrides": {"": {"RandomCardGiftGenerator": {"ObjectToRecieveMessageAfterGiftRecieve": h}}}},
    ]


def canvas(children):
    """The level canvas; its HUD widgets take their places from hud_layout."""
    return hud_layout.lay_out(obj("Canvas", comps=[
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=0.5), hud_layout.narrow_screen_fit()], children=children))


def timer_and_damage(controller):
    """The countdown, beside the level controller."""
    return [comp("Timer", TimerText="Canvas/HUD/TimerBox/Time", HurryText="Canvas/HUD/Hurry",
                 g_Controller=controller)]


def damage_manager():
    """The damage score, on its own object: broken vehicle joints find it by its tag."""
    return obj("DamageManager", tag="DamageManager", comps=[
        comp("DamageManager", innerHealthImage="Canvas/HUD/Damage/Bar",
             healthPercentage="Canvas/HUD/Damage/Percent")])


def screens_handler(name):
    """The result, pause and exit-dialog handlers of a level scene."""
    return obj(name, comps=[
        comp("GameplayScreensHandler", PauseScreen="Canvas/PauseScreen", GCScreen="Canvas/GameCompleteScreen",
             GFScreen="Canvas/GameFailScreen", RandomCardScreen="Canvas/CardGiftScreen",
             GiveCardOnLevelComplete=True, sounds="SoundController"),
        comp("GamePlaySceneBackHandler", ExitDialogue="ExitDialogue")])


def level_scene_common(handler, levels, vehicle_hook):
    """What both level scenes hold beside their controller: screens, damage, sounds, the ten
    vehicles (each passed to the feature hook `vehicle_hook`) and the levels."""
    vehicles = vehicles_root()
    for instance in vehicles["children"]:
        each(vehicle_hook, instance["name"], instance)
    return [screens_handler(handler), damage_manager(), sounds(), vehicles,
            obj("Levels", children=list(levels))]


def exit_dialog_template():
    """The exit dialog the back key instantiates (kept inactive as a template in the scene)."""
    return obj("ExitDialogue", active=False, comps=[
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
             matchWidthOrHeight=0.5, sortOrder=10),
        comp("ExitButtonGameplayHandler")], children=[
        panel("Dialog", "Leave the level?", [
            label("Info", "Your progress in this level will be lost.", pos=(0, 30), size=(540, 60),
                  font_size=24),
            button("Yes", "Yes", [call("ExitDialogue", "ExitButtonGameplayHandler", "ExitGameplayYesPressed")],
                   pos=(130, -90), size=(180, 64), color=RED),
            button("No", "No", [call("ExitDialogue", "ExitButtonGameplayHandler", "ExitGameplayNoPressed")],
                   pos=(-130, -90), size=(180, 64), color=GREEN),
        ], size=(600, 340), active=True)])

