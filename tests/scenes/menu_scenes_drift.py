#!/usr/bin/env python3
"""The menu generator's check tells a menu scene edited by hand from the one it makes: a copy of
the assets passes, and each menu scene changed in the copy (one object's name, a dropped object,
the garage's fleet changed under it) is named and fails. A fleet the garage cannot show is refused
naming the file and the field, and no scene is written. Usage: menu_scenes_drift.py REPO"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

root = sys.argv[1]
tool = os.path.join(root, "tools", "menugen", "build.py")
faults = []


def check(assets):
    run = subprocess.run([sys.executable, tool, "--check", "--assets", assets], capture_output=True, text=True)
    return run.returncode, run.stderr


def edit_text(d):
    d["objects"][-1]["name"] += "X"


def drop_last(d):
    d["objects"].pop()


CASES = [  # file edited, how, the scene file the check must name
    ("scenes/startMenu.json", edit_text, "startMenu.json"),
    ("scenes/consent.json", drop_last, "consent.json"),
    ("levels/vehicles.json", lambda d: d["vehicles"][0].update(label="Renamed"), "Garage.json"),
]

def copy_assets(assets):
    shutil.copytree(os.path.join(root, "assets", "scenes"), os.path.join(assets, "scenes"))
    os.makedirs(os.path.join(assets, "levels"))
    shutil.copy(os.path.join(root, "assets", "levels", "vehicles.json"), os.path.join(assets, "levels"))


def scene_texts(assets):
    folder = os.path.join(assets, "scenes")
    return {f: open(os.path.join(folder, f), encoding="utf-8").read() for f in sorted(os.listdir(folder))}


BROKEN_FLEETS = [  # the fleet file's text, part of the message
    ('{"vehicles": [{"name": "p1", "label": "City hopper", "color": "#d9412b"}]}', 'coach 1 has no "length"'),
    ('{"vehicles": []}', '"vehicles" must be a list'),
    ("not json", "not JSON"),
]

with tempfile.TemporaryDirectory() as tmp:
    for i, (fleet, message) in enumerate(BROKEN_FLEETS):
        assets = os.path.join(tmp, f"broken{i}")
        copy_assets(assets)
        with open(os.path.join(assets, "levels", "vehicles.json"), "w", encoding="utf-8") as f:
            f.write(fleet)
        before = scene_texts(assets)
        run = subprocess.run([sys.executable, tool, "--assets", assets], capture_output=True, text=True)
        if run.returncode != 2 or "vehicles.json" not in run.stderr or message not in run.stderr:
            faults.append(f"fleet {fleet!r}: exit {run.returncode}, expected 2 naming vehicles.json and "
                          f"{message!r}: {run.stderr.strip()}")
        if scene_texts(assets) != before:
            faults.append(f"fleet {fleet!r}: scenes were written")
    for name, (rel, edit, named) in enumerate(CASES):
        assets = os.path.join(tmp, str(name))
        copy_assets(assets)
        rc, err = check(assets)
        if rc != 0:
            faults.append(f"an untouched copy fails the check: {err.strip()}")
        path = os.path.join(assets, rel)
        with open(path, encoding="utf-8") as f:
            d = json.load(f)
        edit(d)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(d, f, indent=1, ensure_ascii=False)
            f.write("\n")
        rc, err = check(assets)
        if rc != 1 or named not in err:
            faults.append(f"{rel} changed: exit {rc}, expected 1 naming {named}: {err.strip()}")

for f in faults:
    print(f)
sys.exit(1 if faults else 0)
