"""The level select (scene 4): the ten vehicle levels as buttons with their lock, vehicle and
best stars, the tips pages, and the loading screens to the gameplay and back to the garage."""
from scenes.objects import call, mesh_renderer, model_renderer, obj  # noqa: F401
from scenes.widgets import (
    BOTTOM,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    CENTER,
    LEFT,
    RIGHT,
    TOP,
    TOP_LEFT,  # noqa: F401
    TOP_RIGHT,
    at,
    button,
    button_component,
    canvas,
    click,
    fill,
    group,
    hide,
    image,
    image_component,
    label,
    show,
    span,
    text_component,
)


def scene(assets):
    return {
        "name": "levelSelect",
        "objects": [
            obj(
                "Main Camera",
                position=[0, 5, -16],
                rotation=[14, 0, 0],
                components=[
                    {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#1b2a3a"},
                    {"type": "AudioListener"},
                ],
                tag="MainCamera",
            ),
            obj(
                "SettingController",
                components=[
                    {"type": "AudioSource", "playOnAwake": False},
                    {
                        "type": "SettingController",
                        "MainManueClip": "menuMusic",
                        "BgMusicValume": 0.6,
                        "OnButtonPressSource": ".",
                        "ButtonPressClip": "click",
                    },
                ],
            ),
            obj(
                "Connectivity",
                components=[
                    {"type": "ConnectionavailabiltyModified", "NonetworkPanel": "Canvas/NoNetworkPanel"}
                ],
            ),
            obj(
                "LevelLock",
                components=[
                    {
                        "type": "LevelLockManager",
                        "loading": "Canvas/GameplayLoading",
                        "backLoading": "Canvas/GarageLoading",
                        "moveSlider": "Canvas/LevelScroll",
                        "buttons": [
                            "Canvas/Levels/Level2",
                            "Canvas/Levels/Level3",
                            "Canvas/Levels/Level4",
                            "Canvas/Levels/Level5",
                            "Canvas/Levels/Level6",
                            "Canvas/Levels/Level7",
                            "Canvas/Levels/Level8",
                            "Canvas/Levels/Level9",
                            "Canvas/Levels/Level10",
                        ],
                        "totalcoins": "Canvas/CashBar/Cash",
                    }
                ],
            ),
            obj(
                "Canvas",
                components=[{"type": "Canvas", "referenceResolution": [1280, 720]}],
                children=[
                    label("Title", "Select Level", at(0, -50, 600, 70, TOP), 48),
                    image(
                        "CashBar",
                        at(-150, -50, 280, 60, TOP_RIGHT),
                        "#00000080",
                        children=[
                            label("Caption", "Cash", at(-70, 0, 120, 50), 24, "#ffd54f"),
                            label("Cash", "0", at(60, 0, 160, 50), 28),
                        ],
                    ),
                    group(
                        "Levels",
                        at(0, 20, 1240, 400),
                        extra=[
                            {
                                "type": "LevelSelectStars",
                                "starTexts": [
                                    "Canvas/Levels/Level1/Stars",
                                    "Canvas/Levels/Level2/Stars",
                                    "Canvas/Levels/Level3/Stars",
                                    "Canvas/Levels/Level4/Stars",
                                    "Canvas/Levels/Level5/Stars",
                                    "Canvas/Levels/Level6/Stars",
                                    "Canvas/Levels/Level7/Stars",
                                    "Canvas/Levels/Level8/Stars",
                                    "Canvas/Levels/Level9/Stars",
                                    "Canvas/Levels/Level10/Stars",
                                ],
                            }
                        ],
                        children=[
                            image(
                                "Level1",
                                at(-480, 90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 0)))],
                                children=[
                                    label("Text", "Level 1", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Truck", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level2",
                                at(-240, 90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 1)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 2", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Truck", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level3",
                                at(0, 90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 2)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 3", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Truck", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level4",
                                at(240, 90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 3)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 4", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Truck", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level5",
                                at(480, 90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 4)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 5", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Truck", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level6",
                                at(-480, -90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 5)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 6", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Bus", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level7",
                                at(-240, -90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 6)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 7", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Bus", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level8",
                                at(0, -90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 7)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 8", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Bus", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level9",
                                at(240, -90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 8)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 9", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Bus", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                            image(
                                "Level10",
                                at(480, -90, 200, 140),
                                "#4caf50",
                                extra=[button_component(click(call("LevelLock", "startLevel", 9)))],
                                children=[
                                    image(
                                        "Lock",
                                        at(70, 40, 44, 44),
                                        "#00000099",
                                        sprite="lock",
                                        children=[
                                            label("Text", "Locked", at(0, -14, 80, 20, BOTTOM), 14, "#ffd54f")
                                        ],
                                    ),
                                    label("Text", "Level 10", at(-28, 40, 140, 40), 26, "#1a1a1a"),
                                    label("Kind", "Bus", at(-28, 2, 120, 30), 20, "#1a1a1a"),
                                    label("Stars", "☆☆☆", at(0, -40, 190, 44), 32, "#fff59d"),
                                ],
                            ),
                        ],
                    ),
                    image(
                        "LevelScroll",
                        at(0, 155, 800, 24, BOTTOM),
                        "#546e7a",
                        extra=[{"type": "Scrollbar", "size": 0.5}],
                    ),
                    button(
                        "ScrollLeft",
                        "<",
                        at(-470, 155, 80, 60, BOTTOM),
                        click(call("LevelLock", "moveLeft")),
                        "#f0a030",
                    ),
                    button(
                        "ScrollRight",
                        ">",
                        at(470, 155, 80, 60, BOTTOM),
                        click(call("LevelLock", "moveRight")),
                        "#f0a030",
                    ),
                    button(
                        "GarageButton",
                        "Garage",
                        at(120, -50, 180, 60, TOP_LEFT),
                        click(call("LevelLock", "backToShop")),
                    ),
                    button(
                        "MenuButton",
                        "Menu",
                        at(0, 88, 200, 60, BOTTOM),
                        click(call("LevelLock", "backToMain")),
                    ),
                    image(
                        "NoNetworkPanel",
                        at(0, 0, 620, 300),
                        "#00000000",
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "No internet connection", at(0, 40, 600, 60), 34),
                            button(
                                "OkButton",
                                "OK",
                                at(0, -80, 220, 64),
                                click(call("Connectivity", "CloseNonetworkPanel")),
                            ),
                        ],
                    ),
                    image(
                        "GameplayLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/GameplayLoading/Bar"],
                                "LoadingSceneIndex": 5,
                                "wait": 2,
                            }
                        ],
                        active=False,
                        children=[
                            label("Text", "Loading...", at(0, 40, 600, 60), 40),
                            image("BarBack", at(0, -40, 640, 28), "#37474f"),
                            image("Bar", at(0, -40, 640, 28), "#f0a030", fill_amount=0),
                        ],
                    ),
                    image(
                        "GarageLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/GarageLoading/Bar"],
                                "LoadingSceneIndex": 3,
                                "wait": 2,
                            }
                        ],
                        active=False,
                        children=[
                            label("Text", "Loading...", at(0, 40, 600, 60), 40),
                            image("BarBack", at(0, -40, 640, 28), "#37474f"),
                            image("Bar", at(0, -40, 640, 28), "#f0a030", fill_amount=0),
                        ],
                    ),
                ],
            ),
        ],
    }
