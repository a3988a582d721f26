"""Small builders for scene-file objects: named objects, greybox shapes, poses on the ground."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scenes.objects import mesh_renderer, placed as obj, r3, with_fields  # noqa: E402,F401  (obj, r3: for the level modules)


def renderer(mesh, color, unlit=False, pattern=None, shadows=True, tint=None):
    c = mesh_renderer(mesh, color, **with_fields({}, tintColor=tint, unlit=True if unlit else None,
                                                  pattern=pattern or None))
    if not shadows:
        c["castShadows"] = False
    return c


def shape(name, mesh, position, size, color, rotation=None, **kw):
    """A visible shape only: the object's scale is the shape's size."""
    return obj(name, position=position, rotation=rotation, scale=size,
               components=[renderer(mesh, color, **kw)])


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None and any(center):
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def solid_box(name, position, size, color, tag="env", rotation=None):
    """Scenery the vehicles bump into: a box drawn and collided at the same size."""
    return obj(name, position=position, rotation=rotation, tag=tag,
               components=[box_collider(size)],
               children=[shape("Model", "box", [0, 0, 0], size, color)])


def yaw_of(dx, dz):
    """Heading in degrees of a direction on the ground (0 looks along +Z, 90 along +X)."""
    return math.degrees(math.atan2(dx, dz)) % 360


def look_angles(frm, to):
    """Euler angles (pitch, yaw) that turn +Z from `frm` toward `to`."""
    dx, dy, dz = (to[0] - frm[0], to[1] - frm[1], to[2] - frm[2])
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


def rotate_y(point, yaw):
    """A local ground point (x, z) turned by `yaw` degrees."""
    a = math.radians(yaw)
    x, z = point
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))
