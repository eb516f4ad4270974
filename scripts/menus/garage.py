"""The garage: the ten vehicles as display models on a lit, slowly turning plinth (one shown at a
time by VehiclesController), and the garage panel with the five performance sliders, drive
train, name, total points, lock icon, price, buy button, not-enough-coins dialog, previous /
next, the next step to the level selection and cancel.

Paths tests rely on:
  GarageStage/Turntable/Vehicles/<scene name>   the display models (VehicleLockController,
                                                VehicleSpecifications), in "SelectedVehicleNum" order
  Canvas/Garage/{Back,Prev,Next,Name,LockIcon,PurchaseButton,PurchaseButton/Price,CarMenu/Continue}
  Canvas/Garage/NotEnoughCoins/Window/Ok
"""
import json
import os

from levels.common import (CATALOGUE_NAMES, DISPLAY_NAMES, LOCK_PREFIX, RES, VEHICLE_PRICES, VEHICLES)
from levels.display_models import car_controller, display_parts, vehicle_template
from .widgets import *  # noqa: F401,F403

PANEL_PATH = "Canvas/Garage"
STAGE = "GarageStage"
MODELS = f"{STAGE}/Turntable/Vehicles"
TRIM = "materials/showroom_trim.json"
SPEC_ROWS = [("Speed", "Speed"), ("Acceleration", "Acceleration"), ("Power", "Power"), ("Brakes", "Brakes"),
             ("Nos", "Nitro")]




def paint_material(file):
    return f"materials/garage_paint_{file}.json"


def write_paint_materials():
    """One lit paint per vehicle, in the colour its template drives in."""
    for _, file in VEHICLES:
        color = car_controller(vehicle_template(file)).get("color", [0.6, 0.6, 0.6, 1])
        with open(os.path.join(RES, paint_material(file)), "w") as f:
            json.dump({"format": 1, "shader": "lit", "colors": {"_Color": color}}, f)
            f.write("\n")



def figures(file):
    """Performance figures on a 0..10 scale, read from the drivable vehicle's template."""
    t = vehicle_template(file)
    cc = car_controller(t)
    mass = next(c.get("mass", 1000) for c in t["components"] if c["type"] == "Rigidbody")
    torque = max(nm for _, nm in cc.get("torqueCurve", [[0, 0]]))
    ratios = cc.get("gearRatios", [3.0])
    final = cc.get("finalDriveRatio", 3.5)
    front = any(w.get("drive") and w["position"][2] > 0 for w in cc["wheels"])
    rear = any(w.get("drive") and w["position"][2] <= 0 for w in cc["wheels"])
    drive = "All-wheel drive" if front and rear else ("Front-wheel drive" if front else "Rear-wheel drive")
    return {"speed": cc.get("topSpeed", 100), "torque": torque, "push": torque * ratios[0] * final / mass,
            "brakes": cc.get("brakeForce", 10000) / mass, "drive": drive}


def specifications():
    """VehicleSpecifications per vehicle: each figure scaled so the best of the ten reads 9.8."""
    raw = [figures(file) for _, file in VEHICLES]

    def scaled(key, i):
        top = max(r[key] for r in raw)
        return round(max(1.0, 9.8 * raw[i][key] / top), 1)
    out = []
    for i in range(len(VEHICLES)):
        out.append({"Speed": scaled("speed", i), "Acceleration": scaled("push", i), "Power": scaled("torque", i),
                    "Brakes": scaled("brakes", i), "Nos": round(3.0 + 0.7 * i, 1), "DriveTerrain": raw[i]["drive"],
                    "Name": DISPLAY_NAMES[i]})
    return out


def display_model(i):
    name, file = VEHICLES[i]
    parts = display_parts(vehicle_template(file), paint_material(file), TRIM)
    price = VEHICLE_PRICES[i]
    return obj(name, active=i == 0, comps=[
        comp("VehicleLockController", price=price, islocked=price > 0, id=i, prefix=LOCK_PREFIX,
             catalogueName=CATALOGUE_NAMES[i]),
        comp("VehicleSpecifications", **specifications()[i])], children=parts)


