#!/usr/bin/env bash
# Builds the game's models with Blender, headless: tools/art/build.sh [OUT_DIR [FAMILY...]]
# OUT_DIR defaults to assets/models; FAMILY is a script name here (vehicles, trailer, people, ...),
# all of them when none is given. The same scripts always write the same bytes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../assets/models}"
shift || true
families=("$@")
[ ${#families[@]} -eq 0 ] && families=(vehicles trailer people world carkit template icons)
command -v blender >/dev/null || { echo "build.sh: blender is not installed (scripts/deps.sh --tests installs it)" >&2; exit 2; }
mkdir -p "$out"
for f in "${families[@]}"; do
  [ -f "$here/$f.py" ] || { echo "build.sh: no model family \"$f\" in $here" >&2; exit 2; }
  log="$(mktemp)"
  if ! blender -b --factory-startup --python-exit-code 1 -P "$here/$f.py" -- "$out" >"$log" 2>&1; then
    grep -v "^$" "$log" | tail -30 >&2
    rm -f "$log"
    echo "build.sh: the $f models failed to build" >&2
    exit 1
  fi
  grep -E "^wrote " "$log" | sed "s|$out/||" || true
  rm -f "$log"
done
