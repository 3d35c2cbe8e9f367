#!/usr/bin/env bash
# Builds Morvel and starts it; arguments are passed on (an item to play).
# With no videos of the user's own, the built-in library shows a few demo
# clips made on the first run (scripts/demo_library.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --target morvel
scripts/demo_library.sh build/demo
exec build/morvel "$@"
