#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: cmake --install into a prefix, then one start of the installed
# program in a fresh home with the prefix's share in XDG_DATA_DIRS. The
# installed entry stays the one a menu shows: it is the first of its desktop
# ID, it shows (no NoDisplay, in Game), and the home gets no entry at all. A
# start of another copy of the program registers only its hidden
# vorb-open.desktop, and the installed entry is still the one shown.
set -euo pipefail
BUILD="$1"
VORB="$2"
here="$(dirname "$0")"
. "$here/window.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
export HOME="$work/home"
mkdir -p "$HOME"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" \
  XDG_STATE_HOME="$HOME/.local/state"
export XDG_DATA_DIRS="$prefix/share:/usr/share"
export QT_QPA_PLATFORM=xcb
id=invalid.tandrel.vorb.desktop
fail() { echo "$*"; exit 1; }

# The first entry of the ID in the data folders, as menus look for it.
shown_entry() {
  for folder in "$XDG_DATA_HOME" "$prefix/share" /usr/share; do
    [ -f "$folder/applications/$id" ] && { echo "$folder/applications/$id"; return; }
  done
}
# Every per-user entry that a menu would list.
per_user_shown() {
  for entry in "$XDG_DATA_HOME"/applications/*.desktop; do
    [ -f "$entry" ] || continue
    grep -qx 'NoDisplay=true' "$entry" || echo "$entry"
  done
}
check_menu() {  # stage
  [ "$(shown_entry)" = "$prefix/share/applications/$id" ] ||
    fail "$1: the menu shows $(shown_entry), not the installed entry"
  [ -z "$(per_user_shown)" ] || fail "$1: a per-user entry shows: $(per_user_shown)"
}

installed="$prefix/share/applications/$id"
[ -f "$installed" ] || fail "no entry installed"
grep -qx "Exec=\"$prefix/games/vorb\" %f" "$installed" || fail "Exec: $(grep ^Exec "$installed")"
grep -qx 'Categories=Game;Simulation;' "$installed" || fail "no Categories"
! grep -q '^NoDisplay' "$installed" || fail "the installed entry is hidden"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$installed" || fail "desktop-file-validate: $installed"
fi

start_and_exit "$prefix/games/vorb"
[ -f "$XDG_CONFIG_HOME/Tandrel/Vorb.conf" ] || fail "the installed program did not run"
check_menu "installed program"
[ ! -e "$XDG_DATA_HOME/applications" ] || fail "the installed program wrote per-user entries: \
$(ls "$XDG_DATA_HOME/applications")"

start_and_exit "$VORB" "$XDG_DATA_HOME/applications/vorb-open.desktop"
[ -f "$XDG_DATA_HOME/applications/vorb-open.desktop" ] || fail "another copy registered nothing"
check_menu "another copy"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$XDG_DATA_HOME/applications/vorb-open.desktop" ||
    fail "desktop-file-validate: vorb-open.desktop"
fi
echo "installed-entry passed"
