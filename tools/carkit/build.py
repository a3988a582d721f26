#!/usr/bin/env python3
"""Builds assets/scenes/carKit.json: the stand-alone kit car on a test ground with cones,
ramps and walls, its three camera anchors, the driver's hands, the help box and a button back
to the menus.

    python3 tools/carkit/build.py          # writes the scene
    python3 tools/carkit/build.py --check  # exits 1 when the committed scene differs
"""
import json
import sys
import os
sys.dont_write_bytecode = True  # the check runs in the source tree; leave it clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scenes import objects  # noqa: E402
from scenes.objects import call, mesh_renderer, model_renderer, obj  # noqa: E402
from scenes.output import arguments, write_or_check  # noqa: E402
from scenes.widgets import TOP_RIGHT, at, button, fill, image  # noqa: E402


def shape(name, mesh, position, scale, colour, rotation=None, **material):
    return objects.shape(name, mesh, colour, position, rotation, scale, **material)


def solid(name, position, size, colour, rotation=None, tag="env"):
    """Scenery the car can hit: a box collider with its look."""
    return obj(name, position, rotation, size, [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        mesh_renderer("box", colour)], tag=tag)


CAR_MODEL = "models/carkit/carkit_car.glb"


def part(name, node, position=None, rotation=None, **extra):
    """An object drawing one node of the car's model; it stands where the node is."""
    return obj(name, position, rotation, components=[model_renderer(CAR_MODEL, node)], **extra)


WHEELS = [("FL", -0.82, 1.32), ("FR", 0.82, 1.32), ("RL", -0.82, -1.28), ("RR", 0.82, -1.28)]
RADIUS = 0.34


def wheel_collider(key, x, z):
    return obj(f"Wheel{key}", [x, 0.35, z], components=[
        {"type": "WheelCollider", "radius": RADIUS, "mass": 20, "suspensionDistance": 0.25,
         "suspensionSpring": 32000, "suspensionDamper": 3200, "friction": 1.5},
        # The wheels report their sideways slip in metres per second: from 2.5 the tyres slide
        # and squeal, as in a hard turn at speed; a car that only leans into a bend stays below.
        {"type": "skidMarks", "car1": "/KitCar", "rear": key.startswith("R"), "skidAt": 2.5,
         "skidMaterial": {"color": "#1b1b1b"}, "skidSmoke": "/KitCar/Smoke" + key}])


def wheel_model(key, x, z):
    return part(f"Model{key}", f"Wheel_{key}", [x, 0.35, z])


def brake_light(name, node, x):
    """A brake lamp of the model: the car writes its tint, full while braking, half when not."""
    return obj(name, [x, 0.9, -2.16], components=[
        model_renderer(CAR_MODEL, node, material={"color": "#ffffff", "tintColor": "#ff2010"})])


def head_lamp(name, node, x):
    """A head lamp of the model with its beam on the road ahead, switched with Q."""
    return obj(name, [x, 0.72, 2.03], components=[
        model_renderer(CAR_MODEL, node)], children=[
        obj("Beam", [0, 0, 0.05], [10, 0, 0], components=[
            {"type": "Light", "lightType": 0, "color": "#fff2d6", "intensity": 2.5, "range": 35, "spotAngle": 55,
             "shadows": False},
            {"type": "car_light_control"}])])


def hand_rig():
    """The driver's arms: live targets with a hand on each, grip targets round the wheel."""
    # The live targets keep their "Hand" point: the rig's hands reach for it now.
    def target(name, x, y, z, yaw=0, hand=False):
        return obj(name, [x, y, z], [0, yaw, 0], children=[obj("Hand")] if hand else None)

    side = []
    for s, sign in (("right", 1), ("left", -1)):
        side += [target(f"{s}IkTarget", 0.19 * sign, 0.0, 0.0, 0, True),
                 target(f"{s}IkTarget2", 0.2 * sign, 0.12, 0.0, 15 * sign),
                 target(f"{s}IkTarget3", 0.08 * sign, 0.19, 0.02, 35 * sign),
                 target(f"{s}IkTarget4", 0.12 * sign, -0.15, 0.0, -25 * sign),
                 target(f"{s}IkTarget5", 0.0, -0.2, 0.01, -50 * sign)]
    side += [target("hintLeft", -0.45, -0.3, -0.35), target("hintRight", 0.45, -0.3, -0.35)]
    refs = {c["name"]: "./" + c["name"] for c in side}
    fields = {k: refs[k] for k in refs}
    # The arms and hands of the driver's rig, posed each frame toward the live targets by the
    # animator's IK pass; the rig's node stands at the car's origin.
    arms = part("Arms", "DriverRig", [0.38, -1.02, -0.62])
    return obj("Hands", [-0.38, 1.02, 0.62], active=True, components=[
        {"type": "Animator", "parameters": [{"name": "rightOpen", "type": "bool"}, {"name": "leftOpen", "type": "bool"}]},
        dict({"type": "hands"}, **fields)], children=side + [arms])


