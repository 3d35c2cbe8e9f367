#!/usr/bin/env bash
# Time to the first picture of the whole program beside the mpv command line
# on the same clips: from exec until the clip's first picture is on screen,
# seen by x_watch (XDamage and a grab of the damaged parts, looking for the
# clip's colour), the two programs interleaved. Each start gets a runtime
# folder and home of its own. Runs under a virtual display with a window
# manager when none is set. RUNS=n sets the runs per figure (default 5).
# MORVEL_NEW=path/to/morvel measures that build instead of build/morvel;
# MORVEL_OLD=path/to/morvel adds an older build, interleaved with the others
# (its libmorvel-web.so is taken from beside it).
# bench/peers.sh measures this and more beside Celluloid too.
set -euo pipefail
source "$(dirname "$0")/common.sh"
colour=5FA05F   # the clips' top half; no such colour in testsrc or in the window
scripts/build.sh --target morvel_bench_x_watch >/dev/null
[ -n "${MORVEL_NEW:-}" ] || scripts/build.sh --target morvel --target morvel-web >/dev/null
new_bin=${MORVEL_NEW:-build/morvel}
command -v mpv >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mpv >/dev/null
openbox >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

first_picture() {  # command...: ms from exec to the picture, the program then ends
  local home; home=$(mktemp -d -p "$work")
  # To a file: the program keeps running (and holding its output) after.
  HOME=$home XDG_RUNTIME_DIR=$home build/bench/morvel_bench_x_watch --map --colour "$colour" \
    --timeout 30000 -- "$@" >"$home/log" 2>/dev/null || true
  local pid; pid=$(awk '$1 == "pid" {print $2}' "$home/log")
  kill "$pid" 2>/dev/null; while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  awk '$1 == "picture" {print $2}' "$home/log"
}

for size in 640x360 1280x720; do
  clip="$work/clip-$size.mp4"
  ffmpeg -loglevel error -y -f lavfi \
    -i "testsrc=duration=6:size=$size:rate=25,drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$colour:t=fill" \
    -f lavfi -i sine=duration=6 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$clip"
  mkdir -p "$work/app"; cp "$new_bin" "$(dirname "$new_bin")/libmorvel-web.so" "$work/app/"
  if [ -n "${MORVEL_OLD:-}" ]; then
    mkdir -p "$work/old"; cp "$MORVEL_OLD" "$(dirname "$MORVEL_OLD")/libmorvel-web.so" "$work/old/"
  fi
  morvel=() mpv=() old=()
  for _ in $(seq "$runs"); do
    morvel+=("$(first_picture "$work/app/morvel" "$clip")")
    [ -n "${MORVEL_OLD:-}" ] && old+=("$(first_picture "$work/old/morvel" "$clip")")
    mpv+=("$(first_picture mpv --no-config --gpu-sw=yes --ao=pipewire,pulse,alsa,jack "$clip")")
  done
  m=$(median "${morvel[@]}") c=$(median "${mpv[@]}")
  echo "$size: start to first picture, Morvel median $m ms (${morvel[*]}), mpv median $c ms" \
       "(${mpv[*]}), ratio $(awk -v a="$m" -v b="$c" 'BEGIN {printf "%.2f", a / b}')"
  if [ -n "${MORVEL_OLD:-}" ]; then
    o=$(median "${old[@]}")
    echo "$size: the older build median $o ms (${old[*]}), ratio $(awk -v a="$o" -v b="$c" 'BEGIN {printf "%.2f", a / b}')"
  fi
done
