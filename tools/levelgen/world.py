"""The world kit's models (assets/models/world) fitted to the scenery the levels place: each
piece keeps its collider and gets a child that draws the model in the collider's box.

The models' extents are read from the committed files, so a piece is fitted to the model as
it is drawn: the glTF file's +X is the scene's -X (the loader flips x), +Y up, +Z the front.
"""
import json
import math
import os
import struct

from shapes import obj, r3
from scenes.objects import model_renderer

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
_assets = SOURCE_ASSETS
_extents = {}


def load(assets):
    """Where the models are read from: the folder the scene is built into, or the source
    tree's models when that folder holds level data only."""
    global _assets
    _assets = assets
    _extents.clear()


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def _local(node):
    if "matrix" in node:
        m = node["matrix"]
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    t = node.get("translation", [0, 0, 0])
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    s = node.get("scale", [1, 1, 1])
    rot = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
           [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
           [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return [[rot[i][0] * s[0], rot[i][1] * s[1], rot[i][2] * s[2], t[i]] for i in range(3)] + [[0, 0, 0, 1]]


def extents(file):
    """The model's box in the scene's axes, as (min, max) corners."""
    if file in _extents:
        return _extents[file]
    path = os.path.join(_assets, file)
    if not os.path.exists(path):
        path = os.path.join(SOURCE_ASSETS, file)
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"glTF":
        raise ValueError(f"{path}: not a binary glTF file")
    length = struct.unpack("<I", data[12:16])[0]
    gltf = json.loads(data[20:20 + length])
    lo, hi = [math.inf] * 3, [-math.inf] * 3

    def walk(i, parent):
        node = gltf["nodes"][i]
        m = _mul(parent, _local(node))
        if "mesh" in node:
            for prim in gltf["meshes"][node["mesh"]]["primitives"]:
                acc = gltf["accessors"][prim["attributes"]["POSITION"]]
                a, b = acc["min"], acc["max"]
                for c in ([x, y, z, 1] for x in (a[0], b[0]) for y in (a[1], b[1]) for z in (a[2], b[2])):
                    p = [sum(m[r][k] * c[k] for k in range(4)) for r in range(3)]
                    for k in range(3):
                        lo[k], hi[k] = min(lo[k], p[k]), max(hi[k], p[k])
        for c in node.get("children", []):
            walk(c, m)

    eye = [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]
    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        walk(root, eye)
    if lo[0] == math.inf:
        raise ValueError(f"{path}: no meshes")
    # The loader flips x.
    box = ([-hi[0], lo[1], lo[2]], [-lo[0], hi[1], hi[2]])
    _extents[file] = box
    return box


def renderer(file, tint=None, decal=False, shadows=True):
    mat = {}
    if tint:
        mat["color"] = tint
    if decal:
        mat["decal"] = True
    c = model_renderer(file, **({"material": mat} if mat else {}))
    if not shadows:
        c["castShadows"] = False
    return c


def fitted(file, size, bottom, yaw=0, uniform=False, name="Model", **kw):
    """A child drawing `file` in the box `size` (x, y, z of its parent) centred on the parent's
    axis with its floor `bottom` metres up, the model turned by `yaw` (a multiple of 90
    degrees) so its front faces that way. `uniform` keeps the model's proportions, fitting
    the footprint's tighter side."""
    lo, hi = extents(file)
    m = [hi[k] - lo[k] for k in range(3)]
    c = [(hi[k] + lo[k]) / 2 for k in range(3)]
    across = round(yaw / 90) % 2 == 1
    want_x, want_z = (size[2], size[0]) if across else (size[0], size[2])
    s = [want_x / m[0], size[1] / m[1], want_z / m[2]]
    if uniform:
        u = min(s[0], s[2])
        s = [u, u, u]
    a = math.radians(yaw)
    x, z = c[0] * s[0], c[2] * s[2]
    px = -(x * math.cos(a) + z * math.sin(a))
    pz = -(-x * math.sin(a) + z * math.cos(a))
    return obj(name, position=[px, bottom - lo[1] * s[1], pz], rotation=[0, yaw % 360, 0], scale=r3(s),
               components=[renderer(file, **kw)])


def placed(file, position=None, yaw=0, scale=1.0, name="Model", **kw):
    """A child drawing `file` at its own size (times `scale`), its origin at `position`."""
    return obj(name, position=position, rotation=[0, yaw % 360, 0], scale=[scale] * 3 if scale != 1 else None,
               components=[renderer(file, **kw)])


# ---- street furniture: lamp posts, fences, barriers and cones ----------------------------------
#
# Lamp posts, fences and barriers stand in the world, so each carries a collider (a thin box at
# its post or along its run); cones are drawn only, like the ones round the trailer. All of them
# keep clear of the ways a vehicle drives: off the carriageway, away from the corners a trailer
# cuts and from the places a level sends the vehicle (spawn, trailer, checkpoints, bay, stops).

LAMP = "models/world/lamp_post.glb"
FENCE = "models/world/fence_mesh.glb"
BARRIER = "models/world/barrier.glb"
CONE = "models/world/cone.glb"
LAMP_EVERY = 32.0          # metres between lamp posts on one side of a street
LAMP_FROM_KERB = 0.8       # a post stands this far in from the kerb's road edge
CORNER_CLEAR = 16.0        # no post this close to a junction
BEND_CLEAR = 40.0          # nor to a bend: a long vehicle swings wide coming out of it
SPOT_CLEAR = 8.0           # nor this close to a place a level sends the vehicle
STOP_KERB = (-27.0, 19.0, 11.0)   # a bus stop's kerb side (back, ahead, out): shelter, bollards, cars
BAY_CLEAR = 30.0           # a truck bay, its dock and trailers
FENCE_SECTION = 5.0        # the fence panel's length along its z


def lamp_post(name, at, yaw):
    """A street lamp whose head leans over the road along the post's own +x (turned by `yaw`)."""
    return obj(name, position=r3([at[0], 0, at[1]]), rotation=[0, yaw % 360, 0], tag="env",
               components=[{"type": "BoxCollider", "size": [0.3, 6.0, 0.3], "center": [0, 3.0, 0]}],
               children=[placed(LAMP)])


def fence_run(name, a, b, height=2.0, thick=0.2):
    """Fence sections from ground point `a` to `b`, stretched to fill the run exactly, on a thin
    collider of the run's length."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    n = max(1, round(length / FENCE_SECTION))
    part = length / n
    lo, hi = extents(FENCE)
    sections = [obj(f"Section{i:02d}", position=r3([-(lo[0] + hi[0]) / 2, 0, -length / 2 + part * (i + 0.5)]),
                    scale=r3([1, height / (hi[1] - lo[1]), part / (hi[2] - lo[2])]), components=[renderer(FENCE)])
                for i in range(n)]
    return obj(name, position=r3([(a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2]),
               rotation=[0, round(math.degrees(math.atan2(dx, dz)) % 360, 3), 0], tag="env",
               components=[{"type": "BoxCollider", "size": r3([thick, height, length]), "center": [0, height / 2, 0]}],
               children=sections)


def barrier(name, at, yaw):
    """A striped road barrier across the way `yaw` looks along."""
    lo, hi = extents(BARRIER)
    return obj(name, position=r3([at[0], 0, at[1]]), rotation=[0, yaw % 360, 0], tag="env",
               components=[{"type": "BoxCollider", "size": r3([hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]]),
                            "center": r3([0, (hi[1] - lo[1]) / 2, 0])}],
               children=[placed(BARRIER)])


def cone(name, at):
    return obj(name, position=r3([at[0], 0, at[1]]), children=[placed(CONE)])


def _segments(desc):
    from places import segments
    return segments(desc)


def _dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def _seg_dist(p, a, b):
    from levels import segment_distance
    return segment_distance(p, a, b)


def _in_frame(p, frame):
    """A ground point in the axes of a placed thing (its "at" and "yaw")."""
    a = math.radians(-frame.get("yaw", 0))
    x, z = p[0] - frame["at"][0], p[1] - frame["at"][1]
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def _ahead(at, yaw, d):
    from levels import ahead
    return ahead(at, yaw, d)


def spots(desc):
    """The places a level sends the vehicle, each with how far the dressing keeps from it."""
    # The vehicle pulls away from its spawn point toward the kerb or the trailer.
    out = [(desc["spawn"]["at"], SPOT_CLEAR * 2)]
    if "trailer" in desc:
        out.append((desc["trailer"]["at"], SPOT_CLEAR + 4))
    bay = desc.get("bay")
    if bay:
        back_in = bay.get("backIn", False)
        out.append((bay["at"], BAY_CLEAR))
        out.append((_ahead(bay["at"], bay["yaw"], bay.get("lineUp", 85) if back_in else -45), SPOT_CLEAR))
        if back_in:
            # The dock stands behind a bay backed into.
            out.append((_ahead(bay["at"], bay["yaw"], -16), BAY_CLEAR))
    for c in desc.get("checkpoints", []):
        out.append((c["at"], SPOT_CLEAR))
    for s in desc.get("stops", []):
        out.append((s["at"], SPOT_CLEAR))
        out.append((_ahead(s["at"], s["yaw"], -32), SPOT_CLEAR))
    if "destination" in desc:
        out.append((desc["destination"]["at"], BAY_CLEAR))
    for w in desc.get("ways", []):
        out.append((w["at"], SPOT_CLEAR))
    return out


def _item_reach(it):
    """How far a hand-placed item reaches round its place, for keeping the dressing off it."""
    kind = it.get("kind") or it.get("row")
    size = it.get("size")
    if isinstance(size, list):
        return math.hypot(size[0], size[-1]) / 2 + 1.5
    if kind == "tree":
        return 2.5 * (size or 1.0)
    return {"trailer": 7.5, "container": 5.0, "car": 4.0, "tree": 2.5, "bollard": 1.5}.get(kind, 3.0)


def clear_of_items(desc, p, margin=1.5):
    from places import rows
    for it in desc.get("place", {}).get("items", []):
        for one in (rows(it) if "row" in it else [it]):
            if "from" in one:
                reach = (one.get("width", desc.get("roadWidth", 10)) / 2 if one.get("kind") == "slab"
                         else one.get("thick", 0.5) / 2)
                if _seg_dist(p, one["from"], one["to"]) < reach + margin:
                    return False
            elif _dist(p, one["at"]) < _item_reach(one) + margin:
                return False
    return True


def off_the_way(desc, p, road_margin):
    """Whether a ground point is clear of every carriageway (by `road_margin` past its edge),
    of the bends and junctions and the insides of the main road's turns, of the places the
    level sends the vehicle, and of the hand-placed items."""
    from places import corners, in_triangle, inside, inside_turns
    width = desc.get("roadWidth", 10)
    if any(_seg_dist(p, a, b) < width / 2 + road_margin for _, a, b in _segments(desc)):
        return False
    if any(_dist(p, c) < CORNER_CLEAR for c in corners(desc)):
        return False
    if any(_dist(p, c) < BEND_CLEAR for line in desc["roads"] for c in line[1:-1]):
        return False
    turns, margin = inside_turns(desc)
    if any(in_triangle(p, t, margin) for t in turns):
        return False
    if any(_dist(p, q) < r for q, r in spots(desc)):
        return False
    for stop in desc.get("stops", []):
        # In the stop's own axes, +x the kerb side: the shelter, the bollards and parked cars.
        x, z = _in_frame(p, stop)
        if 0 <= x <= STOP_KERB[2] and STOP_KERB[0] <= z <= STOP_KERB[1]:
            return False
    keep = desc.get("place", {}).get("frontage", {}).get("keepOut", [])
    if any(inside(p, r) for r in keep):
        return False
    return clear_of_items(desc, p)


def street_lamps(desc):
    """Lamp posts along both sides of every street at regular spacing, the two sides staggered,
    on the pavement by the kerb (or beside the road where there is none), heads over the road."""
    lamps = desc.get("place", {}).get("lamps")
    if lamps is None or lamps is False:
        return []
    width = desc.get("roadWidth", 10)
    every = lamps.get("every", LAMP_EVERY)
    offset = width / 2 + lamps.get("out", LAMP_FROM_KERB)
    out = []
    for n, a, b in _segments(desc):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        rx, rz = uz, -ux
        yaw = math.degrees(math.atan2(dx, dz))
        for side in (1, -1):
            s = every / 2 if side > 0 else every
            while s < length:
                p = [a[0] + ux * s + rx * side * offset, a[1] + uz * s + rz * side * offset]
                if off_the_way(desc, p, offset - width / 2 - 0.2):
                    # The head leans over the road: the post's +x looks back across the street.
                    out.append(lamp_post(f"Lamp{len(out):02d}", p, yaw + (180 if side > 0 else 0)))
                s += every
    return out


def road_ends(desc):
    """Barriers across the end of every street that stops short (with a cone at each side), where
    that end is clear of the places the level sends the vehicle."""
    width = desc.get("roadWidth", 10)
    out = []
    ends = [(desc["roads"][0][1], desc["roads"][0][0])] + [(line[-2], line[-1]) for line in desc["roads"]]
    for k, (before, end) in enumerate(ends):
        dx, dz = end[0] - before[0], end[1] - before[1]
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        # A street that ends on another one (a T junction) is not an end.
        own = sorted([list(before), list(end)])
        if any(_seg_dist(end, a, b) < width / 2 for _, a, b in _segments(desc) if sorted([list(a), list(b)]) != own):
            continue
        at = [end[0] + ux * (width / 2 - 1.0), end[1] + uz * (width / 2 - 1.0)]
        if any(_dist(at, q) < r + 6 for q, r in spots(desc)) or not clear_of_items(desc, at):
            continue
        yaw = math.degrees(math.atan2(dx, dz))
        rx, rz = uz, -ux
        for j, x in enumerate((-3.1, 0.0, 3.1)):
            out.append(barrier(f"End{k}Barrier{j}", [at[0] + rx * x, at[1] + rz * x], yaw))
        for j, x in enumerate((-width / 2 + 0.4, width / 2 - 0.4)):
            out.append(cone(f"End{k}Cone{j}", [at[0] - ux * 1.5 + rx * x, at[1] - uz * 1.5 + rz * x]))
    return out


def works(desc):
    """Road works the place description asks for: a lane fenced off with a barrier at each end
    and cones along the side the traffic passes, the works' right (+x) as `yaw` looks."""
    out = []
    for k, w in enumerate(desc.get("place", {}).get("works", [])):
        at, yaw, length = w["at"], w.get("yaw", 0), w.get("length", 12.0)
        ux, uz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        rx, rz = uz, -ux
        half = length / 2
        for j, s in enumerate((-half, half)):
            out.append(barrier(f"Works{k}Barrier{j}", [at[0] + ux * s, at[1] + uz * s], yaw))
        n = max(2, int(length / 2.5))
        for j in range(n + 1):
            s = -half + 1.0 + (length - 2.0) * j / n
            out.append(cone(f"Works{k}Cone{j:02d}", [at[0] + ux * s + rx * 1.7, at[1] + uz * s + rz * 1.7]))
    return out