def kit_car():
    # The gearbox turns each pointer by (-a, -90, 0); the needle under it, a quarter turn back,
    # then sweeps about the dial's own axis (the pointer's x) from its rest at zero. Dials and
    # needles stand out on the dashboard's face, toward the driver, where the top of the
    # dashboard does not hide their lower half.
    FACE = -0.14
    def needle(name, node, x):
        return obj(name, [x, 0, 0], [0, -90, 0], children=[part("Needle", node, [FACE, 0, 0], [0, 90, 0])])
    gauges = obj("Dashboard", [-0.38, 0.95, 0.95], children=[
        needle("SpeedNeedle", "Needle_Speed", -0.12),
        needle("RpmNeedle", "Needle_Rev", 0.12),
        part("SpeedDial", "Dial_Speed", [-0.12, 0, FACE]),
        part("RevDial", "Dial_Rev", [0.12, 0, FACE])])
    sounds = obj("Sounds", components=[
        {"type": "AudioSource", "clip": "engineLoop", "loop": True, "playOnAwake": False, "volume": 0.2, "spatialBlend": 0.5},
        {"type": "AudioSource", "clip": "skid", "loop": True, "playOnAwake": False, "volume": 0.6},
        {"type": "AudioSource", "clip": "rolling", "loop": True, "playOnAwake": False, "volume": 0},
        {"type": "AudioSource", "clip": "bump", "loop": False, "playOnAwake": False},
        {"type": "AudioControl", "car1": "/KitCar", "GB": "/KitCar",
         "SM": [f"/KitCar/Wheel{k}" for k, _, _ in WHEELS]}])
    cams = [obj("OrbitAnchor", [0, 1.8, -5.5], [12, 0, 0], components=[
                {"type": "cameraControl", "car1": "/KitCar", "target": "/KitCar/LookPoint",
                 # "Mouse X" and "Mouse Y" are pixels of mouse travel: a quarter of a degree
                 # each, so a sweep across the window turns the view about once round.
                 "xSpeed": 0.25, "ySpeed": 0.15, "distance": 6}]),
            obj("CockpitAnchor", [-0.38, 1.3, 0.15], [6, 0, 0], active=False),
            obj("ChaseAnchor", [0, 2, -7], active=False, components=[
                {"type": "carCamera", "car1": "/KitCar", "target": "/KitCar/LookPoint", "height": 1.2,
                 "ignoreLayers": 256}])]
    children = [
        obj("Shell", layer=8, components=[{"type": "BoxCollider", "size": [1.8, 0.7, 4.3], "center": [0, 0.75, 0]}]),
        part("Body", "Body"),
        # The body's model holds cabin and bonnet; the names stay for what refers to them.
        obj("Cabin", [0, 1.3, -0.2]),
        obj("Bonnet", [0, 1.12, 1.55]),
        obj("COM", [0, 0.45, 0.1]),
        obj("LookPoint", [0, 0.6, 0]),
        part("SteeringWheel", "SteeringWheel", [-0.38, 1.02, 0.62], [-70, 0, 0]),
        brake_light("BackLightL", "Brake_L", -0.62),
        brake_light("BackLightR", "Brake_R", 0.62),
        # A spot light down the road ahead, switched with Q, and one in each head lamp.
        obj("HeadLamp", [0, 0.9, 2.2], [8, 0, 0], components=[
            {"type": "Light", "lightType": 0, "color": "#fff2d6", "intensity": 3, "range": 30, "spotAngle": 70,
             "shadows": False},
            {"type": "car_light_control"}]),
        head_lamp("LampL", "Lamp_L", -0.6),
        head_lamp("LampR", "Lamp_R", 0.6),
        gauges, sounds, hand_rig()]
    children += [wheel_collider(k, x, z) for k, x, z in WHEELS]
    children += [wheel_model(k, x, z) for k, x, z in WHEELS]
    children += [obj("Smoke" + k, [x, 0.05, z], components=[
        {"type": "ParticleSystem", "emission": {"enabled": False}, "rateOverTime": 25}]) for k, x, z in WHEELS]
    children += cams
    car = {"type": "car", "controlled": True, "centerOfMass": "./COM", "steerWheel": "./SteeringWheel",
           "cams": ["./OrbitAnchor", "./CockpitAnchor", "./ChaseAnchor"],
           "backLights": ["./BackLightL", "./BackLightR"], "hands": "./Hands",
           "maxTorque": 900, "maxBrakeTorque": 1800,
           "WheelFrontLeft": "./WheelFL", "WheelFrontRight": "./WheelFR",
           "WheelRearLeft": "./WheelRL", "WheelRearRight": "./WheelRR",
           "wheelFL": "./ModelFL", "wheelFR": "./ModelFR", "wheelRL": "./ModelRL", "wheelRR": "./ModelRR"}
    return obj("KitCar", [0, 0.3, -20], layer=8, components=[
        {"type": "Rigidbody", "mass": 1200, "drag": 0.02, "angularDrag": 0.3},
        car,
        {"type": "GearBox", "car1": "/KitCar", "pointerSpeed": "./Dashboard/SpeedNeedle",
         "pointerRPM": "./Dashboard/RpmNeedle", "totalSteps": [0, 20, 40, 60, 90, 130, 400]},
        {"type": "collisionSound", "masterMixer": "master", "middleSound": ["crashMedium"],
         "greatSound": ["crashHeavy"]},
        {"type": "handsFollowWheel", "car1": "/KitCar", "driverHands": "./Hands"}], children=children)


