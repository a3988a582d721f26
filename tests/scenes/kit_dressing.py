#!/usr/bin/env python3
"""The levels' places wear the world kit as they should: every kit building, shed and parked car
is drawn in the box it collides with and stands on the ground, the street buildings turn their
fronts to the street, the trees stand over their trunks, the houses vary, and the paint on the
roads is drawn as paint (decal). Usage: kit_dressing.py REPO"""
import json
import math
import os
import sys

root = sys.argv[1]
sys.dont_write_bytecode = True  # runs in the source tree; leave it clean
sys.path.insert(0, os.path.join(root, "tools", "levelgen"))
import world  # noqa: E402  (reads a model's box from its file)

assets = os.path.join(root, "assets")
world.load(assets)
faults = []
FITTED = ("house_", "shop", "depot_shed", "parked_car_")


def turn(p, yaw):
    a = math.radians(yaw)
    return (p[0] * math.cos(a) + p[1] * math.sin(a), -p[0] * math.sin(a) + p[1] * math.cos(a))


def yaw(o):
    r = o.get("rotation", [0, 0, 0])
    return r[1]


def kit(o):
    """The kit model an object draws, if any, and its renderer."""
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer" and c.get("model", "").startswith("models/world/"):
            return c
    return None


def drawn_box(child):
    """The child's model box in its parent's axes: (x0, x1), (y0, y1), (z0, z1)."""
    lo, hi = world.extents(kit(child)["model"])
    s = child.get("scale", [1, 1, 1])
    p = child.get("position", [0, 0, 0])
    pts = [turn((x * s[0], z * s[2]), yaw(child)) for x in (lo[0], hi[0]) for z in (lo[2], hi[2])]
    xs = [q[0] + p[0] for q in pts]
    zs = [q[1] + p[2] for q in pts]
    return (min(xs), max(xs)), (lo[1] * s[1] + p[1], hi[1] * s[1] + p[1]), (min(zs), max(zs))


def collider(o):
    for c in o.get("components", []):
        if c.get("type") == "BoxCollider":
            return c
    return None


def roads_of(level):
    """The centre lines of a level's roads, in the level's axes."""
    out = []
    for r in next((g for g in level["children"] if g["name"] == "Roads"), {}).get("children", []):
        p, length = r["position"], r["scale"][2] - r["scale"][0]
        ux, uz = turn((0, 1), yaw(r))
        out.append(((p[0] - ux * length / 2, p[2] - uz * length / 2), (p[0] + ux * length / 2, p[2] + uz * length / 2)))
    return out


def nearest(p, lines):
    best = None
    for a, b in lines:
        ax, az = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / max(ax * ax + az * az, 1e-9)))
        q = (a[0] + t * ax, a[1] + t * az)
        d = math.hypot(q[0] - p[0], q[1] - p[1])
        if best is None or d < best[0]:
            best = (d, q)
    return best[1]


def check_piece(where, o, lines):
    box = collider(o)
    for child in o.get("children", []):
        r = kit(child)
        if not r:
            continue
        name = r["model"].split("/")[-1][:-4]
        (x0, x1), (y0, y1), (z0, z1) = drawn_box(child)
        ground = o.get("position", [0, 0, 0])[1]
        if r["model"].startswith("models/world/") and any(name.startswith(k) for k in FITTED):
            size = box["size"]
            c = box.get("center", [0, 0, 0])
            want = ((c[0] - size[0] / 2, c[0] + size[0] / 2), (c[2] - size[2] / 2, c[2] + size[2] / 2))
            for axis, got, (w0, w1) in (("x", (x0, x1), want[0]), ("z", (z0, z1), want[1])):
                if abs(got[0] - w0) > 0.05 or abs(got[1] - w1) > 0.05:
                    faults.append(f"{where}: {name} is drawn over {axis} {got[0]:.2f}..{got[1]:.2f}, its collider "
                                  f"spans {w0:.2f}..{w1:.2f}")
            if abs(ground + y0) > 0.05:
                faults.append(f"{where}: {name} stands {ground + y0:+.2f} m off the ground")
            if name.startswith(("house_", "shop")) and o["name"].startswith("Building") and lines:
                # The street front is the model's -x side.
                fx, fz = turn(turn((-1, 0), yaw(child)), yaw(o))
                p = o["position"]
                q = nearest((p[0], p[2]), lines)
                dx, dz = q[0] - p[0], q[1] - p[2]
                d = math.hypot(dx, dz)
                if d > 0 and (fx * dx + fz * dz) / d < 0.7:
                    faults.append(f"{where}: {name} turns its front away from the street")
        elif name.startswith("tree_"):
            size = box["size"]
            if not (x0 < -size[0] / 2 and x1 > size[0] / 2 and z0 < -size[2] / 2 and z1 > size[2] / 2):
                faults.append(f"{where}: {name} is not drawn over its trunk's collider")
            if not -0.3 <= ground + y0 <= 0.01:
                faults.append(f"{where}: {name} stands {ground + y0:+.2f} m off the ground")


