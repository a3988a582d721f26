"""Shared helpers for the Haulbay model scripts.

Every model is written in the game's own axes: x to the right, y up, z forward, metres.
Blender is z-up with its front view looking along +Y, so a game point (x, y, z) is placed at
Blender (-x, -z, y); the glTF exporter's y-up conversion then puts it at glTF (-x, y, z). The
result is the usual glTF layout: +Y up, front +Z, and the model's left side on +X, so the loader
turns glTF into game axes by mirroring x.

A Part gathers primitives (bevelled boxes, hexahedra, prisms, cylinders) into one mesh with a
material slot per palette entry, flat shaded, with box-projected UVs and a soft height-and-facing
ambient occlusion baked into the vertex colours.
"""
import inspect
import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ART, "lib"))
import textures  # noqa: E402

PALETTE = json.load(open(os.path.join(ART, "palette.json")))

_materials = {}
_images = {}


def B(x, y, z):
    """A game-space point in Blender's axes."""
    return Vector((-x, -z, y))


def game(v):
    """A Blender-space point back in game axes."""
    return (-v.x, v.z, -v.y)


def out_args():
    """The output folder and the model names asked for (empty: all) after the '--'."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(os.path.dirname(os.path.dirname(ART)), "assets", "models")
    return out, set(argv[1:])


def reset():
    """An empty scene, frame 1 at 24 fps, and no cached materials or images."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    _images.clear()
    scene = bpy.context.scene
    scene.render.fps = 24
    scene.frame_start = 1
    scene.frame_end = 1
    scene.frame_set(1)


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def linear(h):
    return tuple(srgb_to_linear(c) for c in hex_rgb(h))


def image(name):
    """The texture NAME from textures.py as a packed PNG inside the model."""
    if name in _images:
        return _images[name]
    pixels = textures.make(name)
    h, w = pixels.shape[0], pixels.shape[1]
    img = bpy.data.images.new(name, w, h, alpha=True)
    # Blender keeps rows bottom-up; the generators draw top-down.
    img.pixels.foreach_set(pixels[::-1].astype("float32").ravel())
    img.file_format = "PNG"
    img.pack()
    _images[name] = img
    return img


def material(key, color=None, tex=None, emit=None):
    """The palette material KEY, or a variant of it with its own colour, texture or glow."""
    spec = dict(PALETTE["materials"].get(key, {}))
    if color:
        spec["color"] = color
    if tex:
        spec["tex"] = tex
    if emit:
        spec["emit"] = emit
    name = key if not (color or tex or emit) else "%s_%s" % (key, (tex or color or emit).lstrip("#"))
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = linear(spec.get("color", "#ffffff")) + (1.0,)
    m.diffuse_color = linear(spec.get("color", "#ffffff")) + (spec.get("alpha", 1.0),)
    bsdf.inputs["Roughness"].default_value = spec.get("rough", 0.8)
    bsdf.inputs["Metallic"].default_value = spec.get("metal", 0.0)
    bsdf.inputs["Specular"].default_value = 0.3
    if "emit" in spec:
        bsdf.inputs["Emission"].default_value = linear(spec["emit"]) + (1.0,)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if "tex" in spec:
        node = nodes.new("ShaderNodeTexImage")
        node.image = image(spec["tex"])
        node.interpolation = "Linear"
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
        if spec.get("alpha", 1.0) < 1.0 or spec.get("cutout"):
            m.node_tree.links.new(node.outputs["Alpha"], bsdf.inputs["Alpha"])
    if spec.get("cutout"):
        # Painted lettering: texels are either paint or nothing.
        m.blend_method = "CLIP"
        m.alpha_threshold = 0.5
    if spec.get("alpha", 1.0) < 1.0:
        if "tex" not in spec:
            bsdf.inputs["Alpha"].default_value = spec["alpha"]
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


