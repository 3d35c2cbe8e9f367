#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests, then the integration
# tests under a virtual display with a private session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/build.sh
cd build
ctest -L unit --output-on-failure -j2
if ctest -N -L integration | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
    ctest -L integration --output-on-failure
fi
