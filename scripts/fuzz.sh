#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the libFuzzer targets of fuzz/ into
# build-fuzz/ (clang, ASan, UBSan) and runs every target for the given seconds
# (60 unless told), all at once. Each target's corpus grows in
# build-fuzz/corpus/<target>/ from the seeds in fuzz/corpus/<target>/ and the
# saved findings in fuzz/regressions/<target>/, with the target's dictionary
# of fuzz/dict/ and inputs of up to 64 KiB (128 KiB for population), enough to
# reach every reader's size and count limits. Fails when any target crashed,
# leaked, timed out or ran out of memory; the input that did it is left in
# build-fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh [seconds] [target...]
#
#   VORB_FUZZ_JOBS       fuzzing processes per target (1)
#   VORB_FUZZ_BUILD_DIR  the build folder (build-fuzz)
#   VORB_FUZZ_CXX        the compiler (clang++-14, else clang++)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(population command_line settings picture metafile pattern)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
jobs=${VORB_FUZZ_JOBS:-1}
BUILD_DIR=${VORB_FUZZ_BUILD_DIR:-build-fuzz}

bash scripts/install-deps.sh all || exit 1
cxx=${VORB_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer ||
  echo /usr/lib/llvm-14/bin/llvm-symbolizer)

# Debug keeps the assertions of our code and Qt's inline code; -O1 is quick
# enough and keeps the stacks readable.
cmake -S . -B "$BUILD_DIR" -G Ninja -DVORB_FUZZ=ON -DVORB_WERROR=ON -DVORB_BUILD_TESTS=OFF \
  -DVORB_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null || exit 1
cmake --build "$BUILD_DIR" --parallel --target "${targets[@]/#/fuzz_}" || exit 1

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:print_summary=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export ASAN_SYMBOLIZER_PATH="$symbolizer"
export QT_QPA_PLATFORM=offscreen
# The targets write a file or two per input: in memory they cost less.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

run() {  # target
  local t=$1 dir="$PWD/$BUILD_DIR" seeds="$PWD/fuzz/corpus/$t"
  local corpus="$dir/corpus/$t" artifacts="$dir/artifacts/$t" logs="$dir/logs/$t"
  rm -rf "$artifacts" "$logs"
  mkdir -p "$corpus" "$artifacts" "$logs"
  # A .vorb column of more than 65535 rows, past any 16-bit row number, takes
  # 65568 bytes; 64 KiB holds a pattern of the largest side and any settings file.
  local max_len=65536
  [ "$t" = population ] && max_len=131072
  local options=(-max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=10
    -report_slow_units=2 -print_final_stats=1 -artifact_prefix="$artifacts/")
  # A large input runs tens of times longer than a small one: scaled by its
  # run time, its share of the mutations leaves the small ones their pace.
  options+=(-entropic_scale_per_exec_time=1)
  # The picture target meets the metafiles' formats too.
  local dicts=("fuzz/dict/$t.dict")
  [ "$t" = picture ] && dicts+=(fuzz/dict/metafile.dict)
  mkdir -p "$dir/dict"
  cat "${dicts[@]}" >"$dir/dict/$t.dict" || return 1
  options+=(-dict="$dir/dict/$t.dict")
  if [ "$jobs" -gt 1 ]; then
    options+=(-jobs="$jobs" -workers="$jobs")
  fi
  # The saved findings seed the run too: each lies at an edge that once broke,
  # some beyond what the seeds reach (a .vorb column of 65539 rows).
  local inputs=("$corpus" "$seeds")
  [ -d "fuzz/regressions/$t" ] && inputs+=("$PWD/fuzz/regressions/$t")
  # Jobs write fuzz-<n>.log into the current folder.
  (cd "$logs" && "$dir/fuzz/fuzz_$t" "${options[@]}" "${inputs[@]}" >"$logs/main.log" 2>&1)
}

pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
done

printf '%-13s %12s %9s %6s %6s %7s %8s %7s %5s\n' target executions exec/s cov ft corpus largest \
  findings slow
for t in "${targets[@]}"; do
  logs="$BUILD_DIR/logs/$t"
  artifacts="$BUILD_DIR/artifacts/$t"
  execs=0 rate=0
  # With several jobs each writes fuzz-<n>.log, which main.log repeats at the end.
  runs=("$logs"/fuzz-*.log)
  [ -f "${runs[0]}" ] || runs=("$logs/main.log")
  for log in "${runs[@]}"; do
    e=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    r=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    execs=$((execs + ${e:-0}))
    rate=$((rate + ${r:-0}))
  done
  cov=0 ft=0
  for log in "${runs[@]}"; do
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
    c=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$')
    f=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$')
    [ "${c:-0}" -gt "$cov" ] && cov=$c
    [ "${f:-0}" -gt "$ft" ] && ft=$f
  done
  size=$(find "$BUILD_DIR/corpus/$t" -type f | wc -l)
  largest=$(find "$BUILD_DIR/corpus/$t" -type f -printf '%s\n' | sort -n | tail -1)
  findings=$(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  printf '%-13s %12s %9s %6s %6s %7s %8s %7s %5s\n' "$t" "$execs" "$rate" "$cov" "$ft" \
    "$size" "${largest:-0}" "$findings" "$slow"
  if [ "$findings" -gt 0 ]; then
    status=1
    find "$artifacts" -type f ! -name 'slow-unit-*' -printf '  %p\n'
  fi
done
exit "$status"
