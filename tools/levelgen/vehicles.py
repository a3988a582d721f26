"""The coaches p1 to p5 and the trailer they tow, built from assets/levels/vehicles.json.

Child order of a coach matters to the game: the seat holder is the first child of the first
child, and the action camera that shows the door at a stop is child number 5.
"""
import math

from shapes import obj, shape, renderer, box_collider, look_angles, r3
from scenes import objects
import systems
import ui

FLOOR = 1.0          # coach floor above the ground
BODY_BOTTOM = 0.75   # underside of the body collider, clear of the wheels
SUSPENSION = 0.35    # wheel travel, metres
SAG = 0.12           # how far the springs give under the vehicle's own weight
GRAVITY = 9.81
# A coach's weight rides high: floor, seats, passengers and the roof units. Its centre of mass
# sits this share of its height above the road, and the tyres' sideways grip tips the body with
# this much of its lever to the road. Together they keep the autopilot's corners, and full lock
# up to about 60 km/h, upright, while full lock at 75 km/h or more can roll the tall coaches (p3 to
# p5) onto their side; p1 and p2 are too low and slow to roll.
COM_SHARE = 0.3
ROLL_INFLUENCE = 0.5
TRAILER_LENGTH = 8.5
TRAILER_WIDTH = 2.5
HITCH_GAP = 0.35     # tow point behind the coach's rear
COUPLING_AHEAD = 0.6  # trailer's coupling point in front of its nose
COUPLING_DEPTH = 3.0  # how far ahead of the nose the coupling trigger reaches
# Where the trailer rides once coupled, from the coach's origin: its nose 7.45 m behind, so
# every coach's hitch sits well inside the coupling trigger (p1's near its front, p5's near
# its back) and a hitch that slips out and back in snaps the trailer to the same place.
TOW_OFFSET = -(7.45 + TRAILER_LENGTH / 2)


def door_z(v):
    return v["length"] / 2 - 1.2


def model_renderer(model, node=None, color="#ffffff"):
    """A renderer drawing a committed model (or one node of it and the nodes under it)."""
    c = objects.model_renderer(model, material={"color": color})
    if node:
        c["node"] = node
    return c


def coach_model(v):
    return f"models/vehicles/coach_{v['name']}.glb"


def truck_model(v):
    return f"models/vehicles/truck_{v['name']}.glb"


TRAILER_MODEL = "models/vehicles/trailer.glb"


def wheel_node(name):
    """The model's node of a prefab wheel: W0L is the front left, W1 the rear axle, W2 the last."""
    axle, side = int(name[1]), name[2]
    return "Wheel_" + ("F" if axle == 0 else "R") + side + ("2" if axle == 2 else "")


def dressed(obj_, parts):
    """Model parts as children of an object: (name, model, node) each, the bus's and the truck's."""
    obj_["children"] = [obj(n, active=False if n == "Truck" else None, components=[model_renderer(m, node)])
                        for n, m, node in parts]
    return obj_


def wheel(name, x, z, radius, spring, damper, roll=None):
    collider = {"type": "WheelCollider", "radius": radius, "mass": 40,
                "suspensionDistance": SUSPENSION, "suspensionSpring": round(spring),
                "suspensionDamper": round(damper), "friction": 1.6}
    if roll is not None:
        collider["rollInfluence"] = roll
    return obj(name, position=[x, radius + SUSPENSION - SAG + 0.02, z], components=[collider],
        children=[obj("Tyre")])


def wheel_set(axles, width, radius, mass, roll=None):
    """Two wheels per axle; springs that carry `mass` with the same sag on every wheel."""
    n = 2 * len(axles)
    load = mass * GRAVITY / n
    spring = load / SAG
    damper = 0.35 * 2 * math.sqrt(spring * mass / n)
    wheels = []
    for i, z in enumerate(axles):
        for side, x in (("L", -(width / 2 - 0.3)), ("R", width / 2 - 0.3)):
            wheels.append(wheel(f"W{i}{side}", x, z, radius, spring, damper, roll))
    return wheels


