#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds every target with AddressSanitizer (its leak
# check included) and UndefinedBehaviorSanitizer into build-asan/ and runs every
# test. Any sanitizer finding ends its test with a failure. Arguments go to ctest.
#
#   VORB_ASAN_BUILD_DIR  the build folder (build-asan)
#   VORB_ASAN_CXX        the compiler (the system's c++; clang++ works too)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
BUILD_DIR="${VORB_ASAN_BUILD_DIR:-build-asan}"
started=$(date +%s)

compiler=()
if [ -n "${VORB_ASAN_CXX:-}" ]; then
  compiler=(-DCMAKE_CXX_COMPILER="$VORB_ASAN_CXX")
fi
# Debug keeps the assertions; -O1 keeps the tests' run time bearable.
cmake -S . -B "$BUILD_DIR" -G Ninja -DVORB_SANITIZE=ON -DVORB_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" "${compiler[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel
built=$(date +%s)

supp="$PWD/scripts/lsan.supp"
# Not strict_string_checks: it takes strndup's argument for a terminated
# string, and libxkbcommon-x11 rightly hands it X atom names that are not.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2:print_summary=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
for symbolizer in llvm-symbolizer llvm-symbolizer-14 /usr/lib/llvm-14/bin/llvm-symbolizer; do
  if command -v "$symbolizer" >/dev/null 2>&1; then
    export ASAN_SYMBOLIZER_PATH="$(command -v "$symbolizer")"
    break
  fi
done
# Every Qt test names its platform itself (offscreen, or a real X server under
# Xvfb for the end-to-end test, which an inherited offscreen would defeat).
unset QT_QPA_PLATFORM

status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" \
  --timeout 900 "$@" || status=$?
finished=$(date +%s)
echo "Sanitized run: build $((built - started)) s, tests $((finished - built)) s"
exit "$status"
