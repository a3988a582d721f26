#!/usr/bin/env bash
# Builds every model family from tools/art into a temporary folder and compares the result with
# the committed assets/models byte for byte: a script changed without rebuilding, or a model
# edited by hand, fails here. Skipped (exit 77) when Blender is not installed.
set -uo pipefail
root="${1:?usage: models_reproducible.sh REPO}"
if ! command -v blender >/dev/null; then
  echo "SKIPPED: blender is not installed, so the models cannot be rebuilt (scripts/deps.sh --tests installs it)"
  exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
families=$(sed -n 's/^\[ \${#families\[@\]} -eq 0 \] && families=(\(.*\))$/\1/p' "$root/tools/art/build.sh")
[ -n "$families" ] || { echo "cannot read the family list from tools/art/build.sh"; exit 1; }
echo "rebuilding: $families"
pids=()
for f in $families; do
  "$root/tools/art/build.sh" "$tmp/out" "$f" >"$tmp/$f.log" 2>&1 &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ $failed -ne 0 ]; then
  cat "$tmp"/*.log
  echo "FAILED: a model family did not build"
  exit 1
fi
status=0
while IFS= read -r f; do
  rel="${f#$tmp/out/}"
  if [ ! -f "$root/assets/models/$rel" ]; then
    echo "not committed: assets/models/$rel (run tools/art/build.sh and commit it)"; status=1
  elif ! cmp -s "$f" "$root/assets/models/$rel"; then
    echo "differs from its script: assets/models/$rel (run tools/art/build.sh and commit it)"; status=1
  fi
done < <(find "$tmp/out" -type f | sort)
while IFS= read -r f; do
  rel="${f#$root/assets/models/}"
  [ -f "$tmp/out/$rel" ] || { echo "no script makes assets/models/$rel"; status=1; }
done < <(find "$root/assets/models" -type f \( -name '*.glb' -o -name '*.png' \) | sort)
[ $status -eq 0 ] && echo "all $(find "$tmp/out" -type f | wc -l) model files are what the scripts make"
exit $status
