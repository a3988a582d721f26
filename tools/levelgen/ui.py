"""The gameplay screen on a 1280 x 720 canvas: driving controls, clock, countdown, the result
panels with their buttons, the cover shown until the coach is placed, and the loading screens."""
from shapes import obj
from scenes import widgets
from scenes.objects import call  # noqa: F401  (the screen's buttons and the vehicles' relays)
from scenes.widgets import CENTER


def rect(pos=(0, 0), size=(100, 100), anchor=CENTER, stretch=False):
    """The driving screen's rectangles leave the pivot at the centre; a stretched one covers
    its parent with no offset."""
    if stretch:
        return widgets.rect(widgets.BOTTOM_LEFT, None, [0, 0], anchor_max=widgets.TOP_RIGHT)
    return widgets.rect(anchor, pos, size)


def label(name, text, pos=(0, 0), size=(600, 60), font=32, color="#ffffff", anchor=CENTER, active=None,
          align=3):
    return widgets.label(name, text, rect(pos, size, anchor), font, color, active=active, align=align)


def image(name, color, pos=(0, 0), size=(100, 100), anchor=CENTER, stretch=False, active=None, extra=None,
          children=None, sprite=None):
    return widgets.image(name, rect(pos, size, anchor, stretch), color, sprite or None, extra=extra or (),
                         children=children, active=active)


def button(name, text, pos, size=(260, 70), on_click=None, anchor=CENTER, color="#2f6fd0", active=None,
           extra=None, font=28, sprite=None):
    b = widgets.button_component(on_click)
    return image(name, color, pos, size, anchor, active=active, extra=[b] + (extra or []), sprite=sprite,
                 children=[label("Label", text, (0, 0), size, font=font)])


def panel(name, title, children, color="#000000b4", extra=None):
    """A full-screen panel, switched off until the level run shows it: it dims the screen behind
    it and carries its content on an opaque card, so nothing of the road shows through."""
    return image(name, color, stretch=True, active=False, extra=extra,
                 children=[image("Card", "#141c28", (0, 0), (1040, 640)),
                           label("Title", title, (0, 230), (900, 90), font=56)] + children)


def result_buttons(wired, y=-200, with_restart=True):
    gm = "/GameManager"
    out = [button("Home", "Menu", (-170 if with_restart else 0, y),
                  on_click=[call(gm, "backToMain")] if wired else None, color="#5a5f6a")]
    if with_restart:
        out.append(button("Restart", "Replay", (170, y), on_click=[call(gm, "restartGame")] if wired else None))
    return out


def loading_screen(name, scene_index, wired, text="Loading...", progress=False):
    """A loading screen, switched off until a panel's button switches it on. The bar screen
    (LoadingManager) fills its five bars from empty and opens its scene 5 s after the data is ready;
    the progress screen (laodingScene) follows the load with one bar and opens at once."""
    if progress:
        bars = [image("Bar0", "#ffd21a", (0, -220), (820, 24), extra=None)]
        bars[0]["components"][1]["fillAmount"] = 0
    else:
        # Empty when the screen comes up: a bar that is full in the scene never moves.
        bars = [image(f"Bar{i}", "#ffd21a", (-330 + i * 165, -220), (150, 24)) for i in range(5)]
        for bar in bars:
            bar["components"][1]["fillAmount"] = 0
    extra = []
    if wired and progress:
        extra = [{"type": "laodingScene", "LoadingSceneIndex": scene_index, "_LoadingBar": f"/Canvas/{name}/Bars/Bar0"}]
    elif wired:
        extra = [{"type": "LoadingManager", "LoadingSceneIndex": scene_index, "wait": 0.2,
                  "LoadingBars": [f"/Canvas/{name}/Bars/Bar{i}" for i in range(5)]}]
    return image(name, "#0b0f14", stretch=True, active=False, extra=extra, children=[
        label("Title", "Haulbay", (0, 120), (900, 120), font=84, color="#ffd21a"),
        label("Text", text, (0, -150), (600, 60), font=32),
        obj("Bars", components=[rect((0, 0), (1280, 720))], children=bars),
    ])