class Part:
    """One mesh node under construction. Coordinates are game space, relative to the model."""

    def __init__(self, name, origin=(0, 0, 0), ao=2.0):
        self.name = name
        self.origin = origin
        self.ao = ao
        self.bm = bmesh.new()
        self.uv = self.bm.loops.layers.uv.new("UVMap")
        self.mats = []
        self.bone = None    # the bone new vertices follow, for skinned parts
        self.vbone = []

    def _slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _add(self, tmp, mat, bevel=0.0, uv=None):
        """Bevels the primitive built alone in TMP, then copies it into this part."""
        if bevel > 0:
            bmesh.ops.bevel(tmp, geom=list(tmp.verts) + list(tmp.edges), offset=bevel, offset_type="OFFSET",
                            segments=1, profile=0.5, affect="EDGES", clamp_overlap=True)
        vmap = {v: self.bm.verts.new(v.co) for v in tmp.verts}
        self.vbone += [self.bone] * len(tmp.verts)
        faces = [self.bm.faces.new([vmap[v] for v in f.verts]) for f in tmp.faces]
        tmp.free()
        return self._finish(faces, mat, uv)

    def _finish(self, faces, mat, uv=None):
        bm = self.bm
        bm.normal_update()
        slot = self._slot(mat)
        scale = uv or 1.0
        # A UV function taking a fifth argument is told which way the face looks along its main
        # axis (+1 or -1 in game axes): lettering needs it to read the right way round from both
        # faces of a board.
        sided = callable(scale) and len(inspect.signature(scale).parameters) >= 5
        for f in faces:
            f.material_index = slot
            f.smooth = False
            n = f.normal
            ax = max(range(3), key=lambda i: abs(n[i]))
            facing = 1 if (-n.x, -n.y, n.z)[ax] > 0 else -1
            for loop in f.loops:
                gx, gy, gz = game(loop.vert.co)
                if sided:
                    loop[self.uv].uv = scale(gx, gy, gz, ax, facing)
                elif callable(scale):
                    loop[self.uv].uv = scale(gx, gy, gz, ax)
                elif ax == 0:   # Blender x: game sides
                    loop[self.uv].uv = (gz / scale, gy / scale)
                elif ax == 1:   # Blender y: game front and back
                    loop[self.uv].uv = (gx / scale, gy / scale)
                else:           # Blender z: game top and bottom
                    loop[self.uv].uv = (gx / scale, gz / scale)
        return faces

    def hexa(self, corners, mat, bevel=0.0, uv=None):
        """A six-sided solid from eight game-space corners keyed (i, j, k) for low/high x, y, z."""
        tmp = bmesh.new()
        bmesh.ops.create_cube(tmp, size=2.0)
        for v in tmp.verts:
            gx, gy, gz = game(v.co)
            v.co = B(*corners[(int(gx > 0), int(gy > 0), int(gz > 0))])
        # Corners given in another order would turn the solid inside out; face it outward again.
        bmesh.ops.recalc_face_normals(tmp, faces=list(tmp.faces))
        return self._add(tmp, mat, bevel, uv)

    def box(self, center, size, mat, bevel=0.0, uv=None, taper=None):
        """An axis-aligned box; TAPER (dz_front_top, dz_back_top, dx_top) pulls the top face in."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        t = taper or (0, 0, 0)
        c = {}
        for i in (0, 1):
            for j in (0, 1):
                for k in (0, 1):
                    x = cx + (hx - (t[2] if j else 0)) * (1 if i else -1)
                    z = cz + (hz if k else -hz)
                    if j:
                        z += -t[0] if k else t[1]
                    c[(i, j, k)] = (x, cy + (hy if j else -hy), z)
        return self.hexa(c, mat, bevel, uv)

    def prism(self, poly, x0, x1, mat, uv=None):
        """The game-space outline POLY of (z, y) points pushed across x from X0 to X1."""
        bm = self.bm
        a = [bm.verts.new(B(x0, y, z)) for z, y in poly]
        b = [bm.verts.new(B(x1, y, z)) for z, y in poly]
        self.vbone += [self.bone] * (2 * len(poly))
        faces = [bm.faces.new(a), bm.faces.new(list(reversed(b)))]
        n = len(poly)
        for i in range(n):
            j = (i + 1) % n
            faces.append(bm.faces.new((a[i], a[j], b[j], b[i])))
        bmesh.ops.recalc_face_normals(bm, faces=faces)
        return self._finish(faces, mat, uv)

    def cyl(self, center, axis, radius, length, mat, segments=12, radius2=None, uv=None, bevel=0.0):
        """A cylinder (or cone with RADIUS2) along game axis 'x', 'y' or 'z'."""
        rot = {"x": Matrix.Rotation(math.pi / 2, 4, "Y"),
               "y": Matrix.Identity(4),
               "z": Matrix.Rotation(math.pi / 2, 4, "X")}[axis]
        m = Matrix.Translation(B(*center)) @ rot
        tmp = bmesh.new()
        bmesh.ops.create_cone(tmp, cap_ends=True, cap_tris=False, segments=segments,
                              radius1=radius, radius2=radius if radius2 is None else radius2,
                              depth=length, matrix=m)
        return self._add(tmp, mat, bevel, uv)

    def sphere(self, center, radius, mat, segments=8, rings=5, scale=(1, 1, 1)):
        m = Matrix.Translation(B(*center)) @ Matrix.Diagonal((scale[0], scale[2], scale[1], 1))
        tmp = bmesh.new()
        bmesh.ops.create_uvsphere(tmp, u_segments=segments, v_segments=rings, radius=radius, matrix=m)
        return self._add(tmp, mat)

    def ico(self, center, radius, mat, subdiv=1, scale=(1, 1, 1), jitter=0.0, rng=None):
        """A faceted ball (a tree crown, a bush), its vertices pushed about by JITTER from RNG."""
        tmp = bmesh.new()
        bmesh.ops.create_icosphere(tmp, subdivisions=subdiv, radius=radius)
        for v in tmp.verts:
            g = game(v.co)
            k = 1.0 + (rng.uniform(-jitter, jitter) if rng else 0.0)
            v.co = B(center[0] + g[0] * scale[0] * k, center[1] + g[1] * scale[1] * k, center[2] + g[2] * scale[2] * k)
        return self._add(tmp, mat)

    def quad(self, pts, mat, uv=None):
        """A single face from game-space points (counter-clockwise seen from its front)."""
        vs = [self.bm.verts.new(B(*p)) for p in pts]
        self.vbone += [self.bone] * len(pts)
        f = self.bm.faces.new(vs)
        return self._finish([f], mat, uv)

    def tris(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)

    def build(self, parent=None, at=None, rot=None):
        """The finished object in the scene, pivot at ORIGIN, under PARENT if given. With AT the
        geometry is taken as already local and the node is put at AT, turned by the game's
        (pitch, yaw, roll) ROT."""
        bm = self.bm
        o = B(*self.origin)
        bmesh.ops.translate(bm, vec=-o, verts=list(bm.verts))
        me = bpy.data.meshes.new(self.name)
        bm.to_mesh(me)
        bm.free()
        for m in self.mats:
            me.materials.append(m)
        # Baked shade: lower and downward-facing surfaces are darker, as under a soft sky.
        col = me.vertex_colors.new(name="Col")
        for poly in me.polygons:
            nz = poly.normal.z
            face = 0.62 if nz < -0.5 else (1.0 if nz > 0.5 else 0.9)
            for li in poly.loop_indices:
                v = me.vertices[me.loops[li].vertex_index].co + o
                h = max(0.0, min(1.0, (v.z + 0.05) / self.ao))
                s = face * (0.68 + 0.32 * math.sqrt(h))
                col.data[li].color = (s, s, s, 1.0)
        obj = bpy.data.objects.new(self.name, me)
        bpy.context.scene.collection.objects.link(obj)
        if rot:
            turn(obj, rot)
        place(obj, at if at is not None else self.origin, parent)
        return obj


def livery_uv(z0, z1, y0, y1):
    """UVs into a livery texture for side panels running from Z0 (rear) to Z1 and Y0 to Y1: a face
    looking right (+x) reads the top half front-rightwards, one looking left the mirrored bottom
    half, so the lettering reads the right way round outside and in."""
    def uv(x, y, z, ax, facing):
        u = (z - z0) / (z1 - z0)
        v = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        right = facing > 0 if ax == 0 else x > 0
        return (u, 0.5 + 0.5 * v) if right else (1.0 - u, 0.5 * v)
    return uv


def board_uv(axis, u0, width, y0, height):
    """UVs for a sign lettered on both big faces of a board across game AXIS ('x' or 'z'): the
    lettering runs WIDTH metres from the board's centre line U0 and HEIGHT up from Y0, reading
    the right way round from either face; the edges take the corner texel."""
    ax = {"x": 0, "z": 1}[axis]

    def uv(x, y, z, face_ax, facing):
        if face_ax != ax:
            return (0.02, 0.02)
        # Seen from the face, the reader's right is +x on a face looking -z, -z on one looking -x.
        along = (x - u0) if axis == "z" else (u0 - z)
        return (0.5 - facing * along / width, (y - y0) / height)
    return uv


def place(obj, pos, parent=None):
    if parent is not None:
        obj.parent = parent
        obj.location = B(*pos) - parent.matrix_world.translation
    else:
        obj.location = B(*pos)
    bpy.context.view_layer.update()


def empty(name, pos, parent=None, rot=None):
    """An attach point. ROT is the game's (pitch, yaw, roll) in degrees, yaw about +y."""
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    if rot:
        turn(obj, rot)
    place(obj, pos, parent)
    return obj


