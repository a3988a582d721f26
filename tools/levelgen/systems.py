"""Which of the game's systems the scene wires in (assets/levels/systems.json).

A scene may only name component types the build has, so each system's components go in once
that system is part of the game: "level" (level run, setup, clock, loading screens, effects),
"missions" (bays, doors, trailer, cargo, passengers, guidance), and the names of the animator
and on-screen controls types when the build has them."""
import json
import os

_on = {"level": False, "missions": False, "animator": None, "mobileControls": False}


def load(assets):
    path = os.path.join(assets, "levels", "systems.json")
    with open(path) as f:
        data = json.load(f)
    for k in _on:
        if k in data:
            _on[k] = data[k]


def on(name):
    return bool(_on.get(name))


def value(name):
    return _on.get(name)
