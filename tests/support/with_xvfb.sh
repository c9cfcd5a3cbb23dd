#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb on a free display, the
# openbox window manager (it reparents, like desktop window managers), and
# with --tray a notification area (trayer). Everything started here is
# stopped afterwards, whatever the command's outcome; its exit status is
# passed on.
#
#   with_xvfb.sh [--tray] [--] command [arguments...]
set -euo pipefail

usage() {
  echo "usage: $0 [--tray] [--] command [arguments...]" >&2
  exit 2
}

tray=0
while [ $# -gt 0 ]; do
  case "$1" in
    --tray) tray=1; shift ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage

for tool in Xvfb openbox wmctrl; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/deps.sh --test)" >&2; exit 2; }
done
[ "$tray" = 0 ] || command -v trayer >/dev/null || { echo "$0: trayer is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to about a minute for a condition (a command) to hold: a loaded
# machine can take seconds to start a server.
await() {
  local tries=1200
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and writes its number once it accepts
# connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
xvfb_done() { [ -s "$work/display" ] || ! kill -0 "${pids[0]}" 2>/dev/null; }
if ! await xvfb_done || ! [ -s "$work/display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# The session stays apart from the user's desktop: no session bus (Qt would
# otherwise put the tray icon in the desktop's own notification area), and
# openbox without a session manager.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset SESSION_MANAGER WAYLAND_DISPLAY

# openbox announces itself on the root window before it handles windows that
# are mapped; its start-up command runs once it does.
openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { [ -e "$work/wm-ready" ]; }
await wm_ready || { echo "$0: openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1; }

if [ "$tray" = 1 ]; then
  trayer --edge top --align right --widthtype request --height 24 --expand false \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
  # trayer claims the notification area before it shows its panel, so a
  # managed panel means the area is there.
  tray_ready() { wmctrl -lx | grep -q ' panel\.trayer '; }
  await tray_ready || { echo "$0: trayer did not start:" >&2; cat "$work/trayer.log" >&2; exit 1; }
fi

status=0
"$@" || status=$?
exit "$status"
