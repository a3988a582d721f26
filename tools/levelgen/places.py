"""The place a level is set in, from the "place" part of its description: pavements and kerbs
along the streets, road markings, buildings lining the streets, and the hand-placed pieces that
make the place what it is (parked trailers, containers, walls, rocks, trees, parked cars,
bollards, ramps and plateaus the road climbs over).

Everything a vehicle can run into carries a collider of the size it is drawn. The kerbs are low
colliders too, so a wheel that mounts one is lifted and knocked; flat things on the ground
(pavements, markings) are drawn only, so the wheels roll over them as on the road.
"""
import math
import random

import shapes
import world
from shapes import obj, shape, solid_box, yaw_of, rotate_y

PAVEMENT = 3.5          # metres of pavement beside a street
PAVEMENT_COLOR = "#b9b4a8"
KERB_COLOR = "#e2e0d8"
MARKING_COLOR = "#f2f2ea"
TRAILER_COLORS = ["#c9ccd1", "#d9d2b8", "#b8c9d9"]
CONTAINER_COLORS = ["#c0452f", "#2f6fb0", "#e0a21a", "#3f8f4a", "#8a8f96", "#b05a2f"]
CAR_COLORS = ["#d9412b", "#2b6fd9", "#f2f2f2", "#30343a", "#e0a21a", "#3fa05a"]
PALETTES = {
    "town": ["#c8b89a", "#a9b7c6", "#d6a77a", "#9fb89a", "#c9a0a0", "#b5b5b5"],
    "port": ["#8a8f96", "#a9b7c6", "#b5a88f", "#7d8a94"],
    "yard": ["#9aa0a6", "#b5b5b5", "#c8b89a"],
    "mountain": ["#a39582", "#8c7f6e", "#b5a88f"],
}
ROOF_COLOR = "#5a4a42"


class PlaceError(ValueError):
    pass


def segments(desc):
    """Every straight piece of every road, as (road index, a, b)."""
    for n, line in enumerate(desc["roads"]):
        for a, b in zip(line, line[1:]):
            yield n, a, b


def on_other_road(desc, p, own, margin):
    """Whether a ground point lies within `margin` of the centre of a road other than `own`."""
    from levels import segment_distance
    for n, a, b in segments(desc):
        if n != own and segment_distance(p, a, b) < margin:
            return True
    return False


def near_any_road(desc, p, margin):
    from levels import segment_distance
    return any(segment_distance(p, a, b) < margin for _, a, b in segments(desc))


def corners(desc):
    """Points where a road bends, starts on another road, or ends: the turns and junctions."""
    pts = []
    for line in desc["roads"]:
        pts += [list(p) for p in line[1:-1]]
    for line in desc["roads"][1:]:
        pts += [list(line[0])]
    return pts


def strips(desc, own, a, b, offset, width, step=2.0):
    """Runs along one side of a road piece, at `offset` from its centre line, broken where
    another road crosses: (start, end) distances along the piece."""
    width_road = desc.get("roadWidth", 10)
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    rx, rz = uz, -ux   # to the right of the way from a to b
    runs, start = [], None
    s = -width_road / 2 if own else -width_road / 2 - PAVEMENT   # round the ends of the main road
    end = length + width_road / 2
    while s <= end:
        p = [a[0] + ux * s + rx * offset, a[1] + uz * s + rz * offset]
        clear = not on_other_road(desc, p, own, width_road / 2 + width / 2 + 0.2) and \
            not on_own_other_piece(desc, own, a, b, p, width_road / 2 + width / 2 + 0.2)
        if clear and start is None:
            start = s
        if not clear and start is not None:
            runs.append((start, s))
            start = None
        s += step
    if start is not None:
        runs.append((start, min(s, end)))
    return [(u, v) for u, v in runs if v - u >= step]


def on_own_other_piece(desc, own, a, b, p, margin):
    """On another piece of the same road (the inside of a bend)."""
    from levels import segment_distance
    line = desc["roads"][own]
    for c, d in zip(line, line[1:]):
        if (c, d) == (a, b) or (list(c), list(d)) == (list(a), list(b)):
            continue
        if segment_distance(p, c, d) < margin:
            return True
    return False


