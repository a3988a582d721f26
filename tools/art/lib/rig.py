"""The one skeleton every person shares, its rigid skinning, and the pose keys the clips are made of.

Nineteen bones: Hips, Spine, Chest, Neck, Head, and per side Shoulder, UpperArm, LowerArm, Hand,
Thigh, Shin, Foot (".L" on the person's left, game -x). A person stands on the origin facing +z.
Poses are given as swings in degrees: a positive swing moves the bone's tip forward (toward +z),
a positive spread moves it out to the person's side; Hips can also be moved in metres.
"""
import math

import bpy
from mathutils import Quaternion, Vector

import hb
from hb import B


def skeleton(h=1.0, w=1.0):
    """Bone (head, tail, parent) in game space for a person of height scale H and width scale W."""
    hip, waist, chest, neck, skull = 0.92 * h, 1.08 * h, 1.30 * h, 1.46 * h, 1.56 * h
    sh = 0.19 * w
    bones = {
        "Hips": ((0, hip, 0), (0, waist, 0), None),
        "Spine": ((0, waist, 0), (0, chest, 0), "Hips"),
        "Chest": ((0, chest, 0), (0, neck, 0), "Spine"),
        "Neck": ((0, neck, 0), (0, skull, 0), "Chest"),
        "Head": ((0, skull, 0), (0, skull + 0.24 * h, 0), "Neck"),
    }
    for side, s in ((".L", -1), (".R", 1)):
        bones["Shoulder" + side] = ((0, neck - 0.04 * h, 0), (s * sh, neck - 0.04 * h, 0), "Chest")
        bones["UpperArm" + side] = ((s * sh, neck - 0.04 * h, 0), (s * (sh + 0.02), 1.13 * h, 0), "Shoulder" + side)
        bones["LowerArm" + side] = ((s * (sh + 0.02), 1.13 * h, 0), (s * (sh + 0.03), 0.88 * h, 0.02), "UpperArm" + side)
        bones["Hand" + side] = ((s * (sh + 0.03), 0.88 * h, 0.02), (s * (sh + 0.03), 0.78 * h, 0.03), "LowerArm" + side)
        lx = s * 0.095 * w
        bones["Thigh" + side] = ((lx, hip, 0), (lx, 0.5 * h, 0.01), "Hips")
        bones["Shin" + side] = ((lx, 0.5 * h, 0.01), (lx, 0.08, -0.01), "Thigh" + side)
        bones["Foot" + side] = ((lx, 0.08, -0.01), (lx, 0.02, 0.16), "Shin" + side)
    return bones


ORDER = ["Hips", "Spine", "Chest", "Neck", "Head"] + [
    b + s for s in (".L", ".R") for b in ("Shoulder", "UpperArm", "LowerArm", "Hand", "Thigh", "Shin", "Foot")]


def armature(name, bones):
    arm = bpy.data.armatures.new(name)
    obj = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)
    bpy.ops.object.mode_set(mode="EDIT")
    for bname in ORDER:
        head, tail, parent = bones[bname]
        eb = arm.edit_bones.new(bname)
        eb.head, eb.tail = B(*head), B(*tail)
        eb.roll = 0.0
        if parent:
            eb.parent = arm.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def bind(mesh_obj, arm_obj, vbone):
    """Skins MESH_OBJ rigidly: each vertex follows the one bone named in VBONE."""
    for bname in ORDER:
        mesh_obj.vertex_groups.new(name=bname)
    by_bone = {}
    for i, b in enumerate(vbone):
        by_bone.setdefault(b, []).append(i)
    for b, idx in by_bone.items():
        mesh_obj.vertex_groups[b].add(idx, 1.0, "REPLACE")
    mesh_obj.parent = arm_obj
    mod = mesh_obj.modifiers.new("Rig", "ARMATURE")
    mod.object = arm_obj


def _axis(arm_obj, bone, toward):
    """The bone-local axis that turns its tip toward the armature-space direction TOWARD."""
    b = arm_obj.data.bones[bone]
    m = b.matrix_local.to_3x3()
    d = (m @ Vector((0, 1, 0))).normalized()
    a = d.cross(toward)
    if a.length < 1e-6:
        return None
    return (m.inverted() @ a.normalized()).normalized()


FORWARD = B(0, 0, 1)


def rotation(arm_obj, bone, swing=0.0, spread=0.0, twist=0.0):
    q = Quaternion()
    if swing:
        q = Quaternion(_axis(arm_obj, bone, FORWARD), math.radians(swing)) @ q
    if spread:
        b = arm_obj.data.bones[bone]
        side = -1.0 if bone.endswith(".L") else 1.0
        out = B(side, 0, 0)
        ax = _axis(arm_obj, bone, out) or Vector((0, 0, 1))
        q = Quaternion(ax, math.radians(spread)) @ q
    if twist:
        q = Quaternion(Vector((0, 1, 0)), math.radians(twist)) @ q
    return q


