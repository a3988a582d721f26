"""The garage (scene 3): the five coaches of the fleet (assets/levels/vehicles.json) on a
turntable, one shown at a time with its name, price, speed, power and handling, the paint shop,
the buttons to buy and drive one, and the loading screens either way."""
import json
import os

from scenes.objects import call, model_renderer, obj, shape
from scenes.widgets import (BOTTOM, BOTTOM_LEFT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT, at, button, canvas, click,
                            fill, group, image, label)
from common import camera, connectivity, loading_screen, modal, readout, setting_controller

PRICE_STEP = 1500   # each coach costs this much more than the one before; the first is free
SHADE = "#00000080"
GOLD, ORANGE, GREEN = "#ffd54f", "#f0a030", "#4caf50"


# What the garage reads of each coach, and of each paint.
COACH_FIELDS = ("name", "label", "color", "length", "height", "topSpeed", "power", "handling")
PAINT_FIELDS = ("name", "color")


def fleet(assets):
    """The coaches and the paints of assets/levels/vehicles.json; a coach or a paint without a
    field the garage shows is refused, naming it and the field."""
    where = os.path.join(assets, "levels", "vehicles.json")
    try:
        with open(where, encoding="utf-8") as f:
            doc = json.load(f)
    except ValueError as e:
        raise ValueError(f"{where}: not JSON: {e}")
    coaches, paints = doc.get("vehicles"), doc.get("paints", [])
    if not isinstance(coaches, list) or not coaches:
        raise ValueError(f"{where}: \"vehicles\" must be a list of coaches")
    for kind, items, fields in (("coach", coaches, COACH_FIELDS), ("paint", paints, PAINT_FIELDS)):
        for i, item in enumerate(items):
            missing = [k for k in fields if not isinstance(item, dict) or k not in item]
            if missing:
                raise ValueError(f"{where}: {kind} {i + 1} has no \"{missing[0]}\"")
    return coaches, paints


def show_coach(i, v, paints):
    """A greybox coach of the fleet's proportions with its model's body; only the first is shown
    at the start. The body wears the saved paint (`CoachPaintN`), chosen in the paint shop."""
    length, height = v["length"], v["height"]
    body = f"TruckHolder/Car{i}/Body"
    axle = length / 2 - 1.6
    return obj(f"Car{i}", **({"active": False} if i else {}), children=[
        obj("Body", position=[0, 0.3, 0], components=[
            model_renderer(f"models/vehicles/coach_{v['name']}.glb", material={"color": v["color"]}),
            {"type": "ChangeMaterialOfTruck", "Trucktextues": [v["color"]] + [p["color"] for p in paints],
             "TruckMaterial": body, "paintKey": f"CoachPaint{i}",
             "paintNames": ["Factory"] + [p["name"] for p in paints], "paintLabel": "Canvas/PaintShop/Name"}]),
        obj("Windows", position=[0, 0.45 + 0.68 * height, 0], scale=[2.55, height * 0.3, length * 0.9]),
        obj("Stripe", position=[0, 0.45 + height * 0.3, 0], scale=[2.56, 0.25, length]),
        *[obj(f"Wheel{k}", position=[x, 0.5, z], scale=[1, 1, 1])
          for k, (x, z) in enumerate([(-1.2, axle), (1.2, axle), (-1.2, -axle), (1.2, -axle)])]])


def garage_manager(coaches):
    """Which coach is shown, what it costs, and its bars: speed is its top speed, power its engine
    against the strongest's, handling twice its steering figure."""
    strongest = max(v["power"] for v in coaches)
    c = "Canvas"
    return obj("Garage", components=[{
        "type": "vehicleLockManager", "outOfCash": f"{c}/OutOfCash", "truckHolder": "TruckHolder",
        "loading": f"{c}/LevelSelectLoading", "backLoaing": f"{c}/MenuLoading", "plyerCash": f"{c}/CashBar/Cash",
        "priceText": f"{c}/PriceHolder/Price", "name": f"{c}/Info/Name", "buyBTN": f"{c}/BuyButton",
        "playBTN": f"{c}/PlayButton", "priceTextHolder": f"{c}/PriceHolder", "speedSlider": f"{c}/Info/SpeedRow/Speed",
        "powerSlider": f"{c}/Info/PowerRow/Power", "handlingSlider": f"{c}/Info/HandlingRow/Handling",
        "cars": [{"CarObject": f"TruckHolder/Car{i}", "Name": v["label"], "price": PRICE_STEP * i,
                  "speed": v["topSpeed"], "power": round(v["power"] / strongest * 100), "handeling": v["handling"] * 2}
                 for i, v in enumerate(coaches)],
        "levelName": "levelSelect"}])


