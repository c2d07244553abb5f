#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then configures and builds Vorb with its tests and
# benchmarks into build/, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
BUILD_DIR="${VORB_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${VORB_BUILD_TYPE:-RelWithDebInfo}" \
  -DVORB_WERROR=ON ${VORB_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" --parallel
