#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) into build-fuzz/ and
# runs each for a bounded time, from its seed corpus in fuzz/corpus/.
#   scripts/fuzz.sh [seconds per target] [target...]
# CI runs a few seconds per target from a fixed seed (MORVEL_FUZZ_SEED), so
# that a run's verdict belongs to the code and not to the draw; run it longer
# (say 600) and unseeded to search deeper.
# New inputs go to build-fuzz/corpus/<target>/ (kept between runs); a broken
# property or a crash stops that target, saves the input as
# build-fuzz/findings/<target>/crash-* and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/deps.sh --test
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVEL_FUZZ=ON -DMORVEL_WERROR=ON -DBUILD_TESTING=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j2 --target morvel_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# The targets that write files do so in a scratch folder; in memory when the
# machine has one, so that flushing to disk does not set the pace.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS=print_stacktrace=1
seed=()
if [ -n "${MORVEL_FUZZ_SEED:-}" ]; then seed=(-seed="$MORVEL_FUZZ_SEED"); fi
failed=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  log=build-fuzz/findings/$target.log
  if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 "${seed[@]}" -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" \
       >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "$target: $runs executions in ${seconds}s, no finding"
  else
    echo "$target: FINDING (log: $log)"
    tail -n 30 "$log"
    failed=1
  fi
done
exit $failed
