"""The world kit's models (assets/models/world) fitted to the scenery the levels place: each
piece keeps its collider and gets a child that draws the model in the collider's box.

The models' extents are read from the committed files, so a piece is fitted to the model as
it is drawn: the glTF file's +X is the scene's -X (the loader flips x), +Y up, +Z the front.
"""
import json
import math
import os
import struct

from shapes import obj, r3
from scenes.objects import model_renderer

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
_assets = SOURCE_ASSETS
_extents = {}


def load(assets):
    """Where the models are read from: the folder the scene is built into, or the source
    tree's models when that folder holds level data only."""
    global _assets
    _assets = assets
    _extents.clear()


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def _local(node):
    if "matrix" in node:
        m = node["matrix"]
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    t = node.get("translation", [0, 0, 0])
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    s = node.get("scale", [1, 1, 1])
    rot = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
           [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
           [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return [[rot[i][0] * s[0], rot[i][1] * s[1], rot[i][2] * s[2], t[i]] for i in range(3)] + [[0, 0, 0, 1]]


def extents(file):
    """The model's box in the scene's axes, as (min, max) corners."""
    if file in _extents:
        return _extents[file]
    path = os.path.join(_assets, file)
    if not os.path.exists(path):
        path = os.path.join(SOURCE_ASSETS, file)
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"glTF":
        raise ValueError(f"{path}: not a binary glTF file")
    length = struct.unpack("<I", data[12:16])[0]
    gltf = json.loads(data[20:20 + length])
    lo, hi = [math.inf] * 3, [-math.inf] * 3

    def walk(i, parent):
        node = gltf["nodes"][i]
        m = _mul(parent, _local(node))
        if "mesh" in node:
            for prim in gltf["meshes"][node["mesh"]]["primitives"]:
                acc = gltf["accessors"][prim["attributes"]["POSITION"]]
                a, b = acc["min"], acc["max"]
                for c in ([x, y, z, 1] for x in (a[0], b[0]) for y in (a[1], b[1]) for z in (a[2], b[2])):
                    p = [sum(m[r][k] * c[k] for k in range(4)) for r in range(3)]
                    for k in range(3):
                        lo[k], hi[k] = min(lo[k], p[k]), max(hi[k], p[k])
        for c in node.get("children", []):
            walk(c, m)

    eye = [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]
    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        walk(root, eye)
    if lo[0] == math.inf:
        raise ValueError(f"{path}: no meshes")
    # The loader flips x.
    box = ([-hi[0], lo[1], lo[2]], [-lo[0], hi[1], hi[2]])
    _extents[file] = box
    return box


def renderer(file, tint=None, decal=False, shadows=True):
    mat = {}
    if tint:
        mat["color"] = tint
    if decal:
        mat["decal"] = True
    c = model_renderer(file, **({"material": mat} if mat else {}))
    if not shadows:
        c["castShadows"] = False
    return c


def fitted(file, size, bottom, yaw=0, uniform=False, name="Model", **kw):
    """A child drawing `file` in the box `size` (x, y, z of its parent) centred on the parent's
    axis with its floor `bottom` metres up, the model turned by `yaw` (a multiple of 90
    degrees) so its front faces that way. `uniform` keeps the model's proportions, fitting
    the footprint's tighter side."""
    lo, hi = extents(file)
    m = [hi[k] - lo[k] for k in range(3)]
    c = [(hi[k] + lo[k]) / 2 for k in range(3)]
    across = round(yaw / 90) % 2 == 1
    want_x, want_z = (size[2], size[0]) if across else (size[0], size[2])
    s = [want_x / m[0], size[1] / m[1], want_z / m[2]]
    if uniform:
        u = min(s[0], s[2])
        s = [u, u, u]
    a = math.radians(yaw)
    x, z = c[0] * s[0], c[2] * s[2]
    px = -(x * math.cos(a) + z * math.sin(a))
    pz = -(-x * math.sin(a) + z * math.cos(a))
    return obj(name, position=[px, bottom - lo[1] * s[1], pz], rotation=[0, yaw % 360, 0], scale=r3(s),
               components=[renderer(file, **kw)])


def placed(file, position=None, yaw=0, scale=1.0, name="Model", **kw):
    """A child drawing `file` at its own size (times `scale`), its origin at `position`."""
    return obj(name, position=position, rotation=[0, yaw % 360, 0], scale=[scale] * 3 if scale != 1 else None,
               components=[renderer(file, **kw)])
