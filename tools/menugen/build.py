#!/usr/bin/env python3
"""Builds the menu scenes: the consent screen, the title screen, the main menu, the garage and
the level select (assets/scenes/consent.json, splash.json, startMenu.json, Garage.json and
levelSelect.json), each from its module here.

    python3 tools/menugen/build.py           writes the scenes
    python3 tools/menugen/build.py --check   only compares them; exit 1 when one differs
"""
import argparse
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

# Scene file, by the module that makes it.
SCENES = {"consent.json": consent, "splash.json": splash, "startMenu.json": start_menu,
          "Garage.json": garage, "levelSelect.json": level_select}


def text(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def build(assets):
    """Every menu scene's text, by file; all are made before any is written, so a fault in the
    data leaves the committed scenes as they were."""
    made = {}
    for file, module in SCENES.items():
        try:
            made[file] = text(module.scene(assets))
        except (OSError, KeyError, TypeError, ValueError) as e:
            raise SystemExit(f"menugen: cannot build scenes/{file}: {e}")
    return made


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    assets = os.path.normpath(args.assets)
    try:
        made = build(assets)
    except SystemExit as e:
        print(e, file=sys.stderr)
        return 2
    stale = []
    for file, content in made.items():
        path = os.path.join(assets, "scenes", file)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == content
        except OSError:
            same = False
        if same:
            continue
        stale.append(file)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
            print(f"wrote scenes/{file}")
    if args.check:
        for file in stale:
            print(f"menugen: scenes/{file} differs from what tools/menugen makes; run python3 tools/menugen/build.py",
                  file=sys.stderr)
        return 1 if stale else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
