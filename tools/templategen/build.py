#!/usr/bin/env python3
"""Builds assets/scenes/templateLevel.json: the template levels' scene, all ten levels in one.

    python3 tools/templategen/build.py           writes the scene
    python3 tools/templategen/build.py --check   only compares; exit 1 when it differs

Inputs: assets/template/base.json (camera, screen, panels, counters, the selectable players)
and assets/template/levels.json (each level's spawn point, scenery, enemies with their patrols
and cover, pickups, tank, ammunition room, hostage, mines and helicopter). The generator adds
the soldier's controls and heads-up display, the radar, and wires the level setup and the
enemy counter to the levels. A description the game could not play is refused with a message
naming the level and the fault, and nothing is written.
"""
import copy
import json
import os
import sys
sys.dont_write_bytecode = True  # the check runs in the source tree; leave it clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scenes.objects import call, model_renderer, obj, shape  # noqa: E402
from scenes import widgets  # noqa: E402
from scenes.output import arguments, write_or_check  # noqa: E402
from scenes.widgets import button_component, image_component, rect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LEVEL_COUNT = 10
# The level setup's enemy totals, by level number - 1: each level places exactly that many.
ENEMY_TOTALS = [3, 4, 5, 4, 6, 7, 8, 8, 8, 10]
TASK_TOTALS = [1, 1, 1, 2, 2, 2, 2, 2, 2, 2]
PLAYER_LAYER = 8
ENEMY_LAYER = 9
WEAPONS = {-1, 0, 1, 2, 3, 4}
TASK_COLOUR = "#ffd21a"
ENEMY_COLOUR = "#e53935"


class Refused(Exception):
    pass


# ---- scene pieces -----------------------------------------------------------------------------



def look(mesh, colour, scale, position=None, name="Model", unlit=False, rotation=None):
    return shape(name, mesh, colour, position, rotation, scale, **({"unlit": True} if unlit else {}))


def marker(colour, icon):
    return {"type": "MinimapMarker", "color": colour, "icon": icon}


def ground(x, z, y=0.0):
    return [x, y, z]


# The models the props are drawn with, by prop name, and the size each model is made at
# (width, height, depth in metres, standing on its origin): a prop of another size scales it.
PROP_MODELS = {
    "Bunker": ("models/template/bunker.glb", (10.0, 4.0, 8.0)),
    "Crates": ("models/template/crate_stack.glb", (2.9, 2.1, 2.9)),
}


def model_look(model, position=None, scale=None, name="Model", rotation=None):
    return obj(name, position, rotation, scale, [model_renderer(model)])


def prop(p):
    name, x, z, w, h, d, colour = p
    if name in PROP_MODELS:
        model, (mw, mh, md) = PROP_MODELS[name]
        kid = model_look(model, [0, -h / 2, 0], [round(w / mw, 4), round(h / mh, 4), round(d / md, 4)])
    else:
        kid = look("box", colour, [w, h, d])
    return obj(name, ground(x, z, h / 2), components=[{"type": "BoxCollider", "size": [w, h, d]}], children=[kid])


# What the skinned soldiers show: the states their components pick, each playing the model's clip
# of its name (crouching is the sitting pose, reached through sitting down).
FIGURE_STATES = [{"name": "idle", "loop": True}, {"name": "walk", "loop": True}, {"name": "run", "loop": True},
                 {"name": "aim", "loop": True}, {"name": "fire", "loop": True},
                 {"name": "crouch", "loop": True, "clip": "sit", "leadIn": "sitdown"}, {"name": "fall"}]
# The hostage is a civilian: a passenger's model, which only walks, idles and sits.
HOSTAGE_MODEL = "models/people/passenger_04.glb"
HOSTAGE_STATES = [{"name": "idle", "loop": True}, {"name": "walk", "loop": True}]