def strip_box(name, a, b, offset, run, width, height, color):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    rx, rz = uz, -ux
    mid = (run[0] + run[1]) / 2
    p = [a[0] + ux * mid + rx * offset, height / 2, a[1] + uz * mid + rz * offset]
    return shape(name, "box", p, [width, height, run[1] - run[0]], color,
                 rotation=[0, yaw_of(dx, dz), 0], shadows=False)


def pavements(desc):
    """A kerb and a pavement on both sides of every street, cut where streets meet."""
    if not desc.get("place", {}).get("pavements", True):
        return None
    width = desc.get("roadWidth", 10)
    out = []
    k = 0
    for n, a, b in segments(desc):
        for side in (-1, 1):
            for spec in ((width / 2 + PAVEMENT / 2 + 0.15, PAVEMENT, 0.12, PAVEMENT_COLOR, "Pavement"),
                         (width / 2 + 0.12, 0.3, 0.16, KERB_COLOR, "Kerb")):
                offset, w, h, color, label = spec
                for run in strips(desc, n, a, b, side * offset, w):
                    piece = strip_box(f"{label}{k:03d}", a, b, side * offset, run, w, h, color)
                    if label == "Kerb":
                        # Scenery the wheels ride up on; its box is the drawn one (the unit box
                        # takes the object's scale).
                        piece["tag"] = "env"
                        piece["components"].append(shapes.box_collider([1, 1, 1]))
                    out.append(piece)
                    k += 1
    return obj("Pavements", children=out or None)


def markings(desc):
    """Dashed centre lines on every street, clear of the junctions."""
    width = desc.get("roadWidth", 10)
    skip = desc.get("place", {}).get("noMarkings", [])
    out = []
    k = 0
    for n, a, b in segments(desc):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        s = width / 2 + 2
        while s < length - width / 2 - 2:
            p = [a[0] + ux * s, a[1] + uz * s]
            if not on_other_road(desc, p, n, width / 2 + 1) and not on_own_other_piece(
                    desc, n, a, b, p, width / 2 + 1) and not any(inside(p, r) for r in skip):
                dash = shape(f"Dash{k:03d}", "box", [p[0], 0.025, p[1]], [0.18, 0.01, 3.0], MARKING_COLOR,
                             rotation=[0, yaw_of(dx, dz), 0], unlit=True, shadows=False)
                dash["components"][0]["material"]["decal"] = True   # paint on the road: no flicker
                out.append(dash)
                k += 1
            s += 8
    return obj("Markings", children=out or None)


def inside(p, rect):
    """Whether a ground point lies in an axis-aligned rectangle [[x0, z0], [x1, z1]]."""
    (x0, z0), (x1, z1) = rect
    return min(x0, x1) <= p[0] <= max(x0, x1) and min(z0, z1) <= p[1] <= max(z0, z1)


# The kit's buildings a plot of a given height may take: low plots get the shop and the low
# house, tall ones the tall houses, so no model is stretched far out of its shape.
BY_HEIGHT = [(6, ["shop", "house_b"]), (8, ["house_b", "house_a", "house_d", "shop"]),
             (99, ["house_a", "house_c", "house_d"])]


# The kit's houses and shops have their street front (door, porch, awning) on their own -x
# side: turned a quarter that side looks along +z.
KIT_FRONT = 90


def house_for(height, rng, palette="town"):
    if palette in ("yard", "port"):
        return "depot_shed"   # sheds line a yard's or a port's roads
    return rng.choice(next(kinds for top, kinds in BY_HEIGHT if height <= top))


def building(name, at, yaw, size, color, kind=None, face=0, scale=None, model_at=(0, 0)):
    """A building from the world kit, drawn in the box it collides with (a plain block with a
    darker roof band when `kind` is None, nothing when it is "": another piece's model covers
    it); `face` turns its front (90: to the box's +x). With a `scale` the model keeps its own
    proportions at that scale, standing on the ground at `model_at` (x, z of the box)."""
    if kind is not None:
        if not kind:
            drawn = []
        elif scale:
            drawn = [shape("Model", "box", [0, 0, 0], size, color)] if color else []
            drawn.append(world.placed(f"models/world/{kind}.glb", position=[model_at[0], -size[1] / 2, model_at[1]],
                                      yaw=face, scale=scale, name="Kit"))
        else:
            drawn = [world.fitted(f"models/world/{kind}.glb", size, -size[1] / 2, yaw=face + KIT_FRONT)]
        return obj(name, position=[at[0], size[1] / 2, at[1]], rotation=[0, yaw, 0], tag="env",
                   components=[shapes.box_collider(size)], children=drawn or None)
    b = solid_box(name, [at[0], size[1] / 2, at[1]], size, color, rotation=[0, yaw, 0])
    b["children"].append(shape("Roof", "box", [0, size[1] / 2 + 0.15, 0], [size[0] + 0.3, 0.3, size[2] + 0.3],
                               ROOF_COLOR))
    b["children"].append(shape("Windows", "box", [0, size[1] * 0.1, 0], [size[0] + 0.04, size[1] * 0.18, size[2] + 0.04],
                               "#4a5a6a", shadows=False))
    return b


