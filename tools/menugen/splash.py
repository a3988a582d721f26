"""The title screen (scene 1): a truck and its trailer in a bay behind the game's name; it goes
on to the main menu by itself, or at once with Skip."""
from scenes.objects import call, obj, shape
from scenes.widgets import BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, TOP, TOP_LEFT, TOP_RIGHT, at, button, canvas, label, span


def truck():
    wheels = [(-1.2, 2.9), (1.2, 2.9), (-1.3, -5.5), (1.3, -5.5), (-1.3, -6.7), (1.3, -6.7)]
    return obj("Truck", position=[0, 0, 0], children=[
        shape("Cab", "box", "#d8412f", position=[0, 1.6, 2.6], scale=[2.4, 2.4, 2.0]),
        shape("Trailer", "box", "#e9e4d8", position=[0, 2.0, -3.2], scale=[2.5, 3.0, 8.5]),
        shape("Bay", "baymarking", None, position=[0, 0.02, -1], scale=[4, 1, 14], tintColor="#ffd23f"),
        *[shape(f"Wheel{i + 1}", "cylinder", "#1e1e20", position=[x, 0.55, z], rotation=[0, 0, 90],
                scale=[1.1, 0.5, 1.1]) for i, (x, z) in enumerate(wheels)]])


def scene(assets):
    top, bottom = (TOP_LEFT, TOP_RIGHT, TOP), (BOTTOM_LEFT, BOTTOM_RIGHT, BOTTOM)
    return {"name": "splash", "objects": [
        obj("Main Camera", position=[15, 5, -19], rotation=[10, -38, 0], tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50}, {"type": "AudioListener"}]),
        obj("Sun", rotation=[45, -70, 0], components=[{"type": "Light"}]),
        shape("Ground", "plane", "#5d7a4c", scale=[200, 1, 200], pattern="grid"),
        shape("Road", "box", "#4a4c52", position=[0, 0.01, 20], scale=[8, 0.02, 80], pattern="road"),
        truck(),
        # Bands across the screen: the name and the line under it at the top, the footer at the bottom.
        canvas("Screen", [
            label("Title", "HAULBAY", span(*top, [0, -70], [0, 120]), 96,
                  extra=[{"type": "Outline", "effectColor": [0, 0, 0, 0.8], "effectDistance": [3, -3]}]),
            label("Subtitle", "Truck & Bus Parking", span(*top, [0, -190], [0, 50]), 36, "#ffd23f"),
            label("Footer", "Loading...", span(*bottom, [0, 30], [0, 40])),
            button("SkipButton", "Skip", at(-110, -50, 160, 50, TOP_RIGHT),
                   [call("Front", "PlayBtnClick", kind="loadNextScene")], font=22),
        ]),
        obj("SplashManager", components=[{"type": "SplashManager"}]),
        obj("Front", components=[{"type": "loadNextScene"}]),
    ]}
