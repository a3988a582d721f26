#!/usr/bin/env python3
"""Every face of a committed model that carries lettering (signs, destination boards, liveries,
road words) reads the right way round from its front, not mirror-written.

The game shows a model the way any glTF viewer does (the loader's x flip only turns glTF's
right-handed axes into the game's left-handed ones), so a face reads right when, in the file's
own axes, its texture's u runs to the reader's right and v (which runs down the picture) runs
down. Usage: model_lettering.py REPO"""
import glob
import json
import os
import struct
import sys

# The textures textures.py letters: the rest (brick, asphalt, camo...) read the same either way.
LETTERED = ("sign_", "livery_", "dest_", "bay_text")


def sub(a, b):
    return [a[i] - b[i] for i in range(len(a))]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def facing(p, t):
    """+1 when the triangle with corners P (glTF axes, counter-clockwise from the front) and
    texture coordinates T reads the right way round from its front, -1 when mirrored, 0 when the
    texture is not spread over it (a single texel stretched across an edge)."""
    e1, e2 = sub(p[1], p[0]), sub(p[2], p[0])
    d1, d2 = sub(t[1], t[0]), sub(t[2], t[0])
    det = d1[0] * d2[1] - d1[1] * d2[0]
    if abs(det) < 1e-9:
        return 0
    du = [(e1[i] * d2[1] - e2[i] * d1[1]) / det for i in range(3)]   # where u grows, in space
    dv = [(e2[i] * d1[0] - e1[i] * d2[0]) / det for i in range(3)]   # where v grows (down the picture)
    # Reading right: right x down points into the face, against its front normal.
    return 1 if dot(cross(du, dv), cross(e1, e2)) < 0 else -1


def accessor(doc, binary, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[a["type"]]
    code = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}[a["componentType"]]
    flat = struct.unpack_from("<%d%s" % (a["count"] * width, code), binary,
                              view.get("byteOffset", 0) + a.get("byteOffset", 0))
    return [flat[k * width:(k + 1) * width] for k in range(a["count"])] if width > 1 else list(flat)


def load(path):
    data = open(path, "rb").read()
    magic, version, _ = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2:
        raise ValueError("not a glTF 2.0 binary")
    clen = struct.unpack_from("<I", data, 12)[0]
    return json.loads(data[20:20 + clen]), data[20 + clen + 8:]


def lettering(doc, prim):
    """The lettered image a primitive's material shows, or None."""
    if "material" not in prim:
        return None
    tex = doc["materials"][prim["material"]].get("pbrMetallicRoughness", {}).get("baseColorTexture")
    if tex is None:
        return None
    name = doc["images"][doc["textures"][tex["index"]]["source"]].get("name", "")
    return name if name.startswith(LETTERED) else None


def mirrored_nodes(doc):
    """Nodes drawn through a mirroring scale (it would turn every face's reading round)."""
    out = set()

    def walk(i, flips):
        n = doc["nodes"][i]
        s = n.get("scale", [1, 1, 1])
        flips ^= (s[0] * s[1] * s[2]) < 0
        if flips:
            out.add(i)
        for c in n.get("children", []):
            walk(c, flips)
    kids = {c for n in doc.get("nodes", []) for c in n.get("children", [])}
    for i in range(len(doc.get("nodes", []))):
        if i not in kids:
            walk(i, False)
    return out


def main():
    faults = []
    # The check itself, on a quad facing +Z (towards a reader at +Z): u along +X, v down -Y.
    quad = [(0, 0, 0), (1, 0, 0), (1, 1, 0)]
    if facing(quad, [(0, 1), (1, 1), (1, 0)]) != 1 or facing(quad, [(1, 1), (0, 1), (0, 0)]) != -1 \
            or facing(quad, [(0.5, 0.5)] * 3) != 0:
        faults.append("the reading check misjudges a plain quad")

    models = os.path.join(sys.argv[1], "assets", "models")
    lettered = 0
    for path in sorted(glob.glob(os.path.join(models, "**", "*.glb"), recursive=True)):
        rel = os.path.relpath(path, models)
        try:
            doc, binary = load(path)
        except (OSError, ValueError, struct.error) as e:
            faults.append("%s: %s" % (rel, e))
            continue
        flipped = mirrored_nodes(doc)
        for ni, node in enumerate(doc.get("nodes", [])):
            if "mesh" not in node:
                continue
            for prim in doc["meshes"][node["mesh"]]["primitives"]:
                image = lettering(doc, prim)
                if image is None:
                    continue
                lettered += 1
                pos = accessor(doc, binary, prim["attributes"]["POSITION"])
                uv = accessor(doc, binary, prim["attributes"]["TEXCOORD_0"])
                idx = accessor(doc, binary, prim["indices"])
                wrong = []
                for k in range(0, len(idx), 3):
                    tri = idx[k:k + 3]
                    f = facing([pos[j] for j in tri], [uv[j] for j in tri])
                    if ni in flipped:
                        f = -f
                    if f < 0:
                        c = [sum(pos[j][a] for j in tri) / 3 for a in range(3)]
                        # Report in game axes (x mirrored), where the scripts place things.
                        wrong.append("(%.2f, %.2f, %.2f)" % (-c[0], c[1], c[2]))
                if wrong:
                    faults.append("%s: node %s reads %s mirror-written on %d faces, about %s"
                                  % (rel, node.get("name"), image, len(wrong), ", ".join(wrong[:4])))
    if lettered == 0:
        faults.append("no model under assets/models carries lettering: the check looked at nothing")
    for f in faults:
        print(f)
    if faults:
        sys.exit(1)
    print("%d lettered parts read the right way round" % lettered)


main()