def turn(obj, rot):
    """Sets the game's (pitch, yaw, roll) in degrees, applied roll, pitch, then yaw, on OBJ."""
    obj.rotation_mode = "YXZ"
    obj.rotation_euler = (math.radians(rot[0]), math.radians(rot[2]), -math.radians(rot[1]))


def wheel(name, center, radius, width, outer_sign, rim="rim", hub_bolts=True, parent=None, segments=18):
    """A tyre with rim and hub, pivot at the wheel centre; OUTER_SIGN is the side (+1 right, -1 left)."""
    p = Part(name, origin=center, ao=radius * 2)
    cx, cy, cz = center
    tyre_uv = lambda x, y, z, ax: ((math.atan2(y - cy, z - cz) / (2 * math.pi)) * 8, (x - cx) / width * 0.5 + 0.5)
    p.cyl(center, "x", radius, width, material("tyre"), segments=segments, uv=tyre_uv)
    # Sidewall shoulder, then the rim dish proud of it on the outer side.
    ox = cx + outer_sign * (width / 2)
    p.cyl((ox + outer_sign * 0.006, cy, cz), "x", radius * 0.66, 0.012, material(rim), segments=segments)
    p.cyl((ox + outer_sign * 0.02, cy, cz), "x", radius * 0.26, 0.03, material("grey_trim"), segments=8)
    if hub_bolts:
        for i in range(6):
            a = i * math.pi / 3
            p.cyl((ox + outer_sign * 0.03, cy + math.sin(a) * radius * 0.4, cz + math.cos(a) * radius * 0.4),
                  "x", radius * 0.05, 0.02, material("chrome"), segments=4)
    inner = cx - outer_sign * (width / 2)
    p.cyl((inner - outer_sign * 0.004, cy, cz), "x", radius * 0.55, 0.008, material("rim_dark"), segments=10)
    return p.build(parent)


