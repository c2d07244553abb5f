#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Vorb needs. Does nothing when every package is
# already present.
#
#   scripts/install-deps.sh        to build and run the program (scripts/run.sh)
#   scripts/install-deps.sh all    also to test, benchmark and fuzz it
set -euo pipefail

# Building and running the program.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n
  libgl-dev libjpeg62-turbo-dev libxcb1-dev
  libemf2svg-dev librsvg2-dev libwmf-dev libseccomp-dev
  fonts-dejavu-core
)
# The tests (a virtual X server for the end-to-end ones, screenshots of it), benchmarks and fuzzing,
# the checks of the Debian package and of what it puts on the desktop, and a
# locale whose case rules are not ASCII's.
if [ "${1:-}" = all ]; then
  PACKAGES+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils xclip imagemagick golly
    clang-14 libclang-rt-14-dev llvm-14
    lintian desktop-file-utils appstream locales
  )
elif [ -n "${1:-}" ]; then
  echo "usage: $0 [all]" >&2
  exit 2
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
