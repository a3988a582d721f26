"""A generator's command line, and writing or checking its files under assets/."""
import argparse
import os
import sys


def arguments(doc, here):
    """What every generator takes: --check (compare, write nothing) and --assets (the checkout's
    assets/ beside tools/ unless given)."""
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = ap.parse_args()
    args.assets = os.path.normpath(args.assets)
    return args


def write_or_check(assets, files, check, who, made_from):
    """`files` maps a path under `assets` to the text the generator makes of it. With `check`,
    names each committed file that differs (exit code 1) and writes nothing; else writes those
    that differ and says so. `made_from` says what the files are made from, for the message."""
    stale = []
    for rel, text in sorted(files.items()):
        path = os.path.join(assets, rel)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for rel in stale:
        if check:
            print(f"{who}: {rel} differs from what {made_from} make; run python3 tools/{who}/build.py",
                  file=sys.stderr)
        else:
            print(f"wrote {rel}")
    return 1 if check and stale else 0
