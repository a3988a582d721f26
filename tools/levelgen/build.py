#!/usr/bin/env python3
"""Builds the gameplay scene and its prefabs from the level descriptions.

    python3 tools/levelgen/build.py           writes the files under assets/
    python3 tools/levelgen/build.py --check   only compares them; exit 1 when one differs

Inputs: assets/levels/vehicles.json (the five coaches) and assets/levels/level01.json to
level10.json (one vehicle level each). Outputs: assets/prefabs/**.json and
assets/scenes/gameplay.json. Both sides are committed; a test runs --check.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True  # the check runs in the source tree; leave it clean

from scenes.output import arguments, write_or_check  # noqa: E402

import levels  # noqa: E402
import props  # noqa: E402
import scene  # noqa: E402
import systems  # noqa: E402
import vehicles  # noqa: E402
import world  # noqa: E402

LEVEL_COUNT = 10


def dump(value, indent=0):
    """JSON with one scene object a line and its children indented under it."""
    pad = "  " * indent
    if isinstance(value, dict) and "children" in value and isinstance(value["children"], list):
        head = {k: v for k, v in value.items() if k != "children"}
        inner = json.dumps(head, separators=(", ", ": "))[1:-1]
        kids = ",\n".join(dump(c, indent + 2) for c in value["children"])
        sep = ", " if inner else ""
        return f'{pad}{{{inner}{sep}"children": [\n{kids}\n{pad}  ]}}'
    return pad + json.dumps(value, separators=(", ", ": "))


def document(top_key, body, name=None):
    if top_key == "object":
        return "{\"object\":\n" + dump(body, 1) + "\n}\n"
    items = ",\n".join(dump(o, 2) for o in body)
    return "{\n  \"name\": " + json.dumps(name) + ",\n  \"objects\": [\n" + items + "\n  ]\n}\n"


def load(assets):
    with open(os.path.join(assets, "levels", "vehicles.json")) as f:
        doc = json.load(f)
    fleet = doc["vehicles"]
    for i, v in enumerate(fleet):
        v["paintKey"] = f"CoachPaint{i}"
        v["paints"] = doc.get("paints", [])
    descs = []
    for i in range(LEVEL_COUNT):
        with open(os.path.join(assets, "levels", f"level{i + 1:02d}.json")) as f:
            descs.append(json.load(f))
    return fleet, descs


def outputs(assets):
    systems.load(assets)
    world.load(assets)
    fleet, descs = load(assets)
    files = {}
    for v in fleet:
        files[f"prefabs/vehicles/{v['name']}.json"] = document("object", vehicles.coach(v, descs))
    files[levels.PREFABS["trailer"]] = document("object", vehicles.trailer())
    files[levels.PREFABS["truckBay"]] = document("object", props.truck_bay())
    files[levels.PREFABS["busStop"]] = document("object", props.bus_stop())
    files[levels.PREFABS["shelter"]] = document("object", props.shelter(0))
    files[levels.PREFABS["passenger"]] = document("object", props.passenger())
    files[levels.PREFABS["checkpoint"]] = document("object", props.checkpoint(12))
    files[levels.PREFABS["chevrons"]] = document("object", props.chevrons())
    files[levels.PREFABS["destination"]] = document("object", props.destination([12, 6, 6]))
    files["scenes/gameplay.json"] = document("objects", scene.gameplay(fleet, descs), name="gameplay")
    return files


def main():
    args = arguments(__doc__, HERE)
    assets = args.assets
    try:
        files = outputs(assets)
    except levels.LevelError as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 2
    except (OSError, KeyError, ValueError) as e:
        print(f"levelgen: cannot build the levels: {e}", file=sys.stderr)
        return 2
    return write_or_check(assets, files, args.check, "levelgen", "the level descriptions")


if __name__ == "__main__":
    sys.exit(main())
