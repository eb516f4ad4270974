"""The mission scene: 20 parking levels."""
from .common import *  # noqa: F401,F403
from .level_scene import *  # noqa: F401,F403
from .bays import lane_cone_look
from .features import each, gather
from .vehicle_picker import picker_panel
from .result_content import fail_reason_label, result_fields, star_slots, total_label


# ----- mission levels -----

def cone(name, pos):
    look, band = lane_cone_look()
    return obj(name, pos=pos, scale=[0.5, 0.9, 0.5], comps=look + [
        comp("CylinderCollider", radius=0.5, height=1), comp("ColDetector")], children=band)


def wall(name, pos, size):
    return solid(name, pos, size, WALL, comps=[comp("ColDetector")])


def mission_level(i):
    """Level i: drive down a lane of cones and park between walls; the lane narrows and winds,
    the bay gets tighter and further, and the clock runs shorter."""
    side = -1 if i % 2 else 1
    params = {"spot_width": 3.6 - 0.05 * i, "spot_depth": 6.2 - 0.05 * i, "lane": 9 - 0.2 * i,
              "distance": 35 + 6 * i, "offset": side * min(i, 12) * 1.2,  # the bay moves sideways
              "cones": 4 + i // 2, "sliding_barrier": i >= 6}
    each("mission_params", i, params)
    spot_width, spot_depth, lane = params["spot_width"], params["spot_depth"], params["lane"]
    distance, offset, n = params["distance"], params["offset"], params["cones"]
    children = []
    cones = []
    for k in range(n):
        t = (k + 1) / (n + 1)
        zc = 8 + t * (distance - 14)
        xc = offset * t * t
        cones.append(cone(f"ConeL{k + 1}", [xc - lane / 2, 0.45, zc]))
        cones.append(cone(f"ConeR{k + 1}", [xc + lane / 2, 0.45, zc]))
    bay_z = distance
    children.append(obj("Lane", children=cones))
    if params["sliding_barrier"]:
        # A barrier sliding across the lane half-way to the bay: wait for the gap.
        children.append(obj("SlidingBarrier", pos=[offset * 0.25 - lane / 2, 0.75, distance * 0.5], children=[
            # Resting at either edge it leaves a car in the middle of the lane half a metre clear.
            solid("Bar", [0, 0, 0], [lane * 0.45, 1.5, 0.5], WALL, comps=[comp("ColDetector")]),
        ], comps=[comp("Rigidbody", isKinematic=True, mass=500),
                  # A leg lasts 60 / speed frames: 4.5 s on level 6, 3.4 s on level 19 at 60 fps, of
                  # which the bar rests at one edge all but its first half second.
                  comp("MovementHandler", speed=0.2 + 0.005 * i, lowerLimit=0, upperLimit=lane, x=1, y=0, z=0)]))
    # The car park's back wall, behind the start: reversing carelessly costs a chance too. It is
    # kept low (0.8 m) so that the chase camera, 6 m behind the car, looks over it.
    children.append(wall("StartWall", [0, 0.4, -5], [lane + 2, 0.8, 0.4]))
    children.append(obj("Bay", pos=[offset, 0, bay_z], children=[
        wall("Back", [0, 0.75, spot_depth / 2 + 0.4], [spot_width + 1.6, 1.5, 0.4]),
        wall("Left", [-(spot_width / 2 + 0.6), 0.75, 0], [0.4, 1.5, spot_depth]),
        wall("Right", [spot_width / 2 + 0.6, 0.75, 0], [0.4, 1.5, spot_depth]),
        solid("Marking", [0, 0.02, 0], [spot_width, 0.04, spot_depth], SPOT, collider=False),
        trigger("Spot", [0, 1, 0], [spot_width - 0.6, 2, spot_depth - 1.2], comps=[comp("PerfectParking")]),
    ]))
    ctx = {"i": i, "level": f"Levels/Level{i}", "distance": distance, "offset": offset, "lane": lane,
           "bay": f"Levels/Level{i}/Bay", "spot_width": spot_width, "spot_depth": spot_depth}
    children += gather("mission_level_content", i, ctx)
    seconds = max(40, 95 - 2.5 * i)
    level = obj(f"Level{i}", active=False, children=[obj("Start", pos=[0, 0.6, 0])] + children)
    record = {"PlayerPosition": f"Levels/Level{i}/Start", "LevelItem": f"Levels/Level{i}",
              "CashReward": 300 + 40 * i, "NoOfChances": max(2, 5 - i // 5), "Time": round(seconds) * 60}
    each("mission_record", i, record, ctx)
    return level, record


def mission_scene():
    levels, records = zip(*[mission_level(i) for i in range(LEVELS)])
    handler = "ScreensHandler"
    win = "Canvas/GameCompleteScreen/Window/"
    complete_extra = star_slots("Star") + stars_row("Star") + total_label() + [
        label("Coins", "0", pos=(90, -40), size=(200, 50), font_size=30, bold=True, color=ACCENT),
        label("CoinsCaption", "Reward", pos=(-90, -40), size=(200, 50), font_size=26),
        label("Damage", "0%", pos=(90, -90), size=(200, 50), font_size=30, bold=True),
        label("DamageCaption", "Damage", pos=(-90, -90), size=(200, 50), font_size=26),
    ]
    hud = hud_common("GameplayController", "GameplayController", "GameplayController", "GameplayController",
                     balance=False)
    hud["children"] += [
        image("Chances", anchor=(1, 1), pos=(-120, -110), size=(200, 56), color=PANEL, children=[
            label("Caption", "Chances", anchor=(0, 0.5), pos=(60, 0), size=(110, 40), font_size=20),
            label("Value", "0", anchor=(1, 0.5), pos=(-60, 0), size=(60, 48), font_size=28, bold=True),
            image("Angry", anchor=(1, 0.5), pos=(-20, 0), size=(32, 32), color=RED, sprite=SPRITE_CIRCLE,
                  image_type="Simple", active=False),
            image("Smiling", anchor=(1, 0.5), pos=(-20, 0), size=(32, 32), color=GREEN, sprite=SPRITE_CIRCLE,
                  image_type="Simple", active=False)]),
        image("ParkingPanel", anchor=(0.5, 1), pos=(0, -150), size=(320, 40), color=PANEL, active=False, children=[
            obj("Progress", comps=[rect(size=(300, 20)),
                                   comp("Image", sprite=SPRITE_BUTTON, color=GREEN, imageType="Filled",
                                        fillMethod="Horizontal", fillAmount=0)])]),
    ] + gather("mission_hud_children")
    objects = environment("materials/sky_green.json") + [
        camera(),
        obj("GameplayController", comps=[
            comp("GameplayController", Vehicles=vehicle_refs(), Levels=list(records),
                 LevelCompleteStars=[win + "Star1", win + "Star2", win + "Star3"],
                 sounds="SoundController", EngineStartButton="Canvas/HUD/EngineButton",
                 Parking="Canvas/HUD/ParkingPanel/Progress", missionSelection="Canvas/ObjectiveScreen",
                 timer="GameplayController", CashReward=win + "Coins",
                 ChancesText="Canvas/HUD/Chances/Value", AngryEmoji="Canvas/HUD/Chances/Angry",
                 SmilingEmoji="Canvas/HUD/Chances/Smiling",
                 damageText=win + "Damage", gpScreensHandler=handler, **result_fields()),
        ] + timer_and_damage("GameplayController")),
    ] + level_scene_common(handler, levels, "mission_vehicle") + gather("mission_scene_objects") + [
        canvas([
            hud,
            driving_controls("Canvas"),
        ] + gather("mission_canvas_children") + [
            panel("ObjectiveScreen", "Objective", [
                label("Info", "Park in the marked bay. Every bump into a cone, wall or moving obstacle uses a chance; "
                              "mud sends you back to the start and water ends the run.",
                      pos=(0, 30), size=(540, 150), font_size=24),
                button("Ok", "OK", [call("GameplayController", "GameplayController", "Ok_Objective")],
                       pos=(0, -120), color=GREEN)]),
        ] + result_panels(handler, complete_extra, fail_reason_label()) + [picker_panel("GameplayController")]),
        exit_dialog_template(),
    ]
    return {"format": 1, "objects": objects}

