"""One level's objects from its compact description (assets/levels/levelNN.json).

Positions in a description are metres on the ground, [x, z], from the level's own origin;
headings are degrees (0 faces +Z, 90 faces +X). The level's objects sit under its root, which
stays switched off until level setup keeps it.
"""
import math
import random

import shapes
from shapes import obj, shape, solid_box, yaw_of, rotate_y
import places
import props
import vehicles
import systems

# Prefab files the levels place, by role.
PREFABS = {
    "trailer": "prefabs/vehicles/trailer.json",
    "truckBay": "prefabs/props/truckBay.json",
    "busStop": "prefabs/props/busStop.json",
    "shelter": "prefabs/props/shelter.json",
    "passenger": "prefabs/props/passenger.json",
    "checkpoint": "prefabs/props/checkpoint.json",
    "chevrons": "prefabs/props/chevrons.json",
    "destination": "prefabs/props/destination.json",
}

ROAD_COLOR = "#45474d"
HOUSE_COLORS = ["#c8b89a", "#a9b7c6", "#d6a77a", "#9fb89a", "#c9a0a0", "#b5b5b5"]


def world(origin, at, y=0.0):
    return [origin[0] + at[0], y, origin[1] + at[1]]


def ahead(at, yaw, d):
    return [at[0] + d * math.sin(math.radians(yaw)), at[1] + d * math.cos(math.radians(yaw))]


def roads(desc):
    width = desc.get("roadWidth", 10)
    out = []
    n = 0
    for line in desc["roads"]:
        for a, b in zip(line, line[1:]):
            dx, dz = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dz)
            mid = [(a[0] + b[0]) / 2, 0.01, (a[1] + b[1]) / 2]
            out.append(shape(f"Road{n:02d}", "box", mid, [width, 0.02, length + width], ROAD_COLOR,
                             rotation=[0, yaw_of(dx, dz), 0], pattern="road", shadows=False))
            n += 1
    return obj("Roads", children=out)


def segment_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / max(ax * ax + az * az, 1e-9)
    t = max(0.0, min(1.0, t))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def clear_of_roads(desc, p, margin):
    for line in desc["roads"]:
        for a, b in zip(line, line[1:]):
            if segment_distance(p, a, b) < margin:
                return False
    return True


def scenery(desc):
    """Buildings and walls: the hand-placed ones, then houses scattered clear of the roads."""
    out = []
    for i, s in enumerate(desc.get("scenery", [])):
        size = s["size"]
        out.append(solid_box(f"Block{i:02d}", [s["at"][0], size[1] / 2, s["at"][1]], size,
                             s.get("color", "#b5b5b5"), rotation=[0, s.get("yaw", 0), 0]))
    houses = desc.get("houses")
    if houses:
        rng = random.Random(houses["seed"])
        spread = houses.get("spread", 170)
        width = desc.get("roadWidth", 10)
        placed, tries = 0, 0
        while placed < houses["count"] and tries < 4000:
            tries += 1
            p = [rng.uniform(-spread, spread), rng.uniform(-spread, spread)]
            size = [rng.choice([8, 10, 12, 14]), rng.choice([5, 7, 9, 12]), rng.choice([8, 10, 12])]
            if not clear_of_roads(desc, p, width / 2 + max(size) * 0.75 + 6):
                continue
            out.append(solid_box(f"House{placed:02d}", [p[0], size[1] / 2, p[1]], size,
                                 rng.choice(HOUSE_COLORS), rotation=[0, rng.choice([0, 90, 15, 30]), 0]))
            placed += 1
    return obj("Scenery", children=out or None)


def instance(prefab, name, at, yaw=0.0, y=0.0, **extra):
    """A copy of a prefab file placed on the ground."""
    o = {"prefab": prefab, "name": name, "position": shapes.r3([at[0], y, at[1]])}
    if yaw:
        o["rotation"] = [0, shapes.r3([yaw])[0], 0]
    o.update(extra)
    return o


def wire(components):
    """Scene references for the components of a placed prefab: {"path": {"Type": {...}}}."""
    if not systems.on("missions"):
        return {}
    return {"overrides": {path: {"components": comps} for path, comps in components.items()}}


