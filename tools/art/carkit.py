"""The car kit's car: a small red coupe with an open cockpit seen from the driver's seat, the
dashboard's speed and rev needles, a three-spoke wheel, and the driver's arms on a rig the hands'
inverse kinematics turns. Positions follow the KitCar object in the car kit scene."""
import json
import math
import os
import sys

import bpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
from hb import B, Part, material  # noqa: E402

REPO = os.path.dirname(os.path.dirname(hb.ART))


def kit():
    scene = json.load(open(os.path.join(REPO, "assets/scenes/carKit.json")))
    car = next(o for o in scene["objects"] if o["name"] == "KitCar")
    return {c["name"]: c for c in car["children"]}


def needle_geometry(p, length, mat):
    """A needle from the node's pivot toward the dial's zero mark, lower left as the driver sees it."""
    a = math.radians(-135)
    dx, dy = math.sin(a), math.cos(a)
    # A thin plank along the needle direction, 6 mm wide, 4 mm thick, in front of the dial.
    nx, ny = -dy, dx
    corners = {}
    for i in (0, 1):
        for j in (0, 1):
            for k in (0, 1):
                along = -0.012 if k == 0 else length
                side = (i - 0.5) * (0.008 if k == 0 else 0.003)
                corners[(i, j, k)] = (dx * along + nx * side, dy * along + ny * side, -0.006 - 0.004 * j)
    p.hexa(corners, mat)
    p.cyl((0, 0, -0.012), "z", 0.008, 0.008, material("black_trim"), segments=8)


