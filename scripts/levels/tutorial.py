"""The guide: level 0 as a driving school, the air-control help at its first jump, landing
commentary on the jumps of every stunt level, and the fuel gauge and nitro of the stunt scene.

What the player meets:
- Level 0 has a long, straight run-up. Tip panels at the top of the screen teach, in order:
  welcome, drive, race (nitro), brake and control (the jump). Each tip has its own button, and
  each also completes by itself when the car reaches that tip's checkpoint on the road, so a
  player who just drives still goes through the tips in order. A checklist on the left ticks
  the steps off; the last checkpoint, after the landing, ends the tutorial.
- At the lip of level 0's ramp, on the first run only (while "firstTime" <= 1), the game nearly
  freezes and the air-control picture explains the jump; its button closes it.
- On every level, each jump comments the landing: a clean landing on the blue ramp, landing
  short in the gap or beside the ramp, and driving along the road's edge (the crash barriers)
  each show a short phrase in the middle of the screen.
- The fuel gauge (top right) starts burning when the car rolls off the start line and burns
  faster on every take-off ramp. Q (right shoulder on a gamepad, NITRO on touch) boosts.
"""
from .common import *  # noqa: F401,F403

TUTORIAL_LEVEL = 0
RUN_UP = 130.0          # metres of straight road before level 0's ramp: room for the tips
# Metres from the landing ramp to the finish: a car taking the ramp flat out (about 125 km/h)
# comes down some 60 m past it; it should land before the finish line, not sail over it.
FINISH_AFTER_LANDING = 100.0
TUTORIAL_TIME = 150     # seconds on level 0's countdown

HELP = "HelpManager"
TANK = "FuelTank"
TUTORIAL = f"Levels/Level{TUTORIAL_LEVEL}/Tutorial"
STEPS = f"Levels/Level{TUTORIAL_LEVEL}/TutorialSteps"
UI = "Canvas/TutorialUI"
NITRO_CONTROLS = "Canvas/HUD/NitroControls"

PERFECT = ["Perfect landing!", "Smooth as butter!", "Textbook touchdown!", "Nailed it!"]
WORST = ["Ouch, that was short!", "Missed the ramp!", "That one hurt!", "Rough touchdown!"]
BAD_GOING = ["Watch the edge!", "Stay on the road!", "Careful, the walls bite!", "Easy on the steering!"]

# The tutorial's steps: (name, title, text, button caption, step button operation or None for
# step 0, checkpoint z on level 0 or None for "after the landing", control it introduces).
STEP_TABLE = [
    ("Welcome", "Stunt school",
     "Welcome! Follow the tips to learn the controls. Roll off when you are ready.",
     "Let's go", None, 6.0, None),
    ("Drive", "Drive",
     "Hold W or Up to drive (right trigger, or GO on screen). Steer with A and D or the arrows "
     "(left stick, or < and >).",
     "Got it", "DriveCarPressed", 30.0, None),
    ("Race", "Race",
     "Build up speed for the jump. Press Q for a nitro boost (right shoulder, or NITRO on screen).",
     "Got it", "RacePressed", 70.0, NITRO_CONTROLS),
    ("Brake", "Brake",
     "Hold S or Down to slow down (left trigger, or BRK on screen). Take the yellow ramp at "
     "about 40 km/h to land on the blue one.",
     "Got it", "BrakePressed", 115.0, None),
    ("Control", "Control the jump",
     "In the air, steer to turn the car; let go of the pedal and press it again to tip the "
     "nose down, brake to lift it. Land on the blue ramp. If you flip, Reset puts you back on "
     "your wheels.",
     "Finish tutorial", "ControlCarPressed", None, None),
]


def car_zone(name, pos, size, calls, once=False, rot=None):
    """A trigger volume that runs `calls` when a shape of the player's car enters it; it re-arms
    after 3 s, or removes itself after the first time when `once`."""
    return trigger(name, pos, size, rot=rot, comps=[
        comp("CollisionAndTriggerHandler", comparingTag="PlayerCar", isTriggerToBeCalled=True,
             isDestroyAfterTrigger=once, triggerCallBack=calls)])


def help_call(op):
    return call(HELP, "HelpManager", op)


# ----- scene-wide objects -----

