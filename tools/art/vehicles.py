"""The five coaches p1-p5 and, on the same wheelbases, the truck bodies the truck levels wear.

Wheel, seat, door, lamp, hitch and action-camera points are read from the vehicle prefabs, so
every attach node sits exactly where its game object is and the physics fits the picture.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
from hb import Part, material  # noqa: E402

REPO = os.path.dirname(os.path.dirname(hb.ART))
SPECS = {v["name"]: v for v in json.load(open(os.path.join(REPO, "assets/levels/vehicles.json")))["vehicles"]}

# How each coach differs: windscreen rake, window sill, side panes, seats, and extras.
STYLE = {
    "p1": dict(rake=0.06, sill=1.35, panes=5, seat="seat_red", nose=0.05, ac=True, dest=True, skirt=0.35),
    "p2": dict(rake=0.22, sill=1.60, panes=6, seat="seat_fabric", nose=0.12, dest=True, skirt=0.40),
    "p3": dict(rake=0.40, sill=1.80, panes=7, seat="seat_fabric", nose=0.18, skirt=0.42),
    "p4": dict(rake=0.75, sill=1.90, panes=7, seat="seat_fabric", nose=0.25, skylights=True, skirt=0.42),
    "p5": dict(rake=0.55, sill=1.85, panes=8, seat="seat_royal", nose=0.22, chrome=True, roofcap=True,
               skirt=0.40),
}


def prefab(name):
    d = json.load(open(os.path.join(REPO, "assets/prefabs/vehicles/%s.json" % name)))["object"]

    def find(node, path):
        for part in path.split("/"):
            node = next(c for c in node.get("children", []) if c["name"] == part)
        return node

    wheels = []
    for w in find(d, "Wheels")["children"]:
        r = next(c for c in w["components"] if c["type"] == "WheelCollider")["radius"]
        wheels.append((w["name"], tuple(w["position"]), r))
    seats = [tuple(s["position"]) for s in find(d, "Body/Seats")["children"]]
    body = {c["name"]: c for c in find(d, "Body")["children"]}
    cam = find(d, "ActionCamera")
    rack = [(c["position"], c["children"][0]["scale"]) for c in find(d, "RoofRack")["children"]]
    return dict(wheels=wheels, seats=seats, door=tuple(find(d, "Door")["position"]),
                hitch=tuple(find(d, "Hitch")["position"]),
                lamps=[tuple(body[n]["position"]) for n in ("HeadlightL", "HeadlightR")],
                brakes=[tuple(body[n]["position"]) for n in ("TaillightL", "TaillightR")],
                camera=(tuple(cam["position"]), tuple(cam.get("rotation", (0, 0, 0)))), rack=rack)


def wheel_name(prefab_name):
    """W0L -> Wheel_FL, W1R -> Wheel_RR, W2L -> Wheel_RL2 (the rearmost of a tandem)."""
    axle, side = int(prefab_name[1]), prefab_name[2]
    return "Wheel_" + ("F" if axle == 0 else "R") + side + ("2" if axle == 2 else "")


def arches(wheels, clearance=0.1):
    """The (z0, z1, top) spans the wheel arches cut from the side walls, tandem axles merged."""
    spans = []
    for _, (x, y, z), r in wheels:
        if x < 0:
            continue
        a = (z - r - clearance, z + r + clearance, y + r + clearance)
        if spans and a[1] > spans[-1][0] - 0.15 and a[0] < spans[-1][1] + 0.15:
            s = spans[-1]
            spans[-1] = (min(s[0], a[0]), max(s[1], a[1]), max(s[2], a[2]))
        else:
            spans.append(a)
    return sorted(spans)


def wall_outline(z0, z1, y0, y1, cuts):
    """A side wall from Z0 to Z1 and Y0 to Y1 with arch notches (z0, z1, top) cut from below."""
    pts = [(z0, y0)]
    for a, b, top in cuts:
        if b <= z0 or a >= z1:
            continue
        a, b = max(a, z0), min(b, z1)
        w = b - a
        pts += [(a, y0), (a + w * 0.08, top - (top - y0) * 0.35), (a + w * 0.3, top),
                (b - w * 0.3, top), (b - w * 0.08, top - (top - y0) * 0.35), (b, y0)]
    pts += [(z1, y0), (z1, y1), (z0, y1)]
    # Drop repeated points where a notch meets an end.
    out = []
    for p in pts:
        if not out or (abs(out[-1][0] - p[0]) > 1e-6 or abs(out[-1][1] - p[1]) > 1e-6):
            out.append(p)
    if abs(out[0][0] - out[-1][0]) < 1e-6 and abs(out[0][1] - out[-1][1]) < 1e-6:
        out.pop()
    return out


def add_common_nodes(pf, spec, segments=18):
    """Seats, camera and wheel nodes every body carries, whatever it looks like."""
    for i, (x, y, z) in enumerate(pf["seats"]):
        hb.empty("Seat_%02d" % (i + 1), (x, y, z))
    pos, rot = pf["camera"]
    hb.empty("CameraAction", pos, rot=rot)
    hb.empty("Hitch", pf["hitch"])
    for name, (x, y, z), r in pf["wheels"]:
        width = 0.30 if r < 0.53 else 0.32
        hb.wheel(wheel_name(name), (x, y, z), r, width, 1 if x > 0 else -1, segments=segments)


def lamp_nodes(pf, zf, zr, kind="coach"):
    for name, (x, y, z) in zip(("Lamp_L", "Lamp_R"), pf["lamps"]):
        p = Part(name, origin=(x, y, z), ao=0.1)
        p.box((x, y, zf + 0.01), (0.42, 0.22, 0.05), material("chrome"), bevel=0.02)
        p.box((x, y, zf + 0.03), (0.36, 0.17, 0.03), material("headlamp"))
        p.box((x - 0.28 * (1 if x > 0 else -1) * -1, y - 0.2, zf + 0.02), (0.14, 0.08, 0.03), material("indicator"))
        p.build()
    for name, (x, y, z) in zip(("Brake_L", "Brake_R"), pf["brakes"]):
        p = Part(name, origin=(x, y, z), ao=0.1)
        p.box((x, y, zr - 0.01), (0.32, 0.3, 0.05), material("black_trim"), bevel=0.015)
        p.box((x, y + 0.04, zr - 0.03), (0.26, 0.16, 0.03), material("brakelamp"))
        p.box((x, y - 0.09, zr - 0.03), (0.26, 0.06, 0.03), material("indicator"))
        p.build()


def coach(name):
    spec, st, pf = SPECS[name], STYLE[name], prefab(name)
    L, W, H = spec["length"], spec["width"], spec["height"]
    zf, zr, hw = L / 2, -L / 2, W / 2
    sill, top = st["sill"], H - 0.32
    skirt = st["skirt"]
    livery = material("livery", tex="livery_" + name)
    trim = material("trim", color=hb.PALETTE["coaches"][name]["trim"])
    body_plain = material("body", color=hb.PALETTE["coaches"][name]["body"])
    uv = hb.livery_uv(zr, zf, skirt, sill)
    cuts = arches(pf["wheels"])
    fr = next(c for c in cuts if c[0] > 0)
    dx, dy, dz = pf["door"]
    door0, door1 = fr[1] + 0.02, min(fr[1] + 0.97, zf - st["rake"] - 0.2)
    rake = st["rake"]

    body = Part("Body", ao=H)
    t = 0.07
    for s in (-1, 1):
        x0, x1 = s * (hw - t), s * hw
        z0, z1 = zr + 0.12, zf - st["nose"]
        segments = [(z0, z1)] if s < 0 else [(z0, door0), (door1, z1)]
        for a, b in segments:
            body.prism(wall_outline(a, b, skirt, sill, cuts), min(x0, x1), max(x0, x1), livery, uv=uv)
        # The window band: pillars between panes, the door bay left open on the kerb side.
        glass_z0, glass_z1 = zr + 0.35, zf - rake - 0.18
        spans = [(glass_z0, glass_z1)] if s < 0 else [(glass_z0, door0 - 0.08), (door1 + 0.08, glass_z1)]
        for a, b in spans:
            panes = max(1, round(st["panes"] * (b - a) / (glass_z1 - glass_z0)))
            hb.window_strip(body, s * (hw - 0.035), a, b, sill + 0.04, top - 0.04, panes, pillar=0.14,
                            mat_glass="glass", mat_pillar=body_plain, thickness=0.03)
            body.box((s * (hw - 0.035), (sill + top) / 2, a - 0.09), (t, top - sill, 0.18), body_plain)
            body.box((s * (hw - 0.035), (sill + top) / 2, b + 0.09), (t, top - sill, 0.18), body_plain)
        # The A pillar following the windscreen rake, and the rear corner.
        body.hexa({(i, j, k): (s * (hw - (0.0 if i == (s > 0) else t)) if True else 0,
                               sill if j == 0 else top,
                               (zf - st["nose"] + (0 if k else -0.22)) - (rake if j else 0))
                   for i in (0, 1) for j in (0, 1) for k in (0, 1)}, body_plain)
        body.box((s * (hw - t / 2), (sill + top) / 2, zr + 0.22), (t, top - sill, 0.22), body_plain)
    # Nose below the windscreen, rear wall, roof.
    body.hexa({(i, j, k): ((-hw if i == 0 else hw), skirt if j == 0 else sill,
                           (zf - 0.02 if k else zf - st["nose"] - 0.05) - (st["nose"] - 0.02 if (j == 0 and k) else 0))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, body_plain, bevel=0.05)
    body.box((0, (skirt + sill) / 2, zr + 0.07), (W, sill - skirt, 0.14), body_plain, bevel=0.04)
    body.box((0, (top + H) / 2, zr + 0.06), (W - 0.02, H - top, 0.12), body_plain)
    roof_front = zf - st["nose"] - rake
    body.hexa({(i, j, k): ((-hw if i == 0 else hw) * (0.97 if j else 1.0), top if j == 0 else H,
                           (roof_front if k else zr) - (0.25 if (j and k) else 0) + (0.1 if (j and not k) else 0))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, trim, bevel=0.06)
    # Windscreen and rear window.
    body.hexa({(i, j, k): ((-hw + 0.09 if i == 0 else hw - 0.09), sill if j == 0 else top,
                           (zf - st["nose"] - (rake if j else 0)) - (0.03 if k == 0 else 0))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material("glass"))
    body.box((0, (sill + top) / 2 + 0.1, zr + 0.04), (W - 0.3, top - sill - 0.4, 0.03), material("glass"))
    # Bumpers, grille, mirrors, chassis.
    body.box((0, skirt + 0.12, zf + 0.02), (W + 0.02, 0.3, 0.16), material("black_trim"), bevel=0.04)
    body.box((0, skirt + 0.12, zr - 0.02), (W + 0.02, 0.3, 0.16), material("black_trim"), bevel=0.04)
    body.box((0, sill - 0.35, zf - 0.01), (W * 0.45, 0.28, 0.04), material("grey_trim"), bevel=0.01)
    for s in (-1, 1):
        body.box((s * (hw + 0.25), top - 0.35, zf - st["nose"] - rake - 0.1), (0.08, 0.38, 0.16),
                 material("black_trim"), bevel=0.02)
        body.box((s * (hw + 0.12), top - 0.08, zf - st["nose"] - rake - 0.1), (0.24, 0.04, 0.04),
                 material("black_trim"))
    body.box((0, 0.7, 0), (W - 0.7, 0.5, L - 1.0), material("black_trim"))
    # Wheel housings inside over the arches, seen through the doorway and windows.
    for a, b, tp in cuts:
        for s in (-1, 1):
            body.box((s * (hw - 0.3), (1.0 + tp) / 2, (a + b) / 2), (0.46, tp - 1.0 + 0.04, b - a), material("floor"))
    # The entry steps up from the kerb to the floor inside the doorway.
    s_door = 1 if dx > 0 else -1
    for i, (y, inset) in enumerate(((0.45, 0.07), (0.72, 0.3))):
        body.box((s_door * (hw - inset - 0.2), y - 0.05, (door0 + door1) / 2), (0.4, 0.1, door1 - door0 - 0.04),
                 material("grey_trim"), bevel=0.01)
        body.box((s_door * (hw - inset - 0.2), (y + skirt) / 2 - 0.05, (door0 + door1) / 2),
                 (0.4, y - skirt - 0.1, door1 - door0 - 0.04), material("floor"))
    # Floor, seats, driver's place.
    body.box((0, 0.95, 0), (W - 2 * t, 0.1, L - 0.3), material("floor"))
    seat = material(st["seat"])
    for (x, y, z) in pf["seats"]:
        body.box((x, y + 0.4, z), (0.42, 0.1, 0.44), seat, bevel=0.03)
        body.box((x, y + 0.75, z - 0.24), (0.42, 0.62, 0.08), seat, bevel=0.03, taper=(0, 0.04, 0))
        body.box((x, y + 0.2, z), (0.06, 0.35, 0.06), material("grey_trim"))
    drv_x, drv_z = -hw + 0.6, zf - st["nose"] - rake - 0.9
    body.box((drv_x, 1.4, drv_z), (0.48, 0.12, 0.48), material("black_trim"), bevel=0.03)
    body.box((drv_x, 1.8, drv_z - 0.25), (0.48, 0.7, 0.1), material("black_trim"), bevel=0.03)
    body.box((0, sill - 0.1, zf - st["nose"] - 0.3), (W - 0.2, 0.25, 0.5), material("dash"), bevel=0.03)
    body.cyl((drv_x, sill + 0.1, drv_z + 0.55), "z", 0.22, 0.04, material("black_trim"), segments=10)
    # Roof rack rails where the cargo levels load the roof.
    for (x, y, z), (sx, sy, sz) in pf["rack"]:
        body.box((x, y, z), (sx, sy * 0.6, sz), material("grey_trim"), bevel=0.02)
        if sz > 1:
            for zz in (z - sz / 2 + 0.3, z, z + sz / 2 - 0.3):
                body.box((x, (y + H) / 2 - 0.05, zz), (sx, y - H, 0.1), material("grey_trim"))
    if st.get("ac"):
        body.box((0, H + 0.12, -0.5), (1.5, 0.24, 2.2), trim, bevel=0.06)
        body.box((0, H + 0.25, -0.5), (1.2, 0.04, 1.8), material("grey_trim"))
    if st.get("skylights"):
        for z in (-3.0, -0.5, 2.0):
            body.box((0, H + 0.03, z), (0.9, 0.08, 0.9), material("glass_dark"), bevel=0.03)
    if st.get("roofcap"):
        body.box((0, H + 0.08, -0.3), (W - 0.4, 0.16, L - 3.0), trim, bevel=0.07)
    if st.get("chrome"):
        for s in (-1, 1):
            body.box((s * (hw + 0.005), sill - 0.08, -0.2), (0.02, 0.05, L - 1.2), material("chrome"))
    if st.get("dest"):
        label = {"p1": "dest_city", "p2": "dest_regional"}[name]
        body.box((0, top + 0.12, zf - st["nose"] - rake - 0.02), (W * 0.6, 0.18, 0.03),
                 material("sign", tex=label), uv=hb.board_uv("z", 0.0, W * 0.6, top + 0.03, 0.18))
    body.build()

    # The door: a plug-slide panel whose pivot is the prefab's Door point.
    door = Part("Door", origin=(dx, dy, dz), ao=H)
    cz, w = (door0 + door1) / 2, door1 - door0
    s = 1 if dx > 0 else -1
    door.box((s * (hw + 0.01), (skirt + 0.1 + sill) / 2 + 0.05, cz), (0.05, sill - skirt - 0.1, w - 0.04), trim,
             bevel=0.015)
    door.box((s * (hw + 0.01), (sill + top) / 2 + 0.05, cz), (0.04, top - sill, w - 0.04), material("glass"))
    door.box((s * (hw + 0.015), (sill + top) / 2 + 0.05, cz), (0.05, top - sill, 0.06), material("black_trim"))
    door.box((s * (hw + 0.02), sill - 0.2, cz - w / 2 + 0.1), (0.03, 0.25, 0.04), material("chrome"))
    dobj = door.build()
    # "open" slides it out and back along the body, "close" brings it home. The open track is laid
    # last so the door rests shut in the file.
    rest = dobj.location.copy()
    out = rest + hb.B(s * 0.14, 0, 0)
    back = out + hb.B(0, 0, -(w - 0.05))
    for clip, keys in (("close", [(1, back), (12, out), (16, rest)]), ("open", [(1, rest), (5, out), (16, back)])):
        for f, loc in keys:
            dobj.location = loc
            dobj.keyframe_insert("location", frame=f)
        hb.push_action(dobj, clip)
    dobj.location = rest

    lamp_nodes(pf, zf, zr)
    add_common_nodes(pf, spec)
    bpy_scene_end(16)


def truck(name):
    """A cab-over truck on coach NAME's wheelbase, pulling its trailer from the prefab hitch."""
    spec, pf = SPECS[name], prefab(name)
    L, W = spec["length"], spec["width"]
    zf, zr, hw = L / 2, -L / 2, W / 2
    livery = material("livery", tex="livery_truck")
    cabcol = material("body", color=hb.PALETTE["coaches"]["truck"]["body"])
    frame = material("black_trim")
    front = next(z for _, (x, y, z), r in pf["wheels"] if "W0" in _)
    r0 = pf["wheels"][0][2]
    cab0, cabtop = front - 1.1, 3.1
    body = Part("Body", ao=3.2)
    # Chassis rails the whole length, cross members, fuel tank, mudguards.
    for s in (-1, 1):
        body.box((s * 0.48, 0.92, (zf - 0.2 + zr + 0.2) / 2), (0.14, 0.28, L - 0.4), frame)
    for z in range(int(zr + 1), int(zf), 2):
        body.box((0, 0.92, z), (0.82, 0.12, 0.1), frame)
    body.cyl((-0.85, 0.85, cab0 - 1.0), "z", 0.32, 1.2, material("chrome"), segments=10)
    body.box((0.85, 0.85, cab0 - 0.8), (0.45, 0.55, 0.7), material("grey_trim"), bevel=0.03)
    for _, (x, y, z), r in pf["wheels"]:
        if "W0" in _:
            continue
        body.box((x + (0.02 if x > 0 else -0.02), y + r + 0.07, z), (0.36, 0.05, 2 * r + 0.3), frame, bevel=0.015)
    # The cab: a bevelled box with a raked screen, roof fairing and steps.
    body.box((0, (1.05 + cabtop) / 2, (cab0 + zf) / 2), (W, cabtop - 1.05, zf - cab0), cabcol, bevel=0.1,
             taper=(0.25, 0, 0.05))
    body.box((0, cabtop + 0.3, (cab0 + zf) / 2 - 0.2), (W - 0.25, 0.6, zf - cab0 - 0.7), cabcol, bevel=0.12,
             taper=(0.6, 0, 0.2))
    body.hexa({(i, j, k): ((-hw + 0.15 if i == 0 else hw - 0.15), 2.05 if j == 0 else cabtop - 0.1,
                           zf + 0.015 - (0.23 if j else 0) - (0.03 if k == 0 else 0))
               for i in (0, 1) for j in (0, 1) for k in (0, 1)}, material("glass"))
    for s in (-1, 1):
        hb.window_strip(body, s * (hw + 0.005), zf - 1.0, zf - 0.25, 2.05, cabtop - 0.15, 1)
        body.box((s * (hw + 0.01), 1.55, zf - 0.62), (0.03, 0.9, 0.8), livery,
                 uv=hb.livery_uv(zf - 2.6, zf + 1.0, 0.8, 2.4))
        body.box((s * (hw + 0.28), 2.5, zf - 0.1), (0.08, 0.4, 0.16), frame, bevel=0.02)
        body.box((s * (hw + 0.14), 2.75, zf - 0.1), (0.28, 0.04, 0.04), frame)
        body.box((s * (hw - 0.2), 0.6, zf - 0.6), (0.4, 0.06, 0.3), material("grey_trim"))
    body.box((0, 1.55, zf + 0.02), (W * 0.7, 0.7, 0.04), material("grey_trim"), bevel=0.01)
    for y in (1.35, 1.5, 1.65, 1.8):
        body.box((0, y, zf + 0.045), (W * 0.66, 0.05, 0.02), frame)
    body.box((0, 0.72, zf + 0.05), (W + 0.02, 0.35, 0.2), frame, bevel=0.04)
    # Inside the cab: two seats, the dash and the wheel, seen through the screen.
    for x in (-hw + 0.6, hw - 0.6):
        body.box((x, 1.55, zf - 1.3), (0.5, 0.12, 0.5), material("seat_fabric"), bevel=0.03)
        body.box((x, 1.95, zf - 1.55), (0.5, 0.7, 0.1), material("seat_fabric"), bevel=0.03)
    body.box((0, 1.95, zf - 0.35), (W - 0.3, 0.3, 0.45), material("dash"), bevel=0.03)
    body.cyl((-hw + 0.6, 2.15, zf - 0.7), "z", 0.22, 0.04, frame, segments=12)
    # Sun visor with a row of marker lamps, and side steps under the doors.
    body.box((0, cabtop - 0.02, zf + 0.12), (W - 0.3, 0.06, 0.3), cabcol, bevel=0.02)
    for i in range(5):
        body.cyl(((i - 2) * 0.35, cabtop + 0.04, zf + 0.15), "z", 0.06, 0.06, material("indicator"), segments=8)
    for s in (-1, 1):
        for y in (0.55, 0.9):
            body.box((s * (hw - 0.15), y, zf - 0.75), (0.3, 0.05, 0.5), material("steel"), bevel=0.01)
    # Exhaust stack and air horns behind the cab, air tanks on the rails.
    body.cyl((hw - 0.25, cabtop + 0.2, cab0 - 0.15), "y", 0.08, 1.6, material("chrome"), segments=10)
    body.cyl((hw - 0.25, cabtop + 1.0, cab0 - 0.15), "y", 0.1, 0.05, frame, segments=10)
    for s in (-1, 1):
        body.cyl((s * 0.4, cabtop + 0.65, zf - 0.9), "z", 0.05, 0.5, material("chrome"), segments=8,
                 radius2=0.09)
        body.cyl((s * 0.62, 0.75, cab0 - 2.4), "z", 0.17, 1.0, material("grey_trim"), segments=10)
    # Fifth wheel plate and rear light bar over the hitch.
    hx, hy, hz = pf["hitch"]
    body.cyl((0, 1.12, zr + 1.6), "y", 0.55, 0.1, material("steel"), segments=12)
    body.box((0, 1.0, zr + 0.1), (W - 0.1, 0.16, 0.18), frame)
    body.box((0, hy, hz + 0.3), (0.16, 0.16, 0.7), material("steel"))
    body.build()
    dx, dy, dz = pf["door"]
    door = Part("Door", origin=(dx, dy, dz), ao=3.0)
    s = 1 if dx > 0 else -1
    door.box((s * (hw + 0.02), 1.6, zf - 0.62), (0.03, 0.05, 0.6), material("chrome"))
    door.build()
    lamp_nodes(pf, zf + 0.02, zr)
    add_common_nodes(pf, spec, segments=24)
    bpy_scene_end(1)


def bpy_scene_end(frames):
    import bpy
    bpy.context.scene.frame_end = frames
    bpy.context.scene.frame_set(1)


def main():
    out, only = hb.out_args()
    for name in ("p1", "p2", "p3", "p4", "p5"):
        for kind, fn in (("coach", coach), ("truck", truck)):
            model = "%s_%s" % (kind, name)
            if only and model not in only:
                continue
            hb.reset()
            fn(name)
            print(model, "triangles", hb.tri_count())
            hb.export(os.path.join(out, "vehicles", model + ".glb"), animations=(kind == "coach"))


main()
