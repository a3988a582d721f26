"""Level props: the truck bay, the bus stop, passengers, checkpoints, chevrons and markers."""
from shapes import obj, shape, renderer, box_collider, look_angles
from scenes.objects import model_renderer
import systems
import world


def when(system, *components):
    """Components of a game system, once the build has that system."""
    return list(components) if systems.on(system) else []

BAY_LENGTH = 25.0   # a coach with its trailer fits inside
BAY_WIDTH = 5.0


def marker(color, icon):
    """Shows its object on the minimap."""
    return {"type": "MinimapMarker", "color": color, "icon": icon}


BAY_MODEL = "models/world/truck_bay.glb"


def truck_bay():
    """Marking with two triggers: the front one for the coach, the rear one for the trailer."""
    return obj("TruckBay", tag="ParkPlace", components=when("missions", {
        "type": "ParkingManager", "canLoadinnn": True, "ParkRenderer": "Marking/Lines"}) + [marker("#3aff5a", "bay")],
        children=[
        obj("Marking", children=[
            shape("Lines", "baymarking", [0, 0.03, 0], [BAY_WIDTH, 1, BAY_LENGTH], "#ff0000", unlit=True),
            obj("Board", position=[0, 2.5, BAY_LENGTH / 2 + 1.0], components=[
                model_renderer(BAY_MODEL, "Board", material={"color": "#ffffff"})]),
            # High over the bay and small: it shows where the bay is without covering the truck in it.
            shape("Arrow", "arrow", [0, 8.0, 0], [1.0, 1.0, 1.6], "#ffd21a", unlit=True, rotation=[90, 0, 0]),
        ]),
        obj("Trigger1", position=[0, 1.0, 6.0],
            components=[box_collider([3.0, 2.0, 3.0], trigger=True)] + when(
                "missions", {"type": "ParkingTrigger", "tNum": 1, "tManager": "~"})),
        obj("Trigger2", position=[0, 1.0, -6.0],
            components=[box_collider([3.0, 2.0, 3.0], trigger=True)] + when(
                "missions", {"type": "ParkingTrigger", "tNum": 2, "tManager": "~"})),
        # The dock the bay is marked at: kerbs, the loading ramp and its posts.
        obj("Dock", components=[model_renderer(BAY_MODEL, "Dock", material={"color": "#ffffff"})]),
    ])


# Forward parking within 25 degrees of the bay's heading, reverse within 25 of its opposite,
# and the bus must come to a stop (below 1.5 km/h). The bounds are exclusive, so the windows
# open just outside 0 and 180.
PARKING_WINDOWS = {"minimumParkingOffset": -1, "maximumParkingOffset": 25,
                   "secondMinimumParkingOffset": 155, "secondMaximumParkingOffset": 181, "busSpeed": 1.5}


def bus_stop(length=14.0, width=4.0):
    """The bay carries its trigger and its marking; its first child is the floating sign.

    The bay's scale draws the marking, so the trigger and the sign are sized against it."""
    sx, sz = 1.0 / width, 1.0 / length
    return obj("BusStop", scale=[width, 1, length], components=[
        box_collider([2.0 * sx, 2.5, 4.0 * sz], center=[0, 1.25, 0], trigger=True),
        renderer("baymarking", "#ffffff", unlit=True, tint="#ffd21a"),
    ] + when("missions", {"type": "parkManager", **PARKING_WINDOWS}) + [marker("#ffd21a", "stop")], children=[
        shape("Sign", "arrow", [0, 6.0, 0], [1.0 * sx, 0.6, 1.6 * sz], "#ffd21a", unlit=True),
    ])


def shelter(side_x):
    """The waiting place beside a stop, on the kerb at `side_x`."""
    # The kit's shelter stands on its own 3 m by 12 m kerb, its back and sign on the far side.
    return obj("Shelter", position=[side_x, 0, 0], children=[world.placed("models/world/bus_shelter.glb")])


PASSENGER_MODELS = [f"models/people/passenger_{i:02d}.glb" for i in range(1, 7)]
# The figure's clips by the walker's states: sitting down plays once before the seated loop.
PASSENGER_STATES = [{"name": "walk", "loop": True}, {"name": "idle", "loop": True},
                    {"name": "sit", "leadIn": "sitdown", "loop": True}]


def passenger(model=PASSENGER_MODELS[0]):
    """A walker: a rigged figure over a trigger capsule that the walk moves. It has no rigid
    body of its own: the walkway points and seats it meets belong to the coach's body. The figure
    (Body) stays upright while the walk leans the walker up the coach's step."""
    anim = systems.value("animator")
    walker = {"type": "manController", "myState": 0, "moveSpeed": 1.5, "direction": [0, 0, 1], "pointIndex": 0}
    if anim:
        walker["myAnim"] = "."
    figure = [model_renderer(model, material={"color": "#ffffff"})] + when(
        "missions", {"type": "standUpright"})
    return obj("Passenger", tag="pick", components=[
        {"type": "CapsuleCollider", "radius": 0.25, "height": 1.7, "center": [0, 0.85, 0], "isTrigger": True},
    ] + when("missions", *([{"type": anim, "states": PASSENGER_STATES, "defaultState": "idle"}] if anim else []),
             walker), children=[obj("Body", components=figure)])


def checkpoint(width):
    return obj("Checkpoint", components=[box_collider([width, 4.0, 2.0], center=[0, 2.0, 0], trigger=True)] + when(
        "missions", {"type": "iAmCheckPoint"}),
               children=[world.fitted("models/world/checkpoint_gate.glb", [width + 0.6, 5.3, 0.7], 0)])


def chevrons(count=3, spacing=4.0):
    """Arrow sets on the road in front of the goal; one set is lit at a time."""
    sets = []
    for i in range(count):
        sets.append(obj(f"Set{i}", active=(i == 0), position=[0, 0.04, i * spacing], children=[
            world.placed("models/world/chevron.glb", name="Arrow", decal=True, shadows=False)]))
    return obj("Chevrons", children=sets, components=when("missions", {
        "type": "arrowCortine", "sets": [f"Set{i}" for i in range(count)], "waitTime": 0.3, "index": 0}) or None)


def trailer_arrow():
    return shape("TrailerArrow", "arrow", [0, 6.5, 0], [0.9, 0.9, 1.5], "#ff7a1a", unlit=True,
                 rotation=[90, 0, 0])


def boundary(length, width):
    """Cones around the trailer's pick-up place; cleared once the trailer is coupled."""
    cones = []
    n = 0
    for z in range(int(-length / 2), int(length / 2) + 1, 3):
        for x in (-width / 2, width / 2):
            cones.append(world.placed("models/world/cone.glb", position=[x, 0, z], name=f"Cone{n}"))
            n += 1
    return obj("Boundary", children=cones)


def destination(size):
    cam_at = [0, 12, -28]
    return obj("Destination", components=[box_collider(size, center=[0, size[1] / 2, 0], trigger=True)] + when(
        "missions", {"type": "DestinationManager", "fireWorks": "Fireworks", "DestinationCamra": "ArrivalCamera",
                     "Tag": "Player"}) + [marker("#ff5a3a", "flag")],
               children=[
                   shape("Gate", "box", [0, size[1] + 0.5, 0], [size[0], 0.8, 0.3], "#d9412b", unlit=True),
                   shape("Fireworks", "sphere", [0, 14, 0], [6, 6, 6], "#ffcc33", unlit=True),
                   obj("ArrivalCamera", position=cam_at, rotation=look_angles(cam_at, [0, 3, 0]),
                       components=[{"type": "Camera", "fieldOfView": 60, "depth": 3}]),
               ])
