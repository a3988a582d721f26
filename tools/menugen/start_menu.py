"""The main menu (scene 2): the menu's turntable with a coach on show, the start panel and the
panels it opens (the game choice, the template levels' difficulty, level and gear choice,
settings, the item store, the rating prompt, the quit question), the loading screens and the
testers' ad panel."""
from scenes.objects import call, mesh_renderer, model_renderer, obj, shape
from scenes.widgets import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT, at,
                            button, button_component, canvas, click, dropdown, fill, group, hide, image,
                            label, show)
from common import camera, connectivity, loading_screen, modal, setting_controller

SITE = "https://haulbay.example.org"
PANEL = "#1c2533e6"     # a full-screen panel over the turntable
GREEN, AMBER, GOLD = "#4caf50", "#ffb300", "#ffe082"
LEVELS = 10


def backdrop():
    """The slowly turning yard behind the menu, and the coach on its turntable."""
    return [
        obj("Backdrop", components=[{"type": "CameraRotate", "speed": 6}], children=[
            shape("Ground", "plane", "#3a4a3a", position=[0, 0, 0], scale=[60, 1, 60]),
            shape("Pillar0", "box", "#607d8b", position=[-14, 3, 10], scale=[1, 6, 1]),
            shape("Pillar1", "box", "#607d8b", position=[14, 3, 10], scale=[1, 6, 1])]),
        obj("Turntable", position=[4.2, 0, 4], scale=[0.8, 0.8, 0.8],
            components=[{"type": "RotateAround", "Speed": 30}], children=[
            shape("Plate", "cylinder", "#455a64", position=[0, 0.15, 0], scale=[9, 0.3, 9]),
            obj("ShowCoach", children=[
                obj("Body", position=[0, 0.3, 0],
                    components=[model_renderer("models/vehicles/coach_p1.glb", material={"color": "#ffffff"})]),
                obj("Windows", position=[0, 2.1, 0], scale=[2.55, 0.8, 9]),
                *[obj(f"Wheel{i}", position=[x, 0.5, z], scale=[1, 1, 1])
                  for i, (x, z) in enumerate([(-1.2, 3.2), (1.2, 3.2), (-1.2, -3.2), (1.2, -3.2)])]])]),
        obj("Badge", position=[8, 6.2, 12], rotation=[90, 0, 0], scale=[1.2, 0.2, 1.2],
            components=[{"type": "Rotate"}, mesh_renderer("cylinder", "#ffc107")]),
    ]


def controllers():
    return [
        obj("MenuMusic", tag="BGMusic", components=[
            {"type": "AudioSource", "clip": "menuMusic", "loop": True, "playOnAwake": True, "volume": 0.6},
            {"type": "MusicManager"}]),
        setting_controller("Canvas/SettingPanel"),
        connectivity(),
        obj("MainMenu", components=[
            {"type": "MainManueController", "NextPanel": "Canvas/NextPanel", "CurrentPanel": "Canvas/StartPanel",
             "SettingPanel": "Canvas/SettingPanel", "MoreGamesURL": f"{SITE}/more-games", "RateUSURL": f"{SITE}/rate",
             "PrivacyPolicyURL": f"{SITE}/privacy", "StorePanel": "Canvas/StorePanel", "Exitpanel": "Canvas/ExitPanel"},
            {"type": "SocailManager", "loading": "Canvas/GarageLoading", "exitPanal": "Canvas/ExitPanel"}]),
        obj("ItemStore", components=[
            {"type": "StoreController", "IsAdReady": True},
            {"type": "UnsufficienctAmountPanel", "thisPanel": "Canvas/ShortBalancePanel",
             "_WatchVideoBtn": "Canvas/ShortBalancePanel/WatchVideoButton", "AdReady": True,
             "itmeIcons": ["item-health", "item-grenade", "iconCoins"], "TargetImage": "Canvas/ShortBalancePanel/Icon"},
            {"type": "AdsCalling"}]),
    ]


