"""What the result panels tell the player beyond the buttons: why a level failed, the coin
balance after the reward, and three star slots that show the empty ones too."""
from .common import *  # noqa: F401,F403

WINDOW = "Canvas/{}/Window/"
EMPTY_STAR = [0.5, 0.52, 0.56, 0.45]  # a grey that shows on dark and light panels alike


def star_slots(prefix):
    """Dim discs under the three stars: the stars not earned still show as empty slots."""
    return [image(f"{prefix}Slot{i + 1}", pos=(-110 + 110 * i, 60), size=(90, 90), color=EMPTY_STAR,
                  sprite=SPRITE_CIRCLE, image_type="Simple")
            for i in range(3)]


def total_label():
    return [label("Total", "", pos=(0, 2), size=(420, 30), font_size=22, color=WHITE)]


def fail_reason_label():
    return [label("Reason", "", pos=(0, 40), size=(500, 50), font_size=32, color=RED, bold=True)]


def result_fields():
    """The controller fields that point at these labels."""
    return {"totalText": WINDOW.format("GameCompleteScreen") + "Total",
            "failReasonText": WINDOW.format("GameFailScreen") + "Reason"}