def inside_turns(desc, reach=56.0, margin=6.0):
    """The insides of the main road's turns, as triangles (the turn and a point `reach` metres
    back along each leg): a vehicle going from a checkpoint before a turn to one after it cuts
    across there, its trailer further still, so no building stands in them."""
    line = desc["roads"][0]
    out = []
    for a, c, b in zip(line, line[1:], line[2:]):
        back = math.hypot(c[0] - a[0], c[1] - a[1])
        on = math.hypot(b[0] - c[0], b[1] - c[1])
        p = [c[0] - (c[0] - a[0]) * min(reach, back) / back, c[1] - (c[1] - a[1]) * min(reach, back) / back]
        q = [c[0] + (b[0] - c[0]) * min(reach, on) / on, c[1] + (b[1] - c[1]) * min(reach, on) / on]
        out.append((p, list(c), q))
    return out, margin


def in_triangle(pt, tri, margin):
    from levels import segment_distance
    a, b, c = tri

    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    s1, s2, s3 = side(a, b, pt), side(b, c, pt), side(c, a, pt)
    if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
        return True
    return segment_distance(pt, a, c) < margin


def frontage(desc):
    """Buildings along both sides of the streets, their fronts at the back of the pavement,
    with the plots round every turn and junction left open (a square, a yard) so the way
    round the corner stays clear for a vehicle with a trailer."""
    f = desc.get("place", {}).get("frontage")
    if not f:
        return []
    rng = random.Random(f["seed"])
    # The houses are chosen by a generator of their own, so the plots stay where they were.
    kinds = random.Random(f["seed"] * 7919 + 1)
    width = desc.get("roadWidth", 10)
    palette = PALETTES[f.get("palette", "town")]
    gap = f.get("cornerGap", 24)
    keep_out = [r for r in f.get("keepOut", [])]
    front = width / 2 + PAVEMENT + 0.5
    out = []
    n = 0
    bends = corners(desc)
    turns, turn_margin = inside_turns(desc)
    for road, a, b in segments(desc):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        rx, rz = uz, -ux
        yaw = yaw_of(dx, dz)
        for side in (-1, 1):
            s = 4.0
            while s < length - 4:
                w = rng.choice(f.get("widths", [10, 12, 14, 16]))
                depth = rng.choice(f.get("depths", [10, 12, 14]))
                h = rng.choice(f.get("heights", [6, 8, 10, 13]))
                c = s + w / 2
                off = side * (front + depth / 2)
                p = [a[0] + ux * c + rx * off, a[1] + uz * c + rz * off]
                # The plot's corners, for the checks.
                pts = [[p[0] + ux * i * w / 2 + rx * j * depth / 2, p[1] + uz * i * w / 2 + rz * j * depth / 2]
                       for i in (-1, 1) for j in (-1, 1)] + [p]
                plot = c + w / 2 < length - 2 and \
                    all(math.hypot(q[0] - k[0], q[1] - k[1]) > gap for q in pts for k in bends) and \
                    not any(near_any_road(desc, q, front - 0.2) for q in pts) and \
                    not any(inside(q, r) for q in pts for r in keep_out) and \
                    not any(in_triangle(q, t, turn_margin) for q in pts for t in turns)
                ok = plot and rng.random() > f.get("gaps", 0.1)
                if plot and not ok and f.get("fenceGaps"):
                    # A plot left empty along a yard's street is fenced off at the back of the pavement.
                    edge = side * (front - 0.3)
                    fenced = sum(1 for o in out if o["name"].startswith("GapFence"))
                    out.append(world.fence_run(f"GapFence{fenced:02d}", [a[0] + ux * s + rx * edge, a[1] + uz * s + rz * edge],
                                               [a[0] + ux * (s + w) + rx * edge, a[1] + uz * (s + w) + rz * edge]))
                if ok:
                    # The front faces the street: the box's -x on the right of the road, +x on the left.
                    out.append(building(f"Building{n:02d}", p, yaw, [w, h, depth], rng.choice(palette),
                                        kind=house_for(h, kinds, f.get("palette", "town")), face=-90 * side))
                    n += 1
                s += w + rng.choice([0.5, 1.0, 2.0, 4.0])
    return out


