#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the install puts on the desktop, as the desktop's own tools read it:
# the metainfo passes appstreamcli (no warning), both manual pages render
# without a message and name every option of --help, the MIME type is
# well-formed XML, and every fixed-size icon has the size of its folder.
# A missing tool skips its check.
set -euo pipefail
DESKTOP="$1"  # the build's desktop/ folder
VORB="$2"
ICONS="$3"    # startup/icons/hicolor
fail() { echo "$*"; exit 1; }

if command -v appstreamcli >/dev/null; then
  out="$(appstreamcli validate --no-net --pedantic "$DESKTOP/invalid.tandrel.vorb.metainfo.xml" 2>&1)" ||
    fail "appstreamcli: $out"
  ! echo "$out" | grep -qE '^[EW]:' || fail "appstreamcli: $out"
fi

if command -v man >/dev/null; then
  for page in "$DESKTOP/man/vorb.6" "$DESKTOP/man/ru/vorb.6"; do
    messages="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)"
    [ -z "$messages" ] || fail "man -l $page: $messages"
    rendered="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)"
    for option in $("$VORB" --help | grep -oE '(^|[ \[])(--?[a-z]+|/[A-Z]+)' | tr -d ' [' | sort -u); do
      echo "$rendered" | grep -qF -- "$option" || fail "$page does not name $option"
    done
  done
  zcat "$DESKTOP/man/vorb.6.gz" | cmp - "$DESKTOP/man/vorb.6" || fail "vorb.6.gz is stale"
fi

if command -v xmllint >/dev/null; then
  xmllint --noout "$DESKTOP/vorb.xml" "$DESKTOP/invalid.tandrel.vorb.metainfo.xml" ||
    fail "not well-formed XML"
fi

for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/vorb.png mimetypes/application-x-vorb.png; do
    file="$ICONS/${size}x${size}/$icon"
    [ -f "$file" ] || fail "missing $file"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$file" |
      awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$file is ${w}x$h"
  done
done
echo "desktop files passed"
