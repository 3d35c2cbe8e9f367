#!/usr/bin/env bash
# Starts Morvel in a scratch folder under a virtual display, runs an optional
# xdotool-free scenario (arguments are passed to the program) and saves a
# screenshot: scripts/screenshot.sh OUT.png [seconds] [program args...]
set -euo pipefail
out=$(realpath -m "$1"); wait_s=${2:-6}; shift 2 || shift $#
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
cp "$root/build/morvel" "$dir/"
[ -n "${MORVEL_CONFIG:-}" ] && cp "$MORVEL_CONFIG" "$dir/config.dll"
cd "$dir"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c \
  "./morvel $* >morvel.log 2>&1 & sleep $wait_s; import -window root '$out'; kill %1"
rm -rf "$dir"
