#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config clang-format python3
  qt6-base-dev qt6-serialport-dev libgl-dev
  libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xkb-dev libcanberra-dev
  libgtest-dev libgmock-dev libbenchmark-dev libphonenumber-dev libcups2-dev)
run_pkgs=(xdg-utils libphonenumber8)
test_pkgs=(xvfb openbox trayer xdotool wmctrl x11-utils xclip coreutils
  cups-daemon cups-client cups-filters-core-drivers poppler-utils clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils file passwd util-linux lintian man-db python3-xdg
  python3-vobject khard)

want=("${build_pkgs[@]}" "${run_pkgs[@]}")
[ "${1:-}" = "--test" ] && want+=("${test_pkgs[@]}")

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