def drive_controls(systems):
    """The on-screen driving controls; hidden whenever a panel or a stop takes the screen."""
    lv, ms = systems["level"], systems["missions"]
    return obj("DriveCanvas", tag="driveCanvas", components=[rect(stretch=True), {"type": "CanvasGroup"}],
               children=[
                   button("PauseButton", "II", (-60, -50), (80, 80), anchor=(1, 1),
                          on_click=[call("/GameManager", "pauseGame")] if lv else None, color="#30343a"),
                   button("reset", "Reset", (90, 110), (150, 70), anchor=(0, 0),
                          on_click=[call("/LevelRun", "resetMe")] if ms else None, color="#c05a1a"),
                   # Under the clock: the band along the bottom edge is kept for a banner.
                   label("Hint", "W/S drive and reverse, A/D steer, Space handbrake, C view", (0, -92),
                         (900, 30), font=20, anchor=(0.5, 1), color="#dfe6ee"),
                   speedo(),
                   button("ViewButton", "Follow", (-110, -240), (180, 56), anchor=(1, 1), font=24,
                          on_click=[call("/Main Camera", "nextView")] if lv else None, color="#30343a"),
                   gear_lever(ms),
                   mirrors(),
               ])


def mirrors():
    """The two side mirrors of the cab view, either side of the road ahead at the driver's eye
    height: a dark frame round the glass, which shows the mirror's picture at the higher quality
    levels and plain glass below them. Shown by the camera's views in the cab view only."""
    def mirror(name, x):
        return image(name, "#1b1e22", (x, -328), (236, 124), anchor=(0.5, 1), children=[
            image("Glass", "#6f7b88", (0, 0), (224, 112))])
    return obj("Mirrors", active=False, components=[rect(stretch=True)],
               children=[mirror("MirrorLeft", -322), mirror("MirrorRight", 322)])


def gear_lever(ms):
    """The gear lever under the speed and gear readout: tap its upper half for D, its lower half
    for R; once moved, GAS drives in the gear it shows and BRAKE only brakes. Its two positions
    are two pictures of the lever, the scroll bar holds where it stands (0 up, 1 down)."""
    lever = "/Canvas/DriveCanvas/GearLever"
    up = [call(lever, "gearUp"), call(lever, "leverDrive")] if ms else None
    down = [call(lever, "gearDown"), call(lever, "leverReverse")] if ms else None
    extra = [{"type": "Scrollbar", "enabled": False, "size": 0.5}, {"type": "MobileControls"}]
    if ms:
        extra.append({"type": "gearManager", "gearSlider": lever,
                      "imagee": [f"{lever}/LeverUp", f"{lever}/LeverDown"]})

    def position(name, y, letter):
        return image(name, "#00000000", (0, 0), (90, 140), children=[
            image("Stick", "#c8d0da", (0, y / 2), (12, abs(y))),
            image("Knob", "#ffd21a", (0, y), (60, 44), children=[
                label("Letter", letter, (0, 0), (60, 44), font=28, color="#101822")])])

    return image("GearLever", "#000000a0", (-110, -345), (90, 140), anchor=(1, 1), extra=extra, children=[
        position("LeverUp", 40, "D"),
        position("LeverDown", -40, "R"),
        button("DriveGear", "", (0, 35), (90, 70), on_click=up, color="#00000000"),
        button("ReverseGear", "", (0, -35), (90, 70), on_click=down, color="#00000000"),
    ])


def speedo():
    """Speed and gear, under the pause button."""
    return image("Speedo", "#000000a0", (-110, -150), (180, 110), anchor=(1, 1), children=[
        label("Speed", "0", (-22, 12), (110, 60), font=44),
        label("Unit", "km/h", (-22, -30), (110, 30), font=20, color="#c8d0da"),
        image("GearBack", "#ffd21a", (55, 0), (56, 80), children=[
            label("Gear", "N", (0, 0), (56, 80), font=44, color="#101822")]),
    ])


def control_mode_buttons(lv):
    ts = "/LevelSetup"
    modes = [("ModeButtons", "Buttons", "useBTNnow"), ("ModeWheel", "Wheel", "useStreeingNow"),
             ("ModeTilt", "Tilt", "useTiltNow")]
    out = []
    for i, (name, text, op) in enumerate(modes):
        out.append(button(name, text, (-220 + i * 220, -60), (200, 60), color="#394150",
                          on_click=[call(ts, op)] if lv else None,
                          extra=[{"type": "Outline", "effectColor": "#ffd21a", "effectDistance": [4, -4]}]))
    return obj("ControlModes", components=[rect((0, -40), (800, 100))], children=out)


def minimap():
    """The map in the top-left corner: it follows the coach; stops, bays and trailers carry
    markers, made from the hidden "MMButtonItem" template."""
    return image("Minimap", "#10182280", (130, -130), (220, 220), anchor=(0, 1), extra=[
        {"type": "Minimap", "size": 260, "compass": "/Canvas/Hud/Minimap/Compass",
         "markerItem": "/Canvas/Hud/Minimap/MMButtonItem"}], children=[
        obj("Compass", components=[rect((90, 90), (28, 28)), {"type": "MinimapCompass"}]),
        image("MMButtonItem", "#ffd21a", (0, 0), (12, 12), active=False),
    ])


