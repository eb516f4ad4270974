"""Stunt level 10 is a showroom.

What the player meets: the level opens on foot in a car showroom behind the start line (the
on-foot rig of on_foot.py, without the character line-up; the selected vehicle stays hidden).
Six catalogue vehicles stand on plinths in two rows along a central aisle, three more wait under
covers at the back ("COMING SOON"). Walking up to a display shows its name, a panel of its
figures and either SELECT & DRIVE (free or already bought) or BUY with its price ("1000 coins");
buying asks for confirmation and spends coins, too few coins open the scene's "Not enough coins"
dialog. Selecting blacks the screen out for a moment, puts the chosen car at the start line
behind the vehicle camera, puts the walker away, brings the driving HUD back and starts a
five-minute clock; then the level is driven as usual (its jumps and the finish). The buttons
answer touch and mouse, E / gamepad A (select, buy, yes) and F / gamepad B (no).

Paths other modules and tests may rely on:
  Levels/Level10/Showroom                  ThirdPersonVehicleHandler and ShowroomKeys
  Levels/Level10/ShowroomHall/Display<Key>/Offer  the trigger of each offered vehicle (Key: its
                                                  VEHICLE_LIST name)
  Canvas/ShowroomOffer/{Heading,Select,Buy,Buy/Price,Properties/<Key>}
  Canvas/ShowroomPurchaseDialog/Window/{Price,Yes,No}
  Canvas/ShowroomBlackOut, Canvas/ShowroomHint, Canvas/ShowroomComingSoon
  Canvas/HUD/ShowroomReset                 the reset button of this level once driving
"""

from .common import *  # noqa: F401,F403
from .display_models import car_controller, display_parts, vehicle_template
from .on_foot import CHARACTER, CONTROLS, on_foot_start

LEVEL = 10
HANDLER = f"Levels/Level{LEVEL}/Showroom"
HALL = f"Levels/Level{LEVEL}/ShowroomHall"
OFFER = "Canvas/ShowroomOffer"
DIALOG = "Canvas/ShowroomPurchaseDialog"

# The showroom catalogue, in playerVehicleArray order: VEHICLE_LIST name, the scene's vehicle under
# Vehicles/, its template file, price in coins (0 = free; the garage's price, so both shops agree
# and a car bought in one counts in the other) and the heading shown at the display.
CATALOGUE = [(key, scene_name, file, price_of(key), heading) for key, scene_name, file, heading in [
    ("ElectricSedan", "Sedan", "electricsedan", "ELECTRIC SEDAN"),
    ("SportsCoupe", "SportsCoupe", "sportscoupe", "SPORTS COUPE"),
    ("MuscleCar", "MuscleCar", "musclecar", "MUSCLE CAR"),
    ("SUV", "SUV", "suv", "SUV"),
    ("Supercar", "Supercar", "supercar", "SUPERCAR"),
    ("Monster_Truck", "MonsterTruck", "monster_truck", "MONSTER TRUCK"),
]]
COMING_SOON = ["Hypercar", "HybridHypercar", "Heavy_Truck"]

# Hall layout (level-local metres): displays in two rows either side of a 10 m aisle along -z,
# the covered plinths across the back. Each display's trigger is 8 m square, 2 m apart.
ROW_X = 9.0
ROW_Z = [-14.0, -24.0, -34.0]
BACK_Z = -44.0
TRIGGER = [8.0, 4.0, 8.0]
PLINTH_RADIUS = 3.2
PLINTH_HEIGHT = 0.2
HALL_X = 18.0           # side walls at +-HALL_X
HALL_Z = (-50.0, -6.0)  # back wall, open front towards the start line
WALKER_START = [0, 0.05, -6.5]  # the character enters the hall from the start line, facing -z

FLOOR = "materials/showroom_floor.json"
PLINTH = "materials/showroom_plinth.json"
COVER = "materials/showroom_cover.json"
TRIM = "materials/showroom_trim.json"
HALL_WALL = "materials/showroom_wall.json"
CARPET = "materials/showroom_carpet.json"


def paint(key):
    return f"materials/showroom_paint_{key.lower()}.json"


def display_spots():
    """(x, z, yaw) of each offered vehicle, in catalogue order: the cheaper ones near the entrance,
    the free one and the cheapest on the walker's right (-x) as they come in, each car turned 45
    degrees towards the aisle and the entrance."""
    left = [(-ROW_X, z, 45.0) for z in ROW_Z]
    right = [(ROW_X, z, -45.0) for z in ROW_Z]
    return [left[0], left[1], right[0], right[1], left[2], right[2]]


