#!/usr/bin/env bash
# Installs what is missing, builds Vorb and starts it (arguments go to Vorb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${VORB_BUILD_DIR:-build}/vorb" "$@"
