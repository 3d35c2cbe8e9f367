#!/usr/bin/env bash
# The window's stall while storing to a 100 MB history file (docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target morvel_bench_list_store >/dev/null
for run in $(seq "${RUNS:-3}"); do
  echo "run $run"
  build/bench/morvel_bench_list_store
done