def start_panel():
    menu = [  # the column down the left: name, caption, colour, calls
        ("PlayButton", "Play", GREEN, call("MainMenu", "PlayButtonClick")),
        ("SettingsButton", "Settings", "#f0a030", call("MainMenu", "SettingBtnClick")),
        ("StoreButton", "Store", "#f0a030", call("MainMenu", "StoreBtnClick")),
        ("RateButton", "Rate", "#ffd54f", show("Canvas/RateUsPrompt")),
        ("QuitButton", "Quit", "#ef5350", call("MainMenu", "QuitBtnClick")),
    ]
    column = [button(name, text, at(300, 120, 340, 96, LEFT) if i == 0 else at(300, 100 - 80 * i, 300, 64, LEFT),
                     click(op), color) for i, (name, text, color, op) in enumerate(menu)]
    links = [button(f"{name}Button", text, at(-585 + 225 * i, 95, 210, 54, BOTTOM_RIGHT),
                    click(call("MainMenu", f"{name}BtnClick")), "#90caf9")
             for i, (name, text) in enumerate([("MoreGames", "More Games"), ("RateUs", "Rate Us"),
                                               ("Privacy", "Privacy")])]
    banner = "Canvas/StartPanel/OwnAdBanner"
    promos = ["ferry-captain", "tow-truck-heroes", "night-bus-driver"]
    return group("StartPanel", fill(), children=[
        label("Title", "HAULBAY", at(300, -80, 520, 100, TOP_LEFT), 72),
        label("Subtitle", "Truck & Bus Parking", at(300, -150, 520, 40, TOP_LEFT), 30, "#1c2533"),
        *column, *links,
        button("HelpButton", "Help", at(-120, -50, 200, 54, TOP_RIGHT),
               click(call("Canvas/StartPanel/HelpButton", "openThisLink", f"{SITE}/help", kind="openLink")),
               "#90caf9", extra=[{"type": "openLink"}]),
        button("IntroButton", "Intro", at(-340, -50, 200, 54, TOP_RIGHT), click(show("Canvas/IntroLoading")),
               "#90caf9"),
        # Our own banner: a tap opens the news page.
        image("OwnAdBanner", at(750, 190, 360, 110, BOTTOM_LEFT), "#263238e6", extra=[
            button_component(click(call(banner, "OpenLink", f"{SITE}/news", kind="adLink"))),
            {"type": "adLink", "closeButton": f"{banner}/CloseButton"}], children=[
            label("Heading", "Haulbay news", at(0, -22, 340, 34, TOP), 22, "#ffd54f"),
            label("Body", "New places to park and new coaches: tap to read", at(0, 36, 320, 60, BOTTOM), 18),
            button("CloseButton", "X", at(-18, -18, 30, 30, TOP_RIGHT), click(hide(banner)), font=18, active=False)]),
        image("MoreGamesPromo", at(-170, 240, 300, 170, BOTTOM_RIGHT), sprite=f"promo-{promos[0]}", extra=[
            {"type": "GameAds", "AllAdsTextures": [f"promo-{p}" for p in promos],
             "AllGamesURL": [f"{SITE}/games/{p}" for p in promos], "RandomMode": False}], children=[
            button("DownloadButton", "Download", at(0, 24, 160, 40, BOTTOM),
                   [call("Canvas/StartPanel/MoreGamesPromo", "DownloadBtnClick")], "#ff9800", font=16, ink="#ffffff")]),
    ])


def back(panel, to, y=-220):
    """A panel's Back button: it closes the panel and opens the one it came from."""
    return button("BackButton", "Back", at(0, y, 240, 64), click(hide(f"Canvas/{panel}"), show(f"Canvas/{to}")))


def next_panel():
    return image("NextPanel", fill(), PANEL, active=False, children=[
        label("Heading", "Choose your game", at(0, 220, 800, 60), 44),
        button("VehicleGameButton", "Truck & Bus Parking", at(0, 100, 460, 110),
               click(call("MainMenu", "gotoLevel", "Garage", kind="SocailManager")), GREEN, font=30),
        button("TemplateLevelsButton", "Template Levels", at(0, -30, 460, 110),
               click(call("Canvas/DifficultyPanel", "AloneGameMode", kind="GameModeCotroller"),
                     hide("Canvas/NextPanel"), show("Canvas/DifficultyPanel")), "#ff7043", font=30),
        button("CarKitButton", "Car kit", at(0, -130, 240, 56), click(show("Canvas/CarKitLoading")), "#90caf9"),
        back("NextPanel", "StartPanel"),
    ])


