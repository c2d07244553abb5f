#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without any display the program says so on standard error, in the stored
# language, and ends with exit code 1 (not in Qt's abort): in one line with no
# display named; after Qt's own words on the platforms it tried with one named
# that cannot be reached.
set -uo pipefail
VORB="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"
mkdir -p "$XDG_CONFIG_HOME"
fail() { echo "$*"; exit 1; }

# Runs the program with no display but what the arguments name: exit code 1,
# nothing on standard output, and the expected line last on standard error;
# "one" asks for that line alone, "qt" for Qt's own reason before it.
expect_no_display() {  # one|qt expected-line env-arguments...
  local kind="$1" expected="$2" code
  shift 2
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" "$VORB" glider.vorb \
    >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "exit code $code with $*: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "standard output: $(cat "$work/out")"
  [ "$(tail -n 1 "$work/err")" = "$expected" ] || fail "last line '$(tail -n 1 "$work/err")'"
  if [ "$kind" = one ]; then
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "standard error with $*: $(cat "$work/err")"
  else
    grep -q 'platform plugin' "$work/err" || fail "Qt's reason is missing: $(cat "$work/err")"
  fi
}

english="Vorb needs a graphical session: no X or Wayland display could be reached."
russian="Для Vorb нужен графический сеанс: не удалось подключиться к дисплею X или Wayland."
expect_no_display one "$english"
# A display number no X server listens on.
expect_no_display qt "$english" DISPLAY=:7319
mkdir -p "$XDG_CONFIG_HOME/Tandrel"
printf '[Interface]\nInterface=1\n' >"$XDG_CONFIG_HOME/Tandrel/Vorb.conf"
expect_no_display qt "$russian" DISPLAY=:7319
# An option the program does not know: one line and the usage, exit code 2,
# with or without a display.
for display in "" ":7319"; do
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" "$VORB" --foo >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "--foo: exit code $code"
  [ "$(head -n 1 "$work/err")" = "vorb: неизвестный параметр --foo (см. vorb --help)" ] ||
    fail "--foo: $(head -n 1 "$work/err")"
  grep -q '^Использование' "$work/err" || fail "--foo: no usage"
done
# No display is needed to print the help.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$VORB" -h | grep -q '^Usage\|^Использование' ||
  fail "no help"
# Help or version that cannot be written is a failure, not a success.
for option in -h --version; do
  env -u DISPLAY "$VORB" "$option" >&- 2>/dev/null && fail "$option without standard output: exit code 0"
done
echo "no-display passed"