def walk_decals(where, o):
    if o["name"].startswith("Dash"):
        for c in o.get("components", []):
            if c.get("type") == "MeshRenderer" and not c.get("material", {}).get("decal"):
                faults.append(f"{where}/{o['name']}: road paint without \"decal\": true")
    for child in o.get("children", []):
        walk_decals(f"{where}/{o['name']}", child)


scene = json.load(open(os.path.join(assets, "scenes", "gameplay.json")))
levels = next(o for o in scene["objects"] if o["name"] == "Levels")
for level in levels["children"]:
    lines = roads_of(level)
    kinds = set()
    for group in level["children"]:
        if group["name"] in ("Buildings", "Dock", "Kerbside", "Props"):
            for o in group.get("children", []):
                check_piece(f"{level['name']}/{group['name']}/{o['name']}", o, lines)
                if group["name"] == "Buildings" and o["name"].startswith("Building"):
                    kinds |= {kit(c)["model"] for c in o.get("children", []) if kit(c)}
        walk_decals(level["name"], group)
    town = [o for o in next(g for g in level["children"] if g["name"] == "Buildings").get("children", [])
            if o["name"].startswith("Building")]
    if len(town) >= 10 and len([k for k in kinds if "depot" not in k]) and len(kinds) < 3:
        faults.append(f"{level['name']}: {len(town)} street buildings in only {len(kinds)} kinds of house")

# ---- the street furniture keeps off the driving lines --------------------------------------
# The furniture (lamp posts, fences, barriers, cones) and the fences along a yard's empty plots
# stand clear of the ways the autopilot drives in the level scripts, and, save the barriers and
# cones closing a street's end or a lane under works, off the carriageways.
CORRIDOR = 4.0   # metres either side of a driven line: a coach's half width and its swing
# Coming out of a turn a long vehicle swings wide of the straight line for a while.
TURN_CORRIDOR, TURN_REACH, TURN_ANGLE = 8.0, 40.0, 30.0


def seg_point(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / max(ax * ax + az * az, 1e-9)))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def seg_seg(a, b, c, d):
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])
    d1, d2, d3, d4 = cross(c, d, a), cross(c, d, b), cross(a, b, c), cross(a, b, d)
    if ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)):
        return 0.0
    return min(seg_point(a, c, d), seg_point(b, c, d), seg_point(c, a, b), seg_point(d, a, b))


def footprint(o, origin):
    """A piece's ground footprint in world axes: its long centre line and half its width."""
    p = o.get("position", [0, 0, 0])
    box = collider(o)
    size, centre = (box["size"], box.get("center", [0, 0, 0])) if box else ([0.5, 0, 0.5], [0, 0, 0])
    long_z = size[2] >= size[0]
    half_len, half_w = (size[2], size[0]) if long_z else (size[0], size[2])
    ends = [(0, -half_len / 2), (0, half_len / 2)] if long_z else [(-half_len / 2, 0), (half_len / 2, 0)]
    pts = []
    for x, z in ends:
        q = turn((x + centre[0], z + centre[2]), yaw(o))
        pts.append((origin[0] + p[0] + q[0], origin[2] + p[2] + q[1]))
    return pts, half_w / 2


def furniture(level):
    out = []
    for group in level["children"]:
        if group["name"] == "Furniture":
            out += group.get("children", [])
        elif group["name"] in ("Buildings", "Props"):
            out += [o for o in group.get("children", []) if any(
                c.get("components", [{}])[0].get("model", "").startswith("models/world/fence") for c in o.get("children", []))]
    return out


def lookup(path):
    """A scene object's world ground point from its path, into the prefabs it places."""
    parts = path.strip("/").split("/")
    objs, at, turned = scene["objects"], [0.0, 0.0, 0.0], 0.0
    for name in parts:
        o = next((c for c in objs if c.get("name") == name), None)
        if o is None:
            return None
        q = turn((o.get("position", [0, 0, 0])[0], o.get("position", [0, 0, 0])[2]), turned)
        at = [at[0] + q[0], 0, at[2] + q[1]]
        turned += yaw(o)
        objs = o.get("children", [])
        if "prefab" in o:
            objs = json.load(open(os.path.join(assets, o["prefab"])))["object"].get("children", [])
    return at