def difficulty_panel():
    panel = "Canvas/DifficultyPanel"
    levels = [("Easy", "#81c784"), ("Medium", "#ffd54f"), ("Hard", "#e57373")]
    return image("DifficultyPanel", fill(), PANEL, active=False,
                 extra=[{"type": "GameModeCotroller"}, {"type": "DifficuiltyController"}], children=[
        label("Heading", "Choose a difficulty", at(0, 220, 800, 60), 44),
        *[button(f"{name}Button", name, at(-300 + 300 * i, 20, 260, 110),
                 click(call(panel, "GameDifficulty", i, kind="DifficuiltyController"), hide(panel),
                       show("Canvas/LevelPanel")), color, font=30)
          for i, (name, color) in enumerate(levels)],
        back("DifficultyPanel", "NextPanel"),
    ])


def level_panel():
    """The template levels, one page of buttons scrolled sideways; a locked level wears a lock."""
    panel, pages = "Canvas/LevelPanel", "Canvas/LevelPanel/Pages"
    numbers = range(1, LEVELS + 1)
    buttons = [button(f"Level{n}", f"Level {n}", at(230 * (n - 1), 0, 200, 140),
                      click(call(panel, "LevelIndex", n, kind="LevelController")), GREEN, font=28, children=[
                          image("Lock", fill(), "#00000099", sprite="lock", children=[
                              label("Text", "Locked", at(0, 22, 180, 30, BOTTOM), 20, "#ffd54f")])])
               for n in numbers]
    return image("LevelPanel", fill(), PANEL, active=False, extra=[
        {"type": "LevelController", "LevelSelecPanel": panel, "GameDifficultyPanel": "Canvas/DifficultyPanel",
         "WeaponSelectionPanel": "Canvas/WeaponPanel", "LevelButtons": [f"{pages}/Level{n}" for n in numbers],
         "LockImages": [f"{pages}/Level{n}/Lock" for n in numbers], "MaxLevel": LEVELS,
         "_HorizontalScrollSnap": pages}], children=[
        label("Heading", "Choose a level", at(0, 220, 800, 60), 44),
        group("Pages", at(0, 40, 230, 150), extra=[{"type": "PagedScrollView"}], children=buttons),
        button("PreviousPageButton", "<", at(-150, -110, 90, 64),
               click(call(pages, "previousScreen", kind="PagedScrollView")), font=36),
        button("NextPageButton", ">", at(150, -110, 90, 64), click(call(pages, "nextScreen", kind="PagedScrollView")),
               font=36),
        button("BackButton", "Back", at(0, -220, 240, 64), click(call(panel, "BackButton", kind="LevelController"))),
    ])


def video_icon(x, size):
    """The film picture on a button that earns something with a rewarded video."""
    return image("VideoIcon", at(x, 0, size, size), "#ffffff", sprite="item-video")


def supply_row(name, caption, y, store, icon, buy=None, video=None, height=56, buy_text="Buy 1 (100)",
               video_text="Watch video", font=24, video_icon_at=(-85, 28)):
    """One line of the store: what it is, how many the player has, a buy button (with coins), a
    button that earns one with a rewarded video, and the item's picture at the line's start."""
    h = height - 4
    row = [label("Caption", caption, at(-270, 0, 170, h), 22), label("Count", "0", at(-150, 0, 70, h), 26, GOLD)]
    if buy:
        row.append(button("BuyButton", buy_text, at(20, 0, 220, h),
                          click(call(store, buy, 1, kind="StorePanel")), GREEN, font=font))
    row.append(button("WatchVideoButton", video_text, at(250, 0, 200, h),
                      click(call("ItemStore", video, kind="StoreController"),
                            call("ItemStore", "FbRewarded", kind="AdsCalling")), AMBER, font=font,
                      children=[video_icon(*video_icon_at)]))
    row.append(image("Icon", at(-348, 0, 44, 44), "#ffffff", sprite=icon))
    return group(name, at(0, y, 720, height), children=row)


