#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the program needs, builds only the program into build-run/ and
# starts it (arguments go to Vorb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${VORB_RUN_BUILD_DIR:-build-run}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORB_BUILD_TESTS=OFF \
  -DVORB_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel --target vorb
exec "$BUILD_DIR/vorb" "$@"
