"""The company profile: the profile panel with the statistics, and the editing screen with the
two name inputs, the avatar and logo pickers and the warning shown when no driver name is given.
CompanyInfo (on the "Profile" object) shows the editing screen on the first start.

Paths tests rely on:
  Canvas/EditProfile/Info/{Company,Driver,AvatarButton,LogoButton,Done}
  Canvas/EditProfile/Avatars/{Avatar0..5,Choose}, Canvas/EditProfile/Logos/{Logo0..5,Choose}
  Canvas/EditProfile/Warning/Window/Ok
  Canvas/CompanyProfile/Window/{Edit,Close}
"""
from levels.common import panel as dialog
from .widgets import *  # noqa: F401,F403

PANEL = "Canvas/CompanyProfile"
PWIN = f"{PANEL}/Window"
EDIT = "Canvas/EditProfile"
INFO = f"{EDIT}/Info"
AVATARS = f"{EDIT}/Avatars"
LOGOS = f"{EDIT}/Logos"
WARNING = f"{EDIT}/Warning"
PICTURES = 6


def avatar(i):
    return f"ui/profile/avatar_{i}.png"


def logo(i):
    return f"ui/profile/logo_{i}.png"


def ci(method, arg=None):
    return call(PROFILE, "CompanyInfo", method, arg)


def controller():
    return obj(PROFILE, comps=[comp(
        "CompanyInfo", sound="SoundController",
        Logo_Sprites=[logo(i) for i in range(PICTURES)], Avatar_Sprites=[avatar(i) for i in range(PICTURES)],
        OwnerName=f"{PWIN}/Owner", CompanyName=f"{PWIN}/Company", DriverAvatar=f"{PWIN}/Avatar",
        CompanyLogo=f"{PWIN}/Logo", EditScreen=EDIT, Profile=PANEL, LogoSelection=LOGOS, AvatarSelection=AVATARS,
        MainEditingInfo=INFO, SettingDailogue="Canvas/Settings", Logo=f"{INFO}/LogoButton/Picture",
        Avatar=f"{INFO}/AvatarButton/Picture", companyName=f"{INFO}/Company", DriverName=f"{INFO}/Driver",
        TotalVehicles=f"{PWIN}/Stats/Vehicles", TotalLevels=f"{PWIN}/Stats/Levels",
        TotalIncome=f"{PWIN}/Stats/Income", Dialog=WARNING,
        DriverAvatarInMM="Canvas/MainPanel/Badge/Avatar", LogoImageInMM="Canvas/MainPanel/Badge/Logo",
        CompanyNameInMM="Canvas/MainPanel/Badge/Company", OwnerNameInMM="Canvas/MainPanel/Badge/Owner")])


def stat(key, caption, x):
    return obj(key + "Stat", comps=[rect((0.5, 0.5), (x, 0), (190, 90))], children=[
        image("Back", size=(190, 90), color=CARD),
        label("Caption", caption, pos=(0, 20), size=(170, 30), font_size=19, color=[1, 1, 1, 0.75])])


def panel():
    stats = [("Vehicles", "Vehicles", -210), ("Levels", "Levels", 0), ("Income", "Coins", 210)]
    return screen("CompanyProfile", [window("Window", (720, 540), [
        title("Company profile", y=-40),
        picture("Avatar", avatar(0), pos=(-200, 110), size=(150, 150)),
        picture("Logo", logo(0), pos=(-50, 110), size=(110, 110)),
        label("Company", "", anchor=(0.5, 0.5), pos=(170, 140), size=(300, 44), font_size=30, bold=True,
              align="MiddleLeft"),
        label("Owner", "", anchor=(0.5, 0.5), pos=(170, 94), size=(300, 36), font_size=24, align="MiddleLeft",
              color=[1, 1, 1, 0.8]),
        obj("Stats", comps=[rect((0.5, 0.5), (0, -60), (660, 90))],
            children=[stat(k, c, x) for k, c, x in stats] + [
                label(k, "0", pos=(x, -14), size=(170, 40), font_size=30, bold=True, color=ACCENT)
                for k, _, x in stats]),
        button("Edit", "Edit", [ci("EditButtonPressed")], pos=(-130, -196), size=(220, 60)),
        button_fields(button("Close", "Close", [ci("closeCompanyScreen")], pos=(130, -196), size=(220, 60),
                             color=GREEN), selectOnOpen=True),
    ])])