def stunt_scene_objects():
    """The help manager (air help and commentary), the nitro and the fuel tank."""
    return [
        obj(HELP, comps=[comp("HelpManager", AirControlsHelpImage="Canvas/TutorialAirHelp",
                              liveCommentaryText="Canvas/HUD/LiveCommentary",
                              commentaryTextDisappearingTime=3, badGoingStringArrays=BAD_GOING,
                              perfectLandingStringArrays=PERFECT, worstLandingStringArrays=WORST)]),
        obj("NitroManager", comps=[comp("NitroManager")]),
        # 100 units: a level's normal burn (0.5 a second) and climbs (1.5 more) never empty it.
        obj(TANK, comps=[comp("FuelConsumption", FuelText="Canvas/HUD/FuelGauge/Value", Fuel=100,
                              FuelPerTick=0.5, HeavyFuelPerTick=1.5)]),
    ]


def stunt_hud_children():
    """The fuel gauge, the commentary line and the on-screen nitro control."""
    nitro = obj("Nitro", comps=[
        rect((1, 0), (-270, 270), (110, 110)),
        comp("Image", sprite=SPRITE_CIRCLE, color=[0.3, 0.7, 1, 0.45], imageType="Simple"),
        comp("OnScreenButton", button="Nitro")],
        children=[label("Text", "NITRO", size=(110, 110), font_size=22, bold=True)])
    return [
        image("FuelGauge", anchor=(1, 1), pos=(-120, -104), size=(200, 52), color=PANEL, children=[
            label("Caption", "Fuel", anchor=(0, 0.5), pos=(45, 0), size=(70, 40), font_size=22),
            label("Value", "100", pos=(30, 0), size=(110, 44), font_size=26, bold=True, align="MiddleRight")]),
        # Below the tip panels, over the road ahead; the outline keeps it readable on a bright sky.
        label("LiveCommentary", "", pos=(0, 30), size=(900, 80), font_size=46, color=ACCENT, bold=True,
              active=False, extra=[comp("Outline", effectColor=[0, 0, 0, 0.85], effectDistance=[2, -2])]),
        # Touch shows the control (as with the pedals); Q and the gamepad work without it.
        obj("NitroControls", comps=[stretch(), comp("TouchControls")], children=[nitro]),
    ]


def air_help_panel():
    """The air-control picture: a jump drawn from blocks, a few words, and the close button."""
    picture = image("Picture", pos=(0, 40), size=(520, 150), color=[0.55, 0.75, 0.95, 1], children=[
        image("Ground", anchor=(0.5, 0), pos=(0, 10), size=(520, 20), color=[0.25, 0.55, 0.3, 1]),
        image("TakeOff", anchor=(0, 0), pos=(110, 40), size=(150, 24), color=[0.98, 0.75, 0.15, 1],
              extra=[]),
        image("Landing", anchor=(1, 0), pos=(-110, 40), size=(150, 24), color=[0.25, 0.45, 0.9, 1]),
        image("Car", pos=(0, 30), size=(90, 36), color=RED),
        label("Arc", ". . . . . .", pos=(0, 60), size=(300, 30), font_size=26),
    ])
    return panel("TutorialAirHelp", "Air control", [
        picture,
        label("Info", "In the air, steer to turn the car. Press the throttle again to tip the nose "
                      "down, brake to lift it. Aim for the blue ramp: a clean landing keeps your car "
                      "in one piece.",
              pos=(0, -80), size=(560, 90), font_size=22),
        button("Close", "Got it", [help_call("hideAirHelpImage")], pos=(0, -160), color=GREEN),
    ], size=(640, 440))


