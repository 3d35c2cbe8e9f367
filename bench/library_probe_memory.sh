#!/usr/bin/env bash
# morvel-server's memory while it reads the durations and makes the posters
# of a library of 10,000 videos (1,000 titles of 10 episodes: hard links of
# one short clip, so every file is a real video), and after: peak and idle
# resident memory (docs/benchmarks.md). Not a test.
#   TITLES=1000 EPISODES=10 bench/library_probe_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
titles=${TITLES:-1000}
episodes=${EPISODES:-10}
cmake --build build -j2 --target morvel-server morvel-probe >/dev/null
work=$(mktemp -d /tmp/morvel-probe-bench.XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cache" "$work/videos"
cp build/morvel-server build/morvel-probe "$work/app/"
ffmpeg -loglevel error -f lavfi -i testsrc2=duration=2:size=160x120:rate=10 -pix_fmt yuv420p "$work/clip.mp4"
for t in $(seq "$titles"); do
  mkdir "$work/videos/Title $t"
  for e in $(seq "$episodes"); do ln "$work/clip.mp4" "$work/videos/Title $t/E$e.mp4"; done
done
total=$((titles * episodes))
XDG_CACHE_HOME="$work/cache" "$work/app/morvel-server" --listen 127.0.0.1:0 "$work/videos" \
  >"$work/out" 2>"$work/err" &
pid=$!
rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }
# The helper's (morvel-probe, a child of the server while a batch runs).
helper_rss() {
  local h
  h=$(pgrep -P "$pid" morvel-probe | head -1 || true)
  [ -n "$h" ] && awk '/^VmRSS/ {print $2}' "/proc/$h/status" 2>/dev/null || echo 0
}
left() {
  local db
  db=$(ls "$work/app/"library*.db 2>/dev/null | head -1)
  [ -n "$db" ] || { echo "?"; return; }
  sqlite3 -readonly "$db" "SELECT (SELECT COUNT(*) FROM episodes WHERE duration = -1) +
    (SELECT COUNT(*) FROM titles WHERE poster = 0)" 2>/dev/null || echo "?"
}
start=$(date +%s)
peak=0
helper_peak=0
sleep 1
while :; do
  now=$(rss); [ "$now" -gt "$peak" ] && peak=$now
  h=$(helper_rss); [ "${h:-0}" -gt "$helper_peak" ] && helper_peak=$h
  n=$(left)
  [ "$n" = 0 ] && break
  sleep 0.5
done
done_at=$(date +%s)
cpu=$(awk '{print ($14 + $15) / 100}' "/proc/$pid/stat")
sleep 20  # one more scan, nothing left to probe
idle=$(rss)
echo "files: $total (titles $titles); probing took $((done_at - start)) s, CPU $cpu s"
echo "peak VmRSS while probing: $((peak / 1024)) MiB ($peak kB); idle after: $((idle / 1024)) MiB ($idle kB)"
echo "VmHWM: $(awk '/^VmHWM/ {print $2}' "/proc/$pid/status") kB"
echo "helper (morvel-probe) peak VmRSS while it ran: $((helper_peak / 1024)) MiB ($helper_peak kB)"