def checkpoints(desc):
    reset = wire({"": {"iAmCheckPoint": {"mReset": "/LevelRun"}}})
    # A checkpoint on a raised piece of road (a pass over a hill) stands on its surface.
    out = [instance(PREFABS["checkpoint"], f"Checkpoint{i + 1}", c["at"], c.get("yaw", 0), y=c.get("y", 0.0), **reset)
           for i, c in enumerate(desc.get("checkpoints", []))]
    return obj("Checkpoints", children=out or None)


def chevrons_before(goal):
    """Arrow sets on the approach to a goal, pointing at it (for a bay backed into, on the side
    it is backed into from)."""
    if goal.get("backIn", False):
        start = ahead(goal["at"], goal["yaw"], props.BAY_LENGTH / 2 + 14)
        return instance(PREFABS["chevrons"], "Chevrons", start, (goal["yaw"] + 180) % 360)
    start = ahead(goal["at"], goal["yaw"], -(props.BAY_LENGTH / 2 + 14))
    return instance(PREFABS["chevrons"], "Chevrons", start, goal["yaw"])


def truck_items(desc, here):
    t = desc["trailer"]
    bay = desc["bay"]
    yaw = t.get("yaw", 0)
    # Where any coach stands, facing away from the trailer, once its hitch is in the coupling
    # trigger and before it touches the trailer: what a tester backs up to.
    couple = ahead(t["at"], yaw, vehicles.TRAILER_LENGTH / 2 + 7.4)
    # The towing pose rides with the coach: set behind the spawn point, it becomes a child of
    # the coach standing there (iamchildof), so the trailer always snaps in behind the coach.
    spawn = desc["spawn"]
    tow = ahead(spawn["at"], spawn.get("yaw", 0), vehicles.TOW_OFFSET)
    # A bay backed into (its dock behind it): the tester lines up beyond the bay's head, across
    # the street from it, and backs in; otherwise the line-up is behind the bay and it drives in.
    back_in = bay.get("backIn", False)
    lineup = ahead(bay["at"], bay["yaw"], bay.get("lineUp", 85) if back_in else -45)
    park = ahead(bay["at"], bay["yaw"], 13.5 if back_in else -3.5)
    arrow = props.trailer_arrow()
    # Small and high over the trailer's middle: it marks the trailer without hiding the coupling.
    over = ahead(t["at"], yaw, 1.0)
    arrow["position"] = shapes.r3([over[0], 6.5, over[1]])
    arrow["rotation"] = shapes.r3([90, yaw, 0])
    fence = props.boundary(14, 5)
    fence["position"] = shapes.r3([t["at"][0], 0, t["at"][1]])
    fence["rotation"] = shapes.r3([0, yaw, 0])
    coupling = wire({"Coupling": {"EuroTruckJoint": {
        "arrow": f"{here}/TrailerArrow", "trailerPoint": f"{here}/TrailerPoint", "boundary": f"{here}/Boundary"}}})
    warning = {"ParkingTrigger": {"warning": "/Canvas/Hud/Warning"}}
    countdown = wire({"": {"ParkingManager": {
        "FinishMenu": "/Canvas/CompletePanel", "TimerCountMen": "/Canvas/Hud/Countdown",
        "CountDownText": "/Canvas/Hud/Countdown/Digits"}}, "Trigger1": warning, "Trigger2": warning})
    return [instance(PREFABS["trailer"], "Trailer", t["at"], yaw, y=0.05, **coupling),
            obj("TrailerPoint", position=shapes.r3([tow[0], 0.05, tow[1]]), rotation=[0, spawn.get("yaw", 0), 0],
                components=[{"type": "iamchildof"}] if systems.on("missions") else None),
            obj("CouplePoint", position=shapes.r3([couple[0], 0.05, couple[1]]), rotation=[0, yaw, 0]),
            arrow, fence,
            instance(PREFABS["truckBay"], "TruckBay", bay["at"], bay["yaw"], **countdown),
            # On the bay's line, far back (far ahead for a bay backed into): a tester lines up
            # here before driving or backing into the bay.
            obj("BayLineUp", position=shapes.r3([lineup[0], 0.05, lineup[1]]), rotation=[0, bay["yaw"], 0]),
            # A few metres short of covering both triggers, lined up: a tester rolls (or backs)
            # in from here (the trailer rides at the same place behind every coach, so this holds
            # for all five).
            obj("ParkPoint", position=shapes.r3([park[0], 0.05, park[1]]), rotation=[0, bay["yaw"], 0]),
            chevrons_before(bay)]