# ----- display models -----




def display_model(key, file, pos, yaw):
    """A static look-alike of a catalogue vehicle, built from its template's shapes and paint."""
    parts = display_parts(vehicle_template(file), paint(key), TRIM, box_colliders=True, mark_static=True)
    return obj(f"Model{key}", pos=pos, rot=[0, yaw, 0], children=parts)


def vehicle_figures(file):
    """What the property panel shows, read from the drivable vehicle's own template."""
    t = vehicle_template(file)
    cc = car_controller(t)
    mass = next(c.get("mass", 0) for c in t["components"] if c["type"] == "Rigidbody")
    torque = max(nm for _, nm in cc.get("torqueCurve", [[0, 0]]))
    front = any(w.get("drive") and w["position"][2] > 0 for w in cc["wheels"])
    rear = any(w.get("drive") and w["position"][2] <= 0 for w in cc["wheels"])
    drive = "4x4" if front and rear else ("Front" if front else "Rear")
    return {"speed": cc.get("topSpeed", 0), "torque": torque, "mass": mass, "drive": drive,
            "wheels": len(cc["wheels"])}


# ----- the hall -----

def plinth(name, pos):
    """A low round stand (0.2 m, low enough for the walker to step onto); its collider is a box
    of the same height inside the disc."""
    return obj(name, pos=[pos[0], PLINTH_HEIGHT / 2, pos[1]],
               scale=[PLINTH_RADIUS * 2, PLINTH_HEIGHT / 2, PLINTH_RADIUS * 2], comps=[
                   comp("MeshFilter", shape="Cylinder"), comp("MeshRenderer", material=PLINTH, isStatic=True),
                   comp("BoxCollider", size=[0.8, 2, 0.8])])


def display(index, key, file):
    """One offered vehicle: plinth, static model and the trigger that offers it to the player."""
    x, z, yaw = display_spots()[index]
    return obj(f"Display{key}", pos=[x, 0, z], children=[
        plinth("Plinth", (0, 0)),
        display_model(key, file, [0, PLINTH_HEIGHT, 0], yaw),
        trigger("Offer", [0, TRIGGER[1] / 2, 0], TRIGGER,
                comps=[comp("ThirdPersonCarSelection", currentCarName=key)]),
    ])


def coming_soon_spot(index, key):
    """A covered plinth: a sheet over a car-sized lump; stepping up to it shows "COMING SOON"."""
    x = (index - 1) * ROW_X
    return obj(f"ComingSoon{key}", pos=[x, 0, BACK_Z], children=[
        plinth("Plinth", (0, 0)),
        solid("Cover", [0, PLINTH_HEIGHT + 0.7, 0], [2.3, 1.4, 4.8], COVER, rot=[0, 90, 0]),
        solid("CoverTop", [0, PLINTH_HEIGHT + 1.6, 0.2], [1.9, 0.5, 2.6], COVER, rot=[0, 90, 0]),
        trigger("Spot", [0, TRIGGER[1] / 2, 0], TRIGGER,
                comps=[comp("ComingSoonVehicle", ComingSoonText="Canvas/ShowroomComingSoon")]),
    ])


def hall_shell():
    """Floor with a red carpet down the aisle, three walls and pillars; the front stays open
    towards the start line."""
    z0, z1 = HALL_Z
    depth = z1 - z0
    mid = (z0 + z1) / 2
    parts = [
        solid("Floor", [0, 0.03, mid], [HALL_X * 2, 0.06, depth], FLOOR, collider=False),
        solid("Carpet", [0, 0.065, mid + 1], [3, 0.01, depth - 2], CARPET, collider=False),
        solid("BackWall", [0, 2.5, z0 - 0.3], [HALL_X * 2 + 0.6, 5, 0.6], HALL_WALL),
        solid("WallLeft", [-HALL_X - 0.3, 2.5, mid], [0.6, 5, depth], HALL_WALL),
        solid("WallRight", [HALL_X + 0.3, 2.5, mid], [0.6, 5, depth], HALL_WALL),
        solid("Fascia", [0, 5.4, z0 - 0.2], [HALL_X * 2 + 0.6, 0.8, 0.8], WALL, collider=False),
    ]
    for k, z in enumerate((z1, (z0 + z1) / 2, z0 + 1)):
        for side, sx in (("L", -1), ("R", 1)):
            parts.append(solid(f"Pillar{k + 1}{side}", [sx * (HALL_X - 0.6), 2.5, z], [0.8, 5, 0.8], TRIM))
    return parts


