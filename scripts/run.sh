#!/usr/bin/env bash
# Builds Morvel and starts it; arguments are passed on (an item to play).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --target morvel
exec build/morvel "$@"