# The sources the fight is heard through: placed at the soldier or enemy, fading with distance.
def voice(near=3):
    return {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": near, "maxDistance": 150}


BLAST_SOUND = "explosion"


def animator(states):
    return {"type": "Animator", "states": copy.deepcopy(states), "defaultState": "idle", "ikPass": False}


def figure(model):
    """The skinned body of a soldier whose centre stands 1 m above its feet."""
    return model_look(f"models/template/{model}.glb" if "/" not in model else model, [0, -1, 0])


def bobbing_marker(height=2.6):
    """A floating arrow over a pickup that bobs up and down so it is seen from afar."""
    return obj("Marker", [0, height, 0], [180, 0, 0], components=[
        {"type": "MeshRenderer", "mesh": "arrow", "material": {"color": "#ffd21a", "unlit": True}},
        {"type": "SnowManMove", "Uperlimit": height + 0.5, "Lowerlimit": height, "MoveSpeed": 0.6}])


# What a pickup shows, by the weapon it hands over (-1: the documents), each model made with its
# middle at the origin and drawn at twice its size so it is seen across the field.
PICKUP_MODELS = {
    -1: "models/template/documents.glb",
    2: "models/template/smg.glb",
    3: "models/template/rpg.glb",
    4: "models/template/remote_bomb.glb",
}
PICKUP_SCALE = 2.0


def pickup(p, where):
    model = PICKUP_MODELS.get(p["weapon"], PICKUP_MODELS[-1])
    comp = {"type": "MissionPickup", "Weapon": p["weapon"], "Rounds": p.get("rounds", 0), "IsTask": p["task"]}
    return obj(p["name"], ground(*p["at"], 0.6), active=p.get("active", True), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 2]}, comp, marker(TASK_COLOUR, "task")],
        children=[model_look(model, scale=[PICKUP_SCALE] * 3, rotation=[0, 30, 0]), bobbing_marker()])


def enemy(base, i, e):
    name = f"Enemy{i}"
    patrol = [f"{base}/Patrols/{name}/P{k}" for k in range(len(e["patrol"]))]
    comp = {"type": "EnemySoldier", "PatrolPoints": patrol, "ShotSound": "rifleShot"}
    if "cover" in e:
        comp["Cover"] = f"{base}/Covers/{name}"
    return obj(name, ground(*e["at"], 1), [0, 180, 0], tag="Enemy", layer=ENEMY_LAYER, components=[
        {"type": "Rigidbody", "mass": 80, "isKinematic": True},
        {"type": "BoxCollider", "size": [0.8, 2, 0.8]},
        {"type": "Hitpoints", "Health": 100, "MaxHealth": 100}, comp, animator(FIGURE_STATES), voice(),
        marker(ENEMY_COLOUR, "enemy")],
        # The rifle is in the model's hands; Gun stays where the muzzle is.
        children=[figure("enemy"), obj("Gun", [0.35, 0.3, 0.45])])


TANK_MODEL = "models/template/tank.glb"


def tank(t, base):
    comps = [{"type": "BoxCollider", "size": [3.4, 2.4, 6.4], "center": [0, 1.2, 0]},
             {"type": "Hitpoints", "Health": 100, "MaxHealth": 100, "Armoured": True},
             {"type": "ArmouredTarget", "IsTask": t.get("task", True), "Size": 3.0, "BlastSound": BLAST_SOUND},
             marker(TASK_COLOUR, "tank"), voice(8),
             {"type": "TankGun", "Turret": f"{base}/Tank/Turret", "Barrel": f"{base}/Tank/Gun",
              "ShotSound": "tankCannon", "BlastSound": BLAST_SOUND}]
    # Each part draws its node of the tank model, which stands where the part does: the turret
    # turns about its own node, and the gun, swung round with it, keeps its muzzle 1.6 m ahead.
    kids = [obj(name, at, components=[{"type": "MeshRenderer", "model": TANK_MODEL, "node": name}])
            for name, at in (("Hull", [0, 0.8, 0]), ("Turret", [0, 2.05, -0.3]), ("Gun", [0, 2.05, 2.4]))]
    if "path" in t:
        # The tank drives its round; the player within its zone halts it.
        comps += [{"type": "BoxCollider", "isTrigger": True, "size": [14, 4, 16], "center": [0, 2, 0]},
                  {"type": "PathFollower", "waypoints": [f"{base}/TankPath/T{k}" for k in range(len(t["path"]))],
                   "speed": t.get("speed", 2), "loop": True},
                  {"type": "controller", "stopSpeed": 0, "moveSpeed": t.get("speed", 2)}]
    return obj("Tank", ground(*t["at"]), [0, t.get("yaw", 0), 0], active=t.get("active", True),
               components=comps, children=kids)