def stop_name(i):
    return f"Stop{i + 1}"


def beside(stop, x, z):
    """A ground point beside a stop, in the stop's own axes (+x is the kerb side)."""
    off = rotate_y((x, z), stop["yaw"])
    return [stop["at"][0] + off[0], stop["at"][1] + off[1]]


def bus_items(desc, here):
    stops = desc["stops"]
    last = len(stops) - 1
    riders = [[] for _ in stops]    # passenger paths waiting at each stop
    leavers = [[] for _ in stops]   # passenger paths leaving at each stop
    items = []
    for i, s in enumerate(stops):
        for k, p in enumerate(s.get("passengers", [])):
            riders[i].append(f"{here}/{passenger_name(i, k)}")
            if p.get("leaveAt"):
                leavers[p["leaveAt"] - 1].append(f"{here}/{passenger_name(i, k)}")
    for i, s in enumerate(stops):
        if i < last:
            after = f"{here}/{stop_name(i + 1)}"
        elif "destination" in desc:
            after = f"{here}/Destination"
        else:
            after = "."
        bay = {"completeCheckPoint": i == last and "destination" not in desc,
               "driveCamera": "/Main Camera", "gateButton": "/Canvas/DriveCanvas",
               "myallPassanger": riders[i], "myPassanger": len(riders[i]),
               "dropMyPassangerPlz": leavers[i], "myDropPassanger": len(leavers[i]), "activeNext": after}
        extra = {"tag": "ParkPlace"} if i == 0 else {"active": False}
        extra.update(wire({"": {"parkManager": bay}}))
        if systems.on("level") and bay["completeCheckPoint"]:
            extra["components"] = [{"type": "AudioSource", "playOnAwake": False},
                                   {"type": "completionSound", "complete": "levelComplete", "audioSource": "."}]
        items.append(instance(PREFABS["busStop"], stop_name(i), s["at"], s["yaw"], **extra))
        items.append(instance(PREFABS["shelter"], f"Shelter{i + 1}", beside(s, 5.0, 0), s["yaw"]))
        for k, p in enumerate(s.get("passengers", [])):
            walker = {"mySeatIndex": p["seat"], "myPickPoint": f"{here}/{stop_name(i)}"}
            if p.get("leaveAt"):
                walker["myDropPoint"] = f"{here}/{stop_name(p['leaveAt'] - 1)}"
            extra = wire({"": {"manController": walker}})
            # Each waiting passenger a different figure: builds and outfits change along the line.
            figure = props.PASSENGER_MODELS[(3 * i + k) % len(props.PASSENGER_MODELS)]
            if figure != props.PASSENGER_MODELS[0]:
                extra.setdefault("overrides", {})["Body"] = {"components": {"MeshRenderer": {"model": figure}}}
            # On the kerb, clear of the coach's boarding points: they stay on after the first stop
            # and would count a passenger they brush past as the coach pulls in.
            items.append(instance(PREFABS["passenger"], passenger_name(i, k), beside(s, 5.2, -3.0 + 1.5 * k),
                                  (s["yaw"] - 90) % 360, y=0.2, **extra))
    items.append(chevrons_before(stops[0]))
    # On each stop's line, far enough back to pass the cars parked before it: a driver lines
    # up here and pulls in along the kerb.
    items.append(obj("Approaches", children=[
        obj(stop_name(i), position=shapes.r3([p[0], 0.05, p[1]]), rotation=[0, s["yaw"], 0])
        for i, s in enumerate(stops) for p in [ahead(s["at"], s["yaw"], -32)]]))
    if "destination" in desc:
        d = desc["destination"]
        items.append(instance(PREFABS["destination"], "Destination", d["at"], d.get("yaw", 0), active=False,
                              **wire({"": {"DestinationManager": {"carCamra": "/Main Camera"}}})))
        # Lined up short of the destination volume: a tester drives in from here.
        near = ahead(d["at"], d.get("yaw", 0), -14)
        items.append(obj("DestinationApproach", position=shapes.r3([near[0], 0.05, near[1]]),
                         rotation=[0, d.get("yaw", 0), 0]))
    return items


def passenger_name(stop, k):
    return f"Passenger{stop + 1}_{k + 1}"


