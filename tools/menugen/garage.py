"""The garage (scene 3): the five coaches on a turntable, each with its price, paints and
figures, the buttons to buy, paint and drive one, and the loading screens either way."""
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
        "name": "Garage",
        "objects": [
            obj(
                "Main Camera",
                position=[0, 5, -16],
                rotation=[14, 0, 0],
                components=[
                    {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#263238"},
                    {"type": "AudioListener"},
                ],
                tag="MainCamera",
            ),
            obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light"}]),
            obj(
                "Floor", position=[0, 0, 0], scale=[80, 1, 80], components=[mesh_renderer("plane", "#37474f")]
            ),
            obj(
                "TruckHolder",
                position=[0, 0, 3],
                components=[{"type": "RotateAround", "Speed": 25}],
                children=[
                    obj(
                        "Plate",
                        position=[0, 0.15, 0],
                        scale=[12, 0.3, 12],
                        components=[mesh_renderer("cylinder", "#546e7a")],
                    ),
                    obj(
                        "Car0",
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p1.glb", material={"color": "#d9412b"}
                                    ),
                                    {
                                        "type": "ChangeMaterialOfTruck",
                                        "Trucktextues": [
                                            "#d9412b",
                                            "#f2f2f2",
                                            "#2a2d33",
                                            "#f2c230",
                                            "#1f8fa8",
                                            "#e65c8a",
                                        ],
                                        "TruckMaterial": "TruckHolder/Car0/Body",
                                        "paintKey": "CoachPaint0",
                                        "paintNames": [
                                            "Factory",
                                            "Arctic white",
                                            "Graphite",
                                            "Sun yellow",
                                            "Lagoon teal",
                                            "Rose",
                                        ],
                                        "paintLabel": "Canvas/PaintShop/Name",
                                    },
                                ],
                            ),
                            obj("Windows", position=[0, 2.49, 0], scale=[2.55, 0.8999999999999999, 8.64]),
                            obj("Stripe", position=[0, 1.3499999999999999, 0], scale=[2.56, 0.25, 9.6]),
                            obj("Wheel0", position=[-1.2, 0.5, 3.1999999999999997], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 3.1999999999999997], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -3.1999999999999997], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -3.1999999999999997], scale=[1, 1, 1]),
                        ],
                    ),
                    obj(
                        "Car1",
                        active=False,
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p2.glb", material={"color": "#2b6fd9"}
                                    ),
                                    {
                                        "type": "ChangeMaterialOfTruck",
                                        "Trucktextues": [
                                            "#2b6fd9",
                                            "#f2f2f2",
                                            "#2a2d33",
                                            "#f2c230",
                                            "#1f8fa8",
                                            "#e65c8a",
                                        ],
                                        "TruckMaterial": "TruckHolder/Car1/Body",
                                        "paintKey": "CoachPaint1",
                                        "paintNames": [
                                            "Factory",
                                            "Arctic white",
                                            "Graphite",
                                            "Sun yellow",
                                            "Lagoon teal",
                                            "Rose",
                                        ],
                                        "paintLabel": "Canvas/PaintShop/Name",
                                    },
                                ],
                            ),
                            obj("Windows", position=[0, 2.6260000000000003, 0], scale=[2.55, 0.96, 9.72]),
                            obj("Stripe", position=[0, 1.41, 0], scale=[2.56, 0.25, 10.8]),
                            obj("Wheel0", position=[-1.2, 0.5, 3.8000000000000003], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 3.8000000000000003], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -3.8000000000000003], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -3.8000000000000003], scale=[1, 1, 1]),
                        ],
                    ),
                    obj(
                        "Car2",
                        active=False,
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p3.glb", material={"color": "#2f9e4a"}
                                    ),
                                    {
                                        "type": "ChangeMaterialOfTruck",
                                        "Trucktextues": [
                                            "#2f9e4a",
                                            "#f2f2f2",
                                            "#2a2d33",
                                            "#f2c230",
                                            "#1f8fa8",
                                            "#e65c8a",
                                        ],
                                        "TruckMaterial": "TruckHolder/Car2/Body",
                                        "paintKey": "CoachPaint2",
                                        "paintNames": [
                                            "Factory",
                                            "Arctic white",
                                            "Graphite",
                                            "Sun yellow",
                                            "Lagoon teal",
                                            "Rose",
                                        ],
                                        "paintLabel": "Canvas/PaintShop/Name",
                                    },
                                ],
                            ),
                            obj(
                                "Windows",
                                position=[0, 2.7620000000000005, 0],
                                scale=[2.55, 1.02, 10.620000000000001],
                            ),
                            obj("Stripe", position=[0, 1.47, 0], scale=[2.56, 0.25, 11.8]),
                            obj("Wheel0", position=[-1.2, 0.5, 4.300000000000001], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 4.300000000000001], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -4.300000000000001], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -4.300000000000001], scale=[1, 1, 1]),
                        ],
                    ),
                    obj(
                        "Car3",
                        active=False,
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p4.glb", material={"color": "#e0a21a"}
                                    ),
                                    {
                                        "type": "ChangeMaterialOfTruck",
                                        "Trucktextues": [
                                            "#e0a21a",
                                            "#f2f2f2",
                                            "#2a2d33",
                                            "#f2c230",
                                            "#1f8fa8",
                                            "#e65c8a",
                                        ],
                                        "TruckMaterial": "TruckHolder/Car3/Body",
                                        "paintKey": "CoachPaint3",
                                        "paintNames": [
                                            "Factory",
                                            "Arctic white",
                                            "Graphite",
                                            "Sun yellow",
                                            "Lagoon teal",
                                            "Rose",
                                        ],
                                        "paintLabel": "Canvas/PaintShop/Name",
                                    },
                                ],
                            ),
                            obj("Windows", position=[0, 2.8300000000000005, 0], scale=[2.55, 1.05, 10.98]),
                            obj("Stripe", position=[0, 1.5, 0], scale=[2.56, 0.25, 12.2]),
                            obj("Wheel0", position=[-1.2, 0.5, 4.5], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 4.5], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -4.5], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -4.5], scale=[1, 1, 1]),
                        ],
                    ),
                    obj(
                        "Car4",
                        active=False,
                        children=[
                            obj(
                                "Body",
                                position=[0, 0.3, 0],
                                components=[
                                    model_renderer(
                                        "models/vehicles/coach_p5.glb", material={"color": "#7a3fb8"}
                                    ),
                                    {
                                        "type": "ChangeMaterialOfTruck",
                                        "Trucktextues": [
                                            "#7a3fb8",
                                            "#f2f2f2",
                                            "#2a2d33",
                                            "#f2c230",
                                            "#1f8fa8",
                                            "#e65c8a",
                                        ],
                                        "TruckMaterial": "TruckHolder/Car4/Body",
                                        "paintKey": "CoachPaint4",
                                        "paintNames": [
                                            "Factory",
                                            "Arctic white",
                                            "Graphite",
                                            "Sun yellow",
                                            "Lagoon teal",
                                            "Rose",
                                        ],
                                        "paintLabel": "Canvas/PaintShop/Name",
                                    },
                                ],
                            ),
                            obj(
                                "Windows",
                                position=[0, 2.8980000000000006, 0],
                                scale=[2.55, 1.08, 11.520000000000001],
                            ),
                            obj("Stripe", position=[0, 1.53, 0], scale=[2.56, 0.25, 12.8]),
                            obj("Wheel0", position=[-1.2, 0.5, 4.800000000000001], scale=[1, 1, 1]),
                            obj("Wheel1", position=[1.2, 0.5, 4.800000000000001], scale=[1, 1, 1]),
                            obj("Wheel2", position=[-1.2, 0.5, -4.800000000000001], scale=[1, 1, 1]),
                            obj("Wheel3", position=[1.2, 0.5, -4.800000000000001], scale=[1, 1, 1]),
                        ],
                    ),
                ],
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
                "Garage",
                components=[
                    {
                        "type": "vehicleLockManager",
                        "outOfCash": "Canvas/OutOfCash",
                        "truckHolder": "TruckHolder",
                        "loading": "Canvas/LevelSelectLoading",
                        "backLoaing": "Canvas/MenuLoading",
                        "plyerCash": "Canvas/CashBar/Cash",
                        "priceText": "Canvas/PriceHolder/Price",
                        "name": "Canvas/Info/Name",
                        "buyBTN": "Canvas/BuyButton",
                        "playBTN": "Canvas/PlayButton",
                        "priceTextHolder": "Canvas/PriceHolder",
                        "speedSlider": "Canvas/Info/SpeedRow/Speed",
                        "powerSlider": "Canvas/Info/PowerRow/Power",
                        "handlingSlider": "Canvas/Info/HandlingRow/Handling",
                        "cars": [
                            {
                                "CarObject": "TruckHolder/Car0",
                                "Name": "City hopper",
                                "price": 0,
                                "speed": 70,
                                "power": 64,
                                "handeling": 80,
                            },
                            {
                                "CarObject": "TruckHolder/Car1",
                                "Name": "Regional",
                                "price": 1500,
                                "speed": 80,
                                "power": 73,
                                "handeling": 74,
                            },
                            {
                                "CarObject": "TruckHolder/Car2",
                                "Name": "Intercity",
                                "price": 3000,
                                "speed": 88,
                                "power": 87,
                                "handeling": 70,
                            },
                            {
                                "CarObject": "TruckHolder/Car3",
                                "Name": "Tourer",
                                "price": 4500,
                                "speed": 92,
                                "power": 93,
                                "handeling": 66,
                            },
                            {
                                "CarObject": "TruckHolder/Car4",
                                "Name": "Royal liner",
                                "price": 6000,
                                "speed": 98,
                                "power": 100,
                                "handeling": 64,
                            },
                        ],
                        "levelName": "levelSelect",
                    }
                ],
            ),
            obj(
                "Canvas",
                components=[{"type": "Canvas", "referenceResolution": [1280, 720]}],
                children=[
                    label("Title", "Garage", at(0, -50, 600, 70, TOP), 48),
                    image(
                        "CashBar",
                        at(-150, -50, 280, 60, TOP_RIGHT),
                        "#00000080",
                        children=[
                            label("Caption", "Cash", at(-70, 0, 120, 50), 24, "#ffd54f"),
                            label("Cash", "0", at(60, 0, 160, 50), 28),
                        ],
                    ),
                    image(
                        "Info",
                        at(270, 180, 460, 240, BOTTOM_LEFT),
                        "#00000080",
                        children=[
                            label("Name", "", at(0, 90, 420, 50), 32),
                            group(
                                "SpeedRow",
                                at(0, 30, 420, 40),
                                children=[
                                    group(
                                        "Caption",
                                        at(-130, 0, 150, 40),
                                        extra=[text_component("Speed", 22, "#ffffff", 2)],
                                    ),
                                    image(
                                        "Speed",
                                        at(80, 0, 240, 22),
                                        "#546e7a",
                                        extra=[{"type": "Slider", "interactable": False}],
                                        children=[
                                            image(
                                                "Fill",
                                                fill(),
                                                "#4caf50",
                                                fill_amount=0,
                                                extra=[
                                                    {
                                                        "type": "SliderFill",
                                                        "slider": "Canvas/Info/SpeedRow/Speed",
                                                        "fill": ".",
                                                    }
                                                ],
                                            )
                                        ],
                                    ),
                                ],
                            ),
                            group(
                                "PowerRow",
                                at(0, -20, 420, 40),
                                children=[
                                    group(
                                        "Caption",
                                        at(-130, 0, 150, 40),
                                        extra=[text_component("Power", 22, "#ffffff", 2)],
                                    ),
                                    image(
                                        "Power",
                                        at(80, 0, 240, 22),
                                        "#546e7a",
                                        extra=[{"type": "Slider", "interactable": False}],
                                        children=[
                                            image(
                                                "Fill",
                                                fill(),
                                                "#4caf50",
                                                fill_amount=0,
                                                extra=[
                                                    {
                                                        "type": "SliderFill",
                                                        "slider": "Canvas/Info/PowerRow/Power",
                                                        "fill": ".",
                                                    }
                                                ],
                                            )
                                        ],
                                    ),
                                ],
                            ),
                            group(
                                "HandlingRow",
                                at(0, -70, 420, 40),
                                children=[
                                    group(
                                        "Caption",
                                        at(-130, 0, 150, 40),
                                        extra=[text_component("Handling", 22, "#ffffff", 2)],
                                    ),
                                    image(
                                        "Handling",
                                        at(80, 0, 240, 22),
                                        "#546e7a",
                                        extra=[{"type": "Slider", "interactable": False}],
                                        children=[
                                            image(
                                                "Fill",
                                                fill(),
                                                "#4caf50",
                                                fill_amount=0,
                                                extra=[
                                                    {
                                                        "type": "SliderFill",
                                                        "slider": "Canvas/Info/HandlingRow/Handling",
                                                        "fill": ".",
                                                    }
                                                ],
                                            )
                                        ],
                                    ),
                                ],
                            ),
                        ],
                    ),
                    image(
                        "PriceHolder",
                        at(140, 200, 300, 60, BOTTOM),
                        "#00000080",
                        children=[
                            label("Caption", "Price", at(-70, 0, 120, 50), 24, "#ffd54f"),
                            label("Price", "0", at(60, 0, 160, 50), 28),
                        ],
                    ),
                    button(
                        "LeftButton",
                        "<",
                        at(90, 0, 100, 120, LEFT),
                        click(call("Garage", "moveLeft")),
                        "#f0a030",
                        font=48,
                    ),
                    button(
                        "RightButton",
                        ">",
                        at(-90, 0, 100, 120, RIGHT),
                        click(call("Garage", "moveRight")),
                        "#f0a030",
                        font=48,
                    ),
                    button(
                        "BuyButton",
                        "Buy",
                        at(140, 110, 300, 80, BOTTOM),
                        click(call("Garage", "buyVehicle")),
                        "#ffd54f",
                    ),
                    button(
                        "PlayButton",
                        "Play",
                        at(140, 110, 300, 80, BOTTOM),
                        click(call("Garage", "playGame")),
                        "#4caf50",
                    ),
                    button(
                        "BackButton",
                        "Back",
                        at(120, -50, 180, 60, TOP_LEFT),
                        click(call("Garage", "backToMain")),
                    ),
                    image(
                        "PaintShop",
                        at(-170, -150, 300, 110, RIGHT),
                        "#00000080",
                        children=[
                            label("Caption", "Paint", at(0, 30, 280, 36), 22, "#ffd54f"),
                            button(
                                "PreviousButton",
                                "<",
                                at(-110, -20, 60, 60),
                                click(
                                    call(
                                        "TruckHolder/Car0/Body", "PreviousPaint", kind="ChangeMaterialOfTruck"
                                    ),
                                    call(
                                        "TruckHolder/Car1/Body", "PreviousPaint", kind="ChangeMaterialOfTruck"
                                    ),
                                    call(
                                        "TruckHolder/Car2/Body", "PreviousPaint", kind="ChangeMaterialOfTruck"
                                    ),
                                    call(
                                        "TruckHolder/Car3/Body", "PreviousPaint", kind="ChangeMaterialOfTruck"
                                    ),
                                    call(
                                        "TruckHolder/Car4/Body", "PreviousPaint", kind="ChangeMaterialOfTruck"
                                    ),
                                ),
                                "#f0a030",
                                font=30,
                            ),
                            label("Name", "Factory", at(0, -20, 150, 56), 22),
                            button(
                                "NextButton",
                                ">",
                                at(110, -20, 60, 60),
                                click(
                                    call("TruckHolder/Car0/Body", "NextPaint", kind="ChangeMaterialOfTruck"),
                                    call("TruckHolder/Car1/Body", "NextPaint", kind="ChangeMaterialOfTruck"),
                                    call("TruckHolder/Car2/Body", "NextPaint", kind="ChangeMaterialOfTruck"),
                                    call("TruckHolder/Car3/Body", "NextPaint", kind="ChangeMaterialOfTruck"),
                                    call("TruckHolder/Car4/Body", "NextPaint", kind="ChangeMaterialOfTruck"),
                                ),
                                "#f0a030",
                                font=30,
                            ),
                        ],
                    ),
                    image(
                        "Tips",
                        at(0, -115, 1280, 40, TOP),
                        "#00000060",
                        extra=[
                            {"type": "PagedScrollView", "content": "Canvas/Tips/Pages"},
                            {"type": "ChangeMyScreen", "limit": 2},
                            {"type": "HIDEME"},
                        ],
                        children=[
                            group(
                                "Pages",
                                fill(),
                                children=[
                                    label(
                                        "Tip0",
                                        "Tip: the arrows under Paint choose the colour of the coach on show; it wears it in every level.",
                                        at(0, 0, 1100, 40),
                                        18,
                                    ),
                                    label(
                                        "Tip1",
                                        "Tip: every finished level pays 1000 cash; longer coaches are faster but need more room to park.",
                                        at(0, 0, 1100, 40),
                                        18,
                                    ),
                                    label(
                                        "Tip2",
                                        "Tip: at a bus stop, roll in slowly and press Door; the bus drives on once everyone is seated.",
                                        at(0, 0, 1100, 40),
                                        18,
                                    ),
                                ],
                            ),
                            button(
                                "CloseButton",
                                "X",
                                at(-30, 0, 30, 30, RIGHT),
                                click(call("Canvas/Tips", "hideMe", kind="HIDEME")),
                                font=18,
                            ),
                        ],
                    ),
                    image(
                        "OutOfCash",
                        at(0, 0, 620, 300),
                        "#00000000",
                        active=False,
                        children=[
                            image("Dim", at(0, 0, 4000, 4000), "#000000a8"),
                            image("Card", fill(), "#1c2533ff"),
                            label("Heading", "Not enough cash", at(0, 50, 600, 60), 36),
                            label("Body", "Finish levels to earn more.", at(0, 0, 600, 40), 22),
                            button(
                                "OkButton",
                                "OK",
                                at(0, -80, 220, 64),
                                click(call("Garage", "backToSelection")),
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
                        "LevelSelectLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/LevelSelectLoading/Bar"],
                                "LoadingSceneIndex": 4,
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
                        "MenuLoading",
                        fill(),
                        "#000000",
                        extra=[
                            {
                                "type": "LoadingManager",
                                "LoadingBars": ["Canvas/MenuLoading/Bar"],
                                "LoadingSceneIndex": 2,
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
