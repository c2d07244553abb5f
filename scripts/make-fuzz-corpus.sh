#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/: tiny files
# laid out here byte by byte; large ones (written-*, tens of KiB) of the
# pattern, population and settings targets written by fuzz_seed_writer
# (fuzz/SeedWriter.cpp) through the program's own writers; the JPEGs and the
# large bitmap made by a small C program below, with libjpeg. Run it again
# after a change: it replaces the folder's files, but for inputs a fuzzer found
# that were kept there (named by their SHA-1).
#
#   VORB_BUILD_DIR  the build folder that builds fuzz_seed_writer (build)
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus
[ -d "$out" ] && find "$out" -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' -delete
mkdir -p "$out"/{population,command_line,settings,picture,metafile,pattern}

# ---- large seeds, by the program's own writers ----
build=${VORB_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/install-deps.sh all
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VORB_BUILD_TYPE:-RelWithDebInfo}" \
    -DVORB_WERROR=ON >/dev/null
fi
cmake --build "$build" --target fuzz_seed_writer >/dev/null
"$build/fuzz/fuzz_seed_writer" "$out"

# ---- byte helpers: each prints raw bytes ----
hex() {  # hex digits, blanks allowed
  local h=${1// /}
  printf "$(sed 's/\(..\)/\\x\1/g' <<<"$h")"
}
u8() { hex "$(printf '%02x' $(($1 & 255)))"; }
u16() { hex "$(printf '%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
u32() { hex "$(printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
zeros() { head -c "$1" /dev/zero; }

# ---- population: .vorb files ----
# header: title length, 16 title bytes, 3 alignment bytes, ColCount, RowCount
vorb_header() {  # length title(<=16 chars) alignment-hex cols rows
  u8 "$1"; printf '%s' "$2"; zeros $((16 - ${#2})); hex "$3"; u32 "$4"; u32 "$5"
}
p=$out/population
{ vorb_header 9 "VORB Data" 000000 1 1; hex 03; u32 0; } >"$p/single.vorb"
# A glider on 5 x 5 (column-major cells), closed Area, with a description.
{ vorb_header 6 "Glider" 010100 5 5
  hex 0000030000 0000000300 0003030300 0000000000 0000000000
  u32 6; printf 'Glider'; } >"$p/glider.vorb"
# Every kind of code, a title length beyond 16 and a Windows-1251 description.
{ vorb_header 200 "codes of all kin" 030100 4 2; hex 0001 0203 c8fd feff
  u32 3; hex cce8f0; } >"$p/codes.vorb"
# A row of 40 with a blinker, the left and right edges joined.
{ vorb_header 3 "Row" 020000 40 1; zeros 18; hex 040404; zeros 19; u32 0; } >"$p/row.vorb"
{ vorb_header 4 "Tall" 000000 1 40; zeros 10; hex 050505; zeros 27; u32 -1; } >"$p/column.vorb"
# Damaged: cells cut short; a description longer than the file; no counts.
{ vorb_header 5 "Short" 000000 3 3; hex 03030303; } >"$p/short-cells.vorb"
{ vorb_header 5 "Trunc" 000000 2 2; hex 03030303; u32 100; printf 'cut'; } >"$p/short-description.vorb"
{ vorb_header 5 "Empty" 000000 0 7; u32 0; } >"$p/no-columns.vorb"

# ---- command_line: arguments separated by NUL bytes ----
# The fuzz folder holds a.vorb, notes.txt, "two words.vorb", UPPER.VORB,
# folder/ and folder.vorb/.
c=$out/command_line
printf 'a.vorb' >"$c/file"
printf 'two\0words.vorb' >"$c/blank-in-name"
printf 'UPPER.VORB\0trailing' >"$c/upper-case"
printf './folder/../a.vorb' >"$c/relative"
printf 'notes.txt' >"$c/wrong-type"
printf 'folder' >"$c/folder"
printf 'folder.vorb' >"$c/folder-named-vorb"
printf 'missing.vorb' >"$c/missing"
printf '/uninstall' >"$c/uninstall"
printf '/UnInstall\0more' >"$c/uninstall-mixed-case"
printf '/bogus' >"$c/bad-command"
printf '/folder/a.vorb' >"$c/absolute-missing"
printf -- '--help' >"$c/help"
printf -- '--version\0x' >"$c/version"
printf '\0' >"$c/empty-arguments"
: >"$c/no-arguments"
# Paths about PATH_MAX (4096 bytes with its NUL) long: one that the file system
# still looks up, one just too long, one of 40 KiB; a blank-split name whose
# runs pass PATH_MAX; a script command with every option.
dots() { printf './%.0s' $(seq "$1"); }
{ dots 2044; printf 'a.vorb'; } >"$c/path-4094-bytes"
{ dots 2045; printf 'a.vorb'; } >"$c/path-4096-bytes"
{ printf './'; printf 'folder/../%.0s' $(seq 4000); printf 'a.vorb'; } >"$c/path-40-kib"
{ printf 'two\0'; dots 2100; printf '\0words.vorb\0'; dots 1000; } >"$c/runs-past-path-max"
{ printf '%s\0' --run 1000 --rule B36/S23 --model=island -- a.vorb; printf 'out.rle'; } >"$c/script-run"
{ printf '%s\0' --convert 'two words.vorb'; printf 'out.cells'; } >"$c/script-convert"
{ printf '%s\0' --info; printf 'UPPER.VORB'; } >"$c/script-info"

# ---- settings: the store's file (Tandrel/Vorb.conf) ----
s=$out/settings
cat >"$s/full.conf" <<'INI'
[Interface]
Interface=1

[View]
Status%20Bar=0
File=1
Edit=0
Run=1
Tools=1
Grid=1
Background=1
Background%20File=a.vorb

[Properties]
Animal%20Color=16711680
Area%20Color=32768
Animal%20Size=16
Area%20Model=3
Color%20Each%20Generation=0
Popup%20On=1
INI
cat >"$s/out-of-range.conf" <<'INI'
[Interface]
Interface=7

[View]
Grid=true
Background=1
Background%20File=missing.jpg

[Properties]
Animal%20Color=4294967295
Area%20Color=-2147483649
Animal%20Size=0
Area%20Model=511
Popup%20On=@ByteArray(1)
Color%20Each%20Generation=@Invalid()
INI
cat >"$s/escapes.conf" <<'INI'
[General]
Stray=1

[View]
Background%20File="two words.vorb"
Tools=1, 2, 3
Run="\x0442\x0435\x043a\x0441\x0442 \"q\" \\ ;"
%U0047rid=1

[Properties]
Animal%20Size=  12
Area%20Model=0x2
INI
printf '[View\nGrid=1\n[Properties]\nAnimal%%20Size=\xff\xfe7\n=\n' >"$s/broken.conf"
: >"$s/empty.conf"

# ---- pattern: Life pattern files ----
lp=$out/pattern
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n' >"$lp/glider.rle"
printf 'x = 5, y = 5, rule = B36/S23:T8,6\n2$b3o!\n' >"$lp/torus.rle"
printf 'x = 4, y = 2, rule = 23/3:P10,4\nA.x2z$2o!\n' >"$lp/island-letters.rle"
printf '#C Gosper glider gun\nx = 36, y = 9\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$\n2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n' >"$lp/gun.rle"
printf 'bo$2bo$3o!\n' >"$lp/bare.rle"
printf 'x = 1, y = 1\n2147483647o!\n' >"$lp/long-run.rle"
printf '!Name: Blinker\n!\n.....\n.OOO.\n\n..*\n' >"$lp/blinker.cells"
printf '!comment only\n' >"$lp/empty.cells"
printf '#Life 1.05\n#D Acorn\n#N\n#P -3 -1\n.*\n...*\n**..***\n#P 10 10\n*\n' >"$lp/acorn.lif"
printf '#Life 1.06\n#D two cells\n0 0\n-5 7\n' >"$lp/cells.lif"

# ---- metafiles (shared by picture and metafile) ----
# EMF: 88-byte header (bounds and frame rectangles, " EMF", size, records,
# handles, the reference device of 1000 x 1000 pixels on 100 x 100 mm),
# then records of type, size and words.
emf_record() {  # type words...
  local type=$1; shift
  u32 "$type"; u32 $((8 + 4 * $#)); for w in "$@"; do u32 "$w"; done
}
emf() {  # records-file handles
  local body; body=$(cat "$1" | od -An -v -tx1 | tr -d ' \n')
  local size=$((88 + ${#body} / 2))
  u32 1; u32 88; u32 0; u32 0; u32 99; u32 99; u32 0; u32 0; u32 999; u32 999
  u32 0x464D4520; u32 0x10000; u32 "$size"; u32 "$3"; u16 "$2"; u16 0
  u32 0; u32 0; u32 0; u32 1000; u32 1000; u32 100; u32 100
  hex "$body"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
{ emf_record 39 1 0 0x0000FF 0; emf_record 37 1; emf_record 43 10 10 90 90
  emf_record 38 2 0 3 0 0x00FF00; emf_record 37 2; emf_record 42 20 20 80 80
  emf_record 14 0 16 20; } >"$tmp/shapes"
emf "$tmp/shapes" 3 8 >"$tmp/shapes.emf"
# EMR_POLYLINE16 (bounds, count, points), EMR_POLYGON16 and EMR_EXTTEXTOUTW are
# where the decoders' counts live.
{ emf_record 87 0 0 99 99 3 $((10 | 20 << 16)) $((90 | 20 << 16)) $((50 | 90 << 16))
  emf_record 86 0 0 99 99 3 $((5 | 5 << 16)) $((95 | 5 << 16)) $((5 | 95 << 16))
  emf_record 84 0 0 99 99 1 0 0 10 10 2 76 0 0 0 0 99 99 0 $((0x56 | 0x6F << 16))
  emf_record 14 0 16 20; } >"$tmp/lines"
emf "$tmp/lines" 1 5 >"$tmp/lines.emf"

# WMF: 18-byte header (memory type, 9 words, version 3, size and largest record
# in words, objects), records of size in words, function and 16-bit words.
wmf_record() {  # function words...
  local function=$1; shift
  u32 $((3 + $#)); u16 "$function"; for w in "$@"; do u16 "$w"; done
}
wmf() {  # records-file objects
  local body; body=$(od -An -v -tx1 <"$1" | tr -d ' \n')
  u16 1; u16 9; u16 0x0300; u32 $((9 + ${#body} / 4)); u16 "$2"; u32 20; u16 0
  hex "$body"
}
{ wmf_record 0x020B 0 0; wmf_record 0x020C 100 100
  wmf_record 0x02FC 0 0x00FF 0x0000 0; wmf_record 0x012D 0; wmf_record 0x041B 90 90 10 10
  wmf_record 0x02FA 0 2 0 0x00FF 0; wmf_record 0x012D 1; wmf_record 0x0418 80 80 20 20
  wmf_record 0x0000; } >"$tmp/shapes"
wmf "$tmp/shapes" 2 >"$tmp/shapes.wmf"
# A font (height 20, "Sans"), text, a polygon and a polyline.
{ wmf_record 0x020B 0 0; wmf_record 0x020C 100 100
  wmf_record 0x02FB 20 0 0 0 400 0 0 0 0 $((0x53 | 0x61 << 8)) 0x736E 0 0
  wmf_record 0x012D 0; wmf_record 0x0521 4 $((0x6F56)) $((0x6272)) 50 10
  wmf_record 0x0324 3 10 10 90 10 50 90; wmf_record 0x0325 2 0 0 99 99
  wmf_record 0x0000; } >"$tmp/text"
wmf "$tmp/text" 1 >"$tmp/text.wmf"
# The same shapes behind a placeable header: key, no handle, bounding box, 96
# units per inch, reserved, checksum (the XOR of the ten words before it).
placeable() {  # file [left top right bottom]
  local words=(0xCDD7 0x9AC6 0 "${2:-0}" "${3:-0}" "${4:-100}" "${5:-100}" 96 0 0) sum=0
  for w in "${words[@]}"; do sum=$((sum ^ (w & 0xFFFF))); done
  for w in "${words[@]}"; do u16 "$w"; done; u16 "$sum"
  cat "$1"
}
placeable "$tmp/shapes.wmf" >"$tmp/placeable.wmf"
# A frame wider than the window, so the picture has margins.
placeable "$tmp/shapes.wmf" -50 -50 150 150 >"$tmp/placeable-margins.wmf"
for f in shapes.emf lines.emf shapes.wmf text.wmf placeable.wmf; do
  cp "$tmp/$f" "$out/metafile/$f"
done

# ---- picture: a first byte (extension in bits 0-1: jpg bmp emf wmf; target
# size in bits 2-3), then the file ----
pic=$out/picture
{ u8 0x02; cat "$tmp/shapes.emf"; } >"$pic/emf-shapes"
{ u8 0x0E; cat "$tmp/lines.emf"; } >"$pic/emf-lines"
{ u8 0x03; cat "$tmp/shapes.wmf"; } >"$pic/wmf-shapes"
{ u8 0x07; cat "$tmp/text.wmf"; } >"$pic/wmf-text"
{ u8 0x0B; cat "$tmp/placeable.wmf"; } >"$pic/wmf-placeable"
{ u8 0x0F; cat "$tmp/placeable-margins.wmf"; } >"$pic/wmf-placeable-margins"
# Bitmaps: file header ("BM", size, reserved, pixel offset) and info header.
bmp_info() {  # width height bits compression image-size colours
  u32 40; u32 "$1"; u32 "$2"; u16 1; u16 "$3"; u32 "$4"; u32 "$5"; u32 2835; u32 2835
  u32 "$6"; u32 0
}
{ u8 0x01; printf 'BM'; u32 70; u32 0; u32 54; bmp_info 2 2 24 0 16 0
  hex 0000ff 00ff00 0000 ff0000 ffffff 0000; } >"$pic/bmp-24"
{ u8 0x05; printf 'BM'; u32 66; u32 0; u32 62; bmp_info 2 1 8 0 4 2
  hex 00000000 ffffff00; hex 00010000; } >"$pic/bmp-8"
{ u8 0x09; printf 'BM'; u32 70; u32 0; u32 62; bmp_info 2 2 8 1 8 2
  hex 00000000 ffffff00; hex 0201 0000 0200 0001; } >"$pic/bmp-rle8"
{ u8 0x0D; printf 'BM'; u32 30; u32 0; u32 26; u32 12; u16 1; u16 1; u16 1; u16 24
  hex 00ff0000; } >"$pic/bmp-core"
{ u8 0x01; printf 'BM'; u32 70; u32 0; u32 54; bmp_info 2 -2 32 3 16 0
  hex 00000000; } >"$pic/bmp-top-down-cut"
# Stored top row first (a negative height), whole.
{ u8 0x05; printf 'BM'; u32 70; u32 0; u32 62; bmp_info 2 -2 8 0 8 2
  hex '00000000 ffffff00 00010000 01000000'; } >"$pic/bmp-top-down-8"
{ u8 0x01; printf 'BM'; u32 70; u32 0; u32 54; bmp_info 2 -2 24 0 16 0
  hex '0000ff 00ff00 0000 ff0000 ffffff 0000'; } >"$pic/bmp-top-down-24"
{ u8 0x09; printf 'BM'; u32 70; u32 0; u32 54; bmp_info 2 -2 32 0 16 0
  hex '0000ff00 00ff0000 ff000000 ffffff00'; } >"$pic/bmp-top-down-32"
# JPEGs from libjpeg: baseline grey, progressive colour with 2 x 2 chroma
# subsampling, and CMYK with the Adobe marker.
cat >"$tmp/jpegs.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <jpeglib.h>

static void write_jpeg(const char* path, int w, int h, int comps, J_COLOR_SPACE space,
                       int progressive) {
    FILE* f = fopen(path, "wb");
    if (!f) exit(1);
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = w;
    c.image_height = h;
    c.input_components = comps;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 50, TRUE);
    c.optimize_coding = TRUE;
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    JSAMPLE row[160 * 4];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w * comps; ++x)
            row[x] = (JSAMPLE)((x * 37 + y * 91 + (w > 16 ? x * y * 13 >> 3 : 0)) & 255);
        JSAMPROW p = row;
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    fclose(f);
}

static void put(FILE* f, unsigned v, int bytes) {
    for (int i = 0; i < bytes; ++i) fputc((v >> (8 * i)) & 255, f);
}

/* A 24-bit bitmap, bottom row first, its rows padded to 4 bytes. */
static void write_bmp(const char* path, int w, int h) {
    FILE* f = fopen(path, "wb");
    if (!f) exit(1);
    const unsigned stride = (unsigned)(w * 3 + 3) & ~3u, image = stride * (unsigned)h;
    fputs("BM", f);
    put(f, 54 + image, 4); put(f, 0, 4); put(f, 54, 4);
    put(f, 40, 4); put(f, (unsigned)w, 4); put(f, (unsigned)h, 4); put(f, 1, 2); put(f, 24, 2);
    put(f, 0, 4); put(f, image, 4); put(f, 2835, 4); put(f, 2835, 4); put(f, 0, 4); put(f, 0, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) put(f, (unsigned)((x * 5) | (y * 3) << 8 | (x ^ y) << 16), 3);
        put(f, 0, (int)(stride - (unsigned)w * 3));
    }
    fclose(f);
}

int main(int argc, char** argv) {
    if (argc != 6) return 1;
    write_jpeg(argv[1], 8, 8, 1, JCS_GRAYSCALE, 0);
    write_jpeg(argv[2], 16, 16, 3, JCS_RGB, 1);
    write_jpeg(argv[3], 8, 8, 4, JCS_CMYK, 0);
    /* Large ones: many blocks and scans for the decoder's loops. */
    write_jpeg(argv[4], 160, 120, 3, JCS_RGB, 1);
    write_bmp(argv[5], 130, 99);
    return 0;
}
C
cc -O1 -o "$tmp/jpegs" "$tmp/jpegs.c" -ljpeg
"$tmp/jpegs" "$tmp/grey.jpg" "$tmp/progressive.jpg" "$tmp/cmyk.jpg" "$tmp/large.jpg" "$tmp/large.bmp"
{ u8 0x0C; cat "$tmp/large.jpg"; } >"$pic/jpeg-large-progressive"
{ u8 0x05; cat "$tmp/large.bmp"; } >"$pic/bmp-large-24"
{ u8 0x00; cat "$tmp/grey.jpg"; } >"$pic/jpeg-grey"
{ u8 0x04; cat "$tmp/progressive.jpg"; } >"$pic/jpeg-progressive"
{ u8 0x0C; cat "$tmp/cmyk.jpg"; } >"$pic/jpeg-cmyk"
# Progressive 16 x 16 grey whose one AC band is scanned 250 times, each scan
# a single end-of-band run over all four blocks: past the scan budget.
{ u8 0x00; hex 'ffd8 ffdb0043 00'; printf '\x01%.0s' {1..64}
  hex 'ffc2000b 08 0010 0010 01 01 11 00'
  hex 'ffc40014 10 01 000000000000000000000000000000 e0'
  for _ in $(seq 250); do hex 'ffda0008 01 01 00 01 3f 00 7fff00'; done
  hex ffd9; } >"$pic/jpeg-many-scans"
{ u8 0x00; head -c 100 "$tmp/progressive.jpg"; } >"$pic/jpeg-cut"

echo "Seeds: $(find "$out" -type f | wc -l) files, $(du -sb "$out" | cut -f1) bytes in $out"
