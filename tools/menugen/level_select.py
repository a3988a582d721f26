"""The level select (scene 4): the ten vehicle levels as buttons, each with its vehicle, its best
stars and (from level 2 on) its lock, the scroll between them, and the loading screens to the
gameplay and back to the garage or the menu."""
from scenes.objects import call, obj
from scenes.widgets import BOTTOM, TOP, TOP_LEFT, TOP_RIGHT, at, button, canvas, click, image, label
from common import camera, connectivity, loading_screen, modal, readout, setting_controller

LEVELS = 10
TRUCK_LEVELS = 5    # levels 1 to 5 are truck levels, the rest bus levels
PER_ROW = 5
INK = "#1a1a1a"


def level_button(i):
    """Level i + 1: its number and vehicle, its best stars (written from the save), and a lock the
    level lock manager takes away once the level is open. Level 1 is always open."""
    n = i + 1
    lock = [image("Lock", at(70, 40, 44, 44), "#00000099", sprite="lock", children=[
        label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")])] if i else []
    return button(f"Level{n}", None, at(-480 + 240 * (i % PER_ROW), 90 - 180 * (i // PER_ROW), 200, 140),
                  click(call("LevelLock", "startLevel", i)), "#4caf50", children=lock + [
        label("Text", f"Level {n}", at(-28, 40, 140, 40), 26, INK),
        label("Kind", "Truck" if n <= TRUCK_LEVELS else "Bus", at(-28, 2, 120, 30), 20, INK),
        label("Stars", "\u2606\u2606\u2606", at(0, -40, 190, 44), 32, "#fff59d")])


def scene(assets):
    levels = range(1, LEVELS + 1)
    lock = lambda op: click(call("LevelLock", op))  # noqa: E731
    return {"name": "levelSelect", "objects": [
        camera([0, 5, -16], [14, 0, 0], "#1b2a3a"),
        setting_controller(),
        connectivity(),
        obj("LevelLock", components=[
            {"type": "LevelLockManager", "loading": "Canvas/GameplayLoading", "backLoading": "Canvas/GarageLoading",
             "moveSlider": "Canvas/LevelScroll", "buttons": [f"Canvas/Levels/Level{n}" for n in levels if n > 1],
             "totalcoins": "Canvas/CashBar/Cash"}]),
        canvas("Canvas", [
            label("Title", "Select Level", at(0, -50, 600, 70, TOP), 48),
            readout("CashBar", "Cash", at(-150, -50, 280, 60, TOP_RIGHT)),
            obj("Levels", components=[at(0, 20, 1240, 400), {
                "type": "LevelSelectStars", "starTexts": [f"Canvas/Levels/Level{n}/Stars" for n in levels]}],
                children=[level_button(i) for i in range(LEVELS)]),
            image("LevelScroll", at(0, 155, 800, 24, BOTTOM), "#546e7a", extra=[{"type": "Scrollbar", "size": 0.5}]),
            button("ScrollLeft", "<", at(-470, 155, 80, 60, BOTTOM), lock("moveLeft"), "#f0a030"),
            button("ScrollRight", ">", at(470, 155, 80, 60, BOTTOM), lock("moveRight"), "#f0a030"),
            button("GarageButton", "Garage", at(120, -50, 180, 60, TOP_LEFT), lock("backToShop")),
            button("MenuButton", "Menu", at(0, 88, 200, 60, BOTTOM), lock("backToMain")),
            modal("NoNetworkPanel", (620, 300), "No internet connection", 40, heading_font=34, children=[
                button("OkButton", "OK", at(0, -80, 220, 64), click(call("Connectivity", "CloseNonetworkPanel")))]),
            loading_screen("GameplayLoading", 5),
            loading_screen("GarageLoading", 3),
        ]),
    ]}