def picture_button(name, sprite, on_click, pos, size=(120, 120)):
    return obj(name, comps=[rect((0.5, 0.5), pos, size),
                            comp("Image", sprite=SPRITE_BUTTON, color=CARD, imageType="Sliced"),
                            comp("Button", onClick=on_click)], children=[
        picture("Picture", sprite, size=(size[0] - 16, size[1] - 16))])


def picker(name, heading, sprites, select, choose):
    buttons = [picture_button(f"{name[:-1]}{i}", sprites[i], [ci(select, i)], (-300 + 120 * i, 20))
               for i in range(PICTURES)]
    buttons[0] = button_fields(buttons[0], selectOnOpen=True)
    return window(name, (820, 360), [title(heading, y=-40)] + buttons + [
        button("Choose", "Choose", [ci(choose)], anchor=(0.5, 0), pos=(0, 50), size=(220, 60), color=GREEN)])


def edit_screen():
    info = window("Info", (760, 560), [
        title("Your transport company", y=-40),
        label("CompanyCaption", "Company name", anchor=(0.5, 0.5), pos=(-120, 180), size=(420, 30), font_size=20,
              align="MiddleLeft", color=[1, 1, 1, 0.8]),
        input_field("Company", f"{INFO}/Company", (0.5, 0.5), (-120, 140), (420, 54), "e.g. Zelk Haulage",
                    [ci("OnEndEditString_CompanyName")]),
        label("DriverCaption", "Driver name", anchor=(0.5, 0.5), pos=(-120, 80), size=(420, 30), font_size=20,
              align="MiddleLeft", color=[1, 1, 1, 0.8]),
        input_field("Driver", f"{INFO}/Driver", (0.5, 0.5), (-120, 40), (420, 54), "Your name",
                    [ci("OnEndEditString_DriverName")]),
        picture_button("AvatarButton", avatar(0), [ci("AvatarSelectionButtonPressed")], (225, 120), (150, 150)),
        label("AvatarCaption", "Driver", anchor=(0.5, 0.5), pos=(225, 30), size=(150, 30), font_size=19,
              color=[1, 1, 1, 0.8]),
        picture_button("LogoButton", logo(0), [ci("LogoSelectionButtonPressed"), show(INFO, False)], (225, -90),
                       (150, 150)),
        label("LogoCaption", "Logo", anchor=(0.5, 0.5), pos=(225, -180), size=(150, 30), font_size=19,
              color=[1, 1, 1, 0.8]),
        label("Hint", "Tap a picture to change it.", anchor=(0.5, 0.5), pos=(-120, -40), size=(420, 30),
              font_size=19, color=[1, 1, 1, 0.65]),
        button_fields(button("Done", "Done", [ci("Close")], anchor=(0.5, 0), pos=(-120, 52), size=(260, 64),
                             color=GREEN), selectOnOpen=True),
    ])
    avatars = picker("Avatars", "Pick your driver", [avatar(i) for i in range(PICTURES)], "SelectAvatar",
                     "ChooseAvatar")
    avatars["active"] = False
    logos = picker("Logos", "Pick your logo", [logo(i) for i in range(PICTURES)], "SelectLogo", "ChooseLogo")
    logos["active"] = False
    warning = dialog("Warning", "Who is driving?", [
        label("Info", "Enter a driver name to start.", pos=(0, 20), size=(500, 60), font_size=24),
        button_fields(button("Ok", "OK", [show(WARNING, False)], pos=(0, -90), color=GREEN), selectOnOpen=True),
    ], size=(560, 300), color=WINDOW)
    return screen("EditProfile", [info, avatars, logos, warning], color=[0.03, 0.04, 0.06, 0.96])