def seats(v):
    """Two seats a row on each side of the aisle, from behind the door backward."""
    out = []
    rows = (v["seats"] + 3) // 4
    z0 = door_z(v) - 2.2
    spacing = min(0.95, (z0 + v["length"] / 2 - 1.0) / max(rows - 1, 1))
    n = 0
    for row in range(rows):
        for x in (-0.95, -0.45, 0.45, 0.95):
            if n == v["seats"]:
                break
            # Raised to head height inside the coach: a passenger walking past outside, whose
            # head stays below the floor-standing height, never sits down through the wall.
            comps = [box_collider([0.45, 0.4, 0.6], center=[0, 1.3, 0], trigger=True)]
            if systems.on("missions"):
                comps.append({"type": "pleaseSit", "seat": n})
            # The seat itself is part of the coach's model.
            out.append(obj(f"Seat{n:02d}", position=[x, FLOOR, z0 - row * spacing], components=comps))
            n += 1
    return out


def body_model(v):
    """The coach's body (Hull, which wears the garage's paint) and the truck's (TruckHull), one
    shown by the level's kind; the lamp points stand where the models have their lamps."""
    L, W = v["length"], v["width"]
    return [
        obj("Hull", components=[model_renderer(coach_model(v))]),
        obj("TruckHull", active=False, components=[model_renderer(truck_model(v))]),
        obj("HeadlightL", position=[-W / 2 + 0.35, 1.15, L / 2 + 0.06]),
        obj("HeadlightR", position=[W / 2 - 0.35, 1.15, L / 2 + 0.06]),
        obj("TaillightL", position=[-W / 2 + 0.3, 1.2, -L / 2 - 0.06]),
        obj("TaillightR", position=[W / 2 - 0.3, 1.2, -L / 2 - 0.06]),
    ]


def body_switch(v, wheels, levels):
    """Shows the truck parts in the truck levels and the coach parts in the bus levels."""
    if not systems.on("missions"):
        return []
    truck = ["./Body/TruckHull", "./Door/Truck"] + [f"./Wheels/{w['name']}/Tyre/Truck" for w in wheels]
    bus = ["./Body/Hull", "./Door/Coach"] + [f"./Wheels/{w['name']}/Tyre/Coach" for w in wheels]
    return [{"type": "BodyForLevel", "truckLevels": [i for i, d in enumerate(levels) if d.get("kind") == "truck"],
             "truckParts": truck, "busParts": bus}]


def paint(v):
    """The paint the player chose for this coach in the garage (saved under its key), worn on
    the hull; the garage offers the coach's own colour first, then the shared paints."""
    if "paintKey" not in v:
        return None
    return [{"type": "ChangeMaterialOfTruck", "TruckMaterial": "./Hull", "paintKey": v["paintKey"],
             "Trucktextues": [v["color"]] + [p["color"] for p in v.get("paints", [])]}]


BOARD_PATH = "WayPoints/Board"
REVERSE_PATH = "WayPoints/BoardReverse"
EXIT_PATH = "WayPoints/Exit"


def way_point_sets(v):
    """Where passengers walk: onto the coach parked forward, parked in reverse, and off it.

    Points in the coach's own axes; the door is on the right (+x). The exit path lies outside
    the body, away from the seats; its second point counts the passenger as gone."""
    W, L = v["width"], v["length"]
    dz = door_z(v)
    board = [[W / 2 + 0.8, 0, dz], [W / 2 - 0.4, FLOOR, dz], [0, FLOOR, dz - 1.0]]
    reverse = [[-W / 2 - 1.5, 0, L / 2 + 1.5], [W / 2 + 1.5, 0, L / 2 + 1.5],
               [W / 2 + 1.2, 0, dz], [W / 2 - 0.4, FLOOR, dz], [0, FLOOR, dz - 1.0]]
    exit_ = [[W / 2 + 1.5, 0, dz], [W / 2 + 4.0, 0, dz + 1.0], [W / 2 + 8.0, 0, dz + 3.0]]
    return board, reverse, exit_