def stage():
    """Camera, lights, floor and the turntable, about 20 degrees a second."""
    return [
        obj("Environment", comps=[comp("SceneRenderSettings", ambientLight=[0.36, 0.38, 0.44, 1], fog=False)]),
        obj("Main Camera", tag="MainCamera", pos=[0, 2.9, -9.4], rot=[17, 0, 0], comps=[
            comp("Camera", fieldOfView=44, farClipPlane=120, clearFlags="SolidColor",
                 backgroundColor=[0.09, 0.11, 0.15, 1]),
            comp("AudioListener")]),
        obj("Key Light", rot=[42, -35, 0], comps=[comp("Light", color=[1, 0.96, 0.9, 1], intensity=1.05)]),
        obj(STAGE, children=[
            obj("Floor", pos=[0, -0.05, 4], scale=[40, 0.1, 40], comps=[
                comp("MeshFilter", shape="Box"), comp("MeshRenderer", material="materials/showroom_floor.json")]),
            obj("BackWall", pos=[0, 4, 14], scale=[40, 8, 0.4], comps=[
                comp("MeshFilter", shape="Box"), comp("MeshRenderer", material="materials/showroom_wall.json")]),
            obj("Turntable", rot=[0, 200, 0], comps=[comp("RotateLoop", Speed=20, RotateY=True)], children=[
                obj("Plinth", pos=[0, 0.1, 0], scale=[6.6, 0.1, 6.6], comps=[
                    comp("MeshFilter", shape="Cylinder"),
                    comp("MeshRenderer", material="materials/showroom_plinth.json")]),
                obj("Vehicles", pos=[0, 0.2, 0], children=[display_model(i) for i in range(len(VEHICLES))]),
            ]),
        ]),
    ]


def controller():
    p = PANEL_PATH
    return obj(GARAGE, comps=[comp(
        "VehiclesController", Vehicles=[f"{MODELS}/{name}" for name, _ in VEHICLES],
        LockIcon=f"{p}/LockIcon", VehiclePrice=f"{p}/PurchaseButton/Price", CarMenu=f"{p}/CarMenu",
        PurchaseButton=f"{p}/PurchaseButton", NotEnoughCoinsDialog=f"{p}/NotEnoughCoins",
        **{field: f"{p}/Specs/{field}Slider" for field, _ in SPEC_ROWS},
        DriveTrain=f"{p}/Specs/DriveTrain", Name=f"{p}/Name", TotalPointsText=f"{p}/Specs/TotalPoints",
        NameGlobal=f"{p}/Owned/Name", TotalPointsTextGlobal=f"{p}/Owned/Points",
        NextBtn=f"{p}/Next", PrevBtn=f"{p}/Prev")])


def back_actions():
    """Cancel: a locked vehicle browsed gives way to the stored one; then the main panel."""
    return [vc("CancelBtnPressed"), msh("BackToMainMenu")]


def vc(method, arg=None):
    return call(GARAGE, "VehiclesController", method, arg)


def spec_panel():
    p = f"{PANEL_PATH}/Specs"
    rows = []
    for r, (field, caption) in enumerate(SPEC_ROWS):
        y = -78 - 50 * r
        rows.append(label(f"{field}Caption", caption, anchor=(0, 1), pos=(86, y), size=(140, 30), font_size=20,
                          align="MiddleLeft"))
        rows.append(slider(f"{field}Slider", f"{p}/{field}Slider", (0, 1), (240, y), (170, 18), 0, 10, 0,
                           interactable=False))
    return image("Specs", anchor=(0, 0.5), pos=(190, -14), size=(340, 400), color=PANEL, children=[
        label("Title", "SPECIFICATIONS", anchor=(0.5, 1), pos=(0, -32), size=(300, 36), font_size=24, bold=True,
              color=ACCENT)] + rows + [
        label("DriveTrainCaption", "Drive", anchor=(0, 1), pos=(86, -330), size=(140, 30), font_size=20,
              align="MiddleLeft"),
        label("DriveTrain", "", anchor=(1, 1), pos=(-110, -330), size=(200, 30), font_size=20, bold=True,
              align="MiddleRight"),
        label("TotalCaption", "Total points", anchor=(0, 1), pos=(86, -368), size=(140, 30), font_size=20,
              align="MiddleLeft"),
        label("TotalPoints", "0", anchor=(1, 1), pos=(-110, -368), size=(200, 30), font_size=24, bold=True,
              color=ACCENT, align="MiddleRight"),
    ])


