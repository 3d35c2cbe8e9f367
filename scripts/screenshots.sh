#!/usr/bin/env bash
# Screenshots of both skins, at the normal and the compact layout, for the
# docs: docs/screenshots/skin<N>-<normal|compact>.png. Runs the built program
# under a virtual display with a test clip handed over by a second start, then
# clicks the compact-mode button. Needs xdotool, ffmpeg and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -f lavfi -i testsrc2=duration=120:size=960x540:rate=25 \
  -pix_fmt yuv420p "$work/示例 clip.mp4"

for skin in 0 1; do
  dir="$work/skin$skin"
  mkdir -p "$dir"
  cp "$root/build/morvel" "$dir/"
  printf '[Skin]\r\nNum=%s\r\n' "$skin" > "$dir/config.dll"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
    cd '$dir'
    ./morvel >morvel.log 2>&1 &
    sleep 4
    ./morvel '$work/示例 clip.mp4' >>morvel.log 2>&1
    sleep 4
    import -window root '$out/skin$skin-normal.png'
    # The compact-mode title button: 132 px left of the right edge, 4 px down.
    xdotool mousemove \$((145 + 990 - 132 + 12)) \$((72 + 4 + 12)) click 1
    sleep 3
    xdotool mousemove 5 5
    sleep 1
    import -window root '$out/skin$skin-compact.png'
    kill %1
  "
done
ls -la "$out"
