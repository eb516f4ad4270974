"""Which icon of the icon font (scripts/icon_glyphs.py) the level HUD's buttons and result panels
carry: object path -> icon name. Each scene has the entries it has widgets for. The icons sit
inside the buttons' rectangles, so the HUD layout table (hud_layout.py) is untouched."""

HUD_ICONS = {
    "Canvas/HUD/Pause": "pause",
    "Canvas/HUD/Coins/Icon": "star",
    "Canvas/HUD/Diamonds/Icon": "diamond",
    "Canvas/HUD/Reset": "refresh",
    "Canvas/HUD/ShowroomReset": "refresh",
    "Canvas/HUD/Camera": "video-camera",
    "Canvas/HUD/CinematicCam": "film",
    "Canvas/PauseScreen/Window/Resume": "play",
    "Canvas/PauseScreen/Window/Restart": "repeat",
    "Canvas/PauseScreen/Window/Vehicles": "car",
    "Canvas/PauseScreen/Window/Home": "home",
    "Canvas/GameCompleteScreen/Window/Next": "step-forward",
    "Canvas/GameCompleteScreen/Window/Restart": "repeat",
    "Canvas/GameCompleteScreen/Window/Vehicles": "car",
    "Canvas/GameCompleteScreen/Window/Home": "home",
    "Canvas/GameFailScreen/Window/Restart": "repeat",
    "Canvas/GameFailScreen/Window/Vehicles": "car",
    "Canvas/GameFailScreen/Window/Home": "home",
    "Canvas/SettingsScreen/Window/Back": "arrow-left",
}