def test_ground():
    # Light enough for the car to knock over and push aside.
    cones = [obj(f"Cone{i}", [-6 + 3 * (i % 5), 0.35, 10 + 12 * (i // 5)], scale=[0.5, 0.7, 0.5], tag="env", components=[
                 {"type": "Rigidbody", "mass": 4},
                 {"type": "BoxCollider", "size": [0.8, 1, 0.8]},
                 mesh_renderer("cone", "#ff8a1f")])
             for i in range(10)]
    walls = [solid("WallNorth", [0, 1.5, 120], [240, 3, 1], "#9a9a94"),
             solid("WallSouth", [0, 1.5, -120], [240, 3, 1], "#9a9a94"),
             solid("WallEast", [120, 1.5, 0], [1, 3, 240], "#9a9a94"),
             solid("WallWest", [-120, 1.5, 0], [1, 3, 240], "#9a9a94"),
             solid("Ramp", [30, 0.6, 20], [6, 0.4, 12], "#8d8478", rotation=[-8, 0, 0]),
             solid("Crates", [-30, 1, 30], [4, 2, 4], "#a8773f")]
    return [obj("Ground", [0, -0.5, 0], tag="env", components=[
                {"type": "BoxCollider", "size": [240, 1, 240]}]),
            shape("Field", "plane", [0, 0, 0], [240, 1, 240], "#5f7d4e", pattern="grid"),
            # The wheels roll on the asphalt's own top, so skid marks lie on it and not under it.
            obj("Track", [0, 0.01, 0], scale=[10, 0.02, 200], tag="env", components=[
                {"type": "BoxCollider", "size": [1, 1, 1]},
                mesh_renderer("box", "#4a4c52", pattern="road")])] + cones + walls


def menu_canvas():
    """A way back from the kit: the button switches on ToTitle, which opens the title screen
    (scene 1), and the title screen goes on to the main menu."""
    menu = button("MenuButton", "Menu", at(-100, -40, 160, 50, TOP_RIGHT), [
        call("SettingController", "PlayOnButtonPress"), call("Canvas/ToTitle", "setActive", True)])
    to_title = image("ToTitle", fill(), "#000000", extra=[{"type": "SceenChange"}], active=False)
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720]}],
               children=[menu, to_title])


def scene():
    return {"name": "carKit", "objects": [
        obj("Main Camera", [0, 3, -27], [12, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 55}, {"type": "AudioListener"}]),
        obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light"}]),
        *test_ground(),
        kit_car(),
        obj("Help", components=[{"type": "help"}]),
        menu_canvas(),
        # The menu's "Sound" setting holds here too.
        obj("SettingController", components=[
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "SettingController", "OnButtonPressSource": ".", "ButtonPressClip": "click"}])]}


def main():
    text = json.dumps(scene(), indent=1) + "\n"
    args = arguments(__doc__, os.path.dirname(os.path.abspath(__file__)))
    return write_or_check(args.assets, {"scenes/carKit.json": text}, args.check, "carkit", "tools/carkit/build.py")


if __name__ == "__main__":
    sys.exit(main())