def parked_trailer(name, at, yaw, color):
    """A trailer left standing: a box on legs at a trailer's size, with its red band."""
    L, W = 8.5, 2.5
    return obj(name, position=shapes.r3([at[0], 0, at[1]]), rotation=[0, yaw, 0], tag="env", components=[
        shapes.box_collider([W, 3.2, L + 2.4], center=[0, 1.8, 0.6])], children=[
        shape("Box", "box", [0, 2.3, 0], [W, 2.2, L], color),
        shape("Deck", "box", [0, 1.1, 0], [W, 0.2, L], "#3b3f45"),
        shape("Band", "box", [0, 1.6, 0], [W + 0.02, 0.3, L + 0.02], "#d9412b"),
        shape("Axle", "box", [0, 0.5, -2.9], [W - 0.2, 0.9, 2.2], "#222428"),
        shape("Tractor", "box", [0, 1.6, L / 2 + 1.2], [W, 2.8, 2.2], "#4a5058"),
    ])


def container(name, at, yaw, stack, color_seed):
    """A stack of shipping containers, 6 m long, 2.6 m high each."""
    rng = random.Random(color_seed)
    kids = [shape(f"Box{i}", "box", [0, 1.3 + 2.6 * i, 0], [2.45, 2.55, 6.06], rng.choice(CONTAINER_COLORS))
            for i in range(stack)]
    return obj(name, position=shapes.r3([at[0], 0, at[1]]), rotation=[0, yaw, 0], tag="env",
               components=[shapes.box_collider([2.45, 2.6 * stack, 6.06], center=[0, 1.3 * stack, 0])],
               children=kids)


def wall(name, a, b, height, thick, color):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    return solid_box(name, [(a[0] + b[0]) / 2, height / 2, (a[1] + b[1]) / 2], [thick, height, length], color,
                     rotation=[0, yaw_of(dx, dz), 0])


TREES = {"round": ["tree_round", "tree_round_b"], "pine": ["tree_pine"]}


def tree(name, at, size, kind):
    """A tree from the world kit at `size` times its own; it collides at its trunk."""
    trunk_h = 2.2 * size
    kinds = TREES.get(kind, TREES["round"])
    # The two round trees alternate by place, so a row is not one tree repeated.
    model = kinds[int(round(at[0] * 7 + at[1] * 3)) % len(kinds)]
    return obj(name, position=shapes.r3([at[0], 0, at[1]]), tag="env",
               components=[shapes.box_collider([0.4 * size, trunk_h, 0.4 * size], center=[0, trunk_h / 2, 0])],
               children=[world.placed(f"models/world/{model}.glb", scale=size)])


CAR_MODELS = {"#2b6fd9": "parked_car_blue", "#f2f2f2": "parked_car_white", "#3fa05a": "parked_car_green"}


def car(name, at, yaw, color):
    """A parked car, 4.4 m long: the kit's car of the nearest colour, drawn in its collider."""
    model = CAR_MODELS.get(color) or sorted(CAR_MODELS.values())[sum(map(ord, color)) % len(CAR_MODELS)]
    size = [1.8, 1.5, 4.4]
    return obj(name, position=shapes.r3([at[0], 0, at[1]]), rotation=[0, yaw, 0], tag="env", components=[
        shapes.box_collider(size, center=[0, 0.75, 0])], children=[
        world.fitted(f"models/world/{model}.glb", size, 0)])


def bollard(name, at):
    return obj(name, position=shapes.r3([at[0], 0, at[1]]), tag="env",
               components=[shapes.box_collider([0.25, 1.0, 0.25], center=[0, 0.5, 0])],
               children=[shape("Post", "cylinder", [0, 0.5, 0], [0.25, 1.0, 0.25], "#30343a"),
                         shape("Band", "cylinder", [0, 0.85, 0], [0.27, 0.1, 0.27], "#ffd21a", unlit=True)])


