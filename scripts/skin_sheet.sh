#!/usr/bin/env bash
# Draws the skins' images and lays each skin out on one contact sheet, enlarged
# 3x with square pixels, on the skin's own band colour:
# docs/skins/sheet-skin0.png and docs/skins/sheet-skin1.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target morvel_images >/dev/null
images=build/images
out=docs/skins
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One row of labelled tiles: row FILE BACKGROUND IMAGE...
row() {
  local file=$1 bg=$2
  shift 2
  local args=() n=0
  for img in "$@"; do
    [ -f "$img" ] || continue
    n=$((n + 1))
    convert "$img" -scale 300% "$work/t$n.png"
    args+=(-label "$(basename "$img" .png)" "$work/t$n.png")
  done
  montage -background "$bg" -fill '#d0d0d0' -font DejaVu-Sans -pointsize 14 \
    "${args[@]}" -mode concatenate -tile x1 -geometry +12+8 "$file"
}

sheet() {
  local skin=$1 bg=$2 logo=$3
  local s=$images/skins/$skin
  row "$work/r1.png" "$bg" "$s/00.png" "$s/01.png" "$s/02.png" "$s/05.png" "$s/06.png" "$s/11.png"
  row "$work/r2.png" "$bg" "$s/07.png" "$s/08.png"
  row "$work/r3.png" "$bg" "$s/09.png" "$s/10.png" "$s/03.png" "$s/04.png" "$s/15.png" "$s/20.png"
  row "$work/r4.png" "$bg" "$s/12.png" "$s/13.png" "$s/14.png"
  row "$work/r5.png" "$bg" "$s/16.png" "$s/17.png" "$s/18.png"
  row "$work/r6.png" "$bg" "$images/images/$logo.png" "$images/images/icon.png" \
    "$images/images/web_view_close.png" "$images/images/tv_close.png" "$images/images/compact_close.png"
  row "$work/r7.png" "$bg" "$images/images/loading_picture.png" "$images/images/load_error.png"
  row "$work/r8.png" "$bg" "$images/images/pause_picture.png"
  convert -background "$bg" "$work"/r[1-8].png -gravity west -append \
    -bordercolor "$bg" -border 12 +repage -depth 8 -strip \
    -define png:exclude-chunks=date,time "$out/sheet-skin$skin.png"
}

sheet 0 '#242424' a1
sheet 1 '#1d57a6' a2
echo "$out/sheet-skin0.png $out/sheet-skin1.png"
