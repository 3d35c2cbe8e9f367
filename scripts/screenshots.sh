#!/usr/bin/env bash
# Screenshots of both skins for the docs, in docs/screenshots/:
# skin<N>-normal.png (a clip playing), skin<N>-menu.png (the main menu open),
# skin<N>-player-menu.png (the player's menu open over the video) and
# skin<N>-compact.png (compact mode). Runs the built program under a virtual
# display with a test clip handed over by a second start, then clicks as a
# user would. Needs xdotool, ffmpeg and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -f lavfi -i testsrc2=duration=60:size=960x540:rate=25 \
  -preset ultrafast -pix_fmt yuv420p "$work/示例 clip.mp4"

for skin in 0 1; do
  dir="$work/skin$skin"
  mkdir -p "$dir/home" "$dir/run"
  chmod 700 "$dir/run"
  cp "$root/build/morvel" "$root/build/libmorvel-web.so" "$dir/"
  printf '[Skin]\r\nNum=%s\r\n' "$skin" > "$dir/config.dll"
  HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
    cd '$dir'
    ./morvel >morvel.log 2>&1 &
    sleep 4
    ./morvel '$work/示例 clip.mp4' >>morvel.log 2>&1
    sleep 4
    # The window is 990 x 655, centred: its top-left corner is at (145, 72).
    xdotool mousemove 600 500
    sleep 1
    import -window root '$out/skin$skin-normal.png'
    # The menu title button: 108 px left of the right edge.
    xdotool mousemove \$((145 + 990 - 108 + 12)) \$((72 + 4 + 12)) click 1
    sleep 1
    import -window root '$out/skin$skin-menu.png'
    xdotool key Escape
    sleep 1
    # A right click on the video: the player's menu.
    xdotool mousemove 500 350 click 3
    sleep 1
    import -window root '$out/skin$skin-player-menu.png'
    xdotool key Escape
    sleep 1
    # The compact-mode title button: 132 px left of the right edge.
    xdotool mousemove \$((145 + 990 - 132 + 12)) \$((72 + 4 + 12)) click 1
    sleep 3
    xdotool mousemove 5 5
    sleep 1
    import -window root '$out/skin$skin-compact.png'
    kill %1
  "
done
ls -la "$out"
