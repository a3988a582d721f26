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
                if group["name"] == "Buildings":
                    kinds |= {kit(c)["model"] for c in o.get("children", []) if kit(c)}
        walk_decals(level["name"], group)
    town = [o for o in next(g for g in level["children"] if g["name"] == "Buildings").get("children", [])]
    if len(town) >= 10 and len([k for k in kinds if "depot" not in k]) and len(kinds) < 3:
        faults.append(f"{level['name']}: {len(town)} street buildings in only {len(kinds)} kinds of house")

chevrons = json.load(open(os.path.join(assets, "prefabs", "props", "chevrons.json")))["object"]
for s in chevrons["children"]:
    for a in s.get("children", []):
        r = kit(a)
        if not r or not r.get("material", {}).get("decal"):
            faults.append(f"chevrons {s['name']}/{a['name']}: not the kit's chevron drawn as a decal")

for f in faults:
    print(f)
sys.exit(1 if faults else 0)