def panel():
    """The garage over the 3D stage: the panel's backdrop is clear, so the turntable shows."""
    p = PANEL_PATH
    to_levels = [vc("NextBtnPressed"), show(p, False), msh("LevelSelectionPressed")]
    return screen("Garage", color=[0, 0, 0, 0.01], children=[
        button("Back", "Back", back_actions(), anchor=(0, 1), pos=(100, -50), size=(160, 56)),
        label("Name", "", anchor=(0.5, 1), pos=(0, -48), size=(560, 60), font_size=44, bold=True),
        obj("Owned", comps=[rect((0.5, 1), (0, -104), (560, 36))], children=[
            label("Caption", "Your car:", anchor=(0, 0.5), pos=(80, 0), size=(160, 34), font_size=20,
                  align="MiddleRight", color=[1, 1, 1, 0.8]),
            label("Name", "", anchor=(0.5, 0.5), pos=(40, 0), size=(220, 34), font_size=22, bold=True),
            label("Points", "", anchor=(1, 0.5), pos=(-70, 0), size=(80, 34), font_size=22, bold=True, color=ACCENT,
                  align="MiddleLeft"),
            label("PointsCaption", "pts", anchor=(1, 0.5), pos=(-10, 0), size=(50, 34), font_size=18,
                  align="MiddleLeft", color=[1, 1, 1, 0.8])]),
        image("Coins", anchor=(1, 1), pos=(-130, -50), size=(220, 56), color=PANEL, children=[
            image("Icon", anchor=(0, 0.5), pos=(32, 0), size=(34, 34), color=ACCENT, sprite=SPRITE_CIRCLE,
                  image_type="Simple"),
            label("Value", "0", pos=(18, 0), size=(140, 46), font_size=28, bold=True, align="MiddleRight")]),
        spec_panel(),
        button("Prev", "<", [vc("PreviousVehicle")], anchor=(0.5, 0.5), pos=(-230, 10), size=(76, 76),
               font_size=40),
        button("Next", ">", [vc("NextVehicle")], anchor=(0.5, 0.5), pos=(230, 10), size=(76, 76), font_size=40),
        image("LockIcon", anchor=(0.5, 0), pos=(0, 146), size=(190, 44), color=RED, sprite=SPRITE_BUTTON,
              active=False, children=[label("Text", "LOCKED", size=(170, 40), font_size=24, bold=True)]),
        obj("PurchaseButton", active=False, comps=[
            rect((0.5, 0), (0, 70), (320, 84)),
            comp("Image", sprite=SPRITE_BUTTON, color=ACCENT, imageType="Sliced"),
            comp("Button", onClick=[vc("SelectOrBuy")], selectOnOpen=True)], children=[
            label("Caption", "BUY", anchor=(0.5, 1), pos=(0, -22), size=(280, 32), font_size=24, bold=True,
                  color=[0, 0, 0, 1]),
            label("Price", "0", anchor=(0.5, 0), pos=(0, 26), size=(280, 40), font_size=32, bold=True,
                  color=[0, 0, 0, 1])]),
        obj("CarMenu", comps=[rect((0.5, 0), (0, 70), (320, 84))], children=[
            button_fields(button("Continue", "SELECT & GO", to_levels, size=(320, 84), color=GREEN,
                                 font_size=30), selectOnOpen=True)]),
        panel_dialog(),
    ])


def panel_dialog():
    from levels.common import panel as dialog
    return dialog("NotEnoughCoins", "Not enough coins", [
        label("Info", "Win levels, pick up coins or watch a video to earn more.", pos=(0, 20), size=(500, 70),
              font_size=24),
        button_fields(button("Ok", "OK", [vc("Ok_NotEnoughCoins")], pos=(0, -90), color=GREEN),
                      selectOnOpen=True)], size=(580, 320), color=WINDOW)
