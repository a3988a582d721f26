"""The box trailer on its drawbar, the cargo crates, and the truck bay with its loading dock."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
from hb import Part, material  # noqa: E402

REPO = os.path.dirname(os.path.dirname(hb.ART))


def trailer():
    d = json.load(open(os.path.join(REPO, "assets/prefabs/vehicles/trailer.json")))["object"]
    kids = {c["name"]: c for c in d["children"]}
    couple = tuple(kids["Coupling"]["position"])
    wheels = [(w["name"], tuple(w["position"]),
               next(c for c in w["components"] if c["type"] == "WheelCollider")["radius"])
              for w in kids["Wheels"]["children"]]
    W, L = 2.5, 8.5
    hw, zf, zr = W / 2, L / 2, -L / 2
    livery = material("livery", tex="livery_trailer")
    frame, steel = material("black_trim"), material("steel")
    body = Part("Body", ao=3.4)
    # Deck and chassis.
    body.box((0, 1.1, 0), (W, 0.2, L), frame, bevel=0.03)
    for s in (-1, 1):
        body.box((s * 0.5, 0.88, 0), (0.14, 0.26, L - 0.4), frame)
    # The van box: livery sides, ribbed roof, rear doors with hinges and locking bars.
    side_uv = hb.livery_uv(zr, zf, 1.2, 3.4)
    for s in (-1, 1):
        body.box((s * (hw - 0.03), 2.3, 0), (0.06, 2.2, L - 0.1), livery, uv=side_uv)
        for z in (zr + 0.05, zf - 0.05):
            body.box((s * (hw - 0.04), 2.3, z), (0.1, 2.24, 0.1), material("grey_trim"), bevel=0.01)
    body.box((0, 3.43, 0), (W, 0.06, L), material("trailer_box"), bevel=0.02)
    for i in range(9):
        body.box((0, 3.47, zr + 0.5 + i * (L - 1.0) / 8), (W - 0.06, 0.04, 0.08), material("grey_trim"))
    body.box((0, 2.3, zf - 0.04), (W - 0.1, 2.2, 0.08), material("trailer_box"))
    body.box((0, 2.3, zr + 0.04), (W - 0.1, 2.2, 0.08), material("trailer_box"))
    body.box((0, 2.3, zr - 0.005), (0.03, 2.1, 0.02), material("grey_trim"))
    for x in (-0.6, 0.6):
        body.cyl((x, 2.3, zr - 0.03), "y", 0.03, 2.1, material("chrome"), segments=6)
        for y in (1.5, 3.1):
            body.box((x * 1.8, y, zr - 0.02), (0.2, 0.1, 0.04), material("grey_trim"))
    # Drawbar to the coupling eye, landing legs, mudguards, bumper with the plate.
    cx, cy, cz = couple
    body.hexa({(i, j, k): ((-0.9 if i == 0 else 0.9) * (1 if k == 0 else 0.12), 0.92 + (0.12 if j else 0),
                           zf - 0.2 if k == 0 else cz - 0.15)
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, steel)
    body.cyl((cx, cy + 0.02, cz), "y", 0.14, 0.1, steel, segments=10)
    for s in (-1, 1):
        body.box((s * 0.9, 0.55, 2.75), (0.12, 0.9, 0.12), material("grey_trim"))
        body.box((s * 0.9, 0.08, 2.75), (0.3, 0.04, 0.3), material("grey_trim"))
        body.box((s * 0.95, 1.32, -2.95), (0.36, 0.04, 2.4), frame, bevel=0.01)
    body.box((0, 0.7, zr + 0.1), (W - 0.2, 0.14, 0.12), frame)
    body.box((0, 0.85, zr + 0.02), (0.52, 0.12, 0.02), material("reflector"))
    body.build()
    for name, (x, y, z) in (("Brake_L", (-0.95, 0.75, zr - 0.08)), ("Brake_R", (0.95, 0.75, zr - 0.08))):
        p = Part(name, origin=(x, y, z), ao=0.1)
        p.box((x, y, z), (0.45, 0.18, 0.06), frame, bevel=0.01)
        p.box((x, y, z - 0.03), (0.38, 0.12, 0.02), material("brakelamp"))
        p.build()
    hb.empty("Hitch", couple)
    for name, (x, y, z), r in wheels:
        axle, side = int(name[1]), name[2]
        hb.wheel("Wheel_" + ("F" if axle == 0 else "R") + side, (x, y, z), r, 0.3, 1 if x > 0 else -1,
                 segments=20)


def crate(name, size):
    """A cargo crate with its pivot at the centre, the size of the prefab's cargo box."""
    sx, sy, sz = size
    p = Part("Crate", ao=sy)
    uv = lambda x, y, z, ax: ((z / sz + 0.5) if ax == 0 else (x / sx + 0.5), (y / sy + 0.5) if ax != 2 else (z / sz + 0.5))
    p.box((0, 0, 0), size, material("crate"), bevel=0.02, uv=uv)
    for y in (-sy / 2 + 0.06, sy / 2 - 0.06):
        p.box((0, y, 0), (sx + 0.02, 0.05, sz + 0.02), material("wood"), bevel=0.005)
    p.build()