def tutorial_ui():
    """The tip panels and the checklist; hidden until level 0's tutorial shows them."""
    panels, checklist = [], []
    for k, (name, title, text, caption, op, _z, _control) in enumerate(STEP_TABLE):
        done = (call(TUTORIAL, "TutorialManager", "TutorialHelpDidCompleted", 0) if op is None
                else call(STEPS, "TutorialCompleteTests", op))
        panels.append(image(f"Step{k}", anchor=(0.5, 1), pos=(0, -205), size=(680, 170), color=PANEL,
                            active=False, children=[
            label("Title", title, anchor=(0.5, 1), pos=(0, -26), size=(640, 40), font_size=30,
                  bold=True, color=ACCENT),
            label("Info", text, pos=(-95, -12), size=(450, 96), font_size=22, align="MiddleLeft"),
            # Focused when the tip shows: Return or gamepad A take it while the arrows drive.
            button_fields(button("Button", caption, [done], anchor=(1, 0.5), pos=(-100, -12),
                                 size=(170, 60), color=GREEN, font_size=22), selectOnOpen=True)]))
        if op is not None:
            checklist.append(image(f"Check{name}", anchor=(0, 1), pos=(110, -30 - 46 * (k - 1)),
                                   size=(190, 40), color=[0, 0, 0, 0.4], children=[
                label("Name", title if k < 4 else "Control", anchor=(0, 0.5), pos=(70, 0),
                      size=(120, 36), font_size=22, align="MiddleLeft"),
                image("Tick", anchor=(1, 0.5), pos=(-22, 0), size=(26, 26), color=GREEN,
                      sprite=SPRITE_CIRCLE, image_type="Simple", active=False)]))
    return obj("TutorialUI", active=False, comps=[stretch()], children=panels + [
        obj("Checklist", comps=[rect((0, 0.5), (20, 60), (220, 200), pivot=(0, 1))], children=checklist)])


def stunt_canvas_children():
    return [tutorial_ui(), air_help_panel()]


# ----- level 0: the tutorial -----

def stunt_params(i, params):
    if i == TUTORIAL_LEVEL:
        params["run_up"] = RUN_UP
        params["spacing"] = FINISH_AFTER_LANDING


def stunt_record(i, record, ctx):
    if i == TUTORIAL_LEVEL:
        record["levelTime"] = max(record["levelTime"], TUTORIAL_TIME * 60)


def tutorial_manager():
    """The step records: panel, introduced control, checklist tick, delay."""
    steps = []
    for k, (name, _title, _text, _caption, op, _z, control) in enumerate(STEP_TABLE):
        step = {"HelpGO": f"{UI}/Step{k}", "Delay": 1.0 if k == 0 else 0.5}
        if control:
            step["ControlGO"] = control
        if op is not None:
            step["GoOnCompletion"] = f"{UI}/Checklist/Check{name}/Tick"
        steps.append(step)
    return [
        obj("Tutorial", comps=[comp("TutorialManager", Tutorial=steps, TutorialUIParent=UI)]),
        obj("TutorialSteps", comps=[comp("TutorialCompleteTests", Manager=TUTORIAL)]),
    ]


def stunt_level_children(i, ctx):
    return tutorial_manager() if i == TUTORIAL_LEVEL else []


def tutorial_checkpoints(ctx):
    """One wide checkpoint per step across the road, in the steps' order; the last one, after
    the landing of the first jump, ends the tutorial."""
    jump = ctx["jumps"][0]
    out = []
    for k, (name, _t, _x, _c, op, z, _control) in enumerate(STEP_TABLE):
        z = jump["z_end"] + 6 if z is None else z
        report = (call(TUTORIAL, "TutorialManager", "TutorialHelpDidCompleted", 0) if op is None
                  else call(STEPS, "TutorialCompleteTests", op))
        # Tall, so a car flying over the landing still ends the tutorial.
        out.append(car_zone(f"TutorialCheckpoint{name}", [0, 15, z], [60, 30, 2], [report], once=True))
    return out


def air_help_trigger(jump):
    """Over the lip of the take-off ramp, where the car leaves the ground."""
    lip = jump["z_start"] + (jump["z_end"] - jump["z_start"] - jump["gap"]) / 2
    return trigger("TutorialAirHelpTrigger", [0, jump["height"] / 2 + 2, lip], [60, jump["height"] + 4, 2],
                   comps=[comp("AirHelpTrigger")])


# ----- every level: commentary and fuel -----

def ramp_geometry(jump):
    """Angle (degrees), horizontal run and slope length of a jump's ramps, as the base layout
    builds them."""
    height = jump["height"]
    angle = math.radians(14 + min(height, 8) * 1.1)
    return math.degrees(angle), height / math.tan(angle), height / math.sin(angle)


