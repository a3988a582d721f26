"""The template level's cast: the soldier and the sniper the player picks, the enemy, the
helicopter with its turning rotors, the tank with its turning turret, the pickups and mines the
missions place, and the bunker and crate props."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
import rig  # noqa: E402
from hb import Part, material  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import people  # noqa: E402

TROOPS = {
    "soldier": dict(h=1.02, w=1.08, belly=0.0, skin="skin_light", hair=("hair_dark", "bald"), top="camo",
                    bottom="camo", shoes="cloth_black", extra=("helmet", "vest", "rifle")),
    "sniper": dict(h=1.0, w=1.0, belly=0.0, skin="skin_mid", hair=("hair_dark", "bald"), top="camo",
                   bottom="cloth_khaki", shoes="cloth_black", extra=("boonie", "rifle_long", "backpack")),
    "spare": dict(h=0.98, w=1.04, belly=0.02, skin="skin_dark", hair=("hair_dark", "short"), top="cloth_grey",
                  bottom="camo", shoes="cloth_black", extra=("helmet", "rifle")),
    "enemy": dict(h=1.0, w=1.05, belly=0.0, skin="skin_mid", hair=("hair_dark", "bald"), top="enemy_camo",
                  bottom="enemy_camo", shoes="shoe", extra=("beret", "vest", "rifle")),
}


def gear(o):
    def add(p, bones):
        hy = bones["Head"][0][1] + 0.11 * o["h"]
        p.bone = "Head"
        if "helmet" in o["extra"]:
            p.sphere((0, hy + 0.04, -0.01), 0.14, material("heli_green"), segments=10, rings=5, scale=(1.0, 0.75, 1.1))
            p.box((0, hy - 0.02, 0.0), (0.3, 0.03, 0.3), material("heli_green"), bevel=0.01)
        if "boonie" in o["extra"]:
            p.cyl((0, hy + 0.06, 0), "y", 0.2, 0.02, material("cloth_khaki"), segments=12)
            p.cyl((0, hy + 0.1, 0), "y", 0.12, 0.09, material("cloth_khaki"), segments=10)
        if "beret" in o["extra"]:
            p.sphere((0.03, hy + 0.08, -0.01), 0.12, material("barrier_red"), segments=10, rings=4, scale=(1.0, 0.35, 1.0))
        if "vest" in o["extra"]:
            p.bone = "Chest"
            c0, c1 = bones["Chest"][0][1], bones["Chest"][1][1]
            p.box((0, (c0 + c1) / 2 - 0.04, 0), (0.4 * o["w"], c1 - c0 + 0.08, 0.27 * o["w"]), material("cloth_black"),
                  bevel=0.03)
            for x in (-0.08, 0.08):
                p.box((x, c0 + 0.02, 0.14 * o["w"]), (0.09, 0.12, 0.05), material("cloth_khaki"), bevel=0.01)
        for kind, length in (("rifle", 0.75), ("rifle_long", 1.05)):
            if kind in o["extra"]:
                # Held in the right hand, lying along the arm: down at rest, forward when aiming.
                p.bone = "Hand.R"
                hx, hy2, hz = bones["Hand.R"][0]
                g = material("gun")
                p.box((hx + 0.02, hy2 - 0.1, hz + 0.06), (0.05, length, 0.08), g, bevel=0.01)
                p.box((hx + 0.02, hy2 - 0.02, hz + 0.13), (0.04, 0.12, 0.06), material("wood"), bevel=0.01)
                p.cyl((hx + 0.02, hy2 - 0.1 - length / 2 - 0.1, hz + 0.06), "y", 0.012, 0.25, g, segments=6)
                if kind == "rifle_long":
                    p.cyl((hx + 0.02, hy2 - 0.05, hz + 0.12), "y", 0.025, 0.25, g, segments=8)
    return add


def troop_clips(arm):
    rig.passenger_clips(arm)
    run0 = {"Thigh.L": (45, 0), "Shin.L": (-20, 0), "Thigh.R": (-30, 0), "Shin.R": (-70, 0),
            "UpperArm.L": (-40, 10), "UpperArm.R": (45, 10), "LowerArm.L": (60, 0), "LowerArm.R": (80, 0),
            "Spine": (12, 0), "HipsMove": (0, -0.06, 0)}
    run1 = {"Thigh.L": (0, 0), "Shin.L": (-30, 0), "Thigh.R": (30, 0), "Shin.R": (-100, 0),
            "UpperArm.L": (0, 10), "UpperArm.R": (0, 10), "LowerArm.L": (70, 0), "LowerArm.R": (70, 0),
            "Spine": (12, 0), "HipsMove": (0, 0.02, 0)}
    rig.clip(arm, "run", [(1, run0), (5, run1), (9, rig.mirror(run0)), (13, rig.mirror(run1)), (17, run0)])
    aim = {"UpperArm.R": (82, 8), "LowerArm.R": (6, 0),
           "UpperArm.L": (70, -28), "LowerArm.L": (40, 0),
           "Spine": (4, 0, 10), "Chest": (0, 0, 10), "Head": (4, 0, -18),
           "Thigh.L": (12, 0), "Shin.L": (-10, 0), "Thigh.R": (-8, 0)}
    rig.clip(arm, "aim", [(1, aim), (25, dict(aim, Chest=(1, 0, 10))), (49, aim)])
    kick = dict(aim, Chest=(-6, 0, 10), **{"UpperArm.R": (86, 8)})
    rig.clip(arm, "fire", [(1, aim), (2, kick), (6, aim), (7, kick), (12, aim)])
    # Falling on the back: the hips tip over, which lays the legs out in front along the ground.
    down = {"Hips": (-84, 0), "Thigh.L": (6, 8), "Thigh.R": (-4, -6), "Shin.L": (-12, 0), "Shin.R": (-25, 0),
            "UpperArm.L": (-20, 60), "UpperArm.R": (-10, 40), "Head": (10, 0, 20),
            "HipsMove": (0, -0.78, -0.3)}
    half = {"Hips": (-35, 0), "Thigh.L": (30, 0), "Thigh.R": (20, 0), "Shin.L": (-50, 0), "Shin.R": (-60, 0),
            "UpperArm.L": (-10, 40), "UpperArm.R": (0, 30), "HipsMove": (0, -0.4, -0.15)}
    rig.clip(arm, "fall", [(1, rig.STAND), (8, half), (16, down), (40, down)])


def helicopter():
    body = Part("Body", ao=4.0)
    green = material("heli_green")
    body.box((0, 1.6, 0.4), (2.6, 2.2, 4.6), green, bevel=0.35, taper=(0.6, 0.3, 0.25))
    body.hexa({(i, j, k): ((-1.1 if i == 0 else 1.1) * (1 if k == 0 else 0.6), (0.9 if j == 0 else 2.3) + (0.25 if (k and j == 0) else 0),
                           2.6 if k == 0 else 3.6)
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material("glass_dark"), bevel=0.08)
    body.hexa({(i, j, k): ((-0.6 if i == 0 else 0.6) * (1 if k == 0 else 0.35), (1.6 if j == 0 else 2.6) + (0.4 if (k and j == 0) else 0),
                           -1.9 if k == 0 else -7.2)
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, green, bevel=0.05)
    body.box((0, 2.9, -7.0), (0.1, 1.3, 0.8), green, bevel=0.03, taper=(0.3, 0, 0))
    body.box((0, 2.0, -6.6), (1.6, 0.08, 0.5), green)
    body.box((0, 2.9, 0.2), (1.4, 0.5, 2.4), green, bevel=0.15)
    body.cyl((0, 3.1, 0.0), "y", 0.18, 0.4, material("rotor"), segments=10)
    for s in (-1, 1):
        body.box((s * 1.1, 0.12, 0.3), (0.1, 0.1, 4.2), material("steel"))
        for z in (-0.8, 1.4):
            body.box((s * 0.95, 0.45, z), (0.08, 0.7, 0.08), material("steel"))
        body.box((s * 1.31, 1.5, 0.9), (0.02, 1.0, 1.0), material("glass_dark"))
        body.box((s * 1.25, 1.2, -0.9), (0.1, 1.6, 1.4), green, bevel=0.02)
    body.box((0, 0.6, 3.2), (0.2, 0.2, 0.6), material("gun"))
    body.build()
    rotor = Part("LargeRotor", origin=(0, 3.1, 0), ao=4.0)
    for a in (0, 90):
        size = (11.0, 0.06, 0.45) if a == 0 else (0.45, 0.06, 11.0)
        rotor.box((0, 3.3, 0), size, material("rotor"), bevel=0.01)
    rotor.cyl((0, 3.3, 0), "y", 0.3, 0.15, material("grey_trim"), segments=10)
    rotor.build()
    tail = Part("TailRotor", origin=(0.4, 2.2, -7.4), ao=4.0)
    tail.box((0.4, 2.9, -7.25), (0.05, 2.0, 0.25), material("rotor"))
    tail.box((0.4, 2.9, -7.25), (0.05, 0.25, 2.0), material("rotor"))
    tail.cyl((0.35, 2.9, -7.25), "x", 0.1, 0.12, material("grey_trim"), segments=8)
    tail.build()


def bunker():
    p = Part("Bunker", ao=4.0)
    p.box((0, 2.0, 0), (10.0, 4.0, 8.0), material("concrete"), bevel=0.15, taper=(0.6, 0.6, 0.6), uv=2.0)
    p.box((0, 2.6, 4.0), (6.0, 0.5, 0.1), material("black_trim"))
    p.box((0, 1.2, 4.02), (1.6, 2.4, 0.1), material("steel"))
    rng = __import__("random").Random(12)
    for i in range(14):
        x = -5.5 + i * 0.85
        p.box((x, 0.25, 5.0), (0.8, 0.3, 0.45), material("cloth_khaki"), bevel=0.08)
        p.box((x + 0.42, 0.55, 5.0), (0.8, 0.3, 0.45), material("cloth_khaki"), bevel=0.08)
    p.build()


def crate_stack():
    p = Part("Crates", ao=2.0)
    for (x, y, z), s in (((-0.75, 0.5, -0.75), 1.4), ((0.75, 0.5, -0.7), 1.4), ((0.0, 0.5, 0.75), 1.4),
                         ((0.0, 1.5, -0.6), 1.3)):
        p.box((x, y - 0.5 + s / 2, z), (s, s * 0.7, s), material("crate"), bevel=0.03,
              uv=lambda x, y, z, ax: (x / 1.4, y / 1.0) if ax == 1 else ((z / 1.4, y / 1.0) if ax == 0 else (x / 1.4, z / 1.4)))
    p.build()


def tank():
    """The enemy tank, front +z, 3.4 m by 6.4 m over the tracks. The turret turns about its node
    (where the scene's Turret object stands) and the gun's node is the scene's Gun object, at the
    middle of the barrel, so the muzzle is 1.6 m ahead of it."""
    olive, dark = material("camo"), material("tank_dark")
    steel, track = material("grey_trim"), material("tyre")
    hull = Part("Hull", origin=(0, 0.8, 0), ao=2.4)
    # Lower hull between the tracks, the upper hull over them with a sloped glacis and rear deck.
    hull.box((0, 0.75, 0), (2.0, 0.8, 6.0), dark)
    hull.hexa({(i, j, k): ((-1.7 if i == 0 else 1.7), 1.15 if j == 0 else 1.6,
                           (-3.1 if k == 0 else 3.2) if j == 0 else (-2.9 if k == 0 else 1.9))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, olive, bevel=0.04, uv=1.5)
    hull.hexa({(i, j, k): ((-1.0 if i == 0 else 1.0), 0.55 if j == 0 else 1.15,
                           (2.6 if j == 0 else 3.2) if k else (-3.0 if j == 0 else -3.1))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, dark)
    # Engine grille, tow hooks, headlamps, a spare fuel drum and track links slung on the back.
    for i in range(5):
        hull.box((0, 1.62, -2.6 + i * 0.18), (1.6, 0.03, 0.08), material("black_trim"))
    for s in (-1, 1):
        hull.box((s * 0.7, 0.8, 3.25), (0.12, 0.12, 0.12), steel)
        hull.box((s * 1.3, 1.52, 2.75), (0.18, 0.12, 0.1), material("headlamp"))
        hull.cyl((s * 1.2, 1.45, -3.25), "x", 0.22, 0.6, dark, segments=8)
    body = hull.build()
    tracks = Part("Tracks", origin=(0, 0.8, 0), ao=2.4)
    for s in (-1, 1):
        x0, x1 = s * 1.0, s * 1.7
        tracks.prism([(-3.2, 0.55), (-2.85, 0.05), (2.85, 0.05), (3.2, 0.6), (2.95, 1.1), (-2.95, 1.1)],
                     min(x0, x1), max(x0, x1), track, uv=lambda x, y, z, ax: (z * 1.5, y * 1.5))
        # Road wheels, the drive sprocket at the back and the idler at the front, on the outside.
        for z in (-2.1, -1.05, 0.0, 1.05, 2.1):
            tracks.cyl((s * 1.72, 0.45, z), "x", 0.36, 0.08, dark, segments=8)
            tracks.cyl((s * 1.77, 0.45, z), "x", 0.12, 0.04, steel, segments=6)
        for z in (-2.85, 2.85):
            tracks.cyl((s * 1.72, 0.65, z), "x", 0.3, 0.08, steel, segments=8)
    tracks.build(parent=body)
    turret = Part("Turret", origin=(0, 2.05, -0.3), ao=2.6)
    turret.hexa({(i, j, k): ((-1.15 if i == 0 else 1.15) * (1 if j == 0 else 0.82), 1.6 if j == 0 else 2.4,
                             (-1.7 if k == 0 else 0.9) if j == 0 else (-1.5 if k == 0 else 0.45))
                 for i in (0, 1) for j in (0, 1) for k in (0, 1)}, olive, bevel=0.04, uv=1.5)
    turret.box((0, 2.0, 1.0), (0.8, 0.55, 0.3), dark, bevel=0.03)          # the mantlet
    turret.box((0, 1.9, -1.95), (1.8, 0.45, 0.5), steel)                  # stowage bin
    turret.cyl((0.45, 2.5, -0.7), "y", 0.32, 0.2, dark, segments=10)      # commander's cupola
    turret.cyl((0.45, 2.62, -0.7), "y", 0.26, 0.05, olive, segments=10)
    turret.box((-0.55, 2.45, -0.3), (0.45, 0.06, 0.5), dark)             # loader's hatch
    turret.box((-0.85, 2.2, 0.2), (0.2, 0.25, 0.35), steel)              # sight
    turret.box((-0.75, 3.2, -1.5), (0.03, 1.6, 0.03), material("black_trim"))   # aerial
    turret.build()
    gun = Part("Gun", origin=(0, 2.05, 2.4), ao=2.6)
    gun.cyl((0, 2.05, 2.5), "z", 0.085, 3.0, dark, segments=8)
    gun.cyl((0, 2.05, 2.55), "z", 0.13, 0.5, dark, segments=8)            # fume extractor
    gun.cyl((0, 2.05, 3.88), "z", 0.12, 0.24, dark, segments=8)           # muzzle brake
    gun.build()


def smg():
    """The submachine gun pickup, lying along z, its middle at the origin."""
    p = Part("SMG", ao=0.5)
    g = material("gun")
    p.box((0, 0.03, 0.05), (0.07, 0.11, 0.42), g, bevel=0.01)            # receiver
    p.cyl((0, 0.05, 0.36), "z", 0.018, 0.22, g, segments=6)              # barrel
    p.box((0, -0.08, 0.12), (0.05, 0.2, 0.06), g, bevel=0.005)           # magazine
    p.box((0, -0.06, -0.05), (0.05, 0.13, 0.06), material("black_trim"))  # grip
    p.box((0, 0.02, -0.3), (0.05, 0.08, 0.24), material("wood"), bevel=0.01)   # stock
    p.box((0, 0.1, 0.05), (0.02, 0.03, 0.3), material("grey_trim"))
    p.build()


def rpg():
    """The rocket launcher pickup, the tube along z, its middle at the origin."""
    p = Part("RPG", ao=0.5)
    p.cyl((0, 0, 0), "z", 0.05, 1.0, material("heli_green"), segments=8)
    p.cyl((0, 0, -0.55), "z", 0.065, 0.12, material("gun"), segments=8)   # flared back end
    p.cyl((0, 0, 0.56), "z", 0.045, 0.14, material("gun"), segments=8)
    p.cyl((0, 0, 0.72), "z", 0.07, 0.2, material("tank_dark"), segments=8, radius2=0.02)   # warhead
    p.box((0, -0.1, 0.05), (0.04, 0.14, 0.05), material("wood"))          # grips
    p.box((0, -0.1, -0.15), (0.04, 0.12, 0.05), material("wood"))
    p.box((0.07, 0.06, 0.1), (0.05, 0.06, 0.12), material("black_trim"))   # sight
    p.build()


def documents():
    """The secret documents: a stack of buff folders with a red band, held by a black clip."""
    p = Part("Documents", ao=0.3)
    for i, (dx, dz, mat) in enumerate(((0.0, 0.0, "folder"), (0.02, -0.015, "paper"), (-0.015, 0.01, "folder"))):
        p.box((dx, -0.06 + i * 0.04, dz), (0.5, 0.035, 0.36), material(mat), bevel=0.004)
    p.box((0, 0.05, 0), (0.52, 0.012, 0.06), material("barrier_red"))
    p.box((0.2, 0.06, 0.17), (0.06, 0.02, 0.04), material("black_trim"))
    p.build()


def remote_bomb():
    """The remote bomb: charges strapped together with the detonator and its aerial on top."""
    p = Part("RemoteBomb", ao=0.5)
    for x in (-0.13, 0.0, 0.13):
        p.box((x, -0.05, 0), (0.12, 0.18, 0.42), material("charge"), bevel=0.01)
    for z in (-0.12, 0.12):
        p.box((0, -0.05, z), (0.42, 0.19, 0.04), material("black_trim"))
    p.box((0, 0.08, 0.02), (0.2, 0.08, 0.16), material("gun"), bevel=0.01)
    p.box((0.04, 0.125, 0.05), (0.06, 0.01, 0.04), material("brakelamp"))
    p.cyl((-0.06, 0.22, -0.03), "y", 0.006, 0.22, material("black_trim"), segments=4)
    for x, c in ((-0.12, "barrier_red"), (0.12, "cloth_yellow")):
        p.box((x * 0.6, 0.05, 0.12), (0.012, 0.012, 0.1), material(c))
    p.build()


def mine():
    """The landmine: a flat olive disc with its pressure plate, its middle at the origin."""
    p = Part("Mine", ao=0.2)
    p.cyl((0, -0.01, 0), "y", 0.3, 0.06, material("tank_dark"), segments=12, radius2=0.27)
    p.cyl((0, 0.03, 0), "y", 0.12, 0.03, material("grey_trim"), segments=10)
    p.box((0.18, 0.025, 0), (0.06, 0.015, 0.04), material("black_trim"))
    p.build()


def main():
    out, only = hb.out_args()
    jobs = [(n, (lambda o=o: people.person(None, o, clips=troop_clips, gear=gear(o))), True) for n, o in TROOPS.items()]
    jobs += [("helicopter", helicopter, False), ("bunker", bunker, False), ("crate_stack", crate_stack, False),
             ("tank", tank, False), ("smg", smg, False), ("rpg", rpg, False), ("documents", documents, False),
             ("remote_bomb", remote_bomb, False), ("mine", mine, False)]
    for name, fn, skinned in jobs:
        if only and name not in only:
            continue
        hb.reset()
        fn()
        hb.bpy_frames(49)
        print(name, "triangles", hb.tri_count())
        hb.export(os.path.join(out, "template", name + ".glb"), animations=skinned, colors=not skinned)


main()
