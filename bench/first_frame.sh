#!/usr/bin/env bash
# Time to the first picture: MpvPlayer (set_url + play until its window drew
# the first picture) beside the mpv command line on the same clips (the whole
# process: start, open, one picture, exit). Runs under a virtual display when
# none is set. RUNS=n sets the runs per figure (default 5).
set -euo pipefail
source "$(dirname "$0")/common.sh"
scripts/build.sh --target morvel_bench_first_frame >/dev/null

for size in 320x240 1280x720; do
  clip="$work/clip-$size.mp4"
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=6:size=$size:rate=25" \
    -f lavfi -i sine=duration=6 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$clip"
  echo "== $size H.264 + AAC, 6 s"
  echo "-- MpvPlayer (render API into a Gtk::GLArea)"
  build/bench/morvel_bench_first_frame "$clip" "$runs" 2>/dev/null | tail -1
  if ! command -v mpv >/dev/null; then
    echo "-- mpv command line: not installed (apt-get install mpv), skipped"
    continue
  fi
  # mpv's own log clock starts with the player; its window output is allowed
  # onto software GL, as the virtual display has nothing else.
  for vo in "null" "gpu --gpu-sw=yes --gpu-context=x11egl"; do
    firsts=() walls=()
    for _ in $(seq "$runs"); do
      start=$(ms_now)
      # shellcheck disable=SC2086
      log=$(mpv --no-config --vo=$vo --ao=null --frames=1 --msg-level=all=no,cplayer=v \
              --msg-time "$clip" 2>&1 || true)
      walls+=($(( $(ms_now) - start )))
      first=$(sed -n 's/^\[ *\([0-9.]*\)\] \[cplayer\] first video frame after restart shown.*/\1/p' <<<"$log")
      firsts+=("$(awk -v s="${first:-nan}" 'BEGIN { printf "%.1f", s * 1000 }')")
    done
    echo "-- mpv --vo=$vo --frames=1: start to first picture median $(median "${firsts[@]}") ms," \
         "whole process median $(median "${walls[@]}") ms"
  done
done