def key(arm_obj, frame, pose):
    """Keys POSE {bone: (swing, spread[, twist]) or "HipsMove": (dx, dy, dz)} at FRAME; bones not
    named go back to rest."""
    for pb in arm_obj.pose.bones:
        v = pose.get(pb.name, (0, 0))
        pb.rotation_mode = "QUATERNION"
        pb.rotation_quaternion = rotation(arm_obj, pb.name, *v)
        pb.keyframe_insert("rotation_quaternion", frame=frame)
    hips = arm_obj.pose.bones["Hips"]
    move = pose.get("HipsMove", (0, 0, 0))
    m = arm_obj.data.bones["Hips"].matrix_local.to_3x3().inverted()
    hips.location = m @ B(*move)
    hips.keyframe_insert("location", frame=frame)


def clip(arm_obj, name, frames):
    """Makes the clip NAME from [(frame, pose), ...] and lays it in its own NLA track."""
    arm_obj.animation_data_create()
    arm_obj.animation_data.action = bpy.data.actions.new(name)
    for f, pose in frames:
        key(arm_obj, f, pose)
    hb.push_action(arm_obj, name)


def mirror(pose):
    """POSE with left and right swapped (for the other half of a walk cycle)."""
    out = {}
    for k, v in pose.items():
        if k.endswith(".L"):
            out[k[:-2] + ".R"] = v
        elif k.endswith(".R"):
            out[k[:-2] + ".L"] = v
        else:
            out[k] = v
    return out


# The shared poses, game-space swings in degrees.
STAND = {"UpperArm.L": (0, 6), "UpperArm.R": (0, 6), "LowerArm.L": (8, 0), "LowerArm.R": (8, 0)}
# Seated on a cushion 0.45 m over the seat node (the floor): hips 0.56 m up, feet on the floor.
SIT = {"Thigh.L": (88, 3), "Thigh.R": (88, 3), "Shin.L": (-86, 0), "Shin.R": (-86, 0),
       "Foot.L": (-4, 0), "Foot.R": (-4, 0), "Spine": (-4, 0), "Chest": (2, 0),
       "UpperArm.L": (22, 8), "UpperArm.R": (22, 8), "LowerArm.L": (48, 0), "LowerArm.R": (48, 0),
       "HipsMove": (0, -0.36, -0.06)}


def walk_pose(phase):
    """The walk at PHASE 0 (left foot forward, contact) or 0.5 (passing, left leg under)."""
    if phase == 0:
        return {"Thigh.L": (24, 0), "Shin.L": (-6, 0), "Foot.L": (-10, 0),
                "Thigh.R": (-18, 0), "Shin.R": (-22, 0), "Foot.R": (12, 0),
                "UpperArm.L": (-18, 6), "UpperArm.R": (20, 6), "LowerArm.L": (10, 0), "LowerArm.R": (28, 0),
                "Spine": (3, 0, 4), "Chest": (0, 0, -6), "HipsMove": (0, -0.035, 0)}
    return {"Thigh.L": (-4, 0), "Shin.L": (-10, 0), "Thigh.R": (14, 0), "Shin.R": (-48, 0), "Foot.R": (6, 0),
            "UpperArm.L": (0, 6), "UpperArm.R": (0, 6), "LowerArm.L": (12, 0), "LowerArm.R": (12, 0),
            "Spine": (3, 0), "HipsMove": (0, 0.0, 0)}


def passenger_clips(arm_obj):
    w0, w1 = walk_pose(0), walk_pose(0.5)
    clip(arm_obj, "walk", [(1, w0), (7, w1), (13, mirror(w0)), (19, mirror(w1)), (25, w0)])
    breathe = dict(STAND, Chest=(2, 0), Head=(-2, 0, 6))
    clip(arm_obj, "idle", [(1, STAND), (25, breathe), (49, STAND)])
    half = {"Thigh.L": (50, 2), "Thigh.R": (50, 2), "Shin.L": (-60, 0), "Shin.R": (-60, 0),
            "Spine": (22, 0), "Chest": (8, 0), "UpperArm.L": (30, 10), "UpperArm.R": (30, 10),
            "LowerArm.L": (30, 0), "LowerArm.R": (30, 0), "HipsMove": (0, -0.25, -0.12)}
    clip(arm_obj, "sitdown", [(1, STAND), (12, half), (24, SIT)])
    clip(arm_obj, "sit", [(1, SIT), (25, dict(SIT, Head=(3, 0, -8))), (49, SIT)])