def ammo_room(a):
    # The bunker model with its door and sandbags turned toward the side the sign is on.
    return obj("AmmoRoom", ground(*a["at"], 2), components=[
        {"type": "BoxCollider", "size": [8, 4, 6]},
        {"type": "Hitpoints", "Health": 100, "MaxHealth": 100, "Armoured": True},
        {"type": "ArmouredTarget", "IsTask": True, "Size": 4.0, "BlastSound": BLAST_SOUND}, marker(TASK_COLOUR, "ammo")],
        children=[model_look("models/template/bunker.glb", [0, -2, 0], [0.8, 1, 0.75], rotation=[0, 180, 0]),
                  look("box", "#c8a020", [2, 0.6, 0.1], [0, 1.2, -3.05], name="Sign")])


def hostage(h, base, heli_path):
    comp = {"type": "Hostage", "IsTask": h.get("task", True)}
    if h.get("escape") and heli_path:
        comp["EscapeHelicopter"] = heli_path
        comp["BoardReach"] = 9
    return obj("Hostage", ground(*h["at"], 1), active=h.get("active", True), components=[
        comp, animator(HOSTAGE_STATES), marker(TASK_COLOUR, "hostage")],
        children=[figure(HOSTAGE_MODEL), bobbing_marker(2.4)])


HELI_MODEL = "models/template/helicopter.glb"


def helicopter(h, base):
    path = f"{base}/Helicopter"
    collider = {"type": "BoxCollider", "size": [8, 4, 12], "center": [0, 2, 0]}
    if h.get("trigger", True):
        collider["isTrigger"] = True
    return obj("Helicopter", ground(*h["at"]), active=h.get("active", False), components=[
        collider, {"type": "AudioSource", "clip": "helicopter", "loop": True, "playOnAwake": False},
        {"type": "Helicopter", "LargePropelar": f"{path}/LargeRotor", "SmallPropelar": f"{path}/TailRotor",
         "PointArrow": f"{path}/PointArrow", "TailBlades": f"{path}/TailRotor/Blade", "TailHub": [0, 0.7, 0.15]},
        marker("#4fc3f7", "helicopter")], children=[
        # The model's body (with its tail) on Body, each rotor's node on the blade its rotor turns.
        # Body names its node: a whole-model renderer would draw the rotors (top-level nodes) again.
        obj("Body", components=[{"type": "MeshRenderer", "model": HELI_MODEL, "node": "Body"}]),
        obj("Tail", [0, 2, -5.5]),
        obj("LargeRotor", [0, 3.1, 0], components=[{"type": "RotateAround", "Speed": 720, "enabled": False}],
            children=[obj("Blade", components=[{"type": "MeshRenderer", "model": HELI_MODEL, "node": "LargeRotor"}])]),
        obj("TailRotor", [0.4, 2.2, -7.4], components=[{"type": "RotateAround", "Speed": 900, "enabled": False}],
            children=[obj("Blade", components=[{"type": "MeshRenderer", "model": HELI_MODEL, "node": "TailRotor"}])]),
        obj("PointArrow", [0, 7, 0], [180, 0, 0], components=[
            {"type": "MeshRenderer", "mesh": "arrow", "material": {"color": "#ff7a1a", "unlit": True}}])])


def mine(i, at):
    return obj(f"Mine{i}", ground(*at, 0.1), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.2, 1.4], "center": [0, 0.5, 0]},
        {"type": "Landmine", "BlastSound": "mineBlast"}], children=[model_look("models/template/mine.glb")])


