"""Small builders for scene-file objects: named objects, greybox shapes, poses on the ground."""
import math


def r3(v):
    """Rounds a vector so the generated files stay short and stable."""
    return [round(float(x), 3) + 0.0 for x in v]


def obj(name, position=None, rotation=None, scale=None, tag=None, active=None,
        components=None, children=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None and any(position):
        o["position"] = r3(position)
    if rotation is not None and any(rotation):
        o["rotation"] = r3(rotation)
    if scale is not None and list(scale) != [1, 1, 1]:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, color, unlit=False, pattern=None, shadows=True, tint=None):
    m = {"color": color}
    if tint is not None:
        m["tintColor"] = tint
    if unlit:
        m["unlit"] = True
    if pattern:
        m["pattern"] = pattern
    c = {"type": "MeshRenderer", "mesh": mesh, "material": m}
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
