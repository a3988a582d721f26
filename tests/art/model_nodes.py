#!/usr/bin/env python3
"""The committed models carry the nodes the prefabs attach to, stay within their triangle and bone
budgets, and hold the clips the animators ask for. Usage: model_nodes.py REPO"""
import glob
import json
import os
import struct
import sys

root = sys.argv[1]
models = os.path.join(root, "assets", "models")
faults = []


def load(path):
    try:
        data = open(path, "rb").read()
        magic, version, _ = struct.unpack_from("<4sII", data, 0)
        if magic != b"glTF" or version != 2:
            raise ValueError("not a glTF 2.0 binary")
        clen = struct.unpack_from("<I", data, 12)[0]
        doc = json.loads(data[20:20 + clen])
        doc["_bin"] = data[20 + clen + 8:]
        return doc
    except (OSError, ValueError, struct.error) as e:
        faults.append("%s: %s" % (path, e))
        return None


def triangles(doc):
    n = 0
    for node in doc.get("nodes", []):
        if "mesh" in node:
            for p in doc["meshes"][node["mesh"]]["primitives"]:
                n += doc["accessors"][p["indices"]]["count"] // 3
    return n


def prefab_wheels(name):
    d = json.load(open(os.path.join(root, "assets/prefabs/vehicles/%s.json" % name)))["object"]
    out = {}
    for c in d["children"]:
        if c["name"] == "Wheels":
            for w in c["children"]:
                axle, side = int(w["name"][1]), w["name"][2]
                node = "Wheel_" + ("F" if axle == 0 else "R") + side + ("2" if axle == 2 else "")
                out[node] = w["position"]
    return out


def prefab_seats(name):
    d = json.load(open(os.path.join(root, "assets/prefabs/vehicles/%s.json" % name)))["object"]
    body = next(c for c in d["children"] if c["name"] == "Body")
    seats = next(c for c in body["children"] if c["name"] == "Seats")
    return [s["position"] for s in seats["children"]]


def prefab_points(name):
    """The game objects a coach's other attach nodes stand for, by node name."""
    d = json.load(open(os.path.join(root, "assets/prefabs/vehicles/%s.json" % name)))["object"]
    kids = {c["name"]: c for c in d["children"]}
    body = {c["name"]: c for c in kids["Body"]["children"]}
    return {"Door": kids["Door"]["position"], "Hitch": kids["Hitch"]["position"],
            "CameraAction": kids["ActionCamera"]["position"],
            "Lamp_L": body["HeadlightL"]["position"], "Lamp_R": body["HeadlightR"]["position"],
            "Brake_L": body["TaillightL"]["position"], "Brake_R": body["TaillightR"]["position"]}


def check_position(path, doc, node, game_pos):
    """A node's glTF translation is the game position with x mirrored."""
    n = next((n for n in doc["nodes"] if n.get("name") == node), None)
    if n is None:
        faults.append("%s: no node %s" % (path, node))
        return
    t = n.get("translation", [0, 0, 0])
    want = [-game_pos[0], game_pos[1], game_pos[2]]
    if any(abs(a - b) > 1e-4 for a, b in zip(t, want)):
        faults.append("%s: node %s at %s, the game object it carries stands at %s" % (path, node, t, want))


# (file pattern, triangle range, required nodes, required clips, bone cap)
FAMILIES = [
    ("vehicles/coach_p*.glb", (3000, 6000), ["Body", "Door", "Hitch", "Lamp_L", "Lamp_R", "Brake_L", "Brake_R",
                                             "CameraAction"], ["open", "close"], 0),
    ("vehicles/truck_p*.glb", (3000, 6000), ["Body", "Door", "Hitch", "Lamp_L", "Lamp_R", "Brake_L", "Brake_R",
                                             "CameraAction"], [], 0),
    ("vehicles/trailer.glb", (1000, 6000), ["Body", "Hitch", "Brake_L", "Brake_R", "Wheel_FL", "Wheel_FR",
                                            "Wheel_RL", "Wheel_RR"], [], 0),
    ("people/passenger_*.glb", (1000, 2000), ["Body", "Rig"], ["walk", "idle", "sitdown", "sit"], 24),
    ("template/[ses][onp]*.glb", (1000, 2000), ["Body", "Rig"],
     ["walk", "idle", "sitdown", "sit", "run", "aim", "fire", "fall"], 24),
    ("carkit/carkit_car.glb", (3000, 6000), ["Body", "SteeringWheel", "Needle_Speed", "Needle_Rev", "DriverArms",
                                             "DriverRig", "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR",
                                             "Lamp_L", "Lamp_R", "Brake_L", "Brake_R"], [], 24),
    ("template/helicopter.glb", (300, 6000), ["Body", "LargeRotor", "TailRotor"], [], 0),
    ("template/tank.glb", (300, 2000), ["Hull", "Tracks", "Turret", "Gun"], [], 0),
    ("template/smg.glb", (20, 400), ["SMG"], [], 0),
    ("template/rpg.glb", (20, 400), ["RPG"], [], 0),
    ("template/documents.glb", (20, 400), ["Documents"], [], 0),
    ("template/remote_bomb.glb", (20, 400), ["RemoteBomb"], [], 0),
    ("template/mine.glb", (20, 400), ["Mine"], [], 0),
    ("world/house_*.glb", (300, 1500), ["House"], [], 0),
    ("world/shop.glb", (300, 1500), ["Shop"], [], 0),
    ("world/depot_shed.glb", (300, 1500), ["Depot"], [], 0),
    ("world/port_crane.glb", (300, 1500), ["Crane"], [], 0),
    ("world/bus_shelter.glb", (100, 1500), ["Shelter"], [], 0),
    ("world/truck_bay.glb", (100, 1500), ["Marking", "Dock", "Board"], [], 0),
    ("world/lamp_post.glb", (50, 1500), ["Post", "Light"], [], 0),
    ("world/fence_mesh.glb", (20, 200), ["Fence"], [], 0),
    ("world/parked_car_*.glb", (500, 3000), ["Body", "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"], [], 0),
]

