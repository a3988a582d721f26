#!/usr/bin/env bash
# Runs a command inside a temporary folder of its own, with the data and state folders there
# too, and removes the folder afterwards: an automation script's screenshots and saves never
# land in the build folder or the checkout. Exits with the command's exit code.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/haulbay-script-XXXXXX") || exit 1
cd "$folder" || exit 1
XDG_DATA_HOME="$folder/data" XDG_STATE_HOME="$folder/state" "$@"
code=$?
cd / && rm -rf "$folder"
exit "$code"