def weapon_panel():
    """The template levels' gear: the three soldiers shown one at a time, their price, the
    supplies bought with coins, and the buy question."""
    panel, display = "Canvas/WeaponPanel", "Canvas/WeaponPanel/Display"
    soldiers = [  # portrait, price, name, what they are
        ("player-soldier", 0, "Soldier", "Rifleman. Steady and tough, ready from the first day."),
        ("player-sniper", 1500, "Sniper", "Marksman. Takes enemies down from far away."),
        ("player-spare", 2500, "Scout", "Light and quick. For players who like to run."),
    ]
    store = {"type": "Store",
             "AllWeapons": [{"price": price, "indexofweapon": i, "LockedTitle": f"{display}/Model{i}/LockedTitle"}
                            for i, (_, price, _, _) in enumerate(soldiers)],
             "AllWeapon3DMesh": [f"{display}/Model{i}" for i in range(len(soldiers))],
             "ConfirmPurchasepanel": f"{panel}/ConfirmPanel", "WeaponPrice": f"{panel}/PriceHolder/Price",
             "BuyButton": f"{panel}/BuyButton", "EquipedButton": f"{panel}/PlayButton",
             "WeaponInfo": [f"{display}/Info{i}" for i in range(len(soldiers))],
             "Currentpanel": panel, "PrevPanel": "Canvas/LevelPanel", "NextPanel": "Canvas/TemplateLoading"}
    supplies = f"{panel}/Supplies"
    shown = call(display, "PlayMe", kind="playThis")
    return image("WeaponPanel", fill(), PANEL, active=False, extra=[
        store, store_counts(panel, supplies, "Canvas/LevelPanel")], children=[
        label("Heading", "Choose your gear", at(0, 300, 800, 60), 44),
        group("Display", at(0, 0, 0, 0), extra=[
            {"type": "Animation", "clip": "weaponDemo", "clips": ["weaponDemo"], "playAutomatically": False},
            {"type": "WeaponDemoAnimtion", "DemoAnimation": "weaponDemo"},
            {"type": "Animator", "parameters": [], "states": [{"name": "Idle"}, {"name": "Show"}]},
            {"type": "playThis", "playMe": "Show", "anim": display}], children=[
            *[image(f"Model{i}", at(-220, 95, 180, 200), "#ffffff", sprite=portrait, children=[
                image("LockedTitle", at(0, 0, 180, 40), "#000000b3", children=[
                    label("Text", "Locked", fill(), 22, "#ffd54f")])])
              for i, (portrait, _, _, _) in enumerate(soldiers)],
            *[group(f"Info{i}", at(130, 100, 420, 160), children=[
                label("Name", name, at(0, 50, 420, 50), 34), label("Body", about, at(0, -20, 420, 80), 20)])
              for i, (_, _, name, about) in enumerate(soldiers)]]),
        button("PreviousButton", "<", at(-400, 70, 70, 120),
               click(call(panel, "PreviousWeaponBtnClick", kind="Store"), shown), font=40),
        button("NextButton", ">", at(400, 70, 70, 120), click(call(panel, "NextWeaponBtnClick", kind="Store"), shown),
               font=40),
        group("PriceHolder", at(130, 0, 300, 50), children=[label("Price", "$", at(0, 0, 300, 50), 30, GOLD)]),
        group("Supplies", at(60, -110, 720, 200), children=[
            supply_row("Grenades", "Grenades", 50, panel, "item-grenade", "PurchaseGernade", "WatchVideo_Gernade"),
            supply_row("HealthKits", "Health kits", -15, panel, "item-health", "PurchaseMeidKit", "WatchVideo_Health"),
            supply_row("Coins", "Coins", -80, panel, "item-coins", video="WatchVideo_Coins")]),
        button("BackButton", "Back", at(-140, -262, 220, 64), click(call(panel, "BackBtnClick", kind="Store"))),
        button("BuyButton", "Buy", at(200, -262, 280, 72), click(call(panel, "PurchaseBtnClick", kind="Store")), AMBER,
               font=30),
        button("PlayButton", "Play", at(200, -262, 280, 72), click(call(panel, "EquipButtonClick", kind="Store")),
               GREEN, font=30),
        button("DemoButton", "Demo", at(-400, -40, 140, 52),
               click(call(display, "PlayDemoAnimation", kind="WeaponDemoAnimtion")), "#30343a", font=26, ink="#ffffff",
               caption_name="Label"),
        image("ConfirmPanel", at(0, 0, 520, 240), PANEL, active=False, children=[
            label("Heading", "Buy this one?", at(0, 50, 500, 60), 34),
            button("YesButton", "Yes", at(-110, -50, 180, 60), click(call(panel, "PurchaseYes", kind="Store")), GREEN),
            button("NoButton", "No", at(110, -50, 180, 60), click(call(panel, "PurchaseCancel", kind="Store")))]),
    ])


