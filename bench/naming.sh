#!/usr/bin/env bash
# The naming of a downloads folder: 10,000 paths read, and the same files
# scanned and grouped into titles (docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target morvel_bench_naming >/dev/null
for run in $(seq "${RUNS:-3}"); do
  echo "run $run"
  build/bench/morvel_bench_naming
done
