#!/usr/bin/env bash
# The progress reports' figures: the cost of one report on loopback (time,
# bytes) and the replay of a queue of 1,000 reports (docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target morvel_bench_progress >/dev/null
for run in $(seq "${RUNS:-3}"); do
  echo "run $run"
  build/bench/morvel_bench_progress
done