def store_counts(panel, rows, previous):
    """The supplies' prices and where their counts show."""
    return {"type": "StorePanel", "GernadPrice": 100, "MidKitPrice": 100, "GernaCount": f"{rows}/Grenades/Count",
            "CoinsCount": f"{rows}/Coins/Count", "HealthPackets": f"{rows}/HealthKits/Count",
            "CurrentPanel": panel, "PreviousPanel": previous}


def setting_panel():
    panel = "Canvas/SettingPanel"
    settings = [  # name, caption, choices, the panel's call
        ("Sound", "Sound", ["On", "Off"], "SoundIndex"),
        ("Music", "Music", ["On", "Off"], "MusicIndex"),
        ("Quality", "Quality", ["Low", "Medium", "High", "Ultra"], "QualityIndex"),
        ("Difficulty", "Difficulty", ["Easy", "Medium", "Hard"], "DifficultyIndex"),
    ]
    rows = [group(f"{name}DropdownRow", at(0, 130 - 90 * i, 620, 70), children=[
                label("Caption", caption, at(-170, 0, 260, 60), 28, align=2),
                dropdown(f"{name}Dropdown", at(130, 0, 300, 60), options,
                         [call(panel, op), call("SettingController", "PlayOnButtonPress")])])
            for i, (name, caption, options, op) in enumerate(settings)]
    return modal("SettingPanel", (760, 620), "Settings", 240, extra=[
        {"type": "SettingPanel", "GenralPanel": panel, "mainPanel": "Canvas/StartPanel",
         **{f"{key}DropDown": f"{panel}/{name}DropdownRow/{name}Dropdown"
            for key, name in [("SoundOnoff", "Sound"), ("MusicOnOff", "Music"), ("Quality", "Quality"),
                              ("Difficulty", "Difficulty")]}}], children=[
        *rows,
        button("BackButton", "Back", at(0, -250, 240, 64), click(call(panel, "BackBtn"))),
    ])


def store_panel():
    panel, packs = "Canvas/StorePanel", "Canvas/StorePanel/CoinPacks"
    coins = [500, 1500, 5000]
    return modal("StorePanel", (760, 560), "Store", 235, extra=[store_counts(panel, panel, "Canvas/StartPanel")],
                 children=[
        label("Body", "Trucks and buses are bought with cash in the garage; grenades and health kits with coins.",
              at(0, 175, 680, 60), 20),
        supply_row("Coins", "Coins", 100, panel, "item-coins", video="WatchVideo_Coins", height=60,
                   video_text="Watch a video", font=20, video_icon_at=(-80, 34)),
        supply_row("Grenades", "Grenades", 30, panel, "item-grenade", "PurchaseGernade", "WatchVideo_Gernade",
                   height=60, buy_text="Buy 1 for 100", video_text="Watch a video", font=20, video_icon_at=(-80, 34)),
        supply_row("HealthKits", "Health kits", -40, panel, "item-health", "PurchaseMeidKit", "WatchVideo_Health",
                   height=60, buy_text="Buy 1 for 100", video_text="Watch a video", font=20, video_icon_at=(-80, 34)),
        # Coin packs are bought through the (simulated) in-app store.
        group("CoinPacks", at(0, -103, 720, 56), extra=[
            {"type": "CoinPacks", "packs": [{"productId": f"coins_{n}", "coins": n, "button": f"{packs}/Pack{i}",
                                             "label": f"{packs}/Pack{i}/Text"} for i, n in enumerate(coins)],
             "status": f"{packs}/Status"},
            {"type": "InAppCoins", "_CoinsCount": f"{panel}/Coins/Count"}], children=[
            *[button(f"Pack{i}", f"{n} coins", at(-245 + 245 * i, 0, 230, 50),
                     click(call(packs, "BuyPack", i, kind="CoinPacks")), "#26a69a", font=18)
              for i, n in enumerate(coins)],
            label("Status", "", at(15, 203, 250, 56), 16, "#b2dfdb")]),
        button("GarageButton", "Open Garage", at(0, -165, 360, 60),
               click(call("MainMenu", "gotoLevel", "Garage", kind="SocailManager")), GREEN),
        button("CloseButton", "Close", at(0, -235, 240, 56), click(hide(panel))),
    ])