seen = 0
for pattern, (lo, hi), nodes, clips, bones in FAMILIES:
    files = sorted(glob.glob(os.path.join(models, pattern)))
    if not files:
        faults.append("no models match assets/models/%s" % pattern)
    for path in files:
        seen += 1
        doc = load(path)
        if doc is None:
            continue
        rel = os.path.relpath(path, models)
        names = {n.get("name") for n in doc.get("nodes", [])}
        for n in nodes:
            if n not in names:
                faults.append("%s: no node %s" % (rel, n))
        have = {a["name"] for a in doc.get("animations", [])}
        for c in clips:
            if c not in have:
                faults.append("%s: no clip %s" % (rel, c))
        t = triangles(doc)
        if not lo <= t <= hi:
            faults.append("%s: %d triangles, the budget is %d to %d" % (rel, t, lo, hi))
        for s in doc.get("skins", []):
            if len(s["joints"]) > bones:
                faults.append("%s: %d bones, at most %d" % (rel, len(s["joints"]), bones))
        for img in doc.get("images", []):
            view = doc["bufferViews"][img["bufferView"]]
            png = doc["_bin"][view.get("byteOffset", 0):view.get("byteOffset", 0) + 24]
            w, h = struct.unpack(">II", png[16:24])
            if w > 512 or h > 512:
                faults.append("%s: texture %s is %dx%d, at most 512x512" % (rel, img.get("name"), w, h))
        coach = os.path.basename(path)[6:8] if rel.startswith("vehicles/coach_") or rel.startswith("vehicles/truck_") else None
        if coach:
            for node, pos in list(prefab_wheels(coach).items()) + list(prefab_points(coach).items()):
                check_position(rel, doc, node, pos)
            seats = prefab_seats(coach)
            for i, pos in enumerate(seats):
                check_position(rel, doc, "Seat_%02d" % (i + 1), pos)
            if "Seat_%02d" % (len(seats) + 1) in names:
                faults.append("%s: more seats than the prefab's %d" % (rel, len(seats)))

# The street lamp's Light node is its glowing glass.
lamp = load(os.path.join(models, "world", "lamp_post.glb"))
if lamp is not None:
    node = next((n for n in lamp.get("nodes", []) if n.get("name") == "Light"), None)
    mats = [lamp["materials"][p["material"]] for p in lamp["meshes"][node["mesh"]]["primitives"]] \
        if node is not None and "mesh" in node else []
    if not any(any(m.get("emissiveFactor", [0, 0, 0])) for m in mats):
        faults.append("world/lamp_post.glb: node Light does not glow (no emissive glass on it)")

# The template levels' tank: each part stands where its node is, so the turret turns about its
# own middle and the gun swings round with it.
def first_named(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        hit = first_named(o.get("children", []), name)
        if hit:
            return hit
    return None


template = json.load(open(os.path.join(root, "assets/scenes/templateLevel.json")))
tank_obj = first_named(template["objects"], "Tank")
tank_doc = load(os.path.join(models, "template", "tank.glb"))
if tank_obj is None:
    faults.append("the template scene has no Tank")
elif tank_doc is not None:
    drawn = 0
    for part in tank_obj.get("children", []):
        for c in part.get("components", []):
            if c.get("type") == "MeshRenderer" and c.get("model") == "models/template/tank.glb" and c.get("node"):
                drawn += 1
                if part.get("rotation") or part.get("scale"):
                    faults.append("template Tank/%s is turned or scaled; it draws its node as the model has it" % part["name"])
                check_position("template/tank.glb", tank_doc, c["node"], part.get("position", [0, 0, 0]))
    if drawn < 3:
        faults.append("the template Tank draws %d parts of its model, not its hull, turret and gun" % drawn)

# The store's pictures: the promotion cards the start menu names, and the item and player icons.
menu = json.load(open(os.path.join(root, "assets/scenes/startMenu.json")))
promos = sorted(set(__import__("re").findall(r'"(promo-[a-z0-9-]+)"', json.dumps(menu))))
if not promos:
    faults.append("the start menu names no promotion pictures")
for name in promos + ["item-health", "item-grenade", "item-coins", "iconCoins", "player-soldier",
                      "player-sniper", "player-spare"]:
    path = os.path.join(models, "icons", name + ".png")
    try:
        head = open(path, "rb").read(24)
    except OSError:
        faults.append("no picture icons/%s.png" % name)
        continue
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        faults.append("icons/%s.png is not a PNG" % name)
        continue
    w, h = struct.unpack(">II", head[16:24])
    if w > 512 or h > 512:
        faults.append("icons/%s.png is %dx%d, at most 512x512" % (name, w, h))

for f in faults:
    print(f)
if faults:
    sys.exit(1)
print("%d models carry their attach nodes and clips within budget" % seen)
