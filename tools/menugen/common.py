"""Pieces more than one menu scene is made of."""
from scenes.objects import obj
from scenes.widgets import at, fill, image, label


def camera(position, rotation, background="#30405a"):
    return obj("Main Camera", position=position, rotation=rotation, tag="MainCamera", components=[
        {"type": "Camera", "fieldOfView": 50, "backgroundColor": background}, {"type": "AudioListener"}])


def setting_controller(panel=None):
    """Applies the saved sound and music settings, plays the menu music and the buttons' click;
    `panel` is the settings panel, where the scene has one."""
    settings = {"type": "SettingController"}
    if panel:
        settings["_SettingPanel"] = panel
    settings.update({"MainManueClip": "menuMusic", "BgMusicValume": 0.6, "OnButtonPressSource": ".",
                     "ButtonPressClip": "click"})
    return obj("SettingController", components=[{"type": "AudioSource", "playOnAwake": False}, settings])


def connectivity():
    """Shows the no-network panel when a button needs the internet and it is not there."""
    return obj("Connectivity", components=[
        {"type": "ConnectionavailabiltyModified", "NonetworkPanel": "Canvas/NoNetworkPanel"}])


def modal(name, size, heading, heading_y, heading_font=44, heading_size=(600, 60), card="#1c2533ff", extra=(),
          children=()):
    """A dialog over the menu, switched off until a button opens it: it dims everything behind
    it and carries its heading and content on a card of its own size."""
    return image(name, at(0, 0, *size), "#00000000", extra=extra, active=False, children=[
        image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
        image("Card", fill(), card),
        label("Heading", heading, at(0, heading_y, *heading_size), heading_font),
        *children])


def loading_screen(name, scene_index, text="Loading..."):
    """A loading screen, switched off until a button switches it on: its bar fills from empty and
    the scene at `scene_index` of the build list opens once it is full."""
    return image(name, fill(), "#000000", active=False, extra=[
        {"type": "LoadingManager", "LoadingBars": [f"Canvas/{name}/Bar"], "LoadingSceneIndex": scene_index, "wait": 2}],
        children=[label("Text", text, at(0, 40, 600, 60), 40),
                  image("BarBack", at(0, -40, 640, 28), "#37474f"),
                  image("Bar", at(0, -40, 640, 28), "#f0a030", fill_amount=0)])


def readout(name, caption, where):
    """A shaded box with a golden caption and a value the scene writes (the cash, the price)."""
    return image(name, where, "#00000080", children=[
        label("Caption", caption, at(-70, 0, 120, 50), 24, "#ffd54f"), label(caption, "0", at(60, 0, 160, 50), 28)])