def rate_prompt():
    prompt = "Canvas/RateUsPrompt"
    stars = range(5)
    return modal("RateUsPrompt", (700, 420), "Enjoying Haulbay?", 150, heading_font=40, extra=[
        {"type": "rateUsManager", "yellowStar": "starLit", "blackStar": "starUnlit",
         "btns": [f"{prompt}/Stars/Star{i}" for i in stars], "yourLimit": 3,
         "rateLink": "https://play.google.com/store/apps/details?id="}], children=[
        label("Body", "Tap the stars to rate us.", at(0, 95, 600, 40)),
        group("Stars", at(0, 0, 520, 100), children=[
            image(f"Star{i}", at(-200 + 100 * i, 20, 80, 80), "#ffd54f", sprite="starUnlit",
                  extra=[button_component([call(prompt, "rateUs", i)])]) for i in stars]),
        button("OkButton", "OK", at(-130, -130, 220, 64), click(call(prompt, "ok")), GREEN),
        button("LaterButton", "Later", at(130, -130, 220, 64), click(call(prompt, "remindMeLater"))),
    ])


def small_panels():
    return [
        modal("ExitPanel", (620, 300), "Do you want to quit?", 70, heading_font=36, children=[
            button("YesButton", "Yes", at(-130, -60, 220, 64), click(call("MainMenu", "YesExit")), "#ef5350"),
            button("NoButton", "No", at(130, -60, 220, 64), click(call("MainMenu", "NoExit")))]),
        # What an item costs more than the player has: earn it with a video.
        modal("ShortBalancePanel", (760, 560), "Not enough coins", 200, heading_font=36, heading_size=(500, 50),
              card="#1c2533", children=[
            image("Icon", at(0, 90, 100, 100), "#ffffff", sprite="iconCoins"),
            label("Body", "Earn coins in the levels, or watch a short video.", at(0, -10, 500, 60), 22),
            button("WatchVideoButton", "Watch a video", at(0, -100, 300, 64),
                   click(call("ItemStore", "WatchVide", kind="UnsufficienctAmountPanel"),
                         call("ItemStore", "FbRewarded", kind="AdsCalling")), AMBER, font=20,
                   children=[video_icon(-118, 40)]),
            button("CloseButton", "Close", at(0, -190, 240, 56),
                   click(call("ItemStore", "closeUnsuffienPanel", kind="UnsufficienctAmountPanel")), font=20)]),
        modal("NoNetworkPanel", (620, 300), "No internet connection", 60, heading_font=34, children=[
            label("Body", "Please connect and try again.", at(0, 10, 600, 40), 22),
            button("OkButton", "OK", at(0, -80, 220, 64), click(call("Connectivity", "CloseNonetworkPanel")))]),
    ]


def ads_test_panel():
    """The testers' panel (shown when the save holds AdsTestPanel = 1): one button per ad kind."""
    ads = [("IntertialADmob", "Google interstitial"), ("ReelAd", "Video interstitial"),
           ("ReelRewarded", "Video rewarded"), ("REwadedAdmob", "Google rewarded"),
           ("FBinter", "Facebook interstitial"), ("FbRewarded", "Facebook rewarded"), ("Reactanle", "Rectangle"),
           ("Banner", "Banner"), ("Banner2", "Banner 2"), ("FBbannerCalling", "Facebook banner")]
    return image("AdsTestPanel", at(-260, 0, 480, 440, RIGHT), "#101820", extra=[{"type": "AdsCalling"}], active=False,
                 children=[button(f"{op}Button", text, at(-110 + 220 * (i % 2), 160 - 80 * (i // 2), 200, 60),
                                  [call("Canvas/AdsTestPanel", op)], "#37474f", font=16, ink="#ffffff")
                           for i, (op, text) in enumerate(ads)])


def scene(assets):
    return {"name": "startMenu", "objects": [
        camera([0, 4, -12], [14, 0, 0]),
        obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light"}]),
        *backdrop(),
        *controllers(),
        canvas("Canvas", extra=[{"type": "AdsTestPanelSwitch", "panel": "Canvas/AdsTestPanel"}], children=[
            start_panel(), next_panel(), difficulty_panel(), level_panel(), weapon_panel(), setting_panel(),
            store_panel(), rate_prompt(), *small_panels(),
            loading_screen("GarageLoading", 3), loading_screen("TemplateLoading", 7),
            loading_screen("CarKitLoading", 6),
            image("IntroLoading", fill(), "#000000", extra=[{"type": "LoadNextLevel"}], active=False),
            ads_test_panel(),
        ]),
    ]}
