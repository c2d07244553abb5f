#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts Vorb 10 times under Xvfb and prints each time from exec to its first
# mapped window, then the median. The first start registers the file type in
# a fresh temporary home; the others find it unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${VORB_BUILD_DIR:-build}"
RUNS="${1:-10}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c '
  times=()
  for i in $(seq '"$RUNS"'); do
    t="$("'"$BUILD_DIR"'/bench/first_map_probe" "$(pwd)/'"$BUILD_DIR"'/vorb")"
    echo "start $i: $t ms"
    times+=("$t")
  done
  printf "%s\n" "${times[@]}" | sort -n | awk "{a[NR]=\$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; print \"median: \" m \" ms\"}"
'