def way_points(v):
    board, reverse, exit_ = way_point_sets(v)
    W = v["width"]
    dz = door_z(v)
    missions = systems.on("missions")

    def point(name, p, index, tag, counts=False, active=None):
        comps = [box_collider([0.9, 2.4, 0.9], center=[0, 1.0, 0], trigger=True)]
        if missions:
            comps.append({"type": "indexChanger", "index": index, "myTag": tag, "thisIsDroper": counts})
        return obj(name, position=p, components=comps, active=active)

    remove = [box_collider([4, 3, 4], center=[0, 1.5, 0], trigger=True)]
    if missions:
        remove.append({"type": "destroyMan", "myTag": "change"})
    return obj("WayPoints", children=[
        # The boarding points wait switched off: the stop switches on the set that fits the way
        # the coach parked.
        obj("Board", children=[point(f"B{i}", p, i, "pick", active=False) for i, p in enumerate(board)]),
        obj("BoardReverse", children=[point(f"R{i}", p, i, "pick", active=False) for i, p in enumerate(reverse)]),
        obj("Exit", children=[point(f"E{i}", p, i, "change" if i == 2 else "drop", counts=(i == 1))
                              for i, p in enumerate(exit_)]),
        obj("Remove", position=[W / 2 + 12.0, 0, dz + 5.0], components=remove),
    ])


def stop_canvas():
    """The door button, shown with the action camera while the coach stands at a stop."""
    door = ui.button("DoorButton", "Door", (110, 150), (180, 100), anchor=(0, 0), color="#2f9e4a",
                     sprite="doorClosed",
                     on_click=[ui.call(".", "open")] if systems.on("missions") else None,
                     extra=[{"type": "openDoor"}] if systems.on("missions") else None)
    # The door picture fills the button; its name goes on a strip under it, where it fits, and
    # the whole stays above the band along the bottom edge kept for a banner.
    door["children"] = [ui.image("Strip", "#000000a0", (0, -66), (120, 32)),
                        ui.label("Label", "Door", (0, -66), (120, 32), font=24)]
    hint = ui.label("DoorHint", "Press Door to let the passengers on and off", (0, 90), (900, 50),
                    font=30, anchor=(0.5, 0), color="#ffd21a")
    # The hint has done its job once the player has pressed Door; the boarding note lights
    # when a passenger steps in at the door (DoorSensor) and goes out when the door opens at
    # the next stop.
    hint["components"].append({"type": "HIDEME"})
    aboard = ui.label("AboardNote", "Passengers are boarding", (0, 150), (900, 50), font=28,
                      anchor=(0.5, 0), active=False)
    aboard["components"].append({"type": "fade"})
    if systems.on("missions"):
        next(c for c in door["components"] if c["type"] == "Button")["onClick"] += [
            {"target": "ActionCamera/StopCanvas/DoorHint", "op": "hideMe", "type": "HIDEME"},
            {"target": "ActionCamera/StopCanvas/AboardNote", "op": "fadeOut", "type": "fade"}]
    return obj("StopCanvas", components=[{"type": "Canvas", "sortingOrder": 1}, ui.rect(stretch=True)],
               children=[door, hint, aboard])


def door_sensor(v):
    """A trigger just inside the door: a boarding passenger ("pick") walking in lights the
    stop's boarding note."""
    W = v["width"]
    return obj("DoorSensor", position=[W / 2 - 0.4, FLOOR, door_z(v)], components=[
        box_collider([0.8, 2.0, 1.2], center=[0, 1.0, 0], trigger=True),
        {"type": "activeTheFader", "fader": "ActionCamera/StopCanvas/AboardNote", "myTag": "pick"}])


def crate(size, color=None):
    """A crate of the cargo's size: the small crate for the tall pieces, the large for the wide;
    scaled to the collider's box, so what is seen is what falls."""
    small = size[1] >= size[0]
    model, base = ("crate_small", [0.72, 1.1, 0.72]) if small else ("crate_large", [1.22, 0.9, 1.22])
    renderer = model_renderer(f"models/cargo/{model}.glb", "Crate", color or "#ffffff")
    return obj("Model", scale=[s / b for s, b in zip(size, base)], components=[renderer])


