#!/usr/bin/env python3
"""Checks that every committed generated scene is what its generator makes today: the levels
and their prefabs, the template levels, the car kit and the menus. Exit 1 naming each one that
differs (its generator says how to rebuild it).

    python3 tools/scenes/check.py
"""
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATORS = ["levelgen", "templategen", "carkit", "menugen"]


def main():
    failed = []
    for name in GENERATORS:
        run = subprocess.run([sys.executable, os.path.join(TOOLS, name, "build.py"), "--check"])
        if run.returncode != 0:
            failed.append(name)
    for name in failed:
        print(f"scenes: the scenes tools/{name} makes differ from the committed ones", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
