#!/usr/bin/env bash
# The Right key -> the picture 10 s on, Morvel beside the mpv command line
# (and an older build with MORVEL_OLD=path), interleaved, each start with a
# runtime folder and home of its own, under one virtual display with openbox:
# the clip plays about 2 s, then x_watch presses Right and times until the
# clip's magenta half (from 8 s on, a keyframe every second) is on screen.
# mpv gets "RIGHT seek 10", its default binding's relative keyframe seek.
# RUNS=n rounds (default 5). bench/peers.sh measures the same row among others.
set -euo pipefail
source "$(dirname "$0")/common.sh"
green=5FA05F magenta=A05FA0
x_watch=build/bench/morvel_bench_x_watch
scripts/build.sh --target morvel --target morvel_bench_x_watch >/dev/null
openbox >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=20:size=640x360:rate=25,
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$green:t=fill:enable='lt(t,8)',
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$magenta:t=fill:enable='gte(t,8)'" \
  -f lavfi -i "sine=duration=20" -c:v libx264 -g 25 -pix_fmt yuv420p -c:a aac -shortest "$work/k360.mp4"
echo "RIGHT seek 10" >"$work/input.conf"
app() {  # folder binary: a copy of a build with its module and helper beside it
  mkdir -p "$work/$1"; cp "$2" "$work/$1/morvel"
  for f in libmorvel-web.so morvel-probe; do
    [ -e "$(dirname "$2")/$f" ] && cp "$(dirname "$2")/$f" "$work/$1/"
  done
  return 0
}
app new "${MORVEL_NEW:-build/morvel}"
programs=(morvel mpv)
[ -n "${MORVEL_OLD:-}" ] && { app old "$MORVEL_OLD"; programs+=(morvel-old); }

seek_key() {  # command...: ms from the Right key to the picture at the target
  local home; home=$(mktemp -d -p "$work"); chmod 700 "$home"
  HOME=$home XDG_RUNTIME_DIR=$home $x_watch --map --colour "$green" --timeout 30000 -- "$@" \
    >"$home/log" 2>/dev/null || true
  local pid; pid=$(awk '$1 == "pid" {print $2}' "$home/log")
  sleep 2
  $x_watch --colour "$magenta" --timeout 4000 --key Right | awk '$1 == "picture" {print $2}'
  kill "$pid" 2>/dev/null; while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
}

declare -A got=()
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$runs"); do
  n=${#programs[@]}
  for k in $(seq 0 $((n - 1))); do
    prog=${programs[$(( (k + round) % n ))]}
    case $prog in
      morvel) v=$(seek_key "$work/new/morvel" "$work/k360.mp4") ;;
      morvel-old) v=$(seek_key "$work/old/morvel" "$work/k360.mp4") ;;
      mpv) v=$(seek_key mpv --no-config --gpu-sw=yes --ao=pipewire,pulse,alsa,jack --keep-open=yes \
                 --input-conf="$work/input.conf" "$work/k360.mp4") ;;
    esac
    got[$prog]="${got[$prog]:-} ${v:--}"
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
for p in "${programs[@]}"; do
  read -ra vs <<<"${got[$p]}"
  nums=(); for v in "${vs[@]}"; do [ "$v" != - ] && nums+=("$v"); done
  echo "$p: median $( [ ${#nums[@]} -gt 0 ] && median "${nums[@]}" ) ms (${got[$p]# })"
done