def cargo_sets(v, levels):
    """One set per level, in level order; only the level's own set rides along."""
    sets = []
    for i, lv in enumerate(levels):
        pieces = []
        for k, c in enumerate(lv.get("cargo", [])):
            size = c.get("size", [0.7, 1.1, 0.7])
            pieces.append(obj(f"Cargo{k}", tag="cargo",
                              position=[c["at"][0], 0.1 + size[1] / 2, c["at"][1]],
                              components=[{"type": "Rigidbody", "mass": c.get("mass", 120), "angularDrag": 0.2},
                                          box_collider(size)] + ([{"type": "iamDown"}] if systems.on("missions") else []),
                              children=[crate(size)]))
        sets.append(obj(f"Level{i + 1:02d}", active=False, children=pieces or None))
    return obj("CargoHolder", position=[0, v["height"], 0], children=sets,
               components=[{"type": "cargoManager"}] if systems.on("missions") else None)


def roof_rack(v):
    L, W, H = v["length"], v["width"], v["height"]
    rail = 0.25
    parts = [("RailL", [-W / 2 + 0.06, H + rail / 2, 0], [0.12, rail, L - 1.0]),
             ("RailR", [W / 2 - 0.06, H + rail / 2, 0], [0.12, rail, L - 1.0]),
             ("RailFront", [0, H + rail / 2, L / 2 - 0.56], [W, rail, 0.12]),
             ("RailBack", [0, H + rail / 2, -L / 2 + 0.56], [W, rail, 0.12])]
    return obj("RoofRack", children=[
        obj(n, position=p, components=[box_collider(s)],
            children=[shape("Model", "box", [0, 0, 0], s, "#8a8f96")]) for n, p, s in parts])


def mission_parts(v):
    """The door controller, the walkways and the towing record every coach carries."""
    if not systems.on("missions"):
        return []
    board, reverse, exit_ = way_point_sets(v)
    gate = {"type": "gateManager", "sprte": ["doorOpen", "doorClosed"],
            "gateButton": "ActionCamera/StopCanvas/DoorHint", "gateImage": "ActionCamera/StopCanvas/DoorButton"}
    if systems.value("animator"):
        gate["backGateAnim"] = "Door"
    return [gate,
            {"type": "myWayPoints",
             "allWayPoints": [f"{BOARD_PATH}/B{i}" for i in range(len(board))],
             "dropWayPoints": [f"{EXIT_PATH}/E{i}" for i in range(len(exit_))],
             "secondWayPoints": [f"{REVERSE_PATH}/R{i}" for i in range(len(reverse))]},
            {"type": "trailerAttached", "height": 6.5, "distance": 24}]


def crash_counter():
    """Hits on the scenery count against the run (a knock or a crash)."""
    return [{"type": "CrashCounter"}] if systems.on("level") else []