def window_strip(part, side_x, z0, z1, y0, y1, panes, pillar=0.12, mat_glass="glass", mat_pillar=None,
                 thickness=0.03):
    """Glass panes along one side between Z0 and Z1, Y0 and Y1, split by PANES-1 pillars."""
    step = (z1 - z0) / panes
    for i in range(panes):
        a = z0 + i * step + (pillar / 2 if i else 0)
        b = z0 + (i + 1) * step - (pillar / 2 if i < panes - 1 else 0)
        part.box((side_x, (y0 + y1) / 2, (a + b) / 2), (thickness, y1 - y0, b - a), material(mat_glass))
    if mat_pillar:
        for i in range(1, panes):
            z = z0 + i * step
            part.box((side_x, (y0 + y1) / 2, z), (thickness + 0.05, y1 - y0, pillar), mat_pillar, bevel=0.01)


def key_rotation(obj, frames):
    """Keys OBJ's rotation_euler at (frame, (x, y, z) radians) pairs on its current action."""
    obj.rotation_mode = "XYZ"
    for f, r in frames:
        obj.rotation_euler = r
        obj.keyframe_insert("rotation_euler", frame=f)


def push_action(obj, name):
    """Moves OBJ's current action into an NLA track NAME so it exports as the clip NAME."""
    act = obj.animation_data.action
    act.name = name
    track = obj.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, int(act.frame_range[0]), act)
    obj.animation_data.action = None


