#!/usr/bin/env bash
# Installs what is missing, builds Vorb and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
"${VORB_BUILD_DIR:-build}/bench/step_bench" "$@"
