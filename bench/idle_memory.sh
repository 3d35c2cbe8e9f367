#!/usr/bin/env bash
# Private anonymous memory and PSS of an idle Morvel window, per process (the
# main process, each web process, the network process, helpers), read from
# smaps_rollup some seconds after the start. Runs the program in a display,
# session bus, runtime folder and home of its own, with the small library of
# videos bench/peers.sh gives it.
#
#   bench/idle_memory.sh [path/to/morvel]    SETTLE=s (12)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$(dirname "$here")/build/morvel}
if [ "${2:-}" != "--session" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$0" "$bin" --session
fi
export XDG_RUNTIME_DIR; XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"
export HOME; HOME=$(mktemp -d)
openbox >/dev/null 2>&1 & wm=$!
mkdir "$HOME/app"; cp "$bin" "$HOME/app/morvel"
for f in libmorvel-web.so morvel-probe; do
  [ -e "$(dirname "$bin")/$f" ] && cp "$(dirname "$bin")/$f" "$HOME/app/"
done
clip=$(mktemp --suffix=.mp4)
ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=2:size=320x180:rate=25 -c:v libx264 \
  -pix_fmt yuv420p "$clip"
for t in 1 2 3; do
  mkdir -p "$HOME/Videos/Title $t"
  for e in 1 2; do cp "$clip" "$HOME/Videos/Title $t/Episode $e.mp4"; done
done
"$HOME/app/morvel" >/dev/null 2>&1 & pid=$!
sleep "${SETTLE:-12}"
. "$here/process_tree.sh"
printf '%-28s %12s %12s %s\n' process anon_kB pss_kB "(GL driver mapped)"
for p in $(tree_pids "$pid"); do
  name=$(cat /proc/"$p"/comm 2>/dev/null || echo gone)
  gl=$(grep -c -m1 -i "libLLVM\|_dri.so\|libgallium" /proc/"$p"/maps 2>/dev/null || true)
  awk -v n="$name" -v gl="$gl" '$1 == "Anonymous:" {a = $2} $1 == "Pss:" {s = $2}
    END {printf "%-28s %12d %12d %s\n", n, a, s, (gl > 0 ? "GL" : "")}' /proc/"$p"/smaps_rollup
done | awk '{print} {a += $2; s += $3} END {printf "%-28s %12d %12d\n", "total", a, s}'
kill "$pid" "$wm" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
rm -f "$clip"