def level_content(desc):
    n = desc["number"]
    base = f"/Levels/Level{n}"
    kids = [prop(p) for p in desc.get("props", [])]
    enemies = desc["enemies"]
    kids.append(obj("Enemies", children=[enemy(base, i, e) for i, e in enumerate(enemies)]))
    kids.append(obj("Patrols", children=[
        obj(f"Enemy{i}", children=[obj(f"P{k}", ground(*p, 1)) for k, p in enumerate(e["patrol"])])
        for i, e in enumerate(enemies)]))
    covers = [obj(f"Enemy{i}", ground(*e["cover"], 1)) for i, e in enumerate(enemies) if "cover" in e]
    if covers:
        kids.append(obj("Covers", children=covers))
    kids += [pickup(p, base) for p in desc.get("pickups", [])]
    heli_path = f"{base}/Helicopter" if "helicopter" in desc else None
    if "tank" in desc:
        kids.append(tank(desc["tank"], base))
        if "path" in desc["tank"]:
            kids.append(obj("TankPath", children=[obj(f"T{k}", ground(*p)) for k, p in enumerate(desc["tank"]["path"])]))
    if "ammoRoom" in desc:
        kids.append(ammo_room(desc["ammoRoom"]))
    if "hostage" in desc:
        kids.append(hostage(desc["hostage"], base, heli_path))
    if "helicopter" in desc:
        kids.append(helicopter(desc["helicopter"], base))
        hx, hz = desc["helicopter"]["at"]
        # Where the escape lands: only tells the log who arrived.
        kids.append(obj("LandingZone", ground(hx, hz - 9, 1), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 4]}, {"type": "levelup"}]))
    if desc.get("mines"):
        kids.append(obj("Mines", children=[mine(i, m) for i, m in enumerate(desc["mines"])]))
    kids.append(obj("Route", children=[obj(f"W{k}", ground(*w, 1)) for k, w in enumerate(desc.get("route", []))]))
    return obj(f"Level{n}", active=False, children=kids)


# ---- checks -----------------------------------------------------------------------------------

def check_level(desc, index, where):
    def refuse(msg):
        raise Refused(f"{where}: level {index + 1}: {msg}")

    if desc.get("number") != index + 1:
        refuse(f"number must be {index + 1}, is {desc.get('number')!r}")
    for key in ("spawn", "enemies", "task"):
        if key not in desc:
            refuse(f"{key} is missing")
    if len(desc["enemies"]) != ENEMY_TOTALS[index]:
        refuse(f"has {len(desc['enemies'])} enemies; the level setup counts {ENEMY_TOTALS[index]}")
    for i, e in enumerate(desc["enemies"]):
        if not e.get("patrol"):
            refuse(f"enemy {i} has no patrol points")
    for p in desc.get("pickups", []):
        if p.get("weapon") not in WEAPONS:
            refuse(f"pickup {p.get('name')} hands over weapon {p.get('weapon')!r}, not one of -1 to 4")
    names = {p["name"] for p in desc.get("pickups", [])}
    names |= {k for k, key in (("Tank", "tank"), ("AmmoRoom", "ammoRoom"), ("Hostage", "hostage"),
                                ("Helicopter", "helicopter")) if key in desc}
    if desc["task"] not in names:
        refuse(f"task {desc['task']!r} names nothing in the level (it has {', '.join(sorted(names)) or 'nothing'})")
    tasks = sum(1 for p in desc.get("pickups", []) if p["task"])
    tasks += sum(1 for key in ("tank", "ammoRoom") if key in desc and desc[key].get("task", True))
    tasks += 1 if "hostage" in desc and desc["hostage"].get("task", True) else 0
    tasks += 1 if "helicopter" in desc else 0
    if tasks != TASK_TOTALS[index]:
        refuse(f"has {tasks} tasks to do; the level setup counts {TASK_TOTALS[index]}")


# ---- the screen ---------------------------------------------------------------------------------

def label(name, text, anchor, pos, size, font=26, colour="#ffffff"):
    return widgets.label(name, text, rect(anchor, pos, size), font, colour)