def coach(v, levels):
    L, W, H, r = v["length"], v["width"], v["height"], v["wheelRadius"]
    wheels = wheel_set(v["axles"], W, r, v["mass"], ROLL_INFLUENCE)
    wheel_refs = []
    for i, w in enumerate(wheels):
        front = i < 2
        wheel_refs.append({"collider": f"./Wheels/{w['name']}", "model": f"./Wheels/{w['name']}/Tyre",
                           "steer": front, "power": not front, "handbrake": not front})
    for w in wheels:
        node = wheel_node(w["name"])
        dressed(w["children"][0], [("Coach", coach_model(v), node), ("Truck", truck_model(v), node)])
    dz = door_z(v)
    cam_at = [W / 2 + 6.5, 3.4, L / 2 + 3.5]
    root = obj(v["name"], tag="Player", components=[
        {"type": "Rigidbody", "mass": v["mass"], "drag": 0.05, "angularDrag": 0.5,
         "centerOfMass": [0, round(COM_SHARE * H, 3), 0]},
        box_collider([W, H - BODY_BOTTOM, L], center=[0, (H + BODY_BOTTOM) / 2, 0]),
        {"type": "VehicleController", "topSpeed": v["topSpeed"], "maxReverseSpeed": v["maxReverseSpeed"],
         "power": v["power"], "handling": v["handling"], "brakeTorque": v["brakeTorque"],
         "handbrakeTorque": v["handbrakeTorque"], "wheels": wheel_refs},
    ] + crash_counter() + mission_parts(v) + body_switch(v, wheels, levels), children=[
        obj("Body", components=paint(v), children=[obj("Seats", children=seats(v))] + body_model(v) + [door_sensor(v)]),
        obj("Wheels", children=wheels),
        obj("Hitch", tag="Joint_01", position=[0, 0.9, -L / 2 - HITCH_GAP],
            components=[box_collider([0.6, 0.6, 0.6], trigger=True)],
            children=[shape("TowBar", "box", [0, 0, 0.15], [0.18, 0.18, 0.5], "#30343a")]),
        obj("Door", position=[W / 2 + 0.02, FLOOR + 1.0, dz],
            components=[{"type": systems.value("animator")}] if systems.value("animator") else None,
            children=[obj("Coach", components=[model_renderer(coach_model(v), "Door")]),
                      obj("Truck", components=[model_renderer(truck_model(v), "Door")])]),
        way_points(v),
        obj("ActionCamera", active=False, position=cam_at,
            rotation=look_angles(cam_at, [W / 2, 1.3, dz - 1.0]),
            components=[{"type": "Camera", "fieldOfView": 55, "depth": 2}], children=[stop_canvas()]),
        obj("GuideArrow", position=[0, H + 2.2, L / 2 - 2.0],
            components=[{"type": "Helper", "DistanceToHide": 15}] if systems.on("missions") else None,
            children=[shape("Arrow", "arrow", [0, 0, 0], [1.6, 1.6, 2.4], "#ffd21a", unlit=True)]),
        cargo_sets(v, levels),
        roof_rack(v),
    ])
    return root


def trailer(levels=None):
    L, W = TRAILER_LENGTH, TRAILER_WIDTH
    r = 0.5
    mass = 3500
    # The front rests on the coupling (held in place by the joint until a coach couples).
    wheels = wheel_set([-2.4, -3.5], W, r, mass * 0.7)
    for w in wheels:
        w["children"][0]["components"] = [model_renderer(TRAILER_MODEL, wheel_node(w["name"]))]
    nose = [0, 0.9, L / 2 + COUPLING_AHEAD]
    # A deep, wide coupling trigger: the coach's hitch reaches it a few metres before the bodies
    # would touch, whichever coach backs up, and stays inside it while towing round corners.
    coupling_at = [0, 0.9, L / 2 + COUPLING_DEPTH / 2]
    return obj("Trailer", tag="Trailer", components=[
        {"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 0.5, "centerOfMass": [0, 0.9, 0]},
        box_collider([W, 2.5, L], center=[0, 2.25, 0]),
        {"type": "MinimapMarker", "color": "#ff7a1a", "icon": "trailer"},
        {"type": "ConfigurableJoint", "anchor": nose,
         "xMotion": 0, "yMotion": 0, "zMotion": 0,
         "angularXMotion": 1, "angularYMotion": 2, "angularZMotion": 1,
         "lowAngularXLimit": -12, "highAngularXLimit": 12, "angularZLimit": 8},
    ] + crash_counter(), children=[
        obj("Coupling", position=coupling_at, components=[box_collider([2.4, 1.2, COUPLING_DEPTH], trigger=True)] + (
            [{"type": "EuroTruckJoint", "_ConfigurableJoint": "~", "trailer": "~"}] if systems.on("missions") else [])),
        obj("Wheels", children=wheels),
        obj("Model", components=[model_renderer(TRAILER_MODEL)]),
    ])
