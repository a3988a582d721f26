"""Passengers: low-poly people of several builds and outfits on the shared skeleton, with the
walk, idle, sitdown and sit clips. Each stands on the origin facing +z."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import hb  # noqa: E402
import rig  # noqa: E402
from hb import Part, material  # noqa: E402

# name: height and width scales, belly, skin, hair (colour, style), top, bottom, shoes, extras.
PEOPLE = {
    "passenger_01": dict(h=1.00, w=1.00, belly=0.0, skin="skin_light", hair=("hair_dark", "short"),
                         top="cloth_blue", bottom="cloth_denim", extra=()),
    "passenger_02": dict(h=0.95, w=0.92, belly=0.0, skin="skin_mid", hair=("hair_dark", "long"),
                         top="cloth_red", bottom="cloth_black", extra=("skirt",)),
    "passenger_03": dict(h=1.04, w=1.12, belly=0.06, skin="skin_dark", hair=("hair_dark", "bald"),
                         top="cloth_green", bottom="cloth_khaki", extra=("cap",)),
    "passenger_04": dict(h=0.97, w=1.05, belly=0.03, skin="skin_light", hair=("hair_grey", "short"),
                         top="cloth_grey", bottom="cloth_grey", extra=("coat", "hat")),
    "passenger_05": dict(h=1.02, w=0.95, belly=0.0, skin="skin_mid", hair=("hair_blond", "long"),
                         top="cloth_yellow", bottom="cloth_denim", extra=("backpack",)),
    "passenger_06": dict(h=0.90, w=0.90, belly=0.0, skin="skin_dark", hair=("hair_dark", "short"),
                         top="cloth_white", bottom="cloth_blue", extra=("backpack",)),
}


def limb(p, bones, bone, r0, r1, mat, seg=10):
    """A tapered limb along BONE from radius R0 at its head to R1 at its tail."""
    head, tail, _ = bones[bone]
    p.bone = bone
    mid = tuple((a + b) / 2 for a, b in zip(head, tail))
    length = sum((a - b) ** 2 for a, b in zip(head, tail)) ** 0.5
    # Limbs hang (nearly) along y; a slight overlap hides the joints when they bend.
    p.cyl(mid, "y", r1, length + 0.04, mat, segments=seg, radius2=r0)


def person(name, o, clips=rig.passenger_clips, gear=None):
    h, w = o["h"], o["w"]
    bones = rig.skeleton(h, w)
    arm = rig.armature("Rig", bones)
    p = Part("Body", ao=1.8 * h)
    skin, top, bottom = material(o["skin"]), material(o["top"]), material(o["bottom"])
    hair = material(o["hair"][0])
    shoe = material(o.get("shoes", "shoe"))
    hip = bones["Hips"][0][1]
    # Pelvis, belly, chest.
    p.bone = "Hips"
    p.box((0, hip - 0.02, 0), (0.32 * w, 0.2, 0.2 * w), bottom, bevel=0.03)
    p.box((0, hip + 0.07, 0), (0.33 * w, 0.04, 0.21 * w), material("cloth_black"), bevel=0.01)
    p.box((0.07 * w, hip + 0.07, 0.105 * w), (0.05, 0.035, 0.01), material("chrome"))
    if "skirt" in o["extra"]:
        p.box((0, hip - 0.16 * h, 0.0), (0.4 * w, 0.34 * h, 0.3 * w), bottom, bevel=0.03, taper=(0.05, 0.05, 0.06))
    p.bone = "Spine"
    p.box((0, (bones["Spine"][0][1] + bones["Spine"][1][1]) / 2, o["belly"] / 2),
          (0.32 * w, bones["Spine"][1][1] - bones["Spine"][0][1] + 0.04, (0.2 + o["belly"]) * w), top, bevel=0.04)
    p.bone = "Chest"
    c0, c1 = bones["Chest"][0][1], bones["Chest"][1][1]
    p.box((0, (c0 + c1) / 2, 0), (0.38 * w, c1 - c0 + 0.02, 0.22 * w), top, bevel=0.05, taper=(0.02, 0.02, 0.03))
    if "coat" in o["extra"]:
        p.bone = "Hips"
        p.box((0, hip - 0.12, -0.01), (0.36 * w, 0.32, 0.25 * w), top, bevel=0.03, taper=(0, 0, -0.02))
    if "backpack" in o["extra"]:
        p.bone = "Chest"
        p.box((0, c0 + 0.02, -0.19 * w), (0.28 * w, 0.36 * h, 0.14), material("cloth_black"), bevel=0.03)
    # Neck and head with hair.
    p.box((0, c1 - 0.01, 0), (0.2 * w, 0.04, 0.16 * w), top, bevel=0.015)
    p.bone = "Neck"
    n0, n1 = bones["Neck"][0][1], bones["Neck"][1][1]
    p.cyl((0, (n0 + n1) / 2, 0), "y", 0.055, n1 - n0 + 0.04, skin, segments=6)
    p.bone = "Head"
    hy = bones["Head"][0][1] + 0.11 * h
    p.sphere((0, hy, 0.0), 0.115 * h, skin, segments=12, rings=8, scale=(0.9, 1.05, 1.0))
    p.box((0, hy - 0.01, 0.11 * h), (0.03, 0.05, 0.03), skin)
    for s in (-1, 1):
        p.box((s * 0.04, hy + 0.02, 0.1 * h), (0.025, 0.025, 0.02), material("cloth_black"))
    style = o["hair"][1]
    if style != "bald":
        p.sphere((0, hy + 0.035, -0.012), 0.118 * h, hair, segments=12, rings=6, scale=(0.95, 0.8, 1.0))
    if style == "long":
        p.box((0, hy - 0.08, -0.07), (0.22, 0.26, 0.1), hair, bevel=0.03)
    if "cap" in o["extra"]:
        p.cyl((0, hy + 0.07, 0), "y", 0.12 * h, 0.07, material("cloth_red"), segments=10)
        p.box((0, hy + 0.045, 0.14), (0.18, 0.02, 0.12), material("cloth_red"))
    if "hat" in o["extra"]:
        p.cyl((0, hy + 0.06, 0), "y", 0.19 * h, 0.02, material("cloth_black"), segments=12)
        p.cyl((0, hy + 0.12, 0), "y", 0.11 * h, 0.12, material("cloth_black"), segments=10)
    # Arms: shirt-sleeved upper arm, bare forearm, hand.
    for side in (".L", ".R"):
        s = -1 if side == ".L" else 1
        p.bone = "Shoulder" + side
        p.box((s * 0.15 * w, bones["Shoulder" + side][0][1] - 0.01, 0), (0.12, 0.1, 0.14 * w), top, bevel=0.03)
        limb(p, bones, "UpperArm" + side, 0.055 * w, 0.045 * w, top)
        sleeve = top if "coat" in o["extra"] else skin
        limb(p, bones, "LowerArm" + side, 0.045 * w, 0.036 * w, sleeve, seg=8)
        p.bone = "Hand" + side
        hx, hy2, hz = bones["Hand" + side][0]
        p.box((hx, hy2 - 0.05, hz + 0.005), (0.05, 0.11, 0.08), skin, bevel=0.015)
        p.box((hx - s * 0.01, hy2 - 0.03, hz + 0.05), (0.03, 0.06, 0.03), skin, bevel=0.008)
        limb(p, bones, "Thigh" + side, 0.085 * w, 0.065 * w, bottom)
        limb(p, bones, "Shin" + side, 0.062 * w, 0.048 * w, bottom if "skirt" not in o["extra"] else skin, seg=8)
        p.bone = "Foot" + side
        fx = bones["Foot" + side][0][0]
        p.box((fx, 0.045, 0.05), (0.1, 0.09, 0.27), shoe, bevel=0.025)
    if gear:
        gear(p, bones)
    body = p.build()
    rig.bind(body, arm, p.vbone)
    clips(arm)
    return arm


def main():
    out, only = hb.out_args()
    for name, o in PEOPLE.items():
        if only and name not in only:
            continue
        hb.reset()
        person(name, o)
        hb.bpy_frames(49)
        print(name, "triangles", hb.tri_count())
        hb.export(os.path.join(out, "people", name + ".glb"), animations=True, colors=False)


if __name__ == "__main__":
    main()
