"""Renders .glb models to PNG for a look: blender -b --factory-startup -P preview.py -- OUT.png A.glb [B.glb ...]

Models are laid out side by side along x and seen from the front-left, lit by the Workbench."""
import math
import os
import sys

import bpy
import numpy

# The importer shipped with Blender 3.4 still uses the alias newer numpy dropped.
if not hasattr(numpy, "bool"):
    numpy.bool = bool
from mathutils import Vector

argv = sys.argv[sys.argv.index("--") + 1:]
out, files = argv[0], argv[1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
offset = 0.0
lo, hi = Vector((1e9, 1e9, 1e9)), Vector((-1e9, -1e9, -1e9))
for f in files:
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=f)
    new = [o for o in bpy.data.objects if o not in before]
    roots = [o for o in new if o.parent is None]
    bpy.context.view_layer.update()
    pts = [o.matrix_world @ Vector(c) for o in new if o.type == "MESH" for c in o.bound_box]
    w = max(p.x for p in pts) - min(p.x for p in pts)
    shift = offset - min(p.x for p in pts) if len(files) > 1 else 0.0
    for r in roots:
        r.location.x += shift
    offset += w + 1.0
    bpy.context.view_layer.update()
    for o in new:
        if o.type == "MESH":
            for c in o.bound_box:
                p = o.matrix_world @ Vector(c)
                lo = Vector(map(min, lo, p)); hi = Vector(map(max, hi, p))
pose = os.environ.get("POSE")   # CLIP:FRAME poses every rig before the picture
if pose:
    clip, frame = pose.split(":")
    for o in bpy.data.objects:
        if o.type == "ARMATURE" and o.animation_data:
            for t in o.animation_data.nla_tracks:
                t.mute = True
            o.animation_data.action = next(a for a in bpy.data.actions if a.name.startswith(clip))
    bpy.context.scene.frame_set(int(frame))
center = (lo + hi) / 2
size = (hi - lo).length
cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
bpy.context.scene.collection.objects.link(cam)
import os
view = os.environ.get("VIEW", "0.9,-1.0,0.5")
d = Vector(tuple(float(v) for v in view.split(","))).normalized()
cam.location = center + d * size * float(os.environ.get("DIST", "1.3"))
cam.rotation_euler = (center - cam.location).to_track_quat("-Z", "Y").to_euler()
cam.data.lens = 40
eye = os.environ.get("EYE")   # "x,y,z,dx,dy,dz" in Blender axes puts the camera there instead
if eye:
    v = [float(t) for t in eye.split(",")]
    cam.location = Vector(v[:3])
    cam.rotation_euler = Vector(v[3:]).to_track_quat("-Z", "Y").to_euler()
    cam.data.lens = 18
sc = bpy.context.scene
sc.camera = cam
sc.render.engine = "CYCLES"
sc.cycles.device = "CPU"
sc.cycles.samples = int(os.environ.get("SAMPLES", "12"))
sc.cycles.use_denoising = False
sc.cycles.max_bounces = 3
sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
sun.data.energy = 4.0
sun.rotation_euler = (math.radians(40), math.radians(10), math.radians(30))
sc.collection.objects.link(sun)
world = bpy.data.worlds.new("w")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs[0].default_value = (0.55, 0.65, 0.8, 1)
world.node_tree.nodes["Background"].inputs[1].default_value = 0.8
sc.world = world
sc.view_settings.view_transform = "Standard"
sc.render.resolution_x, sc.render.resolution_y = 1280, 720
sc.render.filepath = out
bpy.ops.render.render(write_still=True)