def export(path, animations=False, colors=True):
    """Writes the scene as one .glb. Skinned people go without baked shade: Blender 3.4's exporter
    pairs vertex colours with skinned vertices in a different order from run to run."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, check_existing=False, export_format="GLB", export_yup=True, export_apply=True,
        export_colors=colors, export_normals=True, export_texcoords=True, export_tangents=False,
        export_materials="EXPORT", export_image_format="AUTO", export_cameras=False, export_lights=False,
        export_extras=False, export_animations=animations, export_nla_strips=True,
        export_force_sampling=True, export_def_bones=True, export_skins=animations,
        export_all_influences=False, export_morph=False, export_optimize_animation_size=False,
        export_current_frame=False, export_reset_pose_bones=True)
    canonical_triangles(path)
    print("wrote", path)


def canonical_triangles(path):
    """Sorts each primitive's triangles in place (winding kept), since the exporter lists a skinned
    mesh's triangles in an order that changes from run to run."""
    import struct

    import numpy as np
    data = bytearray(open(path, "rb").read())
    clen = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(bytes(data[20:20 + clen]))
    base = 20 + clen + 8
    types = {5121: np.uint8, 5123: np.uint16, 5125: np.uint32}
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if "indices" not in prim or prim.get("mode", 4) != 4:
                continue
            acc = doc["accessors"][prim["indices"]]
            view = doc["bufferViews"][acc["bufferView"]]
            dt = types[acc["componentType"]]
            off = base + view.get("byteOffset", 0) + acc.get("byteOffset", 0)
            n = acc["count"]
            tri = np.frombuffer(bytes(data[off:off + n * np.dtype(dt).itemsize]), dt).reshape(-1, 3).copy()
            # Start each triangle at its smallest index, keeping its winding, then sort the rows.
            r = np.argmin(tri, axis=1)
            rows = np.arange(len(tri))
            tri = np.stack([tri[rows, r], tri[rows, (r + 1) % 3], tri[rows, (r + 2) % 3]], axis=1)
            tri = tri[np.lexsort((tri[:, 2], tri[:, 1], tri[:, 0]))]
            data[off:off + n * np.dtype(dt).itemsize] = tri.astype(dt).tobytes()
    open(path, "wb").write(bytes(data))


def tri_count():
    n = 0
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            o.data.calc_loop_triangles()
            n += len(o.data.loop_triangles)
    return n


def bpy_frames(last):
    bpy.context.scene.frame_end = last
    bpy.context.scene.frame_set(1)
