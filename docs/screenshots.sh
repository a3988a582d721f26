#!/usr/bin/env bash
# Takes the README's screenshots headless with off-screen drawing: the start menu, a truck level,
# a bus level, the complete and failed panels, the level select screen, a template level and the
# car kit's cockpit, saved as docs/screenshot-*.png. Needs the game built (build/release or
# build/check); run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
# The more recently built of the two builds.
game=build/release/haulbay
if [ ! -x "$game" ] || { [ -x build/check/haulbay ] && [ build/check/haulbay -nt "$game" ]; }; then
  game=build/check/haulbay
fi
run() { HAULBAY_QUIET=1 "$game" --headless --prefs :memory: "$@" > /dev/null; }
run --script docs/shots/menu.hbs
run --script docs/shots/garage.hbs
level_shot() {
  local file=$1; shift
  sed "s|docs/SHOT|docs/$file|" docs/shots/level.hbs > "${TMPDIR:-/tmp}/haulbay-shot.hbs"
  run "$@" --script "${TMPDIR:-/tmp}/haulbay-shot.hbs"
}
level_shot screenshot-gameplay.png --level 1 --vehicle 1
run --level 6 --vehicle 1 --script docs/shots/bus.hbs
run --script docs/shots/truck.hbs
run --script docs/shots/boarding.hbs
run --script docs/shots/results.hbs
run --script docs/shots/template.hbs
run --script docs/shots/cockpit.hbs
ls -l docs/screenshot-*.png
