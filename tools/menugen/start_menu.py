"""The main menu (scene 2): the menu's turntable with a coach on show, the start panel and the
panels it opens (the game choice, the template levels' difficulty, level and gear choice,
settings, the item store, the rating prompt, the quit question), the loading screens and the
testers' ad panel."""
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


def scene():
    return {
        "name": "startMenu",
        "objects": [
            obj(
                "Main Camera",
                position=[0, 4, -12],
                rotation=[14, 0, 0],
                components=[
                    {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#30405a"},
                    {"type": "AudioListener"},
                ],
                tag="MainCamera",
            ),
            obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light"}]),
            obj(
                "Backdrop",
                components=[{"type": "CameraRotate", "speed": 6}],
                children=[
                    obj(
                        "Ground",
                        position=[0, 0, 0],
                        scale=[60, 1, 60],
                        components=[mesh_renderer("plane", "#3a4a3a")],
                    ),
                    obj(
                        "Pillar0",
                        position=[-14, 3, 10],
                        scale=[1, 6, 1],
                        components=[mesh_renderer("box", "#607d8b")],
                    ),
                    obj(
                        "Pillar1",
                        position=[14, 3, 10],
                        scale=[1, 6, 1],
                        components=[mesh_renderer("box", "#607d8b")],
                    ),
                ],
            ),
            obj(
                "Turntable",
                position=[4.2, 0, 4],
                scale=[0.8, 0.8, 0.8],
                components=[{"type": "RotateAround", "Speed": 30}],
                children=[
                    obj(
                        "Plate",
                        position=[0, 0.15, 0],
                        scale=[9, 0.3, 9],
                        components=[mesh_renderer("cylinder", "#455a64")],
                    ),
                    obj(
                        "ShowCoach",
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p1.glb", material={"color": "#ffffff"}
                                    )
                                ],
                            ),
                            obj("Windows", position=[0, 2.1, 0], scale=[2.55, 0.8, 9]),
                            obj("Wheel0", position=[-1.2, 0.5, 3.2], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 3.2], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -3.2], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -3.2], scale=[1, 1, 1]),
                        ],
                    ),
                ],
            ),
            obj(
                "Badge",
                position=[8, 6.2, 12],
                rotation=[90, 0, 0],
                scale=[1.2, 0.2, 1.2],
                components=[{"type": "Rotate"}, mesh_renderer("cylinder", "#ffc107")],
            ),
            obj(
                "MenuMusic",
                components=[
                    {
                        "type": "AudioSource",
                        "clip": "menuMusic",
                        "loop": True,
                        "playOnAwake": True,
                        "volume": 0.6,
                    },
                    {"type": "MusicManager"},
                ],
                tag="BGMusic",
            ),
            obj(
                "SettingController",
                components=[
                    {"type": "AudioSource", "playOnAwake": False},
                    {
                        "type": "SettingController",
                        "_SettingPanel": "Canvas/SettingPanel",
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
                "MainMenu",
                components=[
                    {
                        "type": "MainManueController",
                        "NextPanel": "Canvas/NextPanel",
                        "CurrentPanel": "Canvas/StartPanel",
                        "SettingPanel": "Canvas/SettingPanel",
                        "MoreGamesURL": "https://haulbay.example.org/more-games",
                        "RateUSURL": "https://haulbay.example.org/rate",
                        "PrivacyPolicyURL": "https://haulbay.example.org/privacy",
                        "StorePanel": "Canvas/StorePanel",
                        "Exitpanel": "Canvas/ExitPanel",
                    },
                    {
                        "type": "SocailManager",
                        "loading": "Canvas/GarageLoading",
                        "exitPanal": "Canvas/ExitPanel",
                    },
                ],
            ),
            obj(
                "ItemStore",
                components=[
                    {"type": "StoreController", "IsAdReady": True},
                    {
                        "type": "UnsufficienctAmountPanel",
                        "thisPanel": "Canvas/ShortBalancePanel",
                        "_WatchVideoBtn": "Canvas/ShortBalancePanel/WatchVideoButton",
                        "AdReady": True,
                        "itmeIcons": ["iconHealth", "iconGrenade", "iconCoins"],
                        "TargetImage": "Canvas/ShortBalancePanel/Icon",
                    },
                    {"type": "AdsCalling"},
                ],
            ),
            obj(
                "Canvas",
                components=[
                    {"type": "Canvas", "referenceResolution": [1280, 720]},
                    {"type": "AdsTestPanelSwitch", "panel": "Canvas/AdsTestPanel"},
                ],
                children=[
                    group(
                        "StartPanel",
                        fill(),
                        children=[
                            label("Title", "HAULBAY", at(300, -80, 520, 100, TOP_LEFT), 72),
                            label(
                                "Subtitle",
                                "Truck & Bus Parking",
                                at(300, -150, 520, 40, TOP_LEFT),
                                30,
                                "#1c2533",
                            ),
                            button(
                                "PlayButton",
                                "Play",
                                at(300, 120, 340, 96, LEFT),
                                click(call("MainMenu", "PlayButtonClick")),
                                "#4caf50",
                            ),
                            button(
                                "SettingsButton",
                                "Settings",
                                at(300, 20, 300, 64, LEFT),
                                click(call("MainMenu", "SettingBtnClick")),
                                "#f0a030",
                            ),
                            button(
                                "StoreButton",
                                "Store",
                                at(300, -60, 300, 64, LEFT),
                                click(call("MainMenu", "StoreBtnClick")),
                                "#f0a030",
                            ),
                            button(
                                "RateButton",
                                "Rate",
                                at(300, -140, 300, 64, LEFT),
                                click(show("Canvas/RateUsPrompt")),
                                "#ffd54f",
                            ),
                            button(
                                "QuitButton",
                                "Quit",
                                at(300, -220, 300, 64, LEFT),
                                click(call("MainMenu", "QuitBtnClick")),
                                "#ef5350",
                            ),
                            button(
                                "MoreGamesButton",
                                "More Games",
                                at(-585, 95, 210, 54, BOTTOM_RIGHT),
                                click(call("MainMenu", "MoreGamesBtnClick")),
                                "#90caf9",
                            ),
                            button(
                                "RateUsButton",
                                "Rate Us",
                                at(-360, 95, 210, 54, BOTTOM_RIGHT),
                                click(call("MainMenu", "RateUsBtnClick")),
                                "#90caf9",
                            ),
                            button(
                                "PrivacyButton",
                                "Privacy",
                                at(-135, 95, 210, 54, BOTTOM_RIGHT),
                                click(call("MainMenu", "PrivacyBtnClick")),
                                "#90caf9",
                            ),
                            button(
                                "HelpButton",
                                "Help",
                                at(-120, -50, 200, 54, TOP_RIGHT),
                                click(
                                    call(
                                        "Canvas/StartPanel/HelpButton",
                                        "openThisLink",
                                        "https://haulbay.example.org/help",
                                        kind="openLink",
                                    )
                                ),
                                "#90caf9",
                                extra=[{"type": "openLink"}],
                            ),
                            button(
                                "IntroButton",
                                "Intro",
                                at(-340, -50, 200, 54, TOP_RIGHT),
                                click(show("Canvas/IntroLoading")),
                                "#90caf9",
                            ),
                            image(
                                "OwnAdBanner",
                                at(750, 190, 360, 110, BOTTOM_LEFT),
                                "#263238e6",
                                extra=[
                                    button_component(
                                        click(
                                            call(
                                                "Canvas/StartPanel/OwnAdBanner",
                                                "OpenLink",
                                                "https://haulbay.example.org/news",
                                                kind="adLink",
                                            )
                                        )
                                    ),
                                    {
                                        "type": "adLink",
                                        "closeButton": "Canvas/StartPanel/OwnAdBanner/CloseButton",
                                    },
                                ],
                                children=[
                                    label("Heading", "Haulbay news", at(0, -22, 340, 34, TOP), 22, "#ffd54f"),
                                    label(
                                        "Body",
                                        "New places to park and new coaches: tap to read",
                                        at(0, 36, 320, 60, BOTTOM),
                                        18,
                                    ),
                                    button(
                                        "CloseButton",
                                        "X",
                                        at(-18, -18, 30, 30, TOP_RIGHT),
                                        click(hide("Canvas/StartPanel/OwnAdBanner")),
                                        font=18,
                                        active=False,
                                    ),
                                ],
                            ),
                            image(
                                "MoreGamesPromo",
                                at(-170, 240, 300, 170, BOTTOM_RIGHT),
                                sprite="promo-ferry-captain",
                                extra=[
                                    {
                                        "type": "GameAds",
                                        "AllAdsTextures": [
                                            "promo-ferry-captain",
                                            "promo-tow-truck-heroes",
                                            "promo-night-bus-driver",
                                        ],
                                        "AllGamesURL": [
                                            "https://haulbay.example.org/games/ferry-captain",
                                            "https://haulbay.example.org/games/tow-truck-heroes",
                                            "https://haulbay.example.org/games/night-bus-driver",
                                        ],
                                        "RandomMode": False,
                                    }
                                ],
                                children=[
                                    button(
                                        "DownloadButton",
                                        "Download",
                                        at(0, 24, 160, 40, BOTTOM),
                                        [call("Canvas/StartPanel/MoreGamesPromo", "DownloadBtnClick")],
                                        "#ff9800",
                                        font=16,
                                        ink="#ffffff",
                                    )
                                ],
                            ),
                        ],
                    ),
                    image(
                        "NextPanel",
                        fill(),
                        "#1c2533e6",
                        active=False,
                        children=[
                            label("Heading", "Choose your game", at(0, 220, 800, 60), 44),
                            button(
                                "VehicleGameButton",
                                "Truck & Bus Parking",
                                at(0, 100, 460, 110),
                                click(call("MainMenu", "gotoLevel", "Garage", kind="SocailManager")),
                                "#4caf50",
                                font=30,
                            ),
                            button(
                                "TemplateLevelsButton",
                                "Template Levels",
                                at(0, -30, 460, 110),
                                click(
                                    call("Canvas/DifficultyPanel", "AloneGameMode", kind="GameModeCotroller"),
                                    hide("Canvas/NextPanel"),
                                    show("Canvas/DifficultyPanel"),
                                ),
                                "#ff7043",
                                font=30,
                            ),
                            button(
                                "CarKitButton",
                                "Car kit",
                                at(0, -130, 240, 56),
                                click(show("Canvas/CarKitLoading")),
                                "#90caf9",
                            ),
                            button(
                                "BackButton",
                                "Back",
                                at(0, -220, 240, 64),
                                click(hide("Canvas/NextPanel"), show("Canvas/StartPanel")),
                            ),
                        ],
                    ),
                    image(
                        "DifficultyPanel",
                        fill(),
                        "#1c2533e6",
                        extra=[{"type": "GameModeCotroller"}, {"type": "DifficuiltyController"}],
                        active=False,
                        children=[
                            label("Heading", "Choose a difficulty", at(0, 220, 800, 60), 44),
                            button(
                                "EasyButton",
                                "Easy",
                                at(-300, 20, 260, 110),
                                click(
                                    call(
                                        "Canvas/DifficultyPanel",
                                        "GameDifficulty",
                                        0,
                                        kind="DifficuiltyController",
                                    ),
                                    hide("Canvas/DifficultyPanel"),
                                    show("Canvas/LevelPanel"),
                                ),
                                "#81c784",
                                font=30,
                            ),
                            button(
                                "MediumButton",
                                "Medium",
                                at(0, 20, 260, 110),
                                click(
                                    call(
                                        "Canvas/DifficultyPanel",
                                        "GameDifficulty",
                                        1,
                                        kind="DifficuiltyController",
                                    ),
                                    hide("Canvas/DifficultyPanel"),
                                    show("Canvas/LevelPanel"),
                                ),
                                "#ffd54f",
                                font=30,
                            ),
                            button(
                                "HardButton",
                                "Hard",
                                at(300, 20, 260, 110),
                                click(
                                    call(
                                        "Canvas/DifficultyPanel",
                                        "GameDifficulty",
                                        2,
                                        kind="DifficuiltyController",
                                    ),
                                    hide("Canvas/DifficultyPanel"),
                                    show("Canvas/LevelPanel"),
                                ),
                                "#e57373",
                                font=30,
                            ),
                            button(
                                "BackButton",
                                "Back",
                                at(0, -220, 240, 64),
                                click(hide("Canvas/DifficultyPanel"), show("Canvas/NextPanel")),
                            ),
                        ],
                    ),
                    image(
                        "LevelPanel",
                        fill(),
                        "#1c2533e6",
                        extra=[
                            {
                                "type": "LevelController",
                                "LevelSelecPanel": "Canvas/LevelPanel",
                                "GameDifficultyPanel": "Canvas/DifficultyPanel",
                                "WeaponSelectionPanel": "Canvas/WeaponPanel",
                                "LevelButtons": [
                                    "Canvas/LevelPanel/Pages/Level1",
                                    "Canvas/LevelPanel/Pages/Level2",
                                    "Canvas/LevelPanel/Pages/Level3",
                                    "Canvas/LevelPanel/Pages/Level4",
                                    "Canvas/LevelPanel/Pages/Level5",
                                    "Canvas/LevelPanel/Pages/Level6",
                                    "Canvas/LevelPanel/Pages/Level7",
                                    "Canvas/LevelPanel/Pages/Level8",
                                    "Canvas/LevelPanel/Pages/Level9",
                                    "Canvas/LevelPanel/Pages/Level10",
                                ],
                                "LockImages": [
                                    "Canvas/LevelPanel/Pages/Level1/Lock",
                                    "Canvas/LevelPanel/Pages/Level2/Lock",
                                    "Canvas/LevelPanel/Pages/Level3/Lock",
                                    "Canvas/LevelPanel/Pages/Level4/Lock",
                                    "Canvas/LevelPanel/Pages/Level5/Lock",
                                    "Canvas/LevelPanel/Pages/Level6/Lock",
                                    "Canvas/LevelPanel/Pages/Level7/Lock",
                                    "Canvas/LevelPanel/Pages/Level8/Lock",
                                    "Canvas/LevelPanel/Pages/Level9/Lock",
                                    "Canvas/LevelPanel/Pages/Level10/Lock",
                                ],
                                "MaxLevel": 10,
                                "_HorizontalScrollSnap": "Canvas/LevelPanel/Pages",
                            }
                        ],
                        active=False,
                        children=[
                            label("Heading", "Choose a level", at(0, 220, 800, 60), 44),
                            group(
                                "Pages",
                                at(0, 40, 230, 150),
                                extra=[{"type": "PagedScrollView"}],
                                children=[
                                    button(
                                        "Level1",
                                        "Level 1",
                                        at(0, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 1, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level2",
                                        "Level 2",
                                        at(230, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 2, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level3",
                                        "Level 3",
                                        at(460, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 3, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level4",
                                        "Level 4",
                                        at(690, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 4, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level5",
                                        "Level 5",
                                        at(920, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 5, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level6",
                                        "Level 6",
                                        at(1150, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 6, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level7",
                                        "Level 7",
                                        at(1380, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 7, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level8",
                                        "Level 8",
                                        at(1610, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 8, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level9",
                                        "Level 9",
                                        at(1840, 0, 200, 140),
                                        click(
                                            call("Canvas/LevelPanel", "LevelIndex", 9, kind="LevelController")
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                    button(
                                        "Level10",
                                        "Level 10",
                                        at(2070, 0, 200, 140),
                                        click(
                                            call(
                                                "Canvas/LevelPanel", "LevelIndex", 10, kind="LevelController"
                                            )
                                        ),
                                        "#4caf50",
                                        font=28,
                                        children=[
                                            image(
                                                "Lock",
                                                fill(),
                                                "#00000099",
                                                sprite="lock",
                                                children=[
                                                    label(
                                                        "Text",
                                                        "Locked",
                                                        at(0, 22, 180, 30, BOTTOM),
                                                        20,
                                                        "#ffd54f",
                                                    )
                                                ],
                                            )
                                        ],
                                    ),
                                ],
                            ),
                            button(
                                "PreviousPageButton",
                                "<",
                                at(-150, -110, 90, 64),
                                click(
                                    call("Canvas/LevelPanel/Pages", "previousScreen", kind="PagedScrollView")
                                ),
                                font=36,
                            ),
                            button(
                                "NextPageButton",
                                ">",
                                at(150, -110, 90, 64),
                                click(call("Canvas/LevelPanel/Pages", "nextScreen", kind="PagedScrollView")),
                                font=36,
                            ),
                            button(
                                "BackButton",
                                "Back",
                                at(0, -220, 240, 64),
                                click(call("Canvas/LevelPanel", "BackButton", kind="LevelController")),
                            ),
                        ],
                    ),
                    image(
                        "WeaponPanel",
                        fill(),
                        "#1c2533e6",
                        extra=[
                            {
                                "type": "Store",
                                "AllWeapons": [
                                    {
                                        "price": 0,
                                        "indexofweapon": 0,
                                        "LockedTitle": "Canvas/WeaponPanel/Display/Model0/LockedTitle",
                                    },
                                    {
                                        "price": 1500,
                                        "indexofweapon": 1,
                                        "LockedTitle": "Canvas/WeaponPanel/Display/Model1/LockedTitle",
                                    },
                                    {
                                        "price": 2500,
                                        "indexofweapon": 2,
                                        "LockedTitle": "Canvas/WeaponPanel/Display/Model2/LockedTitle",
                                    },
                                ],
                                "AllWeapon3DMesh": [
                                    "Canvas/WeaponPanel/Display/Model0",
                                    "Canvas/WeaponPanel/Display/Model1",
                                    "Canvas/WeaponPanel/Display/Model2",
                                ],
                                "ConfirmPurchasepanel": "Canvas/WeaponPanel/ConfirmPanel",
                                "WeaponPrice": "Canvas/WeaponPanel/PriceHolder/Price",
                                "BuyButton": "Canvas/WeaponPanel/BuyButton",
                                "EquipedButton": "Canvas/WeaponPanel/PlayButton",
                                "WeaponInfo": [
                                    "Canvas/WeaponPanel/Display/Info0",
                                    "Canvas/WeaponPanel/Display/Info1",
                                    "Canvas/WeaponPanel/Display/Info2",
                                ],
                                "Currentpanel": "Canvas/WeaponPanel",
                                "PrevPanel": "Canvas/LevelPanel",
                                "NextPanel": "Canvas/TemplateLoading",
                            },
                            {
                                "type": "StorePanel",
                                "GernadPrice": 100,
                                "MidKitPrice": 100,
                                "GernaCount": "Canvas/WeaponPanel/Supplies/Grenades/Count",
                                "CoinsCount": "Canvas/WeaponPanel/Supplies/Coins/Count",
                                "HealthPackets": "Canvas/WeaponPanel/Supplies/HealthKits/Count",
                                "CurrentPanel": "Canvas/WeaponPanel",
                                "PreviousPanel": "Canvas/LevelPanel",
                            },
                        ],
                        active=False,
                        children=[
                            label("Heading", "Choose your gear", at(0, 300, 800, 60), 44),
                            group(
                                "Display",
                                at(0, 0, 0, 0),
                                extra=[
                                    {
                                        "type": "Animation",
                                        "clip": "weaponDemo",
                                        "clips": ["weaponDemo"],
                                        "playAutomatically": False,
                                    },
                                    {"type": "WeaponDemoAnimtion", "DemoAnimation": "weaponDemo"},
                                    {
                                        "type": "Animator",
                                        "parameters": [],
                                        "states": [{"name": "Idle"}, {"name": "Show"}],
                                    },
                                    {
                                        "type": "playThis",
                                        "playMe": "Show",
                                        "anim": "Canvas/WeaponPanel/Display",
                                    },
                                ],
                                children=[
                                    image(
                                        "Model0",
                                        at(-220, 70, 180, 220),
                                        "#3d5a3a",
                                        children=[
                                            image(
                                                "LockedTitle",
                                                at(0, 0, 180, 40),
                                                "#000000b3",
                                                children=[label("Text", "Locked", fill(), 22, "#ffd54f")],
                                            )
                                        ],
                                    ),
                                    image(
                                        "Model1",
                                        at(-220, 70, 180, 220),
                                        "#5a4a3a",
                                        children=[
                                            image(
                                                "LockedTitle",
                                                at(0, 0, 180, 40),
                                                "#000000b3",
                                                children=[label("Text", "Locked", fill(), 22, "#ffd54f")],
                                            )
                                        ],
                                    ),
                                    image(
                                        "Model2",
                                        at(-220, 70, 180, 220),
                                        "#777777",
                                        children=[
                                            image(
                                                "LockedTitle",
                                                at(0, 0, 180, 40),
                                                "#000000b3",
                                                children=[label("Text", "Locked", fill(), 22, "#ffd54f")],
                                            )
                                        ],
                                    ),
                                    group(
                                        "Info0",
                                        at(130, 100, 420, 160),
                                        children=[
                                            label("Name", "Soldier", at(0, 50, 420, 50), 34),
                                            label(
                                                "Body",
                                                "Rifleman. Steady and tough, ready from the first day.",
                                                at(0, -20, 420, 80),
                                                20,
                                            ),
                                        ],
                                    ),
                                    group(
                                        "Info1",
                                        at(130, 100, 420, 160),
                                        children=[
                                            label("Name", "Sniper", at(0, 50, 420, 50), 34),
                                            label(
                                                "Body",
                                                "Marksman. Takes enemies down from far away.",
                                                at(0, -20, 420, 80),
                                                20,
                                            ),
                                        ],
                                    ),
                                    group(
                                        "Info2",
                                        at(130, 100, 420, 160),
                                        children=[
                                            label("Name", "Scout", at(0, 50, 420, 50), 34),
                                            label(
                                                "Body",
                                                "Light and quick. For players who like to run.",
                                                at(0, -20, 420, 80),
                                                20,
                                            ),
                                        ],
                                    ),
                                ],
                            ),
                            button(
                                "PreviousButton",
                                "<",
                                at(-400, 70, 70, 120),
                                click(
                                    call("Canvas/WeaponPanel", "PreviousWeaponBtnClick", kind="Store"),
                                    call("Canvas/WeaponPanel/Display", "PlayMe", kind="playThis"),
                                ),
                                font=40,
                            ),
                            button(
                                "NextButton",
                                ">",
                                at(400, 70, 70, 120),
                                click(
                                    call("Canvas/WeaponPanel", "NextWeaponBtnClick", kind="Store"),
                                    call("Canvas/WeaponPanel/Display", "PlayMe", kind="playThis"),
                                ),
                                font=40,
                            ),
                            group(
                                "PriceHolder",
                                at(130, -10, 300, 50),
                                children=[label("Price", "$", at(0, 0, 300, 50), 30, "#ffe082")],
                            ),
                            group(
                                "Supplies",
                                at(60, -150, 720, 200),
                                children=[
                                    group(
                                        "Grenades",
                                        at(0, 50, 720, 56),
                                        children=[
                                            label("Caption", "Grenades", at(-270, 0, 170, 52), 22),
                                            label("Count", "0", at(-150, 0, 70, 52), 26, "#ffe082"),
                                            button(
                                                "BuyButton",
                                                "Buy 1 (100)",
                                                at(20, 0, 220, 52),
                                                click(
                                                    call(
                                                        "Canvas/WeaponPanel",
                                                        "PurchaseGernade",
                                                        1,
                                                        kind="StorePanel",
                                                    )
                                                ),
                                                "#4caf50",
                                            ),
                                            button(
                                                "WatchVideoButton",
                                                "Watch video",
                                                at(250, 0, 200, 52),
                                                click(
                                                    call(
                                                        "ItemStore",
                                                        "WatchVideo_Gernade",
                                                        kind="StoreController",
                                                    ),
                                                    call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                                ),
                                                "#ffb300",
                                            ),
                                        ],
                                    ),
                                    group(
                                        "HealthKits",
                                        at(0, -15, 720, 56),
                                        children=[
                                            label("Caption", "Health kits", at(-270, 0, 170, 52), 22),
                                            label("Count", "0", at(-150, 0, 70, 52), 26, "#ffe082"),
                                            button(
                                                "BuyButton",
                                                "Buy 1 (100)",
                                                at(20, 0, 220, 52),
                                                click(
                                                    call(
                                                        "Canvas/WeaponPanel",
                                                        "PurchaseMeidKit",
                                                        1,
                                                        kind="StorePanel",
                                                    )
                                                ),
                                                "#4caf50",
                                            ),
                                            button(
                                                "WatchVideoButton",
                                                "Watch video",
                                                at(250, 0, 200, 52),
                                                click(
                                                    call(
                                                        "ItemStore",
                                                        "WatchVideo_Health",
                                                        kind="StoreController",
                                                    ),
                                                    call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                                ),
                                                "#ffb300",
                                            ),
                                        ],
                                    ),
                                    group(
                                        "Coins",
                                        at(0, -80, 720, 56),
                                        children=[
                                            label("Caption", "Coins", at(-270, 0, 170, 52), 22),
                                            label("Count", "0", at(-150, 0, 70, 52), 26, "#ffe082"),
                                            button(
                                                "WatchVideoButton",
                                                "Watch video",
                                                at(250, 0, 200, 52),
                                                click(
                                                    call(
                                                        "ItemStore",
                                                        "WatchVideo_Coins",
                                                        kind="StoreController",
                                                    ),
                                                    call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                                ),
                                                "#ffb300",
                                            ),
                                        ],
                                    ),
                                ],
                            ),
                            button(
                                "BackButton",
                                "Back",
                                at(-140, -300, 220, 64),
                                click(call("Canvas/WeaponPanel", "BackBtnClick", kind="Store")),
                            ),
                            button(
                                "BuyButton",
                                "Buy",
                                at(200, -300, 280, 72),
                                click(call("Canvas/WeaponPanel", "PurchaseBtnClick", kind="Store")),
                                "#ffb300",
                                font=30,
                            ),
                            button(
                                "PlayButton",
                                "Play",
                                at(200, -300, 280, 72),
                                click(call("Canvas/WeaponPanel", "EquipButtonClick", kind="Store")),
                                "#4caf50",
                                font=30,
                            ),
                            button(
                                "DemoButton",
                                "Demo",
                                at(-400, -40, 140, 52),
                                click(
                                    call(
                                        "Canvas/WeaponPanel/Display",
                                        "PlayDemoAnimation",
                                        kind="WeaponDemoAnimtion",
                                    )
                                ),
                                "#30343a",
                                font=26,
                                ink="#ffffff",
                                caption_name="Label",
                            ),
                            image(
                                "ConfirmPanel",
                                at(0, 0, 520, 240),
                                "#1c2533e6",
                                active=False,
                                children=[
                                    label("Heading", "Buy this one?", at(0, 50, 500, 60), 34),
                                    button(
                                        "YesButton",
                                        "Yes",
                                        at(-110, -50, 180, 60),
                                        click(call("Canvas/WeaponPanel", "PurchaseYes", kind="Store")),
                                        "#4caf50",
                                    ),
                                    button(
                                        "NoButton",
                                        "No",
                                        at(110, -50, 180, 60),
                                        click(call("Canvas/WeaponPanel", "PurchaseCancel", kind="Store")),
                                    ),
                                ],
                            ),
                        ],
                    ),
                    image(
                        "SettingPanel",
                        at(0, 0, 760, 620),
                        "#00000000",
                        extra=[
                            {
                                "type": "SettingPanel",
                                "GenralPanel": "Canvas/SettingPanel",
                                "mainPanel": "Canvas/StartPanel",
                                "SoundOnoffDropDown": "Canvas/SettingPanel/SoundDropdownRow/SoundDropdown",
                                "MusicOnOffDropDown": "Canvas/SettingPanel/MusicDropdownRow/MusicDropdown",
                                "QualityDropDown": "Canvas/SettingPanel/QualityDropdownRow/QualityDropdown",
                                "DifficultyDropDown": "Canvas/SettingPanel/DifficultyDropdownRow/DifficultyDropdown",
                            }
                        ],
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "Settings", at(0, 240, 600, 60), 44),
                            group(
                                "SoundDropdownRow",
                                at(0, 130, 620, 70),
                                children=[
                                    group(
                                        "Caption",
                                        at(-170, 0, 260, 60),
                                        extra=[text_component("Sound", 28, "#ffffff", 2)],
                                    ),
                                    image(
                                        "SoundDropdown",
                                        at(130, 0, 300, 60),
                                        "#eceff1",
                                        extra=[
                                            {
                                                "type": "Dropdown",
                                                "options": ["On", "Off"],
                                                "captionText": "./Label",
                                                "onValueChanged": [
                                                    call("Canvas/SettingPanel", "SoundIndex"),
                                                    call("SettingController", "PlayOnButtonPress"),
                                                ],
                                            }
                                        ],
                                        children=[label("Label", "On", fill(), 24, "#1a1a1a")],
                                    ),
                                ],
                            ),
                            group(
                                "MusicDropdownRow",
                                at(0, 40, 620, 70),
                                children=[
                                    group(
                                        "Caption",
                                        at(-170, 0, 260, 60),
                                        extra=[text_component("Music", 28, "#ffffff", 2)],
                                    ),
                                    image(
                                        "MusicDropdown",
                                        at(130, 0, 300, 60),
                                        "#eceff1",
                                        extra=[
                                            {
                                                "type": "Dropdown",
                                                "options": ["On", "Off"],
                                                "captionText": "./Label",
                                                "onValueChanged": [
                                                    call("Canvas/SettingPanel", "MusicIndex"),
                                                    call("SettingController", "PlayOnButtonPress"),
                                                ],
                                            }
                                        ],
                                        children=[label("Label", "On", fill(), 24, "#1a1a1a")],
                                    ),
                                ],
                            ),
                            group(
                                "QualityDropdownRow",
                                at(0, -50, 620, 70),
                                children=[
                                    group(
                                        "Caption",
                                        at(-170, 0, 260, 60),
                                        extra=[text_component("Quality", 28, "#ffffff", 2)],
                                    ),
                                    image(
                                        "QualityDropdown",
                                        at(130, 0, 300, 60),
                                        "#eceff1",
                                        extra=[
                                            {
                                                "type": "Dropdown",
                                                "options": ["Low", "Medium", "High", "Ultra"],
                                                "captionText": "./Label",
                                                "onValueChanged": [
                                                    call("Canvas/SettingPanel", "QualityIndex"),
                                                    call("SettingController", "PlayOnButtonPress"),
                                                ],
                                            }
                                        ],
                                        children=[label("Label", "Low", fill(), 24, "#1a1a1a")],
                                    ),
                                ],
                            ),
                            group(
                                "DifficultyDropdownRow",
                                at(0, -140, 620, 70),
                                children=[
                                    group(
                                        "Caption",
                                        at(-170, 0, 260, 60),
                                        extra=[text_component("Difficulty", 28, "#ffffff", 2)],
                                    ),
                                    image(
                                        "DifficultyDropdown",
                                        at(130, 0, 300, 60),
                                        "#eceff1",
                                        extra=[
                                            {
                                                "type": "Dropdown",
                                                "options": ["Easy", "Medium", "Hard"],
                                                "captionText": "./Label",
                                                "onValueChanged": [
                                                    call("Canvas/SettingPanel", "DifficultyIndex"),
                                                    call("SettingController", "PlayOnButtonPress"),
                                                ],
                                            }
                                        ],
                                        children=[label("Label", "Easy", fill(), 24, "#1a1a1a")],
                                    ),
                                ],
                            ),
                            button(
                                "BackButton",
                                "Back",
                                at(0, -250, 240, 64),
                                click(call("Canvas/SettingPanel", "BackBtn")),
                            ),
                        ],
                    ),
                    image(
                        "StorePanel",
                        at(0, 0, 760, 560),
                        "#00000000",
                        extra=[
                            {
                                "type": "StorePanel",
                                "GernadPrice": 100,
                                "MidKitPrice": 100,
                                "GernaCount": "Canvas/StorePanel/Grenades/Count",
                                "CoinsCount": "Canvas/StorePanel/Coins/Count",
                                "HealthPackets": "Canvas/StorePanel/HealthKits/Count",
                                "CurrentPanel": "Canvas/StorePanel",
                                "PreviousPanel": "Canvas/StartPanel",
                            }
                        ],
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "Store", at(0, 235, 600, 60), 44),
                            label(
                                "Body",
                                "Trucks and buses are bought with cash in the garage; grenades and health kits with coins.",
                                at(0, 175, 680, 60),
                                20,
                            ),
                            group(
                                "Coins",
                                at(0, 100, 720, 60),
                                children=[
                                    label("Caption", "Coins", at(-270, 0, 170, 56), 22),
                                    label("Count", "0", at(-150, 0, 70, 56), 26, "#ffe082"),
                                    button(
                                        "WatchVideoButton",
                                        "Watch a video",
                                        at(250, 0, 200, 56),
                                        click(
                                            call("ItemStore", "WatchVideo_Coins", kind="StoreController"),
                                            call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                        ),
                                        "#ffb300",
                                        font=20,
                                    ),
                                ],
                            ),
                            group(
                                "Grenades",
                                at(0, 30, 720, 60),
                                children=[
                                    label("Caption", "Grenades", at(-270, 0, 170, 56), 22),
                                    label("Count", "0", at(-150, 0, 70, 56), 26, "#ffe082"),
                                    button(
                                        "BuyButton",
                                        "Buy 1 for 100",
                                        at(20, 0, 220, 56),
                                        click(
                                            call("Canvas/StorePanel", "PurchaseGernade", 1, kind="StorePanel")
                                        ),
                                        "#4caf50",
                                        font=20,
                                    ),
                                    button(
                                        "WatchVideoButton",
                                        "Watch a video",
                                        at(250, 0, 200, 56),
                                        click(
                                            call("ItemStore", "WatchVideo_Gernade", kind="StoreController"),
                                            call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                        ),
                                        "#ffb300",
                                        font=20,
                                    ),
                                ],
                            ),
                            group(
                                "HealthKits",
                                at(0, -40, 720, 60),
                                children=[
                                    label("Caption", "Health kits", at(-270, 0, 170, 56), 22),
                                    label("Count", "0", at(-150, 0, 70, 56), 26, "#ffe082"),
                                    button(
                                        "BuyButton",
                                        "Buy 1 for 100",
                                        at(20, 0, 220, 56),
                                        click(
                                            call("Canvas/StorePanel", "PurchaseMeidKit", 1, kind="StorePanel")
                                        ),
                                        "#4caf50",
                                        font=20,
                                    ),
                                    button(
                                        "WatchVideoButton",
                                        "Watch a video",
                                        at(250, 0, 200, 56),
                                        click(
                                            call("ItemStore", "WatchVideo_Health", kind="StoreController"),
                                            call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                        ),
                                        "#ffb300",
                                        font=20,
                                    ),
                                ],
                            ),
                            group(
                                "CoinPacks",
                                at(0, -103, 720, 56),
                                extra=[
                                    {
                                        "type": "CoinPacks",
                                        "packs": [
                                            {
                                                "productId": "coins_500",
                                                "coins": 500,
                                                "button": "Canvas/StorePanel/CoinPacks/Pack0",
                                                "label": "Canvas/StorePanel/CoinPacks/Pack0/Text",
                                            },
                                            {
                                                "productId": "coins_1500",
                                                "coins": 1500,
                                                "button": "Canvas/StorePanel/CoinPacks/Pack1",
                                                "label": "Canvas/StorePanel/CoinPacks/Pack1/Text",
                                            },
                                            {
                                                "productId": "coins_5000",
                                                "coins": 5000,
                                                "button": "Canvas/StorePanel/CoinPacks/Pack2",
                                                "label": "Canvas/StorePanel/CoinPacks/Pack2/Text",
                                            },
                                        ],
                                        "status": "Canvas/StorePanel/CoinPacks/Status",
                                    },
                                    {"type": "InAppCoins", "_CoinsCount": "Canvas/StorePanel/Coins/Count"},
                                ],
                                children=[
                                    button(
                                        "Pack0",
                                        "500 coins",
                                        at(-245, 0, 230, 50),
                                        click(
                                            call(
                                                "Canvas/StorePanel/CoinPacks", "BuyPack", 0, kind="CoinPacks"
                                            )
                                        ),
                                        "#26a69a",
                                        font=18,
                                    ),
                                    button(
                                        "Pack1",
                                        "1500 coins",
                                        at(0, 0, 230, 50),
                                        click(
                                            call(
                                                "Canvas/StorePanel/CoinPacks", "BuyPack", 1, kind="CoinPacks"
                                            )
                                        ),
                                        "#26a69a",
                                        font=18,
                                    ),
                                    button(
                                        "Pack2",
                                        "5000 coins",
                                        at(245, 0, 230, 50),
                                        click(
                                            call(
                                                "Canvas/StorePanel/CoinPacks", "BuyPack", 2, kind="CoinPacks"
                                            )
                                        ),
                                        "#26a69a",
                                        font=18,
                                    ),
                                    label("Status", "", at(15, 203, 250, 56), 16, "#b2dfdb"),
                                ],
                            ),
                            button(
                                "GarageButton",
                                "Open Garage",
                                at(0, -165, 360, 60),
                                click(call("MainMenu", "gotoLevel", "Garage", kind="SocailManager")),
                                "#4caf50",
                            ),
                            button(
                                "CloseButton", "Close", at(0, -235, 240, 56), click(hide("Canvas/StorePanel"))
                            ),
                        ],
                    ),
                    image(
                        "RateUsPrompt",
                        at(0, 0, 700, 420),
                        "#00000000",
                        extra=[
                            {
                                "type": "rateUsManager",
                                "yellowStar": "starLit",
                                "blackStar": "starUnlit",
                                "btns": [
                                    "Canvas/RateUsPrompt/Stars/Star0",
                                    "Canvas/RateUsPrompt/Stars/Star1",
                                    "Canvas/RateUsPrompt/Stars/Star2",
                                    "Canvas/RateUsPrompt/Stars/Star3",
                                    "Canvas/RateUsPrompt/Stars/Star4",
                                ],
                                "yourLimit": 3,
                                "rateLink": "https://play.google.com/store/apps/details?id=",
                            }
                        ],
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "Enjoying Haulbay?", at(0, 150, 600, 60), 40),
                            label("Body", "Tap the stars to rate us.", at(0, 95, 600, 40)),
                            group(
                                "Stars",
                                at(0, 0, 520, 100),
                                children=[
                                    image(
                                        "Star0",
                                        at(-200, 20, 80, 80),
                                        "#ffd54f",
                                        sprite="starUnlit",
                                        extra=[button_component([call("Canvas/RateUsPrompt", "rateUs", 0)])],
                                    ),
                                    image(
                                        "Star1",
                                        at(-100, 20, 80, 80),
                                        "#ffd54f",
                                        sprite="starUnlit",
                                        extra=[button_component([call("Canvas/RateUsPrompt", "rateUs", 1)])],
                                    ),
                                    image(
                                        "Star2",
                                        at(0, 20, 80, 80),
                                        "#ffd54f",
                                        sprite="starUnlit",
                                        extra=[button_component([call("Canvas/RateUsPrompt", "rateUs", 2)])],
                                    ),
                                    image(
                                        "Star3",
                                        at(100, 20, 80, 80),
                                        "#ffd54f",
                                        sprite="starUnlit",
                                        extra=[button_component([call("Canvas/RateUsPrompt", "rateUs", 3)])],
                                    ),
                                    image(
                                        "Star4",
                                        at(200, 20, 80, 80),
                                        "#ffd54f",
                                        sprite="starUnlit",
                                        extra=[button_component([call("Canvas/RateUsPrompt", "rateUs", 4)])],
                                    ),
                                ],
                            ),
                            button(
                                "OkButton",
                                "OK",
                                at(-130, -130, 220, 64),
                                click(call("Canvas/RateUsPrompt", "ok")),
                                "#4caf50",
                            ),
                            button(
                                "LaterButton",
                                "Later",
                                at(130, -130, 220, 64),
                                click(call("Canvas/RateUsPrompt", "remindMeLater")),
                            ),
                        ],
                    ),
                    image(
                        "ExitPanel",
                        at(0, 0, 620, 300),
                        "#00000000",
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "Do you want to quit?", at(0, 70, 600, 60), 36),
                            button(
                                "YesButton",
                                "Yes",
                                at(-130, -60, 220, 64),
                                click(call("MainMenu", "YesExit")),
                                "#ef5350",
                            ),
                            button(
                                "NoButton", "No", at(130, -60, 220, 64), click(call("MainMenu", "NoExit"))
                            ),
                        ],
                    ),
                    image(
                        "ShortBalancePanel",
                        at(0, 0, 760, 560),
                        "#00000000",
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533"),
                            label("Heading", "Not enough coins", at(0, 200, 500, 50), 36),
                            image("Icon", at(0, 90, 100, 100), "#ffd54f", sprite="iconCoins"),
                            label(
                                "Body",
                                "Earn coins in the levels, or watch a short video.",
                                at(0, -10, 500, 60),
                                22,
                            ),
                            button(
                                "WatchVideoButton",
                                "Watch a video",
                                at(0, -100, 300, 64),
                                click(
                                    call("ItemStore", "WatchVide", kind="UnsufficienctAmountPanel"),
                                    call("ItemStore", "FbRewarded", kind="AdsCalling"),
                                ),
                                "#ffb300",
                                font=20,
                            ),
                            button(
                                "CloseButton",
                                "Close",
                                at(0, -190, 240, 56),
                                click(
                                    call("ItemStore", "closeUnsuffienPanel", kind="UnsufficienctAmountPanel")
                                ),
                                font=20,
                            ),
                        ],
                    ),
                    image(
                        "NoNetworkPanel",
                        at(0, 0, 620, 300),
                        "#00000000",
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "No internet connection", at(0, 60, 600, 60), 34),
                            label("Body", "Please connect and try again.", at(0, 10, 600, 40), 22),
                            button(
                                "OkButton",
                                "OK",
                                at(0, -80, 220, 64),
                                click(call("Connectivity", "CloseNonetworkPanel")),
                            ),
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
                    image(
                        "TemplateLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/TemplateLoading/Bar"],
                                "LoadingSceneIndex": 7,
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
                        "CarKitLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/CarKitLoading/Bar"],
                                "LoadingSceneIndex": 6,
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
                    image("IntroLoading", fill(), "#000000", extra=[{"type": "LoadNextLevel"}], active=False),
                    image(
                        "AdsTestPanel",
                        at(-260, 0, 480, 440, RIGHT),
                        "#101820",
                        extra=[{"type": "AdsCalling"}],
                        active=False,
                        children=[
                            button(
                                "IntertialADmobButton",
                                "Google interstitial",
                                at(-110, 160, 200, 60),
                                [call("Canvas/AdsTestPanel", "IntertialADmob")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "ReelAdButton",
                                "Video interstitial",
                                at(110, 160, 200, 60),
                                [call("Canvas/AdsTestPanel", "ReelAd")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "ReelRewardedButton",
                                "Video rewarded",
                                at(-110, 80, 200, 60),
                                [call("Canvas/AdsTestPanel", "ReelRewarded")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "REwadedAdmobButton",
                                "Google rewarded",
                                at(110, 80, 200, 60),
                                [call("Canvas/AdsTestPanel", "REwadedAdmob")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "FBinterButton",
                                "Facebook interstitial",
                                at(-110, 0, 200, 60),
                                [call("Canvas/AdsTestPanel", "FBinter")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "FbRewardedButton",
                                "Facebook rewarded",
                                at(110, 0, 200, 60),
                                [call("Canvas/AdsTestPanel", "FbRewarded")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "ReactanleButton",
                                "Rectangle",
                                at(-110, -80, 200, 60),
                                [call("Canvas/AdsTestPanel", "Reactanle")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "BannerButton",
                                "Banner",
                                at(110, -80, 200, 60),
                                [call("Canvas/AdsTestPanel", "Banner")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "Banner2Button",
                                "Banner 2",
                                at(-110, -160, 200, 60),
                                [call("Canvas/AdsTestPanel", "Banner2")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                            button(
                                "FBbannerCallingButton",
                                "Facebook banner",
                                at(110, -160, 200, 60),
                                [call("Canvas/AdsTestPanel", "FBbannerCalling")],
                                "#37474f",
                                font=16,
                                ink="#ffffff",
                            ),
                        ],
                    ),
                ],
            ),
        ],
    }