def driven_lines():
    """The straight legs between the points each level script sends the autopilot to, in
    world axes, starting from the level's spawn point."""
    spawns = {o["name"]: o["position"] for o in next(g for g in scene["objects"] if g["name"] == "SpawnPoints")["children"]}
    legs = []
    scripts = sorted(f for f in os.listdir(os.path.join(root, "tests", "scripts"))
                     if f.endswith(".hbs") and f.startswith(("level_", "fail_")))
    for f in scripts:
        level, last, placed = 0, None, {}
        for line in open(os.path.join(root, "tests", "scripts", f)):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[:2] == ["set", "PlayerPositionManager.currentLevel"]:
                level = int(words[2])
            elif words[0] == "scene":
                p = spawns[f"Spawn{level + 1:02d}"]
                last = (p[0], p[2])
            elif words[0] == "place" and words[1].startswith("/SpawnPoints/") and len(words) >= 5:
                placed[words[1]] = (float(words[2]), float(words[4]))
            elif words[0] == "drive":
                target = placed.get(words[1])
                if target is None:
                    at = lookup(words[1])
                    if at is None:
                        faults.append(f"tests/scripts/{f}: drive target {words[1]} is not in the gameplay scene")
                        continue
                    target = (at[0], at[2])
                # A leg longer than a level is a jump to another level, not a drive.
                if last is not None and math.hypot(target[0] - last[0], target[1] - last[1]) < 250:
                    legs.append((last, target, f))
                elif last is not None:
                    legs.append(None)
                last = target
        legs.append(None)
    # The first stretch of a leg that turns off the one before is driven wider.
    out = []
    for before, leg in zip([None] + legs, legs):
        if leg is None:
            continue
        out.append(leg + (CORRIDOR,))
        if before is not None and before[1] == leg[0]:
            h0 = math.atan2(before[1][0] - before[0][0], before[1][1] - before[0][1])
            h1 = math.atan2(leg[1][0] - leg[0][0], leg[1][1] - leg[0][1])
            turned = abs((math.degrees(h1 - h0) + 180) % 360 - 180)
            length = math.hypot(leg[1][0] - leg[0][0], leg[1][1] - leg[0][1])
            # Backing up and then pulling away along the same line is no turn.
            if TURN_ANGLE < turned < 180 - TURN_ANGLE and length > 1e-6:
                k = min(1.0, TURN_REACH / length)
                head = (leg[0][0] + (leg[1][0] - leg[0][0]) * k, leg[0][1] + (leg[1][1] - leg[0][1]) * k)
                out.append((leg[0], head, leg[2], TURN_CORRIDOR))
    return out


legs = driven_lines()
if not legs:
    faults.append("no level script drives anywhere: the furniture was checked against nothing")
placed_any = False
for level in levels["children"]:
    origin = level.get("position", [0, 0, 0])
    roads = [((a[0] + origin[0], a[1] + origin[2]), (b[0] + origin[0], b[1] + origin[2])) for a, b in roads_of(level)]
    width = next(r["scale"][0] for r in next(g for g in level["children"] if g["name"] == "Roads")["children"])
    for o in furniture(level):
        placed_any = True
        (a, b), half = footprint(o, origin)
        where = f"{level['name']}/{o['name']}"
        for c, d, script, corridor in legs:
            if seg_seg(a, b, c, d) - half < corridor:
                faults.append(f"{where} stands {seg_seg(a, b, c, d) - half:.1f} m from the line "
                              f"{script} drives, closer than {corridor} m")
                break
        closes_road = o["name"].startswith(("End", "Works"))
        if not closes_road and any(seg_seg(a, b, c, d) - half < width / 2 for c, d in roads):
            faults.append(f"{where} stands on a carriageway")
        if o["name"].startswith(("Lamp", "Fence", "GapFence", "PortFence")) or "Barrier" in o["name"]:
            if not collider(o):
                faults.append(f"{where} stands in the world without a collider")
if not placed_any:
    faults.append("no level has street furniture")

chevrons = json.load(open(os.path.join(assets, "prefabs", "props", "chevrons.json")))["object"]
for s in chevrons["children"]:
    for a in s.get("children", []):
        r = kit(a)
        if not r or not r.get("material", {}).get("decal"):
            faults.append(f"chevrons {s['name']}/{a['name']}: not the kit's chevron drawn as a decal")

for f in faults:
    print(f)
sys.exit(1 if faults else 0)
