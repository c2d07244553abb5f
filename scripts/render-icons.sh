#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the program and file-type icons at the hicolor theme's fixed sizes
# into startup/icons/hicolor/, where they are committed, so that a build
# needs no SVG renderer. Run it after changing startup/icons/*.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert (librsvg2-bin)" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  for pair in apps:vorb mimetypes:application-x-vorb; do
    context="${pair%%:*}" name="${pair#*:}"
    out="startup/icons/hicolor/${size}x${size}/$context"
    mkdir -p "$out"
    rsvg-convert -w "$size" -h "$size" "startup/icons/$name.svg" -o "$out/$name.png"
  done
done