def rock(name, at, size, yaw, color):
    return solid_box(name, [at[0], size[1] / 2 - 0.5, at[1]], size, color, rotation=[12, yaw, 6])


def slab(name, a, b, h0, h1, width, thick=1.0):
    """A straight piece of road between two ground points, its surface rising from `h0` to
    `h1` metres: a tilted box the wheels drive on (a plateau when both are equal)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    rise = h1 - h0
    pitch = -math.degrees(math.atan2(rise, length))
    slope = math.hypot(length, rise)
    # The box's centre sits half its thickness under the middle of its top face.
    nx = math.sin(math.radians(-pitch))  # the top face's normal leans back against the way up
    ny = math.cos(math.radians(-pitch))
    ux, uz = dx / length, dz / length
    cy = (h0 + h1) / 2 - ny * thick / 2
    back = nx * thick / 2
    centre = [(a[0] + b[0]) / 2 + ux * back, cy, (a[1] + b[1]) / 2 + uz * back]
    size = [width, thick, slope + 0.4]
    return obj(name, position=shapes.r3(centre), rotation=shapes.r3([pitch, yaw_of(dx, dz), 0]), tag="env",
               components=[shapes.box_collider(size)], children=[
                   shape("Surface", "box", [0, 0, 0], size, "#45474d", pattern="road", shadows=False),
                   shape("Line", "box", [0, thick / 2 + 0.01, 0], [0.18, 0.01, slope - 2], MARKING_COLOR,
                         unlit=True, shadows=False),
                   shape("RailL", "box", [-width / 2 + 0.15, thick / 2 + 0.45, 0], [0.2, 0.5, slope + 0.4],
                         "#c8ccd0"),
                   shape("RailR", "box", [width / 2 - 0.15, thick / 2 + 0.45, 0], [0.2, 0.5, slope + 0.4],
                         "#c8ccd0"),
               ])


def item_house(name, it):
    """The kit building a hand-placed block is drawn as: a big one is a depot shed, a smaller
    one a house or shop (chosen by its name, so it stays the same), and posts, beams and low
    slabs stay plain blocks; an item may name its own ("model", "" for none)."""
    w, h, d = it["size"]
    if "model" in it:
        return it["model"]
    if min(w, d) < 4 or h < 4:
        return None
    if max(w, d) > 14:
        return "depot_shed"
    return house_for(h, random.Random(name))


def toward_road(desc, at, yaw):
    """The quarter turn, in a piece's own axes, that looks from `at` to the nearest road."""
    best = None
    for _, a, b in segments(desc):
        ax, az = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((at[0] - a[0]) * ax + (at[1] - a[1]) * az) / max(ax * ax + az * az, 1e-9)))
        q = [a[0] + t * ax, a[1] + t * az]
        d = math.hypot(q[0] - at[0], q[1] - at[1])
        if best is None or d < best[0]:
            best = (d, q)
    if best is None or best[0] < 1e-6:
        return 0
    local = rotate_y((best[1][0] - at[0], best[1][1] - at[1]), -yaw)
    return (round(yaw_of(*local) / 90) * 90) % 360


def item(k, it, desc):
    kind = it.get("kind")
    name = it.get("name", f"{kind.capitalize()}{k:02d}")
    yaw = it.get("yaw", 0)
    if kind == "trailer":
        return parked_trailer(name, it["at"], yaw, it.get("color", TRAILER_COLORS[k % len(TRAILER_COLORS)]))
    if kind == "container":
        return container(name, it["at"], yaw, it.get("stack", 1), it.get("seed", k))
    if kind == "wall":
        if it.get("model") == "fence":
            return world.fence_run(name, it["from"], it["to"], it.get("height", 2.0), it.get("thick", 0.2))
        return wall(name, it["from"], it["to"], it.get("height", 2.5), it.get("thick", 0.5), it.get("color", "#a8a59c"))
    if kind == "building":
        if "modelScale" in it:
            return building(name, it["at"], yaw, it["size"], it.get("color"), kind=it["model"], face=it.get("modelYaw", 0),
                            scale=it["modelScale"], model_at=it.get("modelAt", [0, 0]))
        return building(name, it["at"], yaw, it["size"], it.get("color", "#b5b5b5"), kind=item_house(name, it),
                        face=toward_road(desc, it["at"], yaw))
    if kind == "tree":
        return tree(name, it["at"], it.get("size", 1.0), it.get("type", "round"))
    if kind == "car":
        return car(name, it["at"], yaw, it.get("color", CAR_COLORS[k % len(CAR_COLORS)]))
    if kind == "bollard":
        return bollard(name, it["at"])
    if kind == "rock":
        return rock(name, it["at"], it["size"], yaw, it.get("color", "#8c7f6e"))
    if kind == "slab":
        return slab(name, it["from"], it["to"], it.get("h0", 0), it.get("h1", 0), it.get("width", desc.get("roadWidth", 10)))
    raise PlaceError(f"place item {k + 1}: unknown kind \"{kind}\" (trailer, container, wall, building, tree, "
                     f"car, bollard, rock or slab)")


