#!/usr/bin/env bash
# Configures and builds Morvel into build/ (two jobs: the machines have two cores).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are errors here and in CI (the build's own default leaves them
# warnings, for packagers); ccache when the machine has it.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEL_WERROR=ON -DBUILD_TESTING=ON \
  "${launcher[@]}" >/dev/null
cmake --build build -j2 "$@"