def truck_bay():
    """The marked bay (5 m by 25 m, its front end at +z) and the loading dock behind the board."""
    lines = Part("Marking", ao=0.1)
    paint = material("bay_paint")
    h = 0.02
    for s in (-1, 1):
        lines.box((s * 2.4, h / 2, 0), (0.2, h, 25.0), paint)
    lines.box((0, h / 2, -12.4), (4.6, h, 0.2), paint)
    lines.box((0, h / 2, 12.4), (4.6, h, 0.2), paint)
    # Hatching at the dock end and a stop bar.
    for i in range(6):
        z = 10.6 + i * 0.3
        lines.hexa({(a, b, c): ((-2.3 if a == 0 else 2.3), b * h, z + (0.12 if c else 0) + (a * 0.6))
                    for a in (0, 1) for b in (0, 1) for c in (0, 1)}, paint)
    lines.box((0, h / 2, 9.8), (4.6, h, 0.35), material("road_line"))
    lines.build()
    dock = Part("Dock", ao=1.6)
    conc = material("concrete")
    dock.box((0, 0.6, 14.5), (7.0, 1.2, 3.0), conc, bevel=0.03, uv=2.0)
    dock.box((0, 1.22, 14.5), (7.0, 0.04, 3.0), material("grey_trim"))
    for x in (-1.6, 1.6):
        dock.box((x, 0.8, 12.93), (0.4, 0.5, 0.14), material("dock_bumper"), bevel=0.03)
    dock.box((0, 1.1, 12.98), (2.8, 0.06, 0.04), material("bay_paint"))
    # The back wall with the roller door, and bollards either side of the bay.
    dock.box((0, 3.2, 16.1), (8.0, 4.0, 0.3), material("brick"), uv=2.0)
    dock.box((0, 2.6, 15.9), (3.2, 2.8, 0.1), material("metal_shed"))
    for i in range(10):
        dock.box((0, 1.35 + i * 0.27, 15.84), (3.1, 0.03, 0.02), material("grey_trim"))
    dock.box((0, 5.3, 16.0), (8.4, 0.2, 0.6), material("roof_grey"))
    for s in (-1, 1):
        for z in (-11.5, 11.5):
            dock.cyl((s * 3.1, 0.5, z), "y", 0.12, 1.0, material("bay_paint"), segments=10)
            dock.cyl((s * 3.1, 0.7, z), "y", 0.125, 0.12, material("black_trim"), segments=10)
    dock.build()
    board = Part("Board", origin=(0, 2.5, 13.5), ao=4.0)
    board.box((0, 2.5, 13.5), (5.0, 1.2, 0.15), material("sign_depot", tex="sign_haulbay"),
              uv=hb.board_uv("z", 0.0, 5.0, 1.9, 1.2))
    for s in (-1, 1):
        board.box((s * 2.35, 1.6, 13.6), (0.12, 3.2, 0.12), material("grey_trim"))
    board.build()


def main():
    out, only = hb.out_args()
    jobs = [("trailer", trailer), ("truck_bay", truck_bay),
            ("crate_small", lambda: crate("crate_small", (0.7, 1.1, 0.7))),
            ("crate_large", lambda: crate("crate_large", (1.2, 0.9, 1.2)))]
    for name, fn in jobs:
        if only and name not in only:
            continue
        hb.reset()
        fn()
        print(name, "triangles", hb.tri_count())
        folder = {"trailer": "vehicles", "truck_bay": "world"}.get(name, "cargo")
        hb.export(os.path.join(out, folder, name + ".glb"))


main()