def button(name, text, pos, size, op, colour="#30343a", anchor=(1, 0), children=()):
    """A soldier control: its caption centred on it, any counter after it."""
    return widgets.image(name, rect(anchor, pos, size), colour,
                         extra=[button_component([call("/SoldierControls", op)])],
                         children=[label("Label", text, [0.5, 0.5], [0, 0], size, 24)] + list(children))


def hud():
    # The bottom rows stand clear of the band along the bottom edge kept for a banner.
    br = [1, 0]
    return [
        label("Crosshair", "+", [0.5, 0.5], [0, 0], [40, 40], 34, "#ffffffd0"),
        label("HealthCaption", "Health", [0, 1], [190, -40], [120, 50], 26, "#ffd54f"),
        label("Health", "100", [0, 1], [280, -40], [80, 50], 30),
        label("Weapon", "Rifle", br, [-120, 235], [220, 40], 26, "#ffd54f"),
        label("Ammo", "30 / 120", br, [-120, 200], [220, 40], 30),
        button("ReloadButton", "Reload", [-300, 100], [140, 70], "Reload"),
        button("GrenadeButton", "Grenade", [-300, 185], [140, 70], "Grenade", children=[
            label("Count", "0", [1, 1], [-12, -12], [30, 30], 20, "#ffd54f")]),
        button("HealthKitButton", "Med kit", [-300, 270], [140, 70], "HealthKit", children=[
            label("Count", "0", [1, 1], [-12, -12], [30, 30], 20, "#ffd54f")]),
        button("WeaponButton", "Weapon", [-460, 100], [140, 70], "NextWeapon"),
        button("BombButton", "Bomb", [-460, 185], [140, 70], "Bomb"),
        button("CrouchButton", "Crouch", [-120, 290], [140, 60], "Crouch"),
        button("RunButton", "Run", [-120, 360], [140, 60], "Run"),
        button("AimButton", "Aim", [-460, 270], [140, 70], "Aim"),
        obj("Radar", components=[rect([0, 1], [130, -230], [200, 200]), image_component("#10182280"),
                                 {"type": "Minimap", "size": 120, "compass": "/Canvas/GamePlayPanel/Radar/Compass",
                                  "markerItem": "/Canvas/GamePlayPanel/Radar/MMButtonItem"}], children=[
            obj("Compass", components=[rect([0.5, 0.5], [80, 80], [24, 24]), {"type": "MinimapCompass"}]),
            obj("MMButtonItem", active=False, components=[rect([0.5, 0.5], [0, 0], [12, 12]), image_component(TASK_COLOUR)])]),
    ]


HUD_PATH = "/Canvas/GamePlayPanel"


def soldier_parts(player, start_weapon):
    path = f"/Players/{player['name']}"
    player["layer"] = PLAYER_LAYER
    comps = [c for c in player.get("components", [])
             if c["type"] not in ("SoldierMovement", "SoldierWeapons", "Hitpoints", "AudioSource")]
    comps += [{"type": "Hitpoints", "Health": 100, "MaxHealth": 100},
              {"type": "SoldierMovement", "Model": f"{path}/Model"},
              {"type": "SoldierWeapons", "StartWeapon": start_weapon, "AmmoText": f"{HUD_PATH}/Ammo",
               "WeaponText": f"{HUD_PATH}/Weapon", "HealthText": f"{HUD_PATH}/Health",
               "GrenadeText": f"{HUD_PATH}/GrenadeButton/Count", "KitText": f"{HUD_PATH}/HealthKitButton/Count",
               "RifleSound": "rifleShot", "SniperSound": "sniperShot", "SmgSound": "smgShot",
               "RocketSound": "rocketLaunch", "ReloadSound": "reload", "BlastSound": BLAST_SOUND},
              voice()]
    comps = [c for c in comps if c["type"] != "Animator"] + [animator(FIGURE_STATES)]
    player["components"] = comps
    # The rifle is in the model's hands; Gun stays where the muzzle is.
    kids = [c for c in player.get("children", []) if c["name"] not in ("Gun", "Model")]
    player["children"] = [figure(PLAYER_MODELS[player["name"]])] + kids + [obj("Gun", [0.35, 0.3, 0.5])]