def rows(it):
    """A row of items: `count` copies from `at`, `step` [dx, dz] apart."""
    out = []
    for i in range(it["count"]):
        one = {k: v for k, v in it.items() if k not in ("count", "step", "row")}
        one["kind"] = it["row"]
        one["at"] = [it["at"][0] + it["step"][0] * i, it["at"][1] + it["step"][1] * i]
        one.setdefault("seed", i * 7 + len(out))
        out.append(one)
    return out


def stop_kerbside(desc):
    """At every bus stop: bollards along the kerb, and from the levels that ask for it cars
    parked at the kerb before and after the stop, so the bus pulls in between them."""
    from levels import beside
    out = []
    place = desc.get("place", {})
    cars = place.get("stopCars")
    for i, s in enumerate(desc.get("stops", [])):
        for j, z in enumerate((-6.5, 6.5)):
            out.append(bollard(f"Stop{i + 1}Bollard{j + 1}", beside(s, 3.2, z)))
        if cars:
            for j, z in enumerate(cars["at"]):
                out.append(car(f"Stop{i + 1}Car{j + 1}", beside(s, cars["side"], z), s["yaw"],
                               CAR_COLORS[(i * 3 + j) % len(CAR_COLORS)]))
    return out


def bay_dock(desc):
    """The truck bay's loading dock: a wall with a warehouse behind the bay's far end and, from
    the levels that ask for it, trailers parked on both sides of the bay."""
    from levels import ahead
    dock = desc.get("place", {}).get("dock")
    bay = desc.get("bay")
    if not dock or not bay:
        return []
    yaw = bay["yaw"]
    # A bay backed into has its dock behind it, where the trailer's tail goes.
    back = -1 if bay.get("backIn", False) else 1
    out = []
    end = ahead(bay["at"], yaw, back * dock.get("wall", 16.0))
    left = rotate_y((-dock.get("wallWidth", 18) / 2, 0), yaw)
    right = rotate_y((dock.get("wallWidth", 18) / 2, 0), yaw)
    out.append(wall("DockWall", [end[0] + left[0], end[1] + left[1]], [end[0] + right[0], end[1] + right[1]],
                    1.4, 0.8, "#8a8f86"))
    shed = ahead(bay["at"], yaw, back * (dock.get("wall", 16.0) + 9))
    # The shed's doors face the bay, whichever side of it the dock stands.
    out.append(building("Warehouse", shed, yaw, [dock.get("wallWidth", 18) + 8, 9, 16], dock.get("color", "#9aa0a6"),
                        kind="depot_shed", face=180 if back > 0 else 0))
    for j, side in enumerate(dock.get("trailers", [])):
        off = rotate_y((side, dock.get("trailerZ", -1.0)), yaw)
        out.append(parked_trailer(f"DockTrailer{j + 1}", [bay["at"][0] + off[0], bay["at"][1] + off[1]],
                                  (yaw + 180) % 360 if dock.get("facing", "out") == "out" else yaw,
                                  TRAILER_COLORS[j % len(TRAILER_COLORS)]))
    return out


def place(desc):
    """The level's place: street dressing, frontage and the hand-placed items."""
    p = desc.get("place", {})
    items = []
    for it in p.get("items", []):
        items += rows(it) if "row" in it else [it]
    pieces = [item(k, it, desc) for k, it in enumerate(items)]
    return [x for x in (pavements(desc), markings(desc)) if x] + [
        obj("Buildings", children=frontage(desc) or None),
        obj("Dock", children=bay_dock(desc) or None),
        obj("Kerbside", children=stop_kerbside(desc) or None),
        obj("Props", children=pieces or None),
        obj("Furniture", children=(world.street_lamps(desc) + world.road_ends(desc) + world.works(desc)) or None)]
