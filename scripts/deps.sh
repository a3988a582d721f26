#!/usr/bin/env bash
# Installs the Debian packages Haulbay builds with (and, given --tests, what its tests need
# beside: the install checks and Blender for the model pipeline); does nothing when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libbullet-dev libsdl2-dev libimgui-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libspdlog-dev libfmt-dev libepoxy-dev
  libpng-dev libstb-dev libtinygltf-dev libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth fonts-dejavu-core
  libx11-dev libxtst-dev
  python3
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(desktop-file-utils appstream dpkg-dev groff-base blender python3-numpy)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
