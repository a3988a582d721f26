#!/usr/bin/env python3
"""Lists a .glb's nodes (with their triangles), skins, clips and images: glbinfo.py FILE..."""
import json
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2:
        raise SystemExit("%s: not a glTF 2.0 binary" % path)
    clen, ctype = struct.unpack_from("<I4s", data, 12)
    return json.loads(data[20:20 + clen])


def triangles(doc, mesh):
    n = 0
    for p in doc["meshes"][mesh]["primitives"]:
        acc = doc["accessors"][p["indices"]] if "indices" in p else doc["accessors"][p["attributes"]["POSITION"]]
        n += acc["count"] // 3
    return n


def main():
    for path in sys.argv[1:]:
        doc = load(path)
        nodes = doc.get("nodes", [])
        total = sum(triangles(doc, n["mesh"]) for n in nodes if "mesh" in n)
        print("%s: %d triangles" % (path, total))
        for n in nodes:
            t = " %d tris" % triangles(doc, n["mesh"]) if "mesh" in n else ""
            print("  %-16s%s%s" % (n.get("name", "?"), t, " skinned" if "skin" in n else ""))
        for s in doc.get("skins", []):
            print("  skin: %d joints" % len(s["joints"]))
        if doc.get("animations"):
            print("  clips:", ", ".join(a["name"] for a in doc["animations"]))
        for im in doc.get("images", []):
            print("  image:", im.get("name"))


main()