def reason_label():
    return label("Reason", "", (0, 90), (900, 70), font=40, color="#ff7a5a")


def fail_reason(panel_name, time_up):
    return {"type": "FailReason", "reasonText": f"/Canvas/{panel_name}/Reason", "timeUpPanel": time_up}


def canvas(systems):
    lv = systems["level"]
    gm = "/GameManager"
    objective_children = [
        label("Objective", "", (0, 40), (1000, 220), font=36),
        button("OkButton", "Start", (0, -200), active=False if lv else None,
               on_click=[call(gm, "readForGame")] if lv else None),
    ]
    objective_extra = []
    typer = []
    if lv:
        typer = [{"type": "TypeWritter", "_TextLabel": "/Canvas/ObjectivePanel/Objective",
                  "OkButon": "/Canvas/ObjectivePanel/OkButton", "sriptableObj": "gameEmpire"}]
    objective = image("ObjectivePanel", "#101822e8", stretch=True, active=False, extra=objective_extra, children=[
        label("Title", "Objective", (0, 230), (900, 90), font=56),
        obj("Typer", components=[rect((0, 0), (10, 10))] + typer)] + objective_children)
    return obj("Canvas", components=[{"type": "Canvas"}, rect(stretch=True)], children=[
        drive_controls(systems),
        obj("Hud", components=[rect(stretch=True)] + ([{
            "type": "DriverHud", "speedText": "/Canvas/DriveCanvas/Speedo/Speed",
            "gearText": "/Canvas/DriveCanvas/Speedo/GearBack/Gear", "hitText": "/Canvas/Hud/HitNotice"}] if lv else []),
            children=[
            minimap(),
            image("ClockBack", "#000000a0", (0, -40), (220, 60), anchor=(0.5, 1)),
            label("Clock", "00:00", (0, -40), (220, 60), font=36, anchor=(0.5, 1)),
            label("Warning", "Couple the trailer first!", (0, 160), (900, 60), font=40, color="#ff5a3a",
                  active=False),
            label("HitNotice", "Knock", (0, -200), (400, 60), font=40, anchor=(0.5, 1), color="#ffd21a",
                  active=False),
            # The bay's countdown sits under the clock, small, so the bay stays in sight.
            image("Countdown", "#000000a0", (0, -120), (120, 90), anchor=(0.5, 1), active=False, children=[
                label("Digits", "3", (0, 0), (120, 90), font=64, color="#3aff5a")]),
        ]),
        objective,
        panel("PausePanel", "Paused", [
            button("Resume", "Resume", (0, 90), on_click=[call(gm, "resumeGame")] if lv else None),
            control_mode_buttons(lv)] + result_buttons(lv)),
        panel("FailedPanel", "Level failed", [reason_label()] + result_buttons(lv),
              extra=[fail_reason("FailedPanel", False)] if lv else None),
        panel("CompletePanel", "Level complete", [
            label("Stars", "\u2605\u2605\u2605", (0, 150), (420, 80), font=72, color="#ffd21a"),
            label("Reward", "+1000 cash", (0, 75), (600, 70), font=44, color="#ffd21a"),
            label("Best", "", (0, 25), (600, 40), font=26, color="#c8d0da"),
            button("NextButton", "Next level", (0, -80), on_click=[call(gm, "nextLevel")] if lv else None,
                   color="#2f9e4a"),
            label("Congratulations", "All levels done - congratulations!", (0, -80), (900, 70), font=40,
                  color="#ffd21a"),
        ] + result_buttons(lv), extra=[{
            "type": "LevelStars", "mgameEmpire": "gameEmpire", "starsText": "/Canvas/CompletePanel/Stars",
            "bestText": "/Canvas/CompletePanel/Best"}] if lv else None),
        panel("TimesUpPanel", "Time is up", [reason_label()] + result_buttons(lv),
              extra=[fail_reason("TimesUpPanel", True)] if lv else None),
        image("BlockOut", "#000000", stretch=True, active=False,
              children=[label("Text", "Get ready...", (0, 0), (600, 60), font=36)]),
        loading_screen("HomeLoading", 2, lv),
        loading_screen("RestartLoading", 5, lv, progress=True),
        loading_screen("NextLoading", 5, lv),
    ])
