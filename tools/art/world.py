"""The world kit: road pieces, the junction, ground, the bus shelter, buildings, the port crane,
trees, street furniture and parked cars. Roads run along z and are 10 m wide like the levels'."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
from hb import Part, material  # noqa: E402

ROAD_W = 10.0      # carriageway
KERB_W, KERB_H = 0.3, 0.15
WALK_W = 2.5       # pavement beyond the kerb
LINE_H = 0.015     # road paint stands this far proud of the asphalt


def asphalt_uv(x, y, z, ax):
    return (x / 6.0, z / 6.0)


def road_straight(length=10.0):
    """A 10 m stretch: asphalt, edge lines, a dashed centre line, kerbs and pavements."""
    p = Part("Road", ao=0.4)
    p.box((0, -0.05, 0), (ROAD_W, 0.1, length), material("asphalt"), uv=asphalt_uv)
    white = material("road_line")
    for s in (-1, 1):
        p.box((s * (ROAD_W / 2 - 0.35), LINE_H / 2, 0), (0.15, LINE_H, length), white)
    for i in range(int(length // 5)):
        p.box((0, LINE_H / 2, -length / 2 + 1.25 + i * 5), (0.15, LINE_H, 2.5), white)
    sides(p, length)
    p.build()


def sides(p, length, z0=None):
    """Kerbs and pavements either side of a straight piece."""
    for s in (-1, 1):
        kx = s * (ROAD_W / 2 + KERB_W / 2)
        p.box((kx, KERB_H / 2 - 0.05, 0), (KERB_W, KERB_H + 0.1, length), material("kerb"), bevel=0.02,
              uv=lambda x, y, z, ax: (z / 2.0, (y + 0.05) / 0.2))
        wx = s * (ROAD_W / 2 + KERB_W + WALK_W / 2)
        p.box((wx, KERB_H / 2 - 0.05, 0), (WALK_W, KERB_H + 0.1, length), material("pavement"),
              uv=lambda x, y, z, ax: (x / 2.0, z / 2.0))


def junction():
    """A four-way crossing 10 m square with stop lines, zebra stripes and rounded kerb corners."""
    p = Part("Junction", ao=0.4)
    half = ROAD_W / 2
    edge = half + KERB_W + WALK_W
    p.box((0, -0.05, 0), (2 * edge, 0.1, 2 * edge), material("asphalt"), uv=asphalt_uv)
    white = material("road_line")
    for rot in range(4):
        c, s = [(0, 1), (1, 0), (0, -1), (-1, 0)][rot]

        def R(x, z):
            return (x * c + z * s, -x * s + z * c)
        # Stop line on the incoming half, zebra stripes across the arm.
        for i in range(6):
            x, z = R(-half + 0.8 + i * 1.6, edge - 1.2)
            w, d = (0.8, 2.0) if c else (2.0, 0.8)
            p.box((x, LINE_H / 2, z), (w, LINE_H, d), white)
        x, z = R(half / 2, edge - 2.6)
        p.box((x, LINE_H / 2, z), ((half - 0.2) if c else 0.3, LINE_H, 0.3 if c else (half - 0.2)), white)
        # The corner: pavement square with a quarter-round kerb nose.
        cx, cz = R(edge - WALK_W / 2 - KERB_W / 2, edge - WALK_W / 2 - KERB_W / 2)
        p.box((cx, KERB_H / 2 - 0.04, cz), (WALK_W + KERB_W, KERB_H + 0.1, WALK_W + KERB_W), material("pavement"),
              uv=lambda x, y, z, ax: (x / 2.0, z / 2.0))
        kx, kz = R(half + 0.05, half + 0.05)
        p.cyl((kx, KERB_H / 2 - 0.05, kz), "y", KERB_W + 0.1, KERB_H + 0.1, material("kerb"), segments=8)
    p.build()


def ground():
    """A 40 m square of grass to tile beside the roads."""
    p = Part("Ground", ao=0.2)
    p.box((0, -0.06, 0), (40.0, 0.1, 40.0), material("grass"), uv=lambda x, y, z, ax: (x / 5.0, z / 5.0))
    p.build()


def bus_shelter():
    """The shelter on its kerb (the prefab's 3 m by 12 m), glass back, bench and the stop sign."""
    p = Part("Shelter", ao=3.0)
    p.box((0, 0.1, 0), (3.0, 0.2, 12.0), material("pavement"), bevel=0.03, uv=lambda x, y, z, ax: (x / 2, z / 2))
    p.box((-1.45, 0.1, 0), (0.12, 0.22, 12.0), material("kerb"), uv=lambda x, y, z, ax: (z / 2.0, y / 0.2))
    steel = material("steel")
    for z in (-1.95, 1.95):
        for x in (0.25, 1.75):
            p.box((x, 1.45, z), (0.08, 2.5, 0.08), steel)
    p.box((1.0, 2.72, 0), (1.7, 0.08, 4.1), material("roof_grey"), bevel=0.02)
    p.box((1.0, 2.8, 0), (1.5, 0.06, 3.9), material("glass_dark"))
    p.box((1.75, 1.45, 0), (0.04, 2.3, 3.8), material("glass"))
    p.box((1.75, 2.0, 0), (0.05, 0.05, 3.8), steel)
    for z in (-1.95, 1.95):
        p.box((1.0, 1.45, z), (1.4, 2.3, 0.04), material("glass"))
    # Bench: slats on two legs.
    for i in range(3):
        p.box((1.35 + i * 0.1, 0.5, 0), (0.08, 0.04, 3.0), material("wood_light"), bevel=0.01)
    for z in (-1.2, 1.2):
        p.box((1.45, 0.25, z), (0.3, 0.5, 0.06), steel)
    # Timetable panel and a bin.
    p.box((1.7, 1.5, -1.4), (0.06, 1.0, 0.7), material("sign"), uv=hb.board_uv("x", -1.4, 0.7, 1.0, 1.0))
    p.cyl((0.5, 0.45, 2.4), "y", 0.22, 0.9, material("cloth_green"), segments=10)
    # The stop sign: post and a round plate, as the prefab places them.
    p.cyl((1.75, 1.8, 2.5), "y", 0.06, 3.6, material("grey_trim"), segments=8)
    p.cyl((1.75, 3.6, 2.5), "x", 0.38, 0.06, material("sign"), segments=16, uv=hb.board_uv("x", 2.5, 0.8, 3.25, 0.7))
    p.build()


def windows(p, face_x, z0, z1, y0, rows, cols, w=0.9, h=1.1, storey=3.0, axis="x", frame="cloth_white"):
    """Framed windows on a wall at x=FACE_X (axis 'x') or z=FACE_X (axis 'z')."""
    for r in range(rows):
        for c in range(cols):
            t = z0 + (c + 0.5) * (z1 - z0) / cols
            y = y0 + r * storey
            out = 0.02 if face_x > 0 else -0.02
            if axis == "x":
                p.box((face_x + out, y, t), (0.04, h + 0.12, w + 0.12), material(frame))
                p.box((face_x + 2 * out, y, t), (0.04, h, w), material("glass_dark"))
                p.box((face_x + 3 * out, y - h / 2 - 0.05, t), (0.1, 0.06, w + 0.2), material(frame))
            else:
                p.box((t, y, face_x + out), (w + 0.12, h + 0.12, 0.04), material(frame))
                p.box((t, y, face_x + 2 * out), (w, h, 0.04), material("glass_dark"))
                p.box((t, y - h / 2 - 0.05, face_x + 3 * out), (w + 0.2, 0.06, 0.1), material(frame))


def house(wall, roof, w, d, floors, seed):
    """A gabled house, W wide (x) and D deep (z), its front door on -x (facing the road at its left)."""
    rng = random.Random(seed)
    p = Part("House", ao=floors * 3.0 + 2)
    H = floors * 2.9 + 0.3
    p.box((0, H / 2, 0), (w, H, d), material(wall), bevel=0.04)
    p.box((0, 0.15, 0), (w + 0.1, 0.3, d + 0.1), material("concrete"), uv=2.0)
    # Gable roof along z, overhanging.
    rh = w * 0.38
    for s in (-1, 1):
        def corner(i, j, k):
            eave = i == (s > 0)
            x = s * (w / 2 + 0.35) if eave else 0.0
            y = (H - 0.25 if eave else H + rh) + (0.13 if j else 0.0)
            return (x, y, (d / 2 + 0.3) * (1 if k else -1))
        p.hexa({(i, j, k): corner(i, j, k) for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material(roof))
    # Gable ends: triangles of wall under the roof.
    for z in (-d / 2, d / 2):
        p.hexa({(i, j, k): ((-w / 2 if i == 0 else w / 2) * (1 if j == 0 else 0.02), H if j == 0 else H + rh - 0.05,
                            z + (0.05 if k else -0.05))
                for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material(wall))
    p.box((w * 0.25, H + rh * 0.6, d * 0.25), (0.5, rh + 0.4, 0.5), material("brick"), uv=1.0)
    # Door and windows on the front (-x), windows on the back and ends.
    p.box((-w / 2 - 0.03, 1.05, 0), (0.06, 2.1, 1.0), material("wood"), bevel=0.01)
    p.box((-w / 2 - 0.25, 2.3, 0), (0.5, 0.06, 1.4), material(roof))
    p.box((-w / 2 - 0.3, 0.08, 0), (0.6, 0.16, 1.2), material("concrete"), uv=1.0)
    cols = max(2, int(d // 2.6))
    if floors > 1:
        windows(p, -w / 2, -d / 2, d / 2, 1.5 + 2.9, floors - 1, cols)
    for zz in (-d / 2 + d / 6, d / 2 - d / 6):
        windows(p, -w / 2, zz - 0.6, zz + 0.6, 1.5, 1, 1)
    windows(p, w / 2, -d / 2, d / 2, 1.5, floors, cols)
    for z in (-d / 2, d / 2):
        windows(p, z, -w / 2, w / 2, 1.5, floors, 1, axis="z")
    # A hedge along the front.
    for i in range(3):
        p.ico((-w / 2 - 1.2, 0.45, -d / 2 + (i + 0.5) * d / 3), 0.6, material("leaf_dark"), scale=(0.8, 0.8, 1.4),
              jitter=0.12, rng=rng)
    p.build()


def shop():
    """A corner shop: brick, flat roof with parapet, big windows, striped awning and its sign."""
    p = Part("Shop", ao=5.0)
    w, d, H = 6.0, 9.0, 4.2
    p.box((0, H / 2, 0), (w, H, d), material("brick"), uv=2.0)
    p.box((0, H + 0.2, 0), (w + 0.2, 0.4, d + 0.2), material("concrete"), uv=2.0)
    p.box((0, H + 0.3, 0), (w - 0.4, 0.1, d - 0.4), material("roof_grey"))
    for z in (-2.6, 2.6):
        p.box((-w / 2 - 0.03, 1.5, z), (0.05, 2.2, 2.8), material("glass"))
        p.box((-w / 2 - 0.05, 1.5, z), (0.06, 2.3, 0.08), material("black_trim"))
    p.box((-w / 2 - 0.03, 1.1, 0), (0.06, 2.2, 1.2), material("glass_dark"))
    for z in (-4.2, -1.1, 1.1, 4.2):
        p.box((-w / 2 - 0.06, 1.3, z), (0.1, 2.6, 0.2), material("concrete"), uv=1.0)
    # Awning in stripes, sloping out over the pavement.
    for i in range(10):
        col = material("barrier_red") if i % 2 == 0 else material("cloth_white")
        z0 = -d / 2 + 0.1 + i * (d - 0.2) / 10
        p.hexa({(a, b, c): ((-w / 2 - 1.4) if a == 0 else -w / 2, (2.75 if a == 0 else 3.25) + b * 0.06,
                            z0 + c * (d - 0.2) / 10) for a in (0, 1) for b in (0, 1) for c in (0, 1)}, col)
    p.box((-w / 2 - 0.08, 3.75, 0), (0.08, 0.7, 4.5), material("sign_shop"),
          uv=hb.board_uv("x", 0.0, 4.5, 3.4, 0.7))
    windows(p, w / 2, -d / 2, d / 2, 2.2, 1, 3)
    for z in (-d / 2, d / 2):
        windows(p, z, -w / 2, w / 2, 2.2, 1, 2, axis="z")
    p.build()


def depot_shed():
    """The bus and truck depot: a metal shed with two roller doors and the depot sign."""
    p = Part("Depot", ao=7.0)
    w, d, H = 16.0, 20.0, 6.5
    p.box((0, H / 2, 0), (w, H, d), material("metal_shed"), uv=2.0)
    p.box((0, 0.5, 0), (w + 0.1, 1.0, d + 0.1), material("concrete"), uv=2.0)
    p.hexa({(i, j, k): ((-w / 2 - 0.3) if i == 0 else (w / 2 + 0.3), H if j == 0 else H + 1.8,
                        ((-d / 2 - 0.3) if k == 0 else (d / 2 + 0.3)) * (1 if j == 0 else 0.08))
            for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material("roof_grey"))
    for x in (-4.0, 4.0):
        p.box((x, 2.6, -d / 2 - 0.04), (5.0, 5.2, 0.06), material("grey_trim"))
        for i in range(16):
            p.box((x, 0.3 + i * 0.31, -d / 2 - 0.08), (4.9, 0.04, 0.03), material("steel"))
        p.box((x, 5.35, -d / 2 - 0.1), (5.4, 0.3, 0.15), material("bay_paint"))
    for i in range(9):
        p.box((-w / 2 - 0.03, 3.2, -d / 2 + 1 + i * 2.25), (0.05, H - 1.0, 0.08), material("grey_trim"))
    p.box((0, 6.0, -d / 2 - 0.08), (6.0, 0.9, 0.08), material("sign_depot"),
          uv=hb.board_uv("z", 0.0, 6.0, 5.55, 0.9))
    windows(p, w / 2, -d / 2, d / 2, 4.5, 1, 5, w=1.6, h=0.8)
    p.build()


def port_crane():
    """A gantry crane on four legs over the quay, boom out to +z, the driver's cab under it."""
    p = Part("Crane", ao=20.0)
    yel, steel = material("crane_yellow"), material("steel")
    span, gauge, H = 12.0, 10.0, 18.0
    for x in (-span / 2, span / 2):
        for z in (-gauge / 2, gauge / 2):
            p.box((x, H / 2, z), (0.8, H, 0.8), yel)
            p.box((x, 0.4, z), (1.4, 0.8, 2.2), material("grey_trim"), bevel=0.05)
        p.box((x, H - 0.5, 0), (0.9, 1.0, gauge + 0.8), yel)
        p.box((x, 5.0, 0), (0.5, 0.5, gauge), yel)
        # Diagonal bracing on each side frame.
        p.hexa({(i, j, k): (x + (i - 0.5) * 0.3, (5.2 if k == 0 else H - 1.0) + j * 0.3,
                            (-gauge / 2 + 0.4) if k == 0 else (gauge / 2 - 0.4))
                for i in (0, 1) for j in (0, 1) for k in (0, 1)}, yel)
    for z in (-gauge / 2, gauge / 2):
        p.box((0, H - 0.5, z), (span + 0.8, 1.0, 0.9), yel)
    # The boom, its back stay and the machinery house.
    p.box((0, H + 0.6, 6.0), (1.6, 1.2, 34.0), yel)
    p.box((0, H + 1.8, -6.0), (4.0, 2.4, 6.0), material("cloth_white"), bevel=0.1)
    p.box((0, H + 4.5, 0), (0.6, 7.0, 0.6), yel)
    for z0 in (20.0, -8.0):
        p.hexa({(i, j, k): ((i - 0.5) * 0.25, (H + 1.2 if k == 0 else H + 8.0) + j * 0.25, z0 if k == 0 else 0.0)
                for i in (0, 1) for j in (0, 1) for k in (0, 1)}, steel)
    # Trolley, cab, hoist ropes and a spreader.
    p.box((0, H - 0.2, 12.0), (2.4, 1.0, 2.4), material("grey_trim"), bevel=0.05)
    p.box((0, H - 1.4, 10.5), (2.0, 1.8, 2.0), material("cloth_white"), bevel=0.06)
    p.box((0, H - 1.3, 11.52), (1.8, 1.0, 0.04), material("glass_dark"))
    for x in (-0.6, 0.6):
        p.box((x, H - 5.0, 12.0), (0.05, 8.4, 0.05), material("black_trim"))
    p.box((0, H - 9.3, 12.0), (2.5, 0.4, 6.2), yel, bevel=0.05)
    p.build()


def tree_round(seed):
    rng = random.Random(seed)
    p = Part("Tree", ao=6.0)
    h = 2.2 + rng.uniform(0, 0.8)
    p.cyl((0, h / 2, 0), "y", 0.2, h + 0.4, material("bark"), segments=7, radius2=0.13)
    for i in range(3):
        a = i * 2.1 + rng.uniform(0, 0.5)
        r = 1.3 + rng.uniform(0, 0.5)
        p.ico((math.cos(a) * 0.6, h + 0.9 + i * 0.45, math.sin(a) * 0.6), r,
              material("leaf" if i % 2 == 0 else "leaf_dark"), subdiv=2, jitter=0.12, rng=rng)
    p.build()


def tree_pine(seed):
    rng = random.Random(seed)
    p = Part("Tree", ao=8.0)
    p.cyl((0, 0.8, 0), "y", 0.18, 1.6, material("bark"), segments=7)
    for i in range(4):
        r = 1.8 - i * 0.38
        p.cyl((0, 1.6 + i * 1.25, 0), "y", r * (1 + rng.uniform(-0.05, 0.05)), 2.0, material("leaf_dark"),
              segments=9, radius2=0.05)
    p.build()


def lamp_post():
    """A street lamp 6 m tall whose head leans over the road (+x); node Light marks the lamp."""
    p = Part("Post", ao=6.0)
    steel = material("grey_trim")
    p.cyl((0, 0.3, 0), "y", 0.16, 0.6, steel, segments=10)
    p.cyl((0, 3.2, 0), "y", 0.08, 6.0, steel, segments=10, radius2=0.06)
    p.hexa({(i, j, k): (0.0 if i == 0 else 1.5, (6.0 if i == 0 else 6.3) + j * 0.08, (k - 0.5) * 0.08)
            for i in (0, 1) for j in (0, 1) for k in (0, 1)}, steel)
    p.box((1.55, 6.25, 0), (0.7, 0.14, 0.3), steel, bevel=0.03)
    p.build()
    # The glowing glass under the head is the Light node itself.
    glass = Part("Light", origin=(1.55, 6.1, 0), ao=6.0)
    glass.box((1.55, 6.17, 0), (0.6, 0.04, 0.24), material("lamp_light"))
    glass.build()


def fence():
    """A 2.5 m section of picket fence along z."""
    p = Part("Fence", ao=1.2)
    wood = material("wood_light")
    for z in (-1.25, 1.25):
        p.box((0, 0.6, z), (0.1, 1.2, 0.1), material("wood"), bevel=0.01)
    for y in (0.35, 0.85):
        p.box((0.06, y, 0), (0.04, 0.1, 2.5), wood)
    for i in range(9):
        z = -1.0 + i * 0.25
        p.hexa({(a, b, c): (0.1 + a * 0.03, 0.1 if b == 0 else (1.05 if c == 0 else 1.0), z + (c - 0.5) * 0.12)
                for a in (0, 1) for b in (0, 1) for c in (0, 1)}, wood)
    p.build()


def fence_mesh():
    """A 5 m panel of the security fence round yards and the port along z, 2 m high: steel posts
    and rails with the wire mesh between them, seen through."""
    p = Part("Fence", ao=2.0)
    steel = material("steel")
    for z in (-2.5, 2.5):
        p.box((0, 1.0, z), (0.07, 2.0, 0.07), steel)
    for y in (0.1, 1.95):
        p.box((0, y, 0), (0.05, 0.05, 5.0), steel)
    p.box((0, 1.02, 0), (0.01, 1.8, 4.93), material("fence_wire"))
    p.build()


def cone():
    p = Part("Cone", ao=0.8)
    p.box((0, 0.02, 0), (0.42, 0.04, 0.42), material("black_trim"), bevel=0.01)
    p.cyl((0, 0.39, 0), "y", 0.17, 0.7, material("cone_orange"), segments=12, radius2=0.03)
    for y, r in ((0.35, 0.105), (0.53, 0.068)):
        p.cyl((0, y, 0), "y", r + 0.003, 0.08, material("reflector"), segments=12, radius2=r - 0.012)
    p.build()


def barrier():
    """A 3 m road barrier on two feet, red and white."""
    p = Part("Barrier", ao=1.2)
    for x in (-1.3, 1.3):
        p.box((x, 0.45, 0), (0.08, 0.9, 0.08), material("grey_trim"))
        p.box((x, 0.03, 0), (0.15, 0.06, 0.7), material("grey_trim"), bevel=0.01)
    for i in range(6):
        col = material("barrier_red") if i % 2 == 0 else material("reflector")
        x0 = -1.5 + i * 0.5
        for y in (0.5, 0.85):
            p.hexa({(a, b, c): (x0 + a * 0.5, y - 0.1 + b * 0.2 - (0.0 if a else 0.0), (c - 0.5) * 0.05)
                    for a in (0, 1) for b in (0, 1) for c in (0, 1)}, col)
    p.build()


def parked_car(paint):
    """A small hatchback, 4 m long, front +z, with separate wheels so it can double as traffic."""
    p = Part("Body", ao=1.6)
    body = material(paint)
    L, W = 4.0, 1.8
    p.box((0, 0.62, 0), (W, 0.55, L), body, bevel=0.08, taper=(0.25, 0.05, 0.02))
    p.hexa({(i, j, k): ((-W / 2 + 0.12 if i == 0 else W / 2 - 0.12) * (1 if j == 0 else 0.92), 0.9 if j == 0 else 1.38,
                        ((0.8 if k else -1.7) if j == 0 else (0.1 if k else -1.55)))
            for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material("glass_dark"), bevel=0.03)
    p.hexa({(i, j, k): ((-W / 2 + 0.14 if i == 0 else W / 2 - 0.14) * (1 if j == 0 else 0.92), 1.36 if j == 0 else 1.42,
                        (0.12 if k else -1.5))
            for i in (0, 1) for j in (0, 1) for k in (0, 1)}, body, bevel=0.02)
    for s in (-1, 1):
        p.box((s * 0.6, 0.72, L / 2 - 0.02), (0.32, 0.12, 0.05), material("headlamp"))
        p.box((s * 0.65, 0.78, -L / 2 + 0.02), (0.25, 0.12, 0.05), material("brakelamp"))
        p.box((s * (W / 2 + 0.08), 1.0, 0.6), (0.12, 0.1, 0.16), body, bevel=0.02)
        for z in (-1.3, 1.25):
            p.box((s * (W / 2 - 0.05), 0.5, z), (0.12, 0.3, 0.8), material("black_trim"))
    p.box((0, 0.4, L / 2 + 0.02), (W, 0.18, 0.1), material("black_trim"), bevel=0.03)
    p.box((0, 0.4, -L / 2 - 0.02), (W, 0.18, 0.1), material("black_trim"), bevel=0.03)
    p.box((0, 0.58, L / 2 + 0.01), (0.7, 0.14, 0.04), material("grey_trim"))
    p.build()
    for name, x, z in (("Wheel_FL", -0.78, 1.25), ("Wheel_FR", 0.78, 1.25), ("Wheel_RL", -0.78, -1.3),
                       ("Wheel_RR", 0.78, -1.3)):
        hb.wheel(name, (x, 0.32, z), 0.32, 0.2, 1 if x > 0 else -1, hub_bolts=False, segments=14)


def bus_bay():
    """The bus stop's bay on the road, 4 m by 14 m: yellow outline, zigzags and BUS STOP lettering."""
    p = Part("Marking", ao=0.1)
    paint = material("road_yellow")
    for sx in (-1, 1):
        p.box((sx * 1.9, LINE_H / 2, 0), (0.2, LINE_H, 14.0), paint)
    for sz in (-1, 1):
        p.box((0, LINE_H / 2, sz * 6.9), (3.6, LINE_H, 0.2), paint)
    # Zigzags along the kerb side, strokes alternating in slope.
    for i in range(12):
        z0 = -6.5 + i * (13.0 / 12)
        z1 = z0 + 13.0 / 12
        x0, x1 = (1.4, 1.0) if i % 2 == 0 else (1.0, 1.4)
        p.hexa({(a, b, c): ((x0 if c == 0 else x1) + (a - 0.5) * 0.15, b * LINE_H, z0 if c == 0 else z1)
                for a in (0, 1) for b in (0, 1) for c in (0, 1)}, paint)
    # The lettering reads from a coach driving up the bay (+z).
    word = material("road_text")
    p.quad([(1.2 - 2.4, LINE_H, -1.6), (1.2 - 0.4, LINE_H, -1.6), (1.2 - 0.4, LINE_H, 1.6), (1.2 - 2.4, LINE_H, 1.6)],
           word, uv=lambda x, y, z, ax: ((x + 1.2) / 2.0, (z + 1.6) / 3.2))
    p.build()


def chevron():
    """One lit chevron lying on the road, pointing +z, 3 m wide and 2.5 m long like the prefab's."""
    p = Part("Chevron", ao=0.1)
    glow = material("bay_paint", emit="#c08a10")
    for s in (-1, 1):
        # An arm from its outer rear corner to the tip, 0.6 m wide across.
        p.hexa({(a, b, c): ((s * (1.5 - 0.6 * a)) if c == 0 else s * 0.6 * (1 - a), 0.005 + b * LINE_H,
                            -1.25 if c == 0 else 1.25)
                for a in (0, 1) for b in (0, 1) for c in (0, 1)}, glow)
    p.build()


def checkpoint_gate():
    """The checkpoint: two striped posts 12 m apart and a banner over the road."""
    p = Part("Gate", ao=5.0)
    for x in (-6.0, 6.0):
        p.cyl((x, 0.1, 0), "y", 0.35, 0.2, material("concrete"), segments=10)
        for i in range(5):
            p.cyl((x, 0.5 + i * 1.0, 0), "y", 0.15, 1.0, material("barrier_red" if i % 2 == 0 else "reflector"),
                  segments=10)
    p.box((0, 5.0, 0), (12.3, 0.6, 0.12), material("cloth_green"), bevel=0.03)
    for x in range(-5, 6, 2):
        p.hexa({(a, b, c): (x - 0.3 + a * 0.35 + (0.3 if b else 0.0), 4.85 + b * 0.3, -0.07 + c * 0.01 - 0.01)
                for a in (0, 1) for b in (0, 1) for c in (0, 1)}, material("lamp_light"))
    p.build()


JOBS = {
    "road_straight": road_straight,
    "bus_bay": bus_bay,
    "chevron": chevron,
    "checkpoint_gate": checkpoint_gate,
    "road_junction": junction,
    "ground_grass": ground,
    "bus_shelter": bus_shelter,
    "house_a": lambda: house("plaster_cream", "roof_tile", 7.0, 9.0, 2, 1),
    "house_b": lambda: house("plaster_blue", "roof_grey", 6.0, 8.0, 1, 2),
    "house_c": lambda: house("plaster_pink", "roof_tile", 7.5, 10.5, 2, 3),
    "house_d": lambda: house("brick", "roof_grey", 6.5, 8.0, 2, 4),
    "shop": shop,
    "depot_shed": depot_shed,
    "port_crane": port_crane,
    "tree_round": lambda: tree_round(5),
    "tree_round_b": lambda: tree_round(6),
    "tree_pine": lambda: tree_pine(7),
    "lamp_post": lamp_post,
    "fence": fence,
    "fence_mesh": fence_mesh,
    "cone": cone,
    "barrier": barrier,
    "parked_car_blue": lambda: parked_car("parked_blue"),
    "parked_car_white": lambda: parked_car("parked_white"),
    "parked_car_green": lambda: parked_car("parked_green"),
}


def main():
    out, only = hb.out_args()
    for name, fn in JOBS.items():
        if only and name not in only:
            continue
        hb.reset()
        fn()
        print(name, "triangles", hb.tri_count())
        hb.export(os.path.join(out, "world", name + ".glb"))


main()
