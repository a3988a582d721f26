#!/usr/bin/env python3
"""Builds the menu scenes: the consent screen, the title screen, the main menu, the garage and
the level select (assets/scenes/consent.json, splash.json, startMenu.json, Garage.json and
levelSelect.json), each from its module here.

    python3 tools/menugen/build.py           writes the scenes
    python3 tools/menugen/build.py --check   only compares them; exit 1 when one differs
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # the check runs in the source tree; leave it clean
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import consent  # noqa: E402
import garage  # noqa: E402
import level_select  # noqa: E402
import splash  # noqa: E402
import start_menu  # noqa: E402
from scenes.output import arguments, write_or_check  # noqa: E402

# Scene file, by the module that makes it.
SCENES = {"consent.json": consent, "splash.json": splash, "startMenu.json": start_menu,
          "Garage.json": garage, "levelSelect.json": level_select}


def text(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


class Refused(Exception):
    pass


def build(assets):
    """Every menu scene's text, by its path under assets/; all are made before any is written, so
    a fault in the data they read leaves the committed scenes as they were."""
    files = {}
    for file, module in SCENES.items():
        try:
            files[f"scenes/{file}"] = text(module.scene(assets))
        except (OSError, KeyError, TypeError, ValueError) as e:
            raise Refused(f"cannot build scenes/{file}: {e}")
    return files


def main():
    args = arguments(__doc__, HERE)
    try:
        files = build(args.assets)
    except Refused as e:
        print(f"menugen: {e}", file=sys.stderr)
        return 2
    return write_or_check(args.assets, files, args.check, "menugen", "the menu modules")


if __name__ == "__main__":
    sys.exit(main())