def car():
    k = kit()
    red = material("carkit_body")
    glass = material("glass")
    W, L = 1.8, 4.3
    hw, zf, zr = W / 2, L / 2, -L / 2
    wheels = {n: tuple(k[n]["position"]) for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")}
    r = 0.34
    body = Part("Body", ao=1.5)
    # Side walls with wheel arches, sill to waist.
    cuts = [(z - r - 0.07, z + r + 0.07, 0.35 + r + 0.08) for z in (1.32, -1.28)]
    outline = [(zr + 0.1, 0.3)]
    for a, b, top in sorted(cuts):
        outline += [(a, 0.3), (a + 0.06, top - 0.12), (a + 0.2, top), (b - 0.2, top), (b - 0.06, top - 0.12), (b, 0.3)]
    outline += [(zf - 0.15, 0.3), (zf - 0.05, 0.55), (zf - 0.12, 0.98), (zr + 0.08, 1.02), (zr, 0.6)]
    for s in (-1, 1):
        body.prism(outline, s * hw - (0.06 if s > 0 else 0), s * hw + (0.0 if s > 0 else 0.06), red)
    # Bonnet, boot, nose and tail between the walls.
    body.hexa({(i, j, kk): ((-hw if i == 0 else hw) * (1 if j == 0 else 0.96), 0.55 if j == 0 else (0.98 if kk == 0 else 0.9),
                            (0.85 if kk == 0 else zf - 0.1))
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, red, bevel=0.03)
    body.box((0, 0.42, zf - 0.08), (W, 0.3, 0.18), material("black_trim"), bevel=0.04)
    body.box((0, 0.62, zf - 0.02), (0.8, 0.14, 0.04), material("grey_trim"))
    body.hexa({(i, j, kk): ((-hw if i == 0 else hw) * (1 if j == 0 else 0.96), 0.5 if j == 0 else 1.02,
                            (zr + 0.05 if kk == 0 else -1.25))
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, red, bevel=0.03)
    body.box((0, 0.42, zr + 0.05), (W, 0.3, 0.16), material("black_trim"), bevel=0.04)
    body.box((0, 0.35, 0), (W - 0.2, 0.12, L - 0.5), material("black_trim"))
    body.box((0, 0.47, -0.2), (W - 0.14, 0.06, 2.0), material("floor"))
    # Cabin: screen, roof, pillars, side and rear glass.
    body.hexa({(i, j, kk): ((-hw + 0.08 if i == 0 else hw - 0.08) * (1 if j == 0 else 0.88), 1.0 if j == 0 else 1.5,
                            (0.85 if j == 0 else 0.25) - (0.02 if kk == 0 else 0))
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, glass)
    body.hexa({(i, j, kk): ((-hw + 0.12 if i == 0 else hw - 0.12), 1.5 if j == 0 else 1.56, (-1.05 if kk == 0 else 0.3))
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, red, bevel=0.02)
    for s in (-1, 1):
        for z0, z1, zt0, zt1 in ((0.82, 0.9, 0.22, 0.3), (-1.25, -1.1, -1.05, -0.95)):
            body.hexa({(i, j, kk): (s * (hw - 0.06 - (0.0 if i == (s > 0) else 0.06)) * (1 if j == 0 else 0.9),
                                    1.0 if j == 0 else 1.52, (z0 if j == 0 else zt0) if kk == 0 else (z1 if j == 0 else zt1))
                       for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, red)
        body.hexa({(i, j, kk): (s * (hw - 0.03 - (0.0 if i == (s > 0) else 0.02)) * (1 if j == 0 else 0.9),
                                1.02 if j == 0 else 1.48, (-1.1 if j == 0 else -0.95) if kk == 0 else (0.82 if j == 0 else 0.22))
                   for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, glass)
        body.box((s * (hw + 0.08), 1.08, 0.72), (0.14, 0.09, 0.16), red, bevel=0.02)
    body.hexa({(i, j, kk): ((-hw + 0.14 if i == 0 else hw - 0.14) * (1 if j == 0 else 0.9), 1.02 if j == 0 else 1.5,
                            (-1.25 if j == 0 else -1.05) + (0.02 if kk else 0))
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, glass)
    # Seats and the dashboard with its gauge binnacle.
    for x in (-0.38, 0.38):
        body.box((x, 0.62, -0.05), (0.5, 0.18, 0.5), material("black_trim"), bevel=0.04)
        body.box((x, 1.0, -0.32), (0.5, 0.7, 0.12), material("black_trim"), bevel=0.04, taper=(0, 0.05, 0.04))
    body.box((0, 0.88, 0.98), (W - 0.16, 0.22, 0.3), material("dash"), bevel=0.04)
    body.hexa({(i, j, kk): ((-0.7 if i == 0 else -0.06), 0.86 if j == 0 else 1.06, 0.96 if kk == 0 else 1.12)
               for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, material("dash"), bevel=0.02)
    body.box((-0.38, 0.86, 0.85), (0.1, 0.12, 0.3), material("dash"))
    body.cyl((-0.38, 0.95, 0.8), "z", 0.03, 0.35, material("black_trim"), segments=8)
    body.box((0.3, 0.74, 0.5), (0.18, 0.3, 0.4), material("dash"), bevel=0.03)
    body.cyl((0.3, 0.95, 0.45), "y", 0.025, 0.18, material("chrome"), segments=6)
    body.build()
    dash = k["Dashboard"]["position"]
    for name, key in (("Needle_Speed", "SpeedNeedle"), ("Needle_Rev", "RpmNeedle")):
        off = next(c for c in k["Dashboard"]["children"] if c["name"] == key)["position"]
        pos = (dash[0] + off[0], dash[1] + off[1], dash[2] + off[2])
        dial = Part("Dial_" + name[7:], ao=0.1)
        dial.cyl((0, 0, 0.003), "z", 0.08, 0.006, material("gauge"), segments=20,
                 uv=lambda x, y, z, ax: (0.5 + x / 0.16, 0.5 + y / 0.16))
        dial.cyl((0, 0, 0.0), "z", 0.088, 0.01, material("chrome"), segments=20)
        dial.build(at=pos)
        n = Part(name, ao=0.1)
        needle_geometry(n, 0.065, material("needle"))
        n.build(at=pos)
    # The steering wheel: rim, three spokes and the hub, turned about its node's y axis.
    sw = k["SteeringWheel"]
    wheel = Part("SteeringWheel", ao=0.1)
    segs = 20
    R = 0.18
    for i in range(segs):
        a0, a1 = 2 * math.pi * i / segs, 2 * math.pi * (i + 1) / segs
        wheel.hexa({(ii, j, kk): ((R - 0.015 + 0.03 * ii) * math.cos(a0 if kk == 0 else a1), (j - 0.5) * 0.03,
                                  (R - 0.015 + 0.03 * ii) * math.sin(a0 if kk == 0 else a1))
                    for ii in (0, 1) for j in (0, 1) for kk in (0, 1)}, material("black_trim"))
    wheel.cyl((0, 0.01, 0), "y", 0.05, 0.05, material("dash"), segments=10)
    wheel.cyl((0, 0.036, 0), "y", 0.03, 0.004, material("needle"), segments=10)
    for a in (0, 180, 270):   # left, right and bottom spokes seen from the driver
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        wheel.hexa({(i, j, kk): ((0.04 if kk == 0 else R - 0.01) * ca - (i - 0.5) * 0.035 * sa,
                                 (j - 0.5) * 0.018,
                                 (0.04 if kk == 0 else R - 0.01) * sa + (i - 0.5) * 0.035 * ca)
                    for i in (0, 1) for j in (0, 1) for kk in (0, 1)}, material("grey_trim"))
    wheel.build(at=tuple(sw["position"]), rot=tuple(sw["rotation"]))
    # Lamps and wheels at the scene's points.
    for name, key, mat, size in (("Lamp_L", None, "headlamp", (0.34, 0.12, 0.05)),
                                 ("Lamp_R", None, "headlamp", (0.34, 0.12, 0.05)),
                                 ("Brake_L", "BackLightL", "brakelamp", (0.4, 0.14, 0.04)),
                                 ("Brake_R", "BackLightR", "brakelamp", (0.4, 0.14, 0.04))):
        if key:
            pos = tuple(k[key]["position"])
        else:
            pos = ((-0.6 if name.endswith("L") else 0.6), 0.72, zf - 0.12)
        lamp = Part(name, origin=pos, ao=0.1)
        lamp.box(pos, size, material(mat), bevel=0.01)
        lamp.build()
    hb.empty("HeadLamp", tuple(k["HeadLamp"]["position"]))
    hb.empty("CameraCockpit", tuple(k["CockpitAnchor"]["position"]), rot=tuple(k["CockpitAnchor"]["rotation"]))
    for name, key in (("Wheel_FL", "WheelFL"), ("Wheel_FR", "WheelFR"), ("Wheel_RL", "WheelRL"), ("Wheel_RR", "WheelRR")):
        x, y, z = wheels[key]
        hb.wheel(name, (x, y, z), r, 0.22, 1 if x > 0 else -1, rim="rim", segments=18)
    arms(k)


def arms(k):
    """The driver's torso and arms, resting with both hands on the wheel rim at the IK targets."""
    hands = k["Hands"]
    hx, hy, hz = hands["position"]
    targets = {c["name"]: c["position"] for c in hands["children"]}
    eye = k["CockpitAnchor"]["position"]
    bones = {"Chest": ((eye[0], 0.75, eye[2] - 0.2), (eye[0], 1.12, eye[2] - 0.2), None)}
    for side, key, s in ((".L", "leftIkTarget", -1), (".R", "rightIkTarget", 1)):
        t = targets[key]
        hand = (hx + t[0], hy + t[1], hz + t[2])
        sh = (eye[0] + s * 0.2, 1.1, eye[2] - 0.15)
        # The elbow bends down and out, the way the hint points.
        mid = ((sh[0] + hand[0]) / 2 + s * 0.08, (sh[1] + hand[1]) / 2 - 0.12, (sh[2] + hand[2]) / 2)
        bones["Shoulder" + side] = ((eye[0], 1.1, eye[2] - 0.15), sh, "Chest")
        bones["UpperArm" + side] = (sh, mid, "Shoulder" + side)
        bones["LowerArm" + side] = (mid, (hand[0], hand[1], hand[2] - 0.06), "UpperArm" + side)
        bones["Hand" + side] = ((hand[0], hand[1], hand[2] - 0.06), (hand[0], hand[1], hand[2] + 0.04), "LowerArm" + side)
    order = ["Chest"] + [b + s for s in (".L", ".R") for b in ("Shoulder", "UpperArm", "LowerArm", "Hand")]
    arm = bpy.data.armatures.new("DriverRig")
    obj = bpy.data.objects.new("DriverRig", arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for name in order:
        head, tail, parent = bones[name]
        eb = arm.edit_bones.new(name)
        eb.head, eb.tail = B(*head), B(*tail)
        if parent:
            eb.parent = arm.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    p = Part("DriverArms", ao=1.4)
    jacket, skin = material("cloth_denim"), material("skin_light")
    p.bone = "Chest"
    c0, c1 = bones["Chest"][0], bones["Chest"][1]
    p.box((c0[0], (c0[1] + c1[1]) / 2, c0[2] - 0.02), (0.42, c1[1] - c0[1], 0.24), jacket, bevel=0.04)
    for side in (".L", ".R"):
        p.bone = "Shoulder" + side
        h, t, _ = bones["Shoulder" + side]
        p.box(t, (0.13, 0.11, 0.14), jacket, bevel=0.03)
        for bname, r0, r1, mat in (("UpperArm", 0.055, 0.048, jacket), ("LowerArm", 0.048, 0.04, jacket)):
            p.bone = bname + side
            h, t, _ = bones[bname + side]
            segment(p, h, t, r0, r1, mat)
        p.bone = "Hand" + side
        h, t, _ = bones["Hand" + side]
        p.box(((h[0] + t[0]) / 2, (h[1] + t[1]) / 2, (h[2] + t[2]) / 2), (0.06, 0.09, 0.11), skin, bevel=0.02)
        p.box((h[0], h[1] + 0.03, t[2] - 0.01), (0.035, 0.035, 0.05), skin, bevel=0.01)
    body = p.build()
    rig_bind(body, obj, p.vbone, order)


def segment(p, a, b, r0, r1, mat, seg=8):
    """A tapered tube from A to B (any direction), as a cylinder turned onto the segment."""
    import bmesh
    from mathutils import Matrix, Vector
    va, vb = B(*a), B(*b)
    d = vb - va
    q = Vector((0, 0, 1)).rotation_difference(d.normalized())
    m = Matrix.Translation((va + vb) / 2) @ q.to_matrix().to_4x4()
    tmp = bmesh.new()
    bmesh.ops.create_cone(tmp, cap_ends=True, cap_tris=False, segments=seg, radius1=r0, radius2=r1,
                          depth=d.length + 0.03, matrix=m)
    p._add(tmp, mat)


def rig_bind(mesh_obj, arm_obj, vbone, order):
    for b in order:
        mesh_obj.vertex_groups.new(name=b)
    by = {}
    for i, b in enumerate(vbone):
        by.setdefault(b, []).append(i)
    for b, idx in by.items():
        mesh_obj.vertex_groups[b].add(idx, 1.0, "REPLACE")
    mesh_obj.parent = arm_obj
    mesh_obj.modifiers.new("Rig", "ARMATURE").object = arm_obj


def main():
    out, only = hb.out_args()
    if only and "carkit_car" not in only:
        return
    hb.reset()
    car()
    print("carkit_car triangles", hb.tri_count())
    hb.export(os.path.join(out, "carkit", "carkit_car.glb"), animations=True, colors=False)


main()
