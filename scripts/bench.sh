#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Vorb and runs the step benchmark; then, when
# Debian's bgolly is installed (package golly), runs its QuickLife on the same
# soups and bounded tori, so the figures stand side by side.
#
#   scripts/bench.sh                                   (both)
#   scripts/bench.sh --benchmark_filter='Step/1024/'   (step_bench options)
#   GOLLY_ONLY=1 scripts/bench.sh                      (bgolly alone)
#   VORB_NO_BUILD=1 scripts/bench.sh                   (an existing build)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${VORB_NO_BUILD:-}" ] || bash scripts/build.sh
build="${VORB_BUILD_DIR:-build}"

if [ -z "${GOLLY_ONLY:-}" ]; then
  "$build/bench/step_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
fi

if ! command -v bgolly >/dev/null; then
  echo "bgolly not found (apt-get install golly): QuickLife not measured" >&2
  exit 0
fi

soups="$(mktemp -d)"
trap 'rm -rf "$soups"' EXIT
"$build/bench/step_bench" --write-rle "$soups"

# Seconds bgolly takes to load a soup and run it $2 generations.
run_seconds() {
  local start end
  start=$(date +%s%N)
  bgolly -q -q -a QuickLife -m "$2" "$1" >/dev/null
  end=$(date +%s%N)
  echo $(( end - start ))
}

median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

echo
echo "QuickLife (bgolly $(bgolly 2>&1 | sed -n '1s/.*bgolly \([0-9.]*\).*/\1/p')), one thread, median of 3, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-22s %14s\n' "soup" "ns_per_cell"
for size in 1024 2048 4096; do
  for kind in fresh settled sparse; do
    # Long enough runs that loading the soup does not swamp them; fresh
    # soups are timed over their first, busiest generations.
    case "$kind" in
      fresh) gens=100 ;;
      settled) gens=$(( size == 1024 ? 1000 : size == 2048 ? 300 : 100 )) ;;
      sparse) gens=100000 ;;
    esac
    file="$soups/$size-$kind.rle"
    load=() ; full=()
    for _ in 1 2 3; do
      load+=("$(run_seconds "$file" 0)")
      full+=("$(run_seconds "$file" "$gens")")
    done
    l=$(median3 "${load[@]}")
    f=$(median3 "${full[@]}")
    awk -v n="$f" -v z="$l" -v g="$gens" -v s="$size" -v name="$size/$kind" \
      'BEGIN { printf "%-22s %14.4f\n", name, (n - z) / g / (s * s) }'
  done
done
