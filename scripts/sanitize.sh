#!/usr/bin/env bash
# Builds everything with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs the unit and integration tests there. Any
# sanitizer report fails the test that caused it.
# Leaks: checked in the unit tests. Build-time tools (the skin generator) and
# the integration tests (GTK, fontconfig and WebKit keep memory to their exit
# by design) are exempt from the leak check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVEL_SANITIZE=ON -DMORVEL_WERROR=ON -DBUILD_TESTING=ON "${launcher[@]}" >/dev/null
# Test discovery runs the test programs at build time.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j2

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest -L unit --output-on-failure -j2
if ctest -N -L integration | grep -q 'Total Tests: [1-9]'; then
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
    ctest -L integration --output-on-failure
fi