def hall():
    return obj("ShowroomHall", children=hall_shell()
               + [display(i, key, file) for i, (key, _, file, _, _) in enumerate(CATALOGUE)]
               + [coming_soon_spot(i, key) for i, key in enumerate(COMING_SOON)])


# ----- the handler -----

def catalogue_records():
    return [{"vehicleName": key, "vehicleObject": f"Vehicles/{scene_name}",
             "vehicleDummyModel": f"{HALL}/Display{key}/Model{key}", "price": price, "isLocked": price > 0,
             "Heading": heading}
            for key, scene_name, _, price, heading in CATALOGUE]


def handler():
    """The showroom state, its keyboard / gamepad shortcuts and the hint that shows only here.
    Selecting puts the walker and its controls away (the on-foot rig then switches its camera
    off and the driving HUD back on) and swaps the HUD's reset button for this level's own."""
    return obj("Showroom", comps=[
        comp("ThirdPersonVehicleHandler",
             coinsText="Canvas/HUD/Coins/Value", Timer="Canvas/HUD/TimerBox", Coins="Canvas/HUD/Coins",
             Pause="Canvas/HUD/Pause", selectCarButton=f"{OFFER}/Select",
             playerVehicleArray=catalogue_records(),
             DisableObjectsAfterSelection=["Canvas/ShowroomHint", "Canvas/HUD/Reset", CHARACTER, CONTROLS],
             EnableObjectsAfterSelection=["Canvas/HUD/ShowroomReset"],
             BlackOut="Canvas/ShowroomBlackOut", purchaseDialog=DIALOG,
             coinsTextInDialog=f"{DIALOG}/Window/Price", purchaseObject=f"{OFFER}/Buy",
             coinsTextInPurchaseBtn=f"{OFFER}/Buy/Price",
             VehicleProperties=[f"{OFFER}/Properties/{key}" for key, *_ in CATALOGUE],
             Heading=f"{OFFER}/Heading", carCamera="Main Camera"),
        comp("ShowroomKeys"),
    ], children=[
        # The hint is part of the shared Canvas; it is switched on only where this level runs.
        # The switch removes its own object once done, so it must not sit on the handler's.
        obj("HintOn", comps=[comp("EnableWhenAllEnable", ToCheck=[], ToEnable=["Canvas/ShowroomHint"],
                                  SelfDestructAfter=True)]),
        # Display triggers react only to "PlayerCar"; here the walker is the player's car.
        obj("WalkerTag", comps=[comp("TagOnStart", target=CHARACTER, tag="PlayerCar")]),
    ])


# ----- UI -----

def key_hint(text):
    return label("Keys", text, anchor=(0.5, 0), pos=(0, -16), size=(260, 24), font_size=17,
                 color=[1, 1, 1, 0.75])


def property_panel(key, file):
    """Figures of one catalogue vehicle: top speed, torque, weight and drive, two with bars."""
    f = vehicle_figures(file)
    rows = [("Top speed", f"{f['speed']:.0f} km/h", f["speed"] / 340.0),
            ("Torque", f"{f['torque']:.0f} Nm", f["torque"] / 2000.0),
            ("Weight", f"{f['mass']:.0f} kg", None),
            ("Drive", f"{f['drive']}, {f['wheels']} wheels", None)]
    children = [label("Title", "PERFORMANCE", anchor=(0.5, 1), pos=(0, -28), size=(300, 36), font_size=24,
                      bold=True, color=ACCENT)]
    for r, (caption, value, bar) in enumerate(rows):
        y = -78 - 56 * r
        children.append(label(f"{caption.replace(' ', '')}Caption", caption, anchor=(0, 1), pos=(95, y),
                              size=(150, 30), font_size=20, align="MiddleLeft"))
        children.append(label(f"{caption.replace(' ', '')}", value, anchor=(1, 1), pos=(-100, y),
                              size=(170, 30), font_size=22, bold=True, align="MiddleRight"))
        if bar is not None:
            children.append(obj(f"{caption.replace(' ', '')}BarBack", comps=[
                rect((0, 1), (20, y - 22), (300, 8), pivot=(0, 0.5)),
                comp("Image", sprite=SPRITE_BUTTON, color=[1, 1, 1, 0.2])]))
            children.append(obj(f"{caption.replace(' ', '')}Bar", scale=[min(bar, 1.0), 1, 1], comps=[
                rect((0, 1), (20, y - 22), (300, 8), pivot=(0, 0.5)),
                comp("Image", sprite=SPRITE_BUTTON, color=ACCENT)]))
    return image(key, anchor=(0, 0.5), pos=(210, -70), size=(340, 300), color=PANEL, active=False,
                 children=children)


