#!/usr/bin/env bash
# Start-up time and memory of the whole program: from exec until its window is
# on screen (polled every 10 ms with xwininfo), and the proportional set size
# (PSS) of the program and its web processes once the panes have loaded their
# first pages. Each run starts a fresh copy in an empty folder (a first start)
# or in the folder of the previous run (a later start). Runs under a virtual
# display when none is set. RUNS=n sets the runs (default 5).
set -euo pipefail
source "$(dirname "$0")/common.sh"
scripts/build.sh --target morvel >/dev/null
viewable() {
  for id in $(xwininfo -root -tree | awk '/"Morvel": \(/ {print $1}'); do
    xwininfo -id "$id" | grep -q IsViewable && return 0
  done
  return 1
}
# PSS in kB of a process and all its descendants.
. bench/process_tree.sh
tree_pss() {
  for p in $(tree_pids "$1"); do awk '/^Pss:/ {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null; done |
    awk '{s += $1} END {print s}'
}

first=() later=() pss=()
for i in $(seq "$runs"); do
  for kind in first later; do
    dir="$work/run$i"
    mkdir -p "$dir"
    cp build/morvel build/libmorvel-web.so "$dir/"
    start=$(ms_now)
    (cd "$dir" && exec ./morvel >/dev/null 2>&1) &
    pid=$!
    until viewable; do sleep 0.01; done
    took=$(( $(ms_now) - start ))
    if [ "$kind" = first ]; then first+=("$took"); else later+=("$took"); fi
    if [ "$kind" = later ]; then
      sleep 8   # the panes load their first pages (their server may be absent)
      pss+=("$(tree_pss "$pid")")
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
done
echo "start to window shown, first start (ms): median $(median "${first[@]}") of: ${first[*]}"
echo "start to window shown, later start (ms): median $(median "${later[@]}") of: ${later[*]}"
echo "PSS of the program and its web processes (kB): median $(median "${pss[@]}") of: ${pss[*]}"
