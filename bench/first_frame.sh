#!/bin/sh
# Start to first drawn frame in a window: starts the optimised game under Xvfb with Mesa's
# software renderer RUNS times (default 9) on a one-frame script and prints each time the game
# logs ("first frame shown S s after start") and their median. The first run warms the caches
# and is left out of the median.
#
#   bench/first_frame.sh [RUNS] [PROGRAM]
set -eu
runs=${1:-9}
program=${2:-$(dirname "$0")/../build/release/haulbay}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "frames 1" > "$work/one.hbs"
i=0
while [ "$i" -le "$runs" ]; do
    line=$(XDG_DATA_HOME="$work" XDG_STATE_HOME="$work" LIBGL_ALWAYS_SOFTWARE=1 \
        xvfb-run -a -s "-screen 0 1280x720x24" "$program" --prefs :memory: --script "$work/one.hbs" 2>&1 |
        sed -n 's/.*first frame shown \([0-9.]*\) s after start.*/\1/p')
    [ -n "$line" ] || { echo "no first frame logged" >&2; exit 1; }
    [ "$i" -gt 0 ] && echo "$line" >> "$work/times"
    i=$((i + 1))
done
sort -n "$work/times" | tr '\n' ' '
echo
sort -n "$work/times" | awk '{ t[NR] = $1 } END { printf "median %.3f s over %d runs\n", (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2, NR }'
