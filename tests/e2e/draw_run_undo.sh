#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: start the real program under Xvfb, draw an R-pentomino with the
# mouse, Run, Stop, then Ctrl+Z (or, should the key not arrive, Edit > Undo),
# and check by screenshots that the Area shows the drawing again.
set -euo pipefail
VORB="$1"
CONVERT=/usr/bin/convert
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export QT_QPA_PLATFORM=xcb

"$VORB" &
pid=$!
wid=""
for _ in $(seq 50); do
  wid="$(xdotool search --name 'Vorb - ' 2>/dev/null | head -1 || true)"
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# The Area's middle part, where the drawing and its run lie; the bars (whose
# Undo and Redo buttons change) stay out of it.
shot() {
  import -window root "$work/screen.png"
  "$CONVERT" "$work/screen.png" -crop "300x150+$((cx - 150))+$((cy - 75))" +repage "$1"
}
differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# An R-pentomino, cells 7 pixels apart: it grows for a long time.
for d in "0 -7" "7 -7" "-7 0" "0 0" "0 7"; do
  set -- $d
  xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
  sleep 0.1
done
sleep 0.3
shot "$work/drawn.png"

xdotool key F9
sleep 1
xdotool key Escape
sleep 0.5
shot "$work/run.png"
[ "$(differing "$work/drawn.png" "$work/run.png")" != 0 ] || { echo "the run changed nothing"; exit 1; }

xdotool key ctrl+z
sleep 0.5
shot "$work/undone.png"
how="Ctrl+Z"
if [ "$(differing "$work/drawn.png" "$work/undone.png")" != 0 ]; then
  # The key did not reach the window: Edit > Undo through the menu's keys.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers alt+e
  sleep 0.5
  xdotool key u
  sleep 0.5
  shot "$work/undone.png"
  how="Edit > Undo"
fi
d="$(differing "$work/drawn.png" "$work/undone.png")"
[ "$d" = 0 ] || { echo "after Undo $d pixels differ from the drawing"; exit 1; }
echo "e2e passed: the drawing is back after the run ($how)"
