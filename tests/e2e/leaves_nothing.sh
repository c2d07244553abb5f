#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end, in an empty home with the default XDG folders: the first start
# (which registers the file type and writes the settings), then /UNINSTALL,
# leave the home exactly as it was. The start writes no QtProject.conf, as it
# showed no file dialog. The three file lists are printed.
set -euo pipefail
VORB="$1"
here="$(dirname "$0")"
. "$here/window.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
# No installed Vorb in the data folders: the start registers per user.
export XDG_DATA_DIRS=/usr/share
export QT_QPA_PLATFORM=xcb
list() { (cd "$HOME" && find . -mindepth 1 | LC_ALL=C sort); }

list >"$work/before"
# The caches the registration's tools make, when the tools are there.
caches=("$HOME/.config/mimeapps.list")
command -v update-mime-database >/dev/null && caches+=("$HOME/.local/share/mime/mime.cache")
command -v update-desktop-database >/dev/null &&
  caches+=("$HOME/.local/share/applications/mimeinfo.cache")
start_and_exit "$VORB" "${caches[@]}"
list >"$work/started"
uninstall "$VORB"
list >"$work/uninstalled"

for stage in before started uninstalled; do
  echo "== $stage"
  cat "$work/$stage"
done
fail() { echo "$*"; exit 1; }
grep -qx './.local/share/applications/vorb-open.desktop' "$work/started" ||
  fail "the start registered nothing"
grep -qx './.config/Tandrel/Vorb.conf' "$work/started" || fail "no settings written"
! grep -q 'QtProject.conf' "$work/started" || fail "a start without a file dialog wrote QtProject.conf"
diff "$work/before" "$work/uninstalled" || fail "/UNINSTALL left the home changed"
echo "leaves-nothing passed"