# The model each selectable player is drawn with.
PLAYER_MODELS = {"Soldier": "soldier", "Sniper": "sniper", "Gunner": "spare", "Spare": "spare"}


def scene(base, levels):
    objects = copy.deepcopy(base["objects"])
    by_name = {o["name"]: o for o in objects}
    for name in ("Main Camera", "SpawnPoints", "Levels", "Players", "EnemyCounter", "PlayerPositions", "Canvas"):
        if name not in by_name:
            raise Refused(f"base.json: the object {name} is missing")
    cam = by_name["Main Camera"]
    cam["components"] = [c for c in cam["components"] if c["type"] != "ShoulderCamera"] + [{"type": "ShoulderCamera"}]
    by_name["SpawnPoints"]["children"] = [
        obj(f"Spawn{d['number']}", ground(*d["spawn"], 1), [0, d.get("yaw", 0), 0]) for d in levels]
    by_name["Levels"]["children"] = [level_content(d) for d in levels]
    weapons = {"Soldier": 0, "Sniper": 1, "Gunner": 2}
    for p in by_name["Players"].get("children", []):
        if p["name"] in weapons:
            soldier_parts(p, weapons[p["name"]])
        elif p["name"] in PLAYER_MODELS:
            p["children"] = [figure(PLAYER_MODELS[p["name"]])] + [c for c in p.get("children", []) if c["name"] != "Model"]
    setup = by_name["PlayerPositions"]
    setup["active"] = False
    holder = next(c for c in setup["components"] if c["type"] == "playerPositionHoldar")
    holder["PlayerPositions"] = [f"/SpawnPoints/Spawn{d['number']}" for d in levels]
    holder["LevelScontent"] = [f"/Levels/Level{d['number']}" for d in levels]
    counter = next(c for c in by_name["EnemyCounter"]["components"] if c["type"] == "EnemyCounter")
    counter["Tasks"] = [f"/Levels/Level{d['number']}/{d['task']}" for d in levels]
    # The level setup wakes with the saved level's number (see TemplateLevelPicker).
    picker = obj("LevelPicker", components=[{"type": "TemplateLevelPicker", "LevelSetup": "/PlayerPositions"}])
    controls = obj("SoldierControls", components=[{"type": "SoldierButtons"}])
    out = []
    for o in objects:
        if o["name"] in ("LevelPicker", "SoldierControls"):
            continue
        if o["name"] == "PlayerPositions":
            out.append(picker)
        if o["name"] == "Canvas":
            out.append(controls)
            panel = next(c for c in o["children"] if c["name"] == "GamePlayPanel")
            names = {h["name"] for h in hud()}
            panel["children"] = [c for c in panel["children"] if c["name"] not in names] + hud()
            fire = next(c for c in panel["children"] if c["name"] == "FireButton")
            for comp in fire["components"]:
                if comp["type"] == "Button":
                    comp["onClick"] = [{"target": "/SoldierControls", "op": "Fire"}]
        out.append(o)
    return {"name": base["name"], "objects": out}


def load(assets):
    where = os.path.join(assets, "template", "levels.json")
    try:
        with open(os.path.join(assets, "template", "base.json")) as f:
            base = json.load(f)
        with open(where) as f:
            levels = json.load(f)["levels"]
    except (OSError, ValueError, KeyError) as e:
        raise Refused(f"{where}: cannot be read: {e}")
    if len(levels) != LEVEL_COUNT:
        raise Refused(f"{where}: {len(levels)} levels; the template levels are {LEVEL_COUNT}")
    for i, d in enumerate(levels):
        check_level(d, i, where)
    return base, levels


def main():
    args = arguments(__doc__, HERE)
    try:
        base, levels = load(args.assets)
        text = json.dumps(scene(base, levels), indent=1) + "\n"
    except Refused as e:
        print(f"templategen: {e}", file=sys.stderr)
        return 1
    return write_or_check(args.assets, {"scenes/templateLevel.json": text}, args.check, "templategen",
                          "the level descriptions")


if __name__ == "__main__":
    sys.exit(main())
