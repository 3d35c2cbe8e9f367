#!/usr/bin/env bash
# A long evening with the window: it plays a clip of its library, pauses and
# plays again, switches tabs and serves library requests (pages, lookups and
# ranged media requests, each on a kept-alive connection the client then
# closes, as curl, WebKit and mpv do), over and over. Every SAMPLE seconds it
# records the program's open descriptors, resident memory (and its web
# processes' PSS) and the CPU it used since the last sample. Prints one line
# per sample and a summary (first, last, highest). Runs under a virtual
# display with a window manager and a session bus of its own.
# The load average column shows what else the machine was doing meanwhile.
#   bench/soak.sh [seconds]        (default 3600; SAMPLE=30)
#   SOAK_BIN=folder: run the morvel and libmorvel-web.so found there instead of
#   building into build/ (so a long run does not depend on a tree that is
#   being rebuilt meanwhile)
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${SOAK_BUS:-}" ]; then
  export SOAK_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/common.sh"
duration=${1:-3600}
sample=${SAMPLE:-30}
bin=${SOAK_BIN:-}
if [ -z "$bin" ]; then
  scripts/build.sh --target morvel >/dev/null
  bin=build
fi
openbox >/dev/null 2>&1 & wm=$!
# The program stores its lists as it ends: wait for it before the folder goes.
trap 'kill $wm 2>/dev/null || true
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"' EXIT
sleep 1

app="$work/app" videos="$work/videos"
mkdir -p "$app" "$videos/Show" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/morvel" "$bin/libmorvel-web.so" "$app/"
for e in 1 2; do
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=120:size=640x360:rate=25" \
    -f lavfi -i sine=duration=120 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest \
    "$videos/Show/E$e.mp4"
done
printf '[Server]\r\nLibrary=%s\r\n' "$videos" > "$app/config.dll"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"

(cd "$app" && exec ./morvel >"$work/log" 2>&1) &
pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --pid "$pid" --name '^Morvel$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; exit 1; }
for _ in $(seq 100); do [ -s "$app/library.port" ] && break; sleep 0.1; done
port=$(head -n1 "$app/library.port" | tr -d '\r\n')
base="http://127.0.0.1:$port"
curl -s -o /dev/null "$base/"   # the index's first scan

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
web_pss() {
  local kids; kids=$(cat /proc/"$pid"/task/*/children 2>/dev/null | xargs)
  local all="" next
  while [ -n "$kids" ]; do
    all="$all $kids"
    next=$(for p in $kids; do cat /proc/"$p"/task/*/children 2>/dev/null; done | xargs)
    kids=$next
  done
  for p in $all; do awk '/^Pss:/ {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null; done |
    awk '{s += $1} END {print s + 0}'
}
click_tab() {  # the main tabs lie at x 200-600 of the window's top bar
  xdotool mousemove --window "$window" "$1" 18 click 1 2>/dev/null || true
}
library_requests() {
  local id; id=$(curl -s "$base/" | grep -o 'title.htm?id=[0-9]*' | head -1 | cut -d= -f2)
  for i in $(seq 20); do
    curl -s -o /dev/null -o /dev/null -o /dev/null "$base/" "$base/title.htm?id=$id" \
      "$base/lib/wen.txt" || true
    local media; media=$(curl -s "$base/h.asp?id=$id&v=0&v1=$((i % 2))" | cut -d'$' -f2)
    curl -s -o /dev/null -r 0-65535 "$media" || true
  done
}

echo "seconds descriptors rss_kB web_pss_kB cpu_percent load1"
start=$(date +%s) last_ticks=$(ticks_of "$pid") last_t=$start next_sample=$start
cycle=0
while [ $(( $(date +%s) - start )) -lt "$duration" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended"; exit 1; }
  now=$(date +%s)
  if [ "$now" -ge "$next_sample" ]; then
    ticks=$(ticks_of "$pid")
    cpu=$(awk -v d=$((ticks - last_ticks)) -v t=$((now - last_t)) -v hz="$hz" \
      'BEGIN {printf "%.1f", (t > 0 ? 100 * d / hz / t : 0)}')
    echo "$((now - start)) $(ls /proc/"$pid"/fd | wc -l) $(awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status) $(web_pss) $cpu $(cut -d' ' -f1 /proc/loadavg)"
    last_ticks=$ticks last_t=$now next_sample=$((now + sample))
  fi
  cycle=$((cycle + 1))
  case $((cycle % 6)) in
    0) (cd "$app" && ./morvel "$videos/Show/E$((cycle % 2 + 1)).mp4" >/dev/null 2>&1) || true ;;
    1) playerctl -p morvel play-pause 2>/dev/null || true ;;
    2) click_tab 250; sleep 1; click_tab 450; sleep 1; click_tab 550; sleep 1; click_tab 350 ;;
    3) library_requests ;;
    4) playerctl -p morvel play-pause 2>/dev/null || true ;;
    5) click_tab 250; library_requests; click_tab 350 ;;
  esac
  sleep 2
done
ticks=$(ticks_of "$pid")
echo "ran $duration s, $cycle steps; the program's total CPU: $(awk -v d="$ticks" -v hz="$hz" 'BEGIN {printf "%.0f", d / hz}') s"
