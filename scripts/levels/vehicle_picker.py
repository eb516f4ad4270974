"""The vehicle picker of both level scenes, opened from the pause, level-complete and
level-failed panels: a grid of the ten vehicles (LockControllerGP tiles) to pick an owned one or
buy a locked one, the purchase and not-enough-coins dialogues, and Play, which restarts the level
with the picked vehicle. A purchase restarts the level with the new vehicle at once.

Paths tests rely on:
  Canvas/VehiclePicker/Window/Grid/Tile<i>   tile of vehicle i ("SelectedVehicleNum" order)
  Canvas/VehiclePicker/Window/{Play,Back}
  Canvas/VehiclePicker/PurchaseDialogue/Window/{Yes,No}, Canvas/VehiclePicker/NotEnoughCoins/Window/Ok
"""
from .common import *  # noqa: F401,F403

PICKER = "Canvas/VehiclePicker"
GRID = f"{PICKER}/Window/Grid"
CARD = [0.12, 0.15, 0.21, 0.96]


def open_button(pos, size=(220, 64), font_size=26):
    return with_borders(button("Vehicles", "Vehicles", [call(PICKER, "SceneObject", "SetActive", True)], pos=pos, size=size,
                  font_size=font_size))


def _swatch_color(file):
    with open(os.path.join(RES, "templates", "vehicles", f"{file}.json")) as f:
        t = json.load(f)["template"]
    cc = next(c for c in t["components"] if c["type"] == "CarController")
    return cc.get("color", [0.6, 0.6, 0.6, 1])


def tile(i):
    path = f"{GRID}/Tile{i}"
    name, file = VEHICLES[i]
    col, row = i % 5, i // 5
    on_click = [call(GRID, "VehicleContentHandlerGP", "VehicleSelect", path)] + [
        call(f"{GRID}/Tile{k}/Picked", "SceneObject", "SetActive", k == i) for k in range(len(VEHICLES))]
    b = obj(f"Tile{i}", comps=[
        rect((0.5, 0.5), (-424 + 212 * col, 84 - 176 * row), (196, 160)),
        comp("Image", sprite=SPRITE_BUTTON, color=CARD, imageType="Sliced"),
        comp("Button", onClick=on_click, selectOnOpen=i == 0),
        comp("LockControllerGP", price=VEHICLE_PRICES[i], priceText=f"{path}/Lock/Price", lockImage=f"{path}/Lock",
             prefix=LOCK_PREFIX, id=i, catalogueName=CATALOGUE_NAMES[i])], children=[
        obj("Picked", active=False, comps=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[12, 12]),
            comp("Image", sprite=SPRITE_PANEL, color=ACCENT, imageType="Sliced", fillCenter=False,
                 raycastTarget=False)]),
        image("Swatch", pos=(0, 12), size=(120, 54), color=_swatch_color(file), sprite=SPRITE_BUTTON),
        label("Name", DISPLAY_NAMES[i], anchor=(0.5, 0), pos=(0, 34), size=(180, 32), font_size=20, bold=True),
        obj("Lock", active=False, comps=[stretch()], children=[
            image("Shade", size=(196, 160), color=[0, 0, 0, 0.45], sprite=SPRITE_BUTTON,
                  extra=[]),
            label("Caption", "LOCKED", anchor=(0.5, 1), pos=(0, -18), size=(160, 24), font_size=18, bold=True,
                  color=RED),
            label("Price", str(VEHICLE_PRICES[i]), anchor=(0.5, 0), pos=(0, 12), size=(160, 26), font_size=20,
                  bold=True, color=ACCENT)]),
    ])
    return b


def picker_panel(controller):
    """`controller`: the object of the scene's level controller, whose vehicles the grid switches."""
    sel = "VehicleSelectionGP"
    return with_borders(obj("VehiclePicker", active=False, comps=[
        stretch(), comp("Image", color=[0.02, 0.03, 0.05, 0.94]),
        comp(sel, PurchaseDialogue=f"{PICKER}/PurchaseDialogue", NotEnoughCoinsDialogue=f"{PICKER}/NotEnoughCoins")],
        children=[
            image("Window", size=(1120, 600), color=[0.07, 0.09, 0.13, 0.97], children=[
                label("Title", "Pick your vehicle", anchor=(0.5, 1), pos=(0, -40), size=(700, 56), font_size=36,
                      bold=True, color=ACCENT),
                label("Hint", "Pick a car you own, or buy one; then Play.", anchor=(0.5, 1), pos=(0, -84),
                      size=(700, 30), font_size=20, color=[1, 1, 1, 0.75]),
                obj("Grid", comps=[rect((0.5, 0.5), (0, -4), (1060, 352)),
                                   comp("VehicleContentHandlerGP", VS=PICKER, GPC=controller)],
                    children=[tile(i) for i in range(len(VEHICLES))]),
                button("Back", "Back", [call(PICKER, "SceneObject", "SetActive", False)], anchor=(0.5, 0),
                       pos=(-150, 48), size=(220, 60)),
                button("Play", "Play", [call("ScreensHandler", "GameplayScreensHandler", "RestartButtonPressed")],
                       anchor=(0.5, 0), pos=(150, 48), size=(220, 60), color=GREEN),
            ]),
            panel("PurchaseDialogue", "Buy this car?", [
                label("Info", "It stays yours for good, and the level starts again with it.", pos=(0, 20),
                      size=(520, 70), font_size=22),
                button("Yes", "Yes", [call(PICKER, sel, "YES")], pos=(130, -90), size=(180, 64), color=GREEN),
                button_fields(button("No", "No", [call(PICKER, sel, "closeDailogue")], pos=(-130, -90),
                                     size=(180, 64), color=RED), selectOnOpen=True),
            ], size=(600, 320), color=WINDOW),
            panel("NotEnoughCoins", "Not enough coins", [
                label("Info", "Finish levels and pick up coins to earn more.", pos=(0, 20), size=(500, 60),
                      font_size=22),
                button_fields(button("Ok", "OK", [call(PICKER, sel, "closeDailogue")], pos=(0, -90), color=GREEN),
                              selectOnOpen=True),
            ], size=(560, 300), color=WINDOW),
        ]))