def route_points(desc, cut=12.0):
    """Two points round each corner of the main road, in driving order: a tester drives
    through them and takes every corner in two easy turns."""
    line = desc["roads"][0]
    pts = []
    for i in range(1, len(line) - 1):
        a, c, b = line[i - 1], line[i], line[i + 1]
        back = math.hypot(c[0] - a[0], c[1] - a[1])
        on = math.hypot(b[0] - c[0], b[1] - c[1])
        before = [c[0] - (c[0] - a[0]) * cut / back, c[1] - (c[1] - a[1]) * cut / back]
        after = [c[0] + (b[0] - c[0]) * cut / on, c[1] + (b[1] - c[1]) * cut / on]
        pts.append(obj(f"C{i}a", position=shapes.r3([before[0], 0.05, before[1]])))
        pts.append(obj(f"C{i}b", position=shapes.r3([after[0], 0.05, after[1]])))
    return obj("Route", children=pts or None)


def ways(desc):
    """Named points of the way through the place beyond the corners of the main road (round a
    yard, into a spur to back out of): what a tester drives through, in order."""
    pts = [obj(w["name"], position=shapes.r3([w["at"][0], 0.05, w["at"][1]]), rotation=[0, w.get("yaw", 0), 0])
           for w in desc.get("ways", [])]
    return [obj("Ways", children=pts)] if pts else []


SEATS_EVERY_COACH_HAS = 10


class LevelError(ValueError):
    pass


def check(index, desc):
    """Refuses a description the game could not play, naming the level and what is wrong."""
    where = f"level{index + 1:02d}.json"
    if desc.get("kind") not in ("truck", "bus"):
        raise LevelError(f"{where}: kind must be \"truck\" or \"bus\"")
    for key in ("origin", "spawn", "roads"):
        if key not in desc:
            raise LevelError(f"{where}: missing \"{key}\"")
    if not desc["roads"] or len(desc["roads"][0]) < 2:
        raise LevelError(f"{where}: the first road needs at least two points")
    if desc["kind"] == "truck":
        for key in ("trailer", "bay"):
            if key not in desc:
                raise LevelError(f"{where}: a truck level needs a \"{key}\"")
        return
    stops = desc.get("stops") or []
    if not stops:
        raise LevelError(f"{where}: a bus level needs at least one stop")
    leaving = [0] * len(stops)
    for i, s in enumerate(stops):
        for k, p in enumerate(s.get("passengers", [])):
            seat = p.get("seat", -1)
            if not 0 <= seat < SEATS_EVERY_COACH_HAS:
                raise LevelError(f"{where}: stop {i + 1}, passenger {k + 1}: seat {seat} is not 0 to "
                                 f"{SEATS_EVERY_COACH_HAS - 1} (every coach has those)")
            if "leaveAt" in p:
                if not i + 1 < p["leaveAt"] <= len(stops):
                    raise LevelError(f"{where}: stop {i + 1}, passenger {k + 1}: leaveAt {p['leaveAt']} must be a "
                                     f"later stop (up to {len(stops)})")
                leaving[p["leaveAt"] - 1] += 1
    for i, s in enumerate(stops):
        # The door closes when the last passenger sits or has left: a stop with neither would
        # keep the bus standing there for good.
        if not s.get("passengers") and not leaving[i]:
            raise LevelError(f"{where}: stop {i + 1} has nobody boarding or leaving, so its door never closes")


def level(index, desc):
    check(index, desc)
    try:
        return built_level(index, desc)
    except places.PlaceError as e:
        raise LevelError(f"level{index + 1:02d}.json: {e}") from None


def built_level(index, desc):
    here = f"/Levels/Level{index + 1:02d}"
    kind_items = truck_items(desc, here) if desc["kind"] == "truck" else bus_items(desc, here)
    origin = desc["origin"]
    root = obj(f"Level{index + 1:02d}", position=[origin[0], 0, origin[1]], active=False,
               children=[roads(desc), scenery(desc), checkpoints(desc), route_points(desc)] + kind_items
               + places.place(desc) + ways(desc))
    return root


def spawn_point(index, desc):
    s = desc["spawn"]
    origin = desc["origin"]
    return obj(f"Spawn{index + 1:02d}", position=world(origin, s["at"], 0.05), rotation=[0, s.get("yaw", 0), 0])
