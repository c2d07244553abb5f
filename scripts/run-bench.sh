#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process time of "vorb --run 10000" on a 1024 x 1024 torus soup beside
# Debian's bgolly (QuickLife) on the same RLE file, and a check that both end
# with the same population.
#
#   scripts/run-bench.sh                 (10000 generations, build/vorb)
#   GENERATIONS=1000 scripts/run-bench.sh
#   VORB_BUILD_DIR=build-release scripts/run-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VORB_BUILD_DIR:-build}"
vorb="$build/vorb"
generations="${GENERATIONS:-10000}"
[ -x "$vorb" ] || { echo "no $vorb: build Vorb first" >&2; exit 1; }
command -v bgolly >/dev/null || { echo "bgolly not found (apt-get install golly)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Settings and desktop files of the run go to the temporary folder.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# A fixed soup, 30 % alive, on the torus that both programs read from the
# rule's bounded-grid suffix.
awk 'BEGIN {
  srand(20261222)
  print "x = 1024, y = 1024, rule = B3/S23:T1024,1024"
  for (r = 0; r < 1024; r++) {
    line = ""
    for (c = 0; c < 1024; c++) line = line (rand() < 0.3 ? "o" : "b")
    print line (r < 1023 ? "$" : "!")
  }
}' >"$work/soup.rle"

# Wall-clock seconds of a whole process; its output is dropped (bgolly notes
# the file it wrote on standard error), its failure ends the script.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# Without a display, as a script runs it.
vorb_time=$(seconds env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= \
  "$vorb" --run "$generations" "$work/soup.rle" "$work/vorb.rle")
golly_time=$(seconds bgolly -a QuickLife -m "$generations" -q -q -o "$work/golly.rle" "$work/soup.rle")

population() { "$vorb" --info "$1" | sed -n 's/^population: //p'; }
vorb_population=$(population "$work/vorb.rle")
golly_population=$(population "$work/golly.rle")

printf 'generations        %s on a 1024 x 1024 torus\n' "$generations"
printf 'vorb --run         %s s\n' "$vorb_time"
printf 'bgolly QuickLife   %s s\n' "$golly_time"
printf 'ratio bgolly/vorb  %s\n' "$(awk -v g="$golly_time" -v v="$vorb_time" 'BEGIN { printf "%.2f", g / v }')"
printf 'population         vorb %s, bgolly %s\n' "$vorb_population" "$golly_population"
if [ "$vorb_population" != "$golly_population" ]; then
  echo "the populations differ" >&2
  exit 1
fi
# The same cells, not only as many.
"$vorb" --convert "$work/vorb.rle" "$work/vorb.cells"
"$vorb" --convert "$work/golly.rle" "$work/golly.cells"
if ! cmp -s "$work/vorb.cells" "$work/golly.cells"; then
  echo "the cells differ" >&2
  exit 1
fi
echo "same cells"
