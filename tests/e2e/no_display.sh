#!/usr/bin/env bash
# Without any display the program says so in one line on standard error, in
# the stored language, and ends with exit code 1 (not in Qt's abort): with no
# display named, and with one named that cannot be reached.
set -uo pipefail
VORB="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"
mkdir -p "$XDG_CONFIG_HOME"
fail() { echo "$*"; exit 1; }

expect_one_line() {  # expected-line env-arguments...
  local expected="$1" code
  shift
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" "$VORB" glider.vorb \
    >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "exit code $code with $*: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "standard error with $*: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "$expected" ] || fail "line '$(cat "$work/err")'"
}

english="Vorb needs a graphical session: no X or Wayland display could be reached."
russian="Для Vorb нужен графический сеанс: не удалось подключиться к дисплею X или Wayland."
expect_one_line "$english"
# A display number no X server listens on.
expect_one_line "$english" DISPLAY=:7319
mkdir -p "$XDG_CONFIG_HOME/Tandrel"
printf '[Interface]\nInterface=1\n' >"$XDG_CONFIG_HOME/Tandrel/Vorb.conf"
expect_one_line "$russian" DISPLAY=:7319
# No display is needed to print the help.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$VORB" -h | grep -q '^Usage\|^Использование' ||
  fail "no help"
# Help or version that cannot be written is a failure, not a success.
for option in -h --version; do
  env -u DISPLAY "$VORB" "$option" >&- 2>/dev/null && fail "$option without standard output: exit code 0"
done
echo "no-display passed"
