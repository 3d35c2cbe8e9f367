#!/usr/bin/env bash
# The video library's figures: indexing 10,000 files, h.asp and home page
# latency on loopback (one client, then bursts of 50 new connections at once),
# memory of the serving process (docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target morvel_bench_library >/dev/null
for run in $(seq "${RUNS:-3}"); do
  echo "run $run"
  build/bench/morvel_bench_library
done
