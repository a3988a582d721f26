#!/usr/bin/env bash
# The game as a player gets it, run from outside the source tree with a home of its own.
#
#   installed.sh prefix BUILD SOURCE    installs BUILD into a scratch prefix (nothing is built)
#   installed.sh package BUILD SOURCE   builds the Debian package of BUILD and unpacks it into a
#                                       scratch root
#
# Either way the installed copy of the level data gets a time limit the game does not ship, so a
# level script that checks it passes only when the program reads the assets installed beside it.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
app_id=org.example.haulbay

work=$(mktemp -d "${TMPDIR:-/tmp}/haulbay-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$work/" in "$source"/*) echo "the scratch folder $work lies inside the source tree" >&2; exit 1 ;; esac
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state HAULBAY_QUIET=1
unset HAULBAY_ASSETS
mkdir -p "$HOME" "$work/elsewhere"
cp "$source/tests/install/installed_level.hbs" "$work/level.hbs"
cd "$work/elsewhere"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Runs the program; keeps what it printed in $out and its exit code in $rc.
run() { set +e; out=$("$@" 2>&1); rc=$?; set -e; }

# The level data of the installed copy under $1 (share/haulbay) gets the 123 s marker.
mark_assets() {
    local data=$1/data/gameEmpire.json
    sed -i 's/"levelTimes": \[180,/"levelTimes": [123,/' "$data"
    grep -q '"levelTimes": \[123,' "$data" || { fail "could not mark $data"; return 1; }
}

# --check-scenes and the level script pass with the program at $1 and the marked assets.
plays_installed() {
    local program=$1 where=$2
    run "$program" --check-scenes
    if [ "$rc" -eq 0 ] && grep -q "All scenes are sound" <<<"$out"; then pass "$where: --check-scenes"
    else fail "$where: --check-scenes exited $rc: $out"; fi
    run "$program" --headless --script "$work/level.hbs" "${@:3}"
    if [ "$rc" -eq 0 ] && grep -q " 0 failed" <<<"$out"; then pass "$where: truck level 1 with the installed level data"
    else fail "$where: the level script exited $rc: $out"; fi
}

check_prefix() {
    local prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    local share=$prefix/share

    # The layout a desktop expects, and nothing beside bin/ and share/.
    local expected=(bin/haulbay share/haulbay/scenes/build.json share/haulbay/demo.hbs
                    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
                    share/man/man6/haulbay.6 share/icons/hicolor/scalable/apps/haulbay.svg)
    for size in 16 22 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x$size/apps/haulbay.png"); done
    local missing=0 f
    for f in "${expected[@]}"; do [ -e "$prefix/$f" ] || { fail "not installed: $f"; missing=1; }; done
    [ "$missing" -eq 0 ] && pass "the program, its assets, launcher entry, metadata, man page and icons are installed"
    local top
    top=$(cd "$prefix" && ls | tr '\n' ' ')
    [ "$top" = "bin share " ] || fail "the prefix holds more than bin and share: $top"

    # The launcher entry and the software-centre metadata, as the desktop's own tools read them.
    run desktop-file-validate "$share/applications/$app_id.desktop"
    [ "$rc" -eq 0 ] && [ -z "$out" ] && pass "desktop-file-validate" || fail "desktop-file-validate: $out"
    run appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
    [ "$rc" -eq 0 ] && pass "appstreamcli validate" || fail "appstreamcli validate exited $rc: $out"
    local icon exec
    icon=$(sed -n 's/^Icon=//p' "$share/applications/$app_id.desktop")
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/$app_id.desktop")
    [ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the launcher's icon \"$icon\" is not installed"
    [ -x "$prefix/bin/$exec" ] || fail "the launcher's program \"$exec\" is not in bin/"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" ||
        fail "the metadata does not launch $app_id.desktop"

    # The man page reads without warnings and documents every option the program takes.
    local man=$share/man/man6/haulbay.6 option
    run groff -man -ww -z "$man"
    [ -z "$out" ] || fail "the man page has roff warnings: $out"
    for option in $("$prefix/bin/haulbay" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
        grep -qF -- "${option//-/\\-}" "$man" || fail "the man page does not document $option"
    done

    mark_assets "$share/haulbay" || return 0
    plays_installed "$prefix/bin/haulbay" "installed in a prefix"

    # Progress and the log went to the XDG folders, nowhere else.
    [ -s "$XDG_DATA_HOME/haulbay/prefs.sqlite" ] && pass "the save file is in XDG_DATA_HOME" ||
        fail "no save file at $XDG_DATA_HOME/haulbay/prefs.sqlite"
    [ -s "$XDG_STATE_HOME/haulbay/haulbay.log" ] && pass "the log is in XDG_STATE_HOME" ||
        fail "no log at $XDG_STATE_HOME/haulbay/haulbay.log"
    [ -z "$(ls -A "$HOME")" ] || fail "the game wrote into the home folder: $(ls -A "$HOME")"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A "$work/elsewhere")"

    # The command line and the environment still pick another asset folder: the source's
    # level data has the shipped 180 s, so the level script's first check fails there.
    run "$prefix/bin/haulbay" --headless --prefs :memory: --assets "$source/assets" --script "$work/level.hbs"
    [ "$rc" -eq 1 ] && grep -q "FAIL line 7" <<<"$out" && pass "--assets overrides the installed assets" ||
        fail "with --assets the level script exited $rc: $out"
    run env HAULBAY_ASSETS="$source/assets" "$prefix/bin/haulbay" --headless --prefs :memory: --script "$work/level.hbs"
    [ "$rc" -eq 1 ] && grep -q "FAIL line 7" <<<"$out" && pass "HAULBAY_ASSETS overrides the installed assets" ||
        fail "with HAULBAY_ASSETS the level script exited $rc: $out"

    # The installed tree moved as a whole still finds its assets beside the program.
    mv "$prefix" "$work/moved"
    plays_installed "$work/moved/bin/haulbay" "moved elsewhere" --prefs :memory:

    # Without its data the program says where it looked; it does not fall back to the source.
    rm -rf "$work/moved/share/haulbay"
    run "$work/moved/bin/haulbay" --check-scenes
    [ "$rc" -eq 2 ] && grep -q "The game's assets are missing: looked in $work/moved/share/haulbay" <<<"$out" &&
        pass "without its data the program says so" || fail "without its data the program exited $rc: $out"
}

check_package() {
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; exit 1; }
    local debs=("$work"/package/*.deb)
    [ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "cpack made no .deb" >&2; exit 1; }
    local deb=${debs[0]}
    pass "built $(basename "$deb")"

    # Every file lies under /usr.
    local outside
    outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vE '^\./(usr/.*)?$' || true)
    [ -z "$outside" ] && pass "every file is under /usr" || fail "files outside /usr: $outside"

    # Its dependencies are the runtime libraries it links and the ones it opens at run time,
    # not their development packages.
    local depends name before=$failures
    depends=$(dpkg-deb -f "$deb" Depends)
    for name in libc6 libsdl2-2.0-0 libopenal1 libsqlite3-0 libepoxy0 libpng16-16 fonts-dejavu-core libegl1 libgl1 libgl1-mesa-dri; do
        grep -qE "(^|, )$name( |,|$)" <<<"$depends" || fail "Depends lacks $name: $depends"
    done
    grep -q "libbullet" <<<"$depends" || fail "Depends lacks Bullet: $depends"
    grep -qE -- '-dev( |,|$)' <<<"$depends" && fail "Depends names a development package: $depends"
    [ "$failures" -eq "$before" ] && pass "Depends: $depends"

    local root=$work/root
    dpkg-deb -x "$deb" "$root"
    mark_assets "$root/usr/share/haulbay" || return 0
    plays_installed "$root/usr/bin/haulbay" "unpacked from the package" --prefs :memory:
}

case "$mode" in
    prefix) check_prefix ;;
    package) check_package ;;
    *) echo "usage: installed.sh prefix|package BUILD SOURCE" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] && echo "installed game: all checks passed" || { echo "installed game: $failures checks failed" >&2; exit 1; }