def select_button():
    b = button("Select", "SELECT & DRIVE", [call(HANDLER, "ThirdPersonVehicleHandler", "selectCar")],
               anchor=(0.5, 0), pos=(0, 150), size=(320, 80), color=GREEN, font_size=30, active=False)
    b["children"].append(key_hint("E  /  gamepad A"))
    return b


def purchase_button():
    """BUY with the price below it; the price label is the one the handler writes."""
    return obj("Buy", active=False, comps=[
        rect((0.5, 0), (0, 150), (320, 90)),
        comp("Image", sprite=SPRITE_BUTTON, color=ACCENT, imageType="Sliced"),
        comp("Button", onClick=[call(HANDLER, "ThirdPersonVehicleHandler", "showPurchaseDialog")])], children=[
        label("Caption", "BUY", anchor=(0.5, 1), pos=(0, -22), size=(280, 34), font_size=26, bold=True,
              color=[0, 0, 0, 1]),
        label("Price", "0 coins", anchor=(0.5, 0), pos=(0, 28), size=(280, 40), font_size=34, bold=True,
              color=[0, 0, 0, 1]),
        key_hint("E  /  gamepad A")])


def offer():
    """The offer of the display the player stands at; every part starts hidden."""
    return obj("ShowroomOffer", comps=[stretch()], children=[
        label("Heading", "", anchor=(0.5, 1), pos=(0, -120), size=(760, 76), font_size=56, bold=True,
              color=ACCENT, active=False),
        obj("Properties", comps=[stretch()],
            children=[property_panel(key, file) for key, _, file, _, _ in CATALOGUE]),
        select_button(),
        purchase_button(),
    ])


def purchase_dialog():
    return panel("ShowroomPurchaseDialog", "Buy this car?", [
        label("Info", "It stays yours for good.", pos=(0, 50), size=(500, 40), font_size=24),
        label("Price", "0 coins", pos=(0, -5), size=(400, 60), font_size=44, bold=True, color=ACCENT),
        button("Yes", "YES", [call(HANDLER, "ThirdPersonVehicleHandler", "yesBtnPurchaseDialog")],
               pos=(130, -100), size=(200, 64), color=GREEN),
        button("No", "NO", [call(HANDLER, "ThirdPersonVehicleHandler", "noBtnPurchaseDialog")],
               pos=(-130, -100), size=(200, 64), color=RED),
        label("Keys", "E / A: yes     F / B: no", pos=(0, -160), size=(500, 30), font_size=18,
              color=[1, 1, 1, 0.75]),
    ], size=(600, 400))


def black_out():
    """Full-screen black, fading out over about a second while the camera changes."""
    return obj("ShowroomBlackOut", active=False, comps=[
        stretch(), comp("Image", color=[0, 0, 0, 1]), comp("CanvasGroup", alpha=1),
        comp("PanelFade", TextOut=True, FadeSpeed=0.9)])


def stunt_canvas_children():
    return [
        offer(),
        label("ShowroomHint", "Walk up to a car to see its offer", anchor=(0.5, 0), pos=(0, 36), size=(700, 36),
              font_size=24, color=[1, 1, 1, 0.85], active=False),
        label("ShowroomComingSoon", "COMING SOON", anchor=(0.5, 1), pos=(0, -120), size=(760, 76), font_size=56,
              bold=True, color=WHITE, active=False),
        purchase_dialog(),
        black_out(),
    ]


def stunt_hud_children():
    """Once driving, this level's reset button rights the car the player chose in the showroom."""
    return [button_fields(button("ShowroomReset", "Reset", [call(HANDLER, "ThirdPersonVehicleHandler", "ResetCarPosition")],
                                 anchor=(0, 1), pos=(80, -120), size=(120, 52), font_size=22, active=False),
                          shortcut="Reset")]


def stunt_level_children(i, ctx):
    if i != LEVEL:
        return []
    # The player walks in at once (no character line-up); the selected vehicle stays hidden
    # until a car is chosen here.
    return [hall(), handler(),
            on_foot_start(WALKER_START, 180, hide_vehicle=True, line_up=False)]
