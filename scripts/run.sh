#!/usr/bin/env bash
# Installs what is missing, builds, and starts Korrimo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

program=build/bin/korrimo
if [ -z "${DISPLAY:-}" ]; then
  cat <<'MSG'
Korrimo needs an X display (it watches a function key and finds windows through X11).
To try it without a desktop, start a virtual one first:
  sudo apt-get install -y xvfb openbox trayer
  Xvfb :99 & export DISPLAY=:99; openbox & trayer &
  scripts/run.sh
MSG
  exit 1
fi
exec "$program"