def landing_zones(jump, width):
    """A clean landing on the blue ramp; landing short in the gap or beside the ramp."""
    name, h, gap = jump["name"], jump["height"], jump["gap"]
    deg, run, length = ramp_geometry(jump)
    # The landing ramp's centre, and a slab lying on its surface, from just below it to 0.85 m
    # above: a car resting on the ramp reaches into it, one flying over does not.
    # The slab leaves out the ramp's top 1.8 m (along the slope): a car that crawls over the
    # lip and bridges the gap touches only that edge.
    edge = min(1.8, length / 3)
    cz = jump["z_start"] + run + gap + run / 2 + math.cos(math.radians(deg)) * edge / 2
    cy = h / 2 - 0.2 - math.sin(math.radians(deg)) * edge / 2
    normal = (math.cos(math.radians(deg)), math.sin(math.radians(deg)))  # (y, z) of the surface normal
    lift = 0.6  # from the ramp's centre; its surface is 0.2 above the centre
    gap_start, gap_end = jump["z_start"] + run, jump["z_start"] + run + gap
    beside = 2.4  # metres beside the ramp, inside the crash barriers
    bx = width / 2 + 0.2 + beside / 2
    worst = [help_call("showWorstLandingString")]
    return [
        car_zone(f"{name}PerfectLanding", [0, cy + normal[0] * lift, cz + normal[1] * lift],
                 [width, 0.9, length - edge], [help_call("showPerfectLandingString")], rot=[deg, 0, 0]),
        car_zone(f"{name}ShortLanding", [0, 0.6, (gap_start + gap_end) / 2], [width, 1.2, gap], worst),
        car_zone(f"{name}BesideLeft", [-bx, 0.75, gap_end + run / 2], [beside, 1.5, run + 2], worst),
        car_zone(f"{name}BesideRight", [bx, 0.75, gap_end + run / 2], [beside, 1.5, run + 2], worst),
    ]


def climb_zones(jump, width):
    """Heavy fuel burn from the foot of the take-off ramp until the car is over the gap."""
    name, h, gap = jump["name"], jump["height"], jump["gap"]
    _deg, run, _length = ramp_geometry(jump)
    gap_mid = jump["z_start"] + run + gap / 2
    # Stop first: re-entering the ramp (a second try) must not start a second heavy tick.
    return [
        car_zone(f"{name}Climb", [0, 1, jump["z_start"] + 0.5], [width, 2, 1],
                 [call(TANK, "FuelConsumption", "StopHeavyComsumption"),
                  call(TANK, "FuelConsumption", "StartHeavyComsumption")]),
        car_zone(f"{name}Crest", [0, h / 2 + 4, gap_mid], [width + 4, h + 8, max(gap - 0.5, 1)],
                 [call(TANK, "FuelConsumption", "StopHeavyComsumption")]),
    ]


def edge_zones(ctx):
    """Strips along both road edges on the flat stretches (the crash barriers' side of the road
    where there are barriers): scraping them draws a bad-driving remark."""
    width = ctx["width"]
    stretches, z = [], 10.0
    for jump in ctx["jumps"]:
        stretches.append((z, jump["z_start"] - 2))
        z = jump["z_end"] + 2
    stretches.append((z, ctx["finish_z"] - 2))
    out = []
    for k, (z0, z1) in enumerate(stretches, start=1):
        if z1 - z0 < 4:
            continue
        for side, sx in (("Left", -1), ("Right", 1)):
            out.append(car_zone(f"Edge{side}{k}", [sx * (width / 2 + 1.6), 0.75, (z0 + z1) / 2],
                                [1.2, 1.5, z1 - z0], [help_call("showBadGoingString")]))
    return out


def stunt_level_content(i, ctx):
    width = ctx["width"]
    out = [car_zone("FuelStartLine", [0, 1.5, 5], [60, 3, 2],
                    [call(TANK, "FuelConsumption", "StartComsumption")], once=True)]
    for jump in ctx["jumps"]:
        out += landing_zones(jump, width) + climb_zones(jump, width)
    out += edge_zones(ctx)
    if i == TUTORIAL_LEVEL and ctx["jumps"]:
        out += tutorial_checkpoints(ctx) + [air_help_trigger(ctx["jumps"][0])]
    return out
