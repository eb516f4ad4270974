#!/usr/bin/env python3
"""Writes the economy's screens: the daily reward dialog, the card gift panel and the balance bar
as templates under resources/templates/ui/, the product screen "ProductPurchase", and two small
demo scenes that show the dialog and the card gift on their own. Edit the tables here, run it,
then `build/src/game validate`.

The reward cycle and the card tiers name products by their position in the product list of
resources/settings/GameplaySettings.json (0 Double Coins, 1 Fuel Can, 2 Nitro Tuning)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_glyphs import add_icons  # noqa: E402
from ui_theming import theme  # noqa: E402
from levels.common import (ACCENT, FONT, FONT_BOLD, GREEN, GREY, PANEL, RES, SPRITE_BUTTON, SPRITE_CIRCLE,  # noqa: E402
                           SPRITE_PANEL, WHITE, button, button_fields, call, comp, image, label, obj, rect,
                           stretch)

COIN = [0.98, 0.78, 0.2, 1]
DIAMOND = [0.35, 0.85, 1.0, 1]
PRODUCT = [0.95, 0.45, 0.3, 1]
CELL = [0.16, 0.19, 0.25, 0.95]
DIM = [0, 0, 0, 0.6]
WINDOW = [0.07, 0.09, 0.13, 1]  # opaque: nothing of the screen below shows through a dialog
CHECK = "ui/check.png"

# The seven days: (kind, amount or product position).
DAILY_CYCLE = [("Coins", 100), ("Diamonds", 2), ("Product", 1), ("Coins", 250), ("Diamonds", 5),
               ("Product", 0), ("Coins", 500)]

# Card tiers, modest to generous; the tier follows the level (level / levels x tiers).
CARD_TIERS = [
    dict(Coins=[50, 100], Diamonds=[1], ProductIds=[1]),
    dict(Coins=[100, 200], Diamonds=[1, 2], ProductIds=[1]),
    dict(Coins=[200, 300], Diamonds=[2, 3], ProductIds=[1, 2]),
    dict(Coins=[300, 500], Diamonds=[3, 5], ProductIds=[0, 1, 2]),
]

# The product screen's cells, in order: product position and what owning it does.
SHOP_PRODUCTS = [(0, "Coins on the road pay double"), (1, "+50 fuel at the start of a level"),
                 (2, "Nitro pushes to 1.8x top speed")]


# The signs of the icon font stamped on the balance bar's coin and diamond.
CURRENCY_ICONS = {"CurrencyBar/Coins/Icon": "star", "CurrencyBar/Diamonds/Icon": "diamond"}


def write_json(rel, doc):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(theme(doc), f, indent=1)
        f.write("\n")
    print("wrote", "resources/" + rel)


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 40), font_size=24, color=WHITE,
         align="MiddleCenter", bold=False, active=True):
    """A label that never takes touches (labels over buttons must let the press through)."""
    o = label(name, value, anchor=anchor, pos=pos, size=size, font_size=font_size, color=color, align=align,
              bold=bold, active=active)
    o["components"][1]["raycastTarget"] = False
    return o


def icon(name, color, pos=(0, 0), size=(80, 80), anchor=(0.5, 0.5)):
    o = image(name, anchor=anchor, pos=pos, size=size, color=color, sprite=SPRITE_CIRCLE, image_type="Simple")
    o["components"][1]["raycastTarget"] = False
    return o


# ----- balance bar -----

def currency_bar():
    """Coins and diamonds, top right; instanced by every screen that shows a balance."""
    return obj("CurrencyBar", comps=[
        rect((1, 1), (-190, -40), (340, 56)),
        comp("CoinsDiamondsDisplayCount", CoinsCountDisplay="CurrencyBar/Coins/Value",
             DiamondsCountDisplay="CurrencyBar/Diamonds/Value")], children=[
        image("Coins", anchor=(0, 0.5), pos=(82, 0), size=(164, 52), color=PANEL, children=[
            icon("Icon", COIN, anchor=(0, 0.5), pos=(28, 0), size=(34, 34)),
            text("Value", "0", anchor=(1, 0.5), pos=(-58, 0), size=(100, 44), font_size=26, bold=True,
                 align="MiddleRight")]),
        image("Diamonds", anchor=(1, 0.5), pos=(-82, 0), size=(164, 52), color=PANEL, children=[
            icon("Icon", DIAMOND, anchor=(0, 0.5), pos=(28, 0), size=(34, 34)),
            text("Value", "0", anchor=(1, 0.5), pos=(-58, 0), size=(100, 44), font_size=26, bold=True,
                 align="MiddleRight")]),
    ])


# ----- daily reward dialog -----

CELL_W, CELL_H, CELL_GAP = 140, 220, 8


def reward_cell():
    p = "DailyRewardDialogue/Window/Viewport/Row/CellTemplate"
    return obj("CellTemplate", active=False, comps=[
        rect((0, 0.5), (0, 0), (CELL_W, CELL_H)),
        comp("Image", sprite=SPRITE_PANEL, color=CELL, imageType="Sliced"),
        comp("DailyRewardUI", Heading=p + "/Heading", Name=p + "/Name", Ammount=p + "/Ammount",
             Icon=p + "/Icon", Claimed=p + "/Claimed")], children=[
        text("Heading", "Day 1", anchor=(0.5, 1), pos=(0, -24), size=(CELL_W - 16, 34), font_size=24, bold=True),
        icon("Icon", COIN, pos=(0, 22), size=(76, 76)),
        text("Ammount", "100", anchor=(0.5, 0), pos=(0, 62), size=(CELL_W - 16, 34), font_size=28, bold=True,
             color=ACCENT),
        text("Name", "Coins", anchor=(0.5, 0), pos=(0, 28), size=(CELL_W - 16, 28), font_size=20),
        obj("Claimed", active=False, comps=[stretch(), comp("Image", sprite=SPRITE_PANEL, color=[0.04, 0.05, 0.07, 0.95],
                                                            imageType="Sliced", raycastTarget=False)],
            children=[
                image("Check", pos=(0, 20), size=(64, 64), color=GREEN, sprite=CHECK, image_type="Simple"),
                text("Caption", "Claimed", pos=(0, -50), size=(CELL_W - 16, 30), font_size=22, color=GREEN,
                     bold=True)]),
    ])


def daily_reward(kind, value):
    r = {"Reward": kind, "Icon": SPRITE_CIRCLE}
    if kind == "Coins":
        r["CoinsToGive"] = value
    elif kind == "Diamonds":
        r["DiamondsToGive"] = value
    else:
        r["ProductIdToGive"] = value
    return r


def daily_reward_dialog():
    root = "DailyRewardDialogue"
    w = root + "/Window"
    row_w = len(DAILY_CYCLE) * CELL_W + (len(DAILY_CYCLE) - 1) * CELL_GAP
    return obj(root, comps=[
        stretch(), comp("Image", color=DIM),
        comp("DailyRewardDialogueHandler",
             Rewards=[daily_reward(k, v) for k, v in DAILY_CYCLE],
             TimeDisplay=w + "/NoClaim/Time", Claim=w + "/Claim", NoClaim=w + "/NoClaim",
             ClaimObjectGlow=w + "/Viewport/Glow", RewardCellTemplate=w + "/Viewport/Row/CellTemplate",
             RewardCellsParent=w + "/Viewport/Row")], children=[
        image("Window", size=(1120, 560), color=WINDOW, children=[
            text("Title", "Daily Rewards", anchor=(0.5, 1), pos=(0, -44), size=(800, 56), font_size=38, bold=True,
                 color=ACCENT),
            text("Subtitle", "Come back every day: the seventh day pays the most.", anchor=(0.5, 1),
                 pos=(0, -90), size=(900, 32), font_size=22, color=[0.8, 0.84, 0.9, 1]),
            obj("Viewport", comps=[
                rect((0.5, 0.5), (0, 10), (1060, CELL_H + 30)),
                comp("Image", color=[0, 0, 0, 0.25]), comp("Mask", showMaskGraphic=True)], children=[
                obj("Row", comps=[
                    rect((0, 0.5), (0, 0), (row_w, CELL_H), pivot=(0, 0.5)),
                    comp("HorizontalLayoutGroup", spacing=CELL_GAP, childAlignment="MiddleLeft",
                         childForceExpandWidth=False, childForceExpandHeight=False)],
                    children=[reward_cell()]),
                obj("Glow", active=False, comps=[
                    comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[14, 14]),
                    comp("Image", sprite=SPRITE_PANEL, color=[1, 0.85, 0.2, 0.55], imageType="Sliced",
                         raycastTarget=False)]),
            ]),
            button_fields(button("Claim", "Claim", [call(root, "DailyRewardDialogueHandler", "ClaimDailyReward")],
                                 anchor=(0.5, 0), pos=(0, 70), size=(260, 70), color=GREEN, font_size=30),
                          selectOnOpen=True),
            obj("NoClaim", active=False, comps=[rect((0.5, 0), (0, 70), (520, 80))], children=[
                text("Caption", "Next reward in", pos=(-110, 0), size=(260, 44), font_size=26, align="MiddleRight"),
                text("Time", "00:00:00", pos=(145, 0), size=(200, 56), font_size=36, bold=True, color=ACCENT,
                     align="MiddleLeft"),
            ]),
            button("Close", "X", [call(root, "DailyRewardDialogueHandler", "CloseButtonPressed")],
                   anchor=(1, 1), pos=(-44, -44), size=(60, 60), font_size=28),
        ]),
    ])


# ----- card gift -----

def card_gift_panel():
    root = "CardGiftScreen"
    w = root + "/Window"
    cards = [button(f"Card{i + 1}", "?", [call(root, "RandomCardGiftGenerator", "GiveRandomGiftWithSelectedLevel")],
                    pos=(-230 + 230 * i, 10), size=(190, 250), color=[0.22, 0.3, 0.55, 1], font_size=72)
             for i in range(3)]
    cards[0] = button_fields(cards[0], selectOnOpen=True)
    return obj(root, active=False, comps=[
        stretch(), comp("Image", color=DIM),
        comp("RandomCardGiftGenerator", CardResultShowText=w + "/RandomCardResult",
             Buttons=[w + f"/Cards/Card{i + 1}" for i in range(3)], HideButtonsOnGiftGive=True,
             Tiers=[dict(t, TierId=i) for i, t in enumerate(CARD_TIERS)],
             ObjectToRecieveMessageAfterGiftRecieve=None, Message="GiftDidGivenNonStatic",
             DoneButton=w + "/Done")], children=[
        image("Window", size=(860, 520), color=WINDOW, children=[
            text("Title", "A gift for you", anchor=(0.5, 1), pos=(0, -44), size=(700, 56), font_size=38,
                 bold=True, color=ACCENT),
            text("Hint", "Pick a card", anchor=(0.5, 1), pos=(0, -92), size=(700, 32), font_size=24,
                 color=[0.8, 0.84, 0.9, 1]),
            obj("Cards", comps=[stretch()], children=cards),
            text("RandomCardResult", "", pos=(0, 10), size=(780, 120), font_size=34, bold=True, color=WHITE),
            button_fields(button("Done", "Collect", [call(root, "RandomCardGiftGenerator", "GiftMessage")],
                                 anchor=(0.5, 0), pos=(0, 64), size=(240, 66), color=GREEN, font_size=28,
                                 active=False), selectOnOpen=True),
        ]),
    ])


# ----- product screen -----

def product_cell():
    p = "Canvas/Shop/Cells/CellTemplate"

    def buy_button(name, unit, color, pos):
        return obj(name, comps=[
            rect((0.5, 0), pos, (240, 56)),
            comp("Image", sprite=SPRITE_BUTTON, color=color, imageType="Sliced"),
            comp("Button")], children=[
            text("Price", "0", pos=(-52, 0), size=(100, 44), font_size=26, bold=True, align="MiddleRight"),
            text("Unit", unit, pos=(56, 0), size=(104, 40), font_size=22, align="MiddleLeft"),
        ])

    return obj("CellTemplate", active=False, comps=[
        rect((0, 0.5), (0, 0), (300, 420)),
        comp("Image", sprite=SPRITE_PANEL, color=CELL, imageType="Sliced"),
        comp("ProductUI", Name=p + "/Name", Description=p + "/Description", Ammount=p + "/Ammount", DebugStat=p + "/DebugStat",
             ConsumablePurchasedCount=p + "/Count", Icon=p + "/Icon",
             NonConsumableLockedImage=p + "/Locked", NonConsumablePurchasedImage=p + "/Owned",
             CoinPurchaseButton=p + "/BuyWithCoins", DiamondPurchaseButton=p + "/BuyWithDiamonds",
             PriceInCoins=p + "/BuyWithCoins/Price", PriceInDiamonds=p + "/BuyWithDiamonds/Price")], children=[
        text("Name", "Product", anchor=(0.5, 1), pos=(0, -30), size=(280, 40), font_size=28, bold=True,
             color=ACCENT),
        icon("Icon", PRODUCT, pos=(0, 90), size=(88, 88)),
        text("Description", "", anchor=(0.5, 1), pos=(0, -66), size=(280, 28), font_size=18,
             color=[0.8, 0.84, 0.9, 1]),
        text("Ammount", "x1", pos=(0, 30), size=(200, 36), font_size=26, bold=True),
        text("Count", "Owned 0", pos=(0, -8), size=(240, 32), font_size=22, color=[0.8, 0.84, 0.9, 1]),
        obj("Locked", comps=[rect((0.5, 0.5), (0, -8), (240, 32))], children=[
            text("Caption", "Not owned", size=(240, 32), font_size=22, color=[0.65, 0.68, 0.74, 1])]),
        obj("Owned", active=False, comps=[rect((0.5, 0), (0, 90), (240, 100))], children=[
            image("Check", pos=(-60, 0), size=(56, 56), color=GREEN, sprite=CHECK, image_type="Simple"),
            text("Caption", "Owned", pos=(40, 0), size=(140, 44), font_size=30, bold=True, color=GREEN,
                 align="MiddleLeft")]),
        buy_button("BuyWithCoins", "coins", [0.55, 0.42, 0.1, 1], (0, 108)),
        buy_button("BuyWithDiamonds", "diamonds", [0.12, 0.42, 0.6, 1], (0, 42)),
        text("DebugStat", "", anchor=(0.5, 0), pos=(0, 8), size=(290, 14), font_size=10,
             color=[0.5, 0.53, 0.6, 1], active=False),
    ])


def product_purchase_scene():
    return {"format": 1, "objects": [
        obj("Main Camera", tag="MainCamera", comps=[comp("Camera", clearFlags="SolidColor",
                                                         backgroundColor=[0.05, 0.06, 0.09, 1])]),
        obj("Canvas", comps=[
            comp("RectTransform"),
            comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                 matchWidthOrHeight=0.5)], children=[
            obj("Background", comps=[stretch(), comp("Image", color=[0.08, 0.1, 0.14, 1])]),
            text("Title", "Shop", anchor=(0.5, 1), pos=(0, -44), size=(400, 60), font_size=44, bold=True,
                 color=ACCENT),
            {"template": "templates/ui/currency_bar.json"},
            button_fields(button("Back", "Back", [call("Canvas/Back", "ProductSceneHandler", "StoreBackPressed")],
                                 anchor=(0, 1), pos=(90, -40), size=(140, 56), font_size=26,
                                 extra=[comp("ProductSceneHandler")]), shortcut="Exit"),
            obj("Shop", comps=[
                rect((0.5, 0.5), (0, -30), (1000, 440)),
                comp("ProductsPurchaseHandler",
                     Products=[{"ProductId": i, "Icon": SPRITE_CIRCLE, "Description": d} for i, d in SHOP_PRODUCTS],
                     ProducUIParent="Canvas/Shop/Cells", ProductUICell="Canvas/Shop/Cells/CellTemplate")],
                children=[obj("Cells", comps=[
                    stretch(),
                    comp("HorizontalLayoutGroup", spacing=30, childAlignment="MiddleCenter",
                         childForceExpandWidth=False, childForceExpandHeight=False)],
                    children=[product_cell()])]),
        ]),
    ]}


# ----- demo scenes -----

def demo_canvas(children):
    return obj("Canvas", comps=[
        comp("RectTransform"),
        comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
        children=[obj("Background", comps=[stretch(), comp("Image", color=[0.1, 0.14, 0.2, 1])])] + children)


def demo_camera():
    return obj("Main Camera", tag="MainCamera", comps=[comp("Camera", clearFlags="SolidColor",
                                                             backgroundColor=[0.05, 0.06, 0.09, 1])])


def daily_reward_demo():
    """A stand-in main menu: the daily reward check, its dialog, the menu's reward button and a
    button that comes back to the menu through the loading scene, as leaving a level does."""
    return {"format": 1, "objects": [
        demo_camera(),
        demo_canvas([
            {"template": "templates/ui/currency_bar.json"},
            button("DailyRewardButton", "Daily Reward",
                   [call("DailyRewards", "DailyRewardsHandler", "ShowDailyRewardScreenButtonPressed")],
                   anchor=(0, 1), pos=(130, -40), size=(220, 56), font_size=24),
            button("MenuAgain", "Menu again", [call("Canvas/MenuAgain", "SceneLoader", "LoadScene", "DailyRewardDemo")],
                   anchor=(0, 0), pos=(130, 40), size=(220, 56), font_size=24, extra=[comp("SceneLoader")]),
            {"template": "templates/ui/daily_reward_dialog.json", "name": "DailyRewardDialogTemplate",
             "active": False},
        ]),
        obj("DailyRewards", comps=[comp("DailyRewardsHandler",
                                        DailyRewardDialogueTemplate="Canvas/DailyRewardDialogTemplate")]),
    ]}


def card_gift_demo():
    """A stand-in level end: the Complete button reports a completion to the result screens, which
    show the card gift first and the completion panel once the gift is collected."""
    h = "ScreensHandler"
    return {"format": 1, "objects": [
        demo_camera(),
        demo_canvas([
            {"template": "templates/ui/currency_bar.json"},
            button("Complete", "Complete level", [call(h, "GameplayScreensHandler", "LevelDidCompletedNonStatic")],
                   pos=(0, 0), size=(300, 70)),
            obj("GameCompleteScreen", active=False, comps=[stretch(), comp("Image", color=DIM)], children=[
                image("Window", size=(620, 300), color=PANEL, children=[
                    text("Title", "Level Complete!", anchor=(0.5, 1), pos=(0, -44), size=(560, 56), font_size=36,
                         bold=True, color=ACCENT)])]),
            {"template": "templates/ui/card_gift_panel.json",
             "overrides": {"": {"RandomCardGiftGenerator": {"ObjectToRecieveMessageAfterGiftRecieve": h}}}},
        ]),
        obj(h, comps=[comp("GameplayScreensHandler", GCScreen="Canvas/GameCompleteScreen",
                           RandomCardScreen="Canvas/CardGiftScreen", GiveCardOnLevelComplete=True)]),
    ]}


def main():
    write_json("templates/ui/currency_bar.json", add_icons({"format": 1, "template": currency_bar()}, CURRENCY_ICONS))
    write_json("templates/ui/daily_reward_dialog.json", {"format": 1, "template": daily_reward_dialog()})
    write_json("templates/ui/card_gift_panel.json", {"format": 1, "template": card_gift_panel()})
    write_json("scenes/product_purchase.json", product_purchase_scene())
    write_json("scenes/daily_reward_demo.json", daily_reward_demo())
    write_json("scenes/card_gift_demo.json", card_gift_demo())


if __name__ == "__main__":
    main()
