#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: start the real program under Xvfb, draw a row of three Animals
# with the mouse, step once with F8, save through the File menu typing the
# name into the save dialog, leave through File > Exit, and check the saved
# cells (the row has turned into a column) and the settings written at exit.
set -euo pipefail
VORB="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
# A real X display, whatever platform the other tests asked for.
export QT_QPA_PLATFORM=xcb

run() {
  "$VORB" &
  local pid=$!
  local wid=""
  for _ in $(seq 50); do
    wid="$(xdotool search --name 'Vorb - ' 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 1; }
  sleep 0.5
  # Without a window manager the window sits where it centred itself: find the
  # Area panel through the window geometry (it is centred in the scroll box).
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
  # No window manager gives the focus: take it, as a click on the title would.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  # Three cells in a row through the middle of the window, 7 pixels apart.
  for dx in -7 0 7; do
    xdotool mousemove $((cx + dx)) "$cy" click 1
    sleep 0.1
  done
  xdotool key F8
  sleep 0.3
  xdotool key alt+f
  sleep 0.3
  xdotool key s
  sleep 1
  xdotool type --delay 20 "$work/blinker"
  xdotool key Return
  sleep 1
  # File > Exit; without a window manager the focus can be late, so try again.
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key x
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null || break
    xdotool key Escape
  done
  kill $pid 2>/dev/null || true
}
run

file="$work/blinker.vorb"
[ -f "$file" ] || { echo "not saved"; exit 1; }
size=$(stat -c %s "$file")
[ "$size" -eq 2307 ] || { echo "size $size"; exit 1; }
# Living cells after one generation: three, one above another.
alive=$(od -An -v -tu1 -j28 -N2275 "$file" | tr -s ' ' '\n' | awk '$1 >= 3' | wc -l)
[ "$alive" -eq 3 ] || { echo "alive $alive"; exit 1; }
offsets=$(od -An -v -tu1 -j28 -N2275 "$file" | tr -s ' ' '\n' | awk 'NF' | awk '$1 >= 3 {print NR-1}' | tr '\n' ' ')
set -- $offsets
# Column-major with 35 rows: a vertical line is three consecutive offsets.
[ $(($2 - $1)) -eq 1 ] && [ $(($3 - $2)) -eq 1 ] || { echo "cells at $offsets"; exit 1; }
# The settings were written when the window went.
conf="$XDG_CONFIG_HOME/Tandrel/Vorb.conf"
[ -f "$conf" ] || { echo "no settings"; exit 1; }

# Starts the program with the given arguments and prints the title of its first
# window, then "icon" when the window carries one (_NET_WM_ICON), else "no icon".
window_of() {
  "$VORB" "$@" &
  local pid=$! wid="" name="" icon="no icon"
  for _ in $(seq 50); do
    wid="$(xdotool search --name 'Vorb - ' 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  if [ -n "$wid" ]; then
    name="$(xdotool getwindowname "$wid")"
    # The icon can reach the X server a moment after the title.
    for _ in $(seq 20); do
      xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = ' &&
        { icon=icon; break; }
      sleep 0.1
    done
  fi
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "$name / $icon"
}
# A stored Russian interface is what the next start shows.
sed -i 's/^Interface=.*/Interface=1/' "$conf"
grep -q '^Interface=1' "$conf" || printf '[Interface]\nInterface=1\n' >> "$conf"
t="$(window_of)"
[ "$t" = "Vorb - [Без Имени] / icon" ] || { echo "window '$t'"; exit 1; }
# A file named on the command line opens at start and titles the window.
t="$(window_of "$file")"
[ "$t" = "Vorb - blinker.vorb / icon" ] || { echo "window '$t'"; exit 1; }
# Qt's own options are no options of the program: "-reverse" names a file that
# is not there, and the box says so.
t="$(window_of -reverse)"
[ "$t" = "Vorb - Ошибка / icon" ] || { echo "window '$t'"; exit 1; }
echo "e2e passed: cells at $offsets"