def info_box():
    """The shown coach's name and its three bars, which the garage fills."""
    rows = [group(f"{name}Row", at(0, 30 - 50 * i, 420, 40), children=[
                label("Caption", name, at(-130, 0, 150, 40), 22, align=2),
                image(name, at(80, 0, 240, 22), "#546e7a", extra=[{"type": "Slider", "interactable": False}], children=[
                    image("Fill", fill(), GREEN, fill_amount=0, extra=[
                        {"type": "SliderFill", "slider": f"Canvas/Info/{name}Row/{name}", "fill": "."}])])])
            for i, name in enumerate(["Speed", "Power", "Handling"])]
    return image("Info", at(270, 180, 460, 240, BOTTOM_LEFT), SHADE, children=[
        label("Name", "", at(0, 90, 420, 50), 32), *rows])


def paint_shop(count):
    def every_body(op):
        return click(*[call(f"TruckHolder/Car{i}/Body", op, kind="ChangeMaterialOfTruck") for i in range(count)])
    return image("PaintShop", at(-170, -150, 300, 110, RIGHT), SHADE, children=[
        label("Caption", "Paint", at(0, 30, 280, 36), 22, GOLD),
        button("PreviousButton", "<", at(-110, -20, 60, 60), every_body("PreviousPaint"), ORANGE, font=30),
        label("Name", "Factory", at(0, -20, 150, 56), 22),
        button("NextButton", ">", at(110, -20, 60, 60), every_body("NextPaint"), ORANGE, font=30)])


TIPS = [
    "Tip: the arrows under Paint choose the colour of the coach on show; it wears it in every level.",
    "Tip: every finished level pays 1000 cash; longer coaches are faster but need more room to park.",
    "Tip: at a bus stop, roll in slowly and press Door; the bus drives on once everyone is seated.",
]


def tips():
    """A band of tips under the title, turning page by page until closed."""
    return image("Tips", at(0, -115, 1280, 40, TOP), "#00000060", extra=[
        {"type": "PagedScrollView", "content": "Canvas/Tips/Pages"}, {"type": "ChangeMyScreen", "limit": len(TIPS) - 1},
        {"type": "HIDEME"}], children=[
        group("Pages", fill(), children=[label(f"Tip{i}", tip, at(0, 0, 1100, 40), 18) for i, tip in enumerate(TIPS)]),
        button("CloseButton", "X", at(-30, 0, 30, 30, RIGHT), click(call("Canvas/Tips", "hideMe", kind="HIDEME")),
               font=18)])


def scene(assets):
    coaches, paints = fleet(assets)
    garage = lambda op: click(call("Garage", op))  # noqa: E731
    return {"name": "Garage", "objects": [
        camera([0, 5, -16], [14, 0, 0], "#263238"),
        obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light"}]),
        shape("Floor", "plane", "#37474f", position=[0, 0, 0], scale=[80, 1, 80]),
        obj("TruckHolder", position=[0, 0, 3], components=[{"type": "RotateAround", "Speed": 25}], children=[
            shape("Plate", "cylinder", "#546e7a", position=[0, 0.15, 0], scale=[12, 0.3, 12]),
            *[show_coach(i, v, paints) for i, v in enumerate(coaches)]]),
        setting_controller(),
        connectivity(),
        garage_manager(coaches),
        canvas("Canvas", [
            label("Title", "Garage", at(0, -50, 600, 70, TOP), 48),
            readout("CashBar", "Cash", at(-150, -50, 280, 60, TOP_RIGHT)),
            info_box(),
            readout("PriceHolder", "Price", at(140, 200, 300, 60, BOTTOM)),
            button("LeftButton", "<", at(90, 0, 100, 120, LEFT), garage("moveLeft"), ORANGE, font=48),
            button("RightButton", ">", at(-90, 0, 100, 120, RIGHT), garage("moveRight"), ORANGE, font=48),
            # Buy and Play share a place: the garage shows the one the coach on show needs.
            button("BuyButton", "Buy", at(140, 110, 300, 80, BOTTOM), garage("buyVehicle"), GOLD),
            button("PlayButton", "Play", at(140, 110, 300, 80, BOTTOM), garage("playGame"), GREEN),
            button("BackButton", "Back", at(120, -50, 180, 60, TOP_LEFT), garage("backToMain")),
            paint_shop(len(coaches)),
            tips(),
            modal("OutOfCash", (620, 300), "Not enough cash", 50, heading_font=36, children=[
                label("Body", "Finish levels to earn more.", at(0, 0, 600, 40), 22),
                button("OkButton", "OK", at(0, -80, 220, 64), garage("backToSelection"))]),
            modal("NoNetworkPanel", (620, 300), "No internet connection", 40, heading_font=34, children=[
                button("OkButton", "OK", at(0, -80, 220, 64), click(call("Connectivity", "CloseNonetworkPanel")))]),
            loading_screen("LevelSelectLoading", 4),
            loading_screen("MenuLoading", 2),
        ]),
    ]}
