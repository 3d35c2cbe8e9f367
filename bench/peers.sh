#!/usr/bin/env bash
# Morvel beside the players people compare it with (Celluloid and the mpv
# command line), measured in the same run: programs interleaved, their order
# rotated every round, each run in a display, session bus, runtime folder and
# home of its own (Xvfb with software GL, openbox). Map and first picture are
# timed from X events by x_watch (MapNotify; XDamage, then a grab of the
# damaged parts looking for the clip's colour), never by polling.
#
# Rows: start -> window mapped (wall, CPU); start -> first picture of a local
# 640x360 clip and of a 1280x720 clip over loopback HTTP; the Right key ->
# picture 10 s on; private anonymous memory and PSS idle / 360p /
# 720p; CPU idle / paused / ended; CPU of the program's tree and of the X
# server while a 720p and a 1080p clip play, with the screen updates per
# second and their size (XDamage); start -> catalog drawn (Morvel's built-in
# library); PSS after CLIPS clips handed over; a second start handing a file
# over (exec -> exit, wall and CPU). Says which video output each program
# used. Prints medians per program and the ratios to Celluloid and mpv.
# Every program probes the same sound outputs: mpv is given Morvel's list.
#
#   bench/peers.sh            ROUNDS=n (3), CLIPS=n (30), WINDOW=s (10)
#   MORVEL_OLD=path/to/morvel bench/peers.sh   adds an older build as "morvel-old"
#   MORVEL_NEW=path/to/morvel                  measures that build instead of build/morvel
# Installs celluloid and mpv from Debian's packages when they are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
x_watch=$root/build/bench/morvel_bench_x_watch
green=5FA05F      # the clips' top half before the seek target (no such colour in testsrc)
magenta=A05FA0    # ... and after it
window=${WINDOW:-10}
# Seconds from the first picture to the memory figures: Morvel's panes start
# after the first picture and load their pages meanwhile.
settle=4

# ---- helpers (both levels) --------------------------------------------------
. "$here/process_tree.sh"
# "pid/start-time CPU-ticks" of each process of a tree (the start time tells
# a reused pid from the process that had it).
tree_cpu_each() {
  for p in $(tree_pids "$1"); do
    sed 's/.*) //' /proc/"$p"/stat 2>/dev/null | awk -v p="$p" '{print p "/" $20, $12 + $13}'
  done
}
# kB of a smaps_rollup field over a process tree.
tree_kb() {
  for p in $(tree_pids "$1"); do
    awk -v f="$2:" '$1 == f {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null
  done | awk '{s += $1} END {print s + 0}'
}
# % of a core used by a tree over $window seconds, counted per process: one
# alive at both readings counts what it used between them, one started
# meanwhile all it used; one that ended meanwhile is left out (summed over
# the tree, its whole CPU time came off the total and the share could come
# out negative).
cpu_share() {
  local a b hz; hz=$(getconf CLK_TCK)
  a=$(tree_cpu_each "$1"); sleep "$window"; b=$(tree_cpu_each "$1")
  awk -v hz="$hz" -v w="$window" 'NR == FNR {before[$1] = $2; next}
    {s += $2 - (($1 in before) ? before[$1] : 0)}
    END {printf "%.2f", s * 1000 / hz / (w * 10)}' <(echo "$a") <(echo "$b")
}
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# ---- one program in its own session -------------------------------------------
if [ "${1:-}" = "--session" ]; then
  set +e   # a measure that fails leaves its row empty; the others go on
  prog=$2 clips=$3 url=$4
  export XDG_RUNTIME_DIR; XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"
  export HOME; HOME=$(mktemp -d)
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  case $prog in
    morvel*) mkdir "$HOME/app"; cp "$MORVEL_BIN" "$HOME/app/morvel"
      # A small library of the user's own videos, so that the panes load the
      # built-in server's pages as they do at home.
      for t in 1 2 3 4 5 6; do
        mkdir -p "$HOME/Videos/Title $t"
        for e in 1 2 3; do cp -l "$CLIP_DIR/g360.mp4" "$HOME/Videos/Title $t/Episode $e.mp4" 2>/dev/null \
          || cp "$CLIP_DIR/g360.mp4" "$HOME/Videos/Title $t/Episode $e.mp4"; done
      done
      # The browsers' module, when that build has one.
      module=$(dirname "$MORVEL_BIN")/libmorvel-web.so
      [ -e "$module" ] && cp "$module" "$HOME/app/"
      # The library's probe helper, when that build has one.
      helper=$(dirname "$MORVEL_BIN")/morvel-probe
      [ -e "$helper" ] && cp "$helper" "$HOME/app/"; run=("$HOME/app/morvel") ;;
    # The engine's log says which video output it took.
    celluloid) run=(celluloid --mpv-log-file="$HOME/engine.log") ;;
    mpv) echo "RIGHT seek 10" >"$HOME/input.conf"
         run=(mpv --no-config --gpu-sw=yes --ao=pipewire,pulse,alsa,jack --keep-open=yes
              --force-window=yes --idle=yes --input-conf="$HOME/input.conf"
              --log-file="$HOME/engine.log") ;;
  esac
  # The display server of this session: its CPU is part of what playing costs.
  xserver=""
  for p in /proc/[0-9]*; do
    tr '\0' ' ' <"$p/cmdline" 2>/dev/null | grep -q "^Xvfb $DISPLAY " && xserver=${p#/proc/} && break
  done
  out() { echo "$prog $1 $2"; }
  started=""
  start() {  # start [args]: watches map and picture, sets $pid
    local log; log=$(mktemp)
    "$x_watch" --map ${colour:+--colour "$colour"} ${tolerance:+--tolerance "$tolerance"} \
      --timeout 30000 -- "${run[@]}" "$@" >"$log" \
      2>>"$HOME/program.log" || true
    pid=$(awk '$1 == "pid" {print $2}' "$log")
    map_ms=$(awk '$1 == "map" {print $2}' "$log"); map_cpu=$(awk '$1 == "map" {print $3}' "$log")
    pic_ms=$(awk '$1 == "picture" {print $2}' "$log")
    cat "$log" >>"$HOME/program.log"   # the program's own debug messages come on stdout
    started="$started $pid"
  }
  stop() { kill "$pid" 2>/dev/null; for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
           kill -9 "$pid" 2>/dev/null || true; sleep 0.5; }
  key() { xdotool key "$1"; }
  # Pauses: Morvel by a click on its play/pause button, the others by space.
  pause() {
    case $prog in
      morvel*) xdotool mousemove --window "$(xdotool search --onlyvisible --pid "$pid" | tail -1)" \
                 50 630 click 1 ;;
      *) key space ;;
    esac
  }

  # Idle: no file. Morvel's catalog page is drawn when its top bar's colour
  # (exactly #2a2929, in none of the window's own pictures) shows.
  if [[ $prog == morvel* ]]; then colour=2a2929 tolerance=2 start; else colour="" start; fi
  out map_ms "$map_ms"; out map_cpu_ms "$map_cpu"
  [[ $prog == morvel* ]] && out catalog_ms "$pic_ms"
  if [ "$prog" != mpv ]; then
    sleep 5
    out cpu_idle "$(cpu_share "$pid")"
    out anon_idle "$(tree_kb "$pid" Anonymous)"; out pss_idle "$(tree_kb "$pid" Pss)"
    # A second start handing a file over to this one.
    TIMEFORMAT='%R %U %S'
    t=$( { time "${run[@]}" "$CLIP_DIR/g360.mp4" >/dev/null 2>&1; } 2>&1 )
    out handover_ms "$(awk '{printf "%d", $1 * 1000}' <<<"$t")"
    out handover_cpu_ms "$(awk '{printf "%d", ($2 + $3) * 1000}' <<<"$t")"
  fi
  stop

  # First picture of a local clip; memory playing; CPU paused.
  colour=$green start "$CLIP_DIR/g360.mp4"
  out picture_local_ms "$pic_ms"; out map_with_file_ms "$map_ms"
  if [ "$prog" != mpv ]; then
    sleep "$settle"
    out anon_360p "$(tree_kb "$pid" Anonymous)"; out pss_360p "$(tree_kb "$pid" Pss)"
    pause; sleep 2
    out cpu_paused "$(cpu_share "$pid")"
  fi
  stop

  # First picture over loopback HTTP; memory playing; CPU once the clip ended.
  colour=$green start "$url/g720.mp4"
  out picture_http_ms "$pic_ms"
  if [ "$prog" != mpv ]; then
    sleep "$settle"
    out anon_720p "$(tree_kb "$pid" Anonymous)"; out pss_720p "$(tree_kb "$pid" Pss)"
    sleep $(( 10 - settle ))   # the 8 s clip ends
    out cpu_ended "$(cpu_share "$pid")"
  fi
  stop

  # CPU of the program and of the X server while a clip plays, with the
  # screen updates meanwhile.
  # Morvel says how its video area draws in a debug message.
  [[ $prog == morvel* ]] && export G_MESSAGES_DEBUG=morvel
  for size in 720 1080; do
    colour=$green start "$CLIP_DIR/p$size.mp4"
    sleep 2
    "$x_watch" --updates "$window" >"$HOME/updates" &
    watch=$!
    if [ -n "$xserver" ]; then
      cpu_share "$xserver" >"$HOME/xcpu" &
      xwatch=$!
    fi
    out "cpu_${size}p" "$(cpu_share "$pid")"
    [ -n "$xserver" ] && wait "$xwatch" && out "cpu_x_${size}p" "$(cat "$HOME/xcpu")"
    wait "$watch"
    out "updates_${size}p" "$(awk '{print $2}' "$HOME/updates")"
    out "update_mpx_${size}p" "$(awk '{print $3}' "$HOME/updates")"
    # A software GL (Mesa's llvmpipe/softpipe) is mapped from its gallium driver.
    gl=hardware
    grep -q -e libgallium -e swrast_dri "/proc/$pid/maps" 2>/dev/null && gl=software
    stop
  done
  unset G_MESSAGES_DEBUG
  # Which video output drew the pictures.
  case $prog in
    morvel*) drawn=$(sed -n 's/.*pictures drawn \(with OpenGL\|in memory\).*/\1/p' "$HOME/program.log" | tail -1)
             case $drawn in
               "in memory") out vo "libmpv-render-sw(gl:$gl)" ;;
               *) out vo "libmpv-render-gl($gl)" ;;
             esac ;;
    *) out vo "$(sed -n 's/.*VO: \[\([a-z0-9_]*\)\].*/\1/p' "$HOME/engine.log" 2>/dev/null | tail -1)" ;;
  esac

  # The Right key while playing, about 2 s in: the picture 10 s on is magenta
  # (the seek clip turns magenta at 8 s and has a keyframe every second).
  # Every program jumps by its own key (mpv is given "RIGHT seek 10", its
  # default binding's relative keyframe seek, 10 s instead of 5).
  colour=$green start "$CLIP_DIR/k360.mp4"
  sleep 2
  s=$("$x_watch" --colour "$magenta" --timeout 4000 --key Right | awk '$1 == "picture" {print $2}')
  out seek_key_ms "$s"
  stop

  # Growth over clips handed over one after the other.
  if [ "$prog" != mpv ] && [ "$clips" -gt 1 ]; then
    # The 20 s clip still plays at the first reading, the last clip handed
    # over at the second.
    colour=$green start "$CLIP_DIR/k360.mp4"
    sleep 8   # Morvel's panes start after the first picture: count from once they have loaded
    first=$(tree_kb "$pid" Pss); first_anon=$(tree_kb "$pid" Anonymous)
    for i in $(seq 2 "$clips"); do
      "${run[@]}" "$CLIP_DIR/clip$i.mp4" >/dev/null 2>&1 || true
      sleep 1.5
    done
    sleep 3
    last=$(tree_kb "$pid" Pss); last_anon=$(tree_kb "$pid" Anonymous)
    out pss_growth "$(awk -v a="$first" -v b="$last" 'BEGIN {printf "%.1f", (b - a) * 100 / a}')"
    out anon_growth "$(awk -v a="$first_anon" -v b="$last_anon" 'BEGIN {printf "%.1f", (b - a) * 100 / a}')"
    out pss_after_clips "$last"
    stop
  fi
  kill "$wm" 2>/dev/null || true
  exit 0
fi

# ---- the run ---------------------------------------------------------------------
cd "$root"
for peer in celluloid mpv; do
  command -v "$peer" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq celluloid mpv >/dev/null
done
for tool in openbox xdotool python3 ffmpeg xvfb-run; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done
scripts/build.sh --target morvel --target morvel_bench_x_watch >/dev/null
work=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
clip() {  # name size seconds: testsrc with a coloured top half, magenta after 60 % - 10 %
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=$3:size=$2:rate=25,
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$green:t=fill:enable='lt(t,$3/2)',
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$magenta:t=fill:enable='gte(t,$3/2)'" \
    -f lavfi -i "sine=duration=$3" -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest \
    -movflags +faststart "$work/$1"   # playable over HTTP without range requests
}
clip g360.mp4 640x360 8
clip g720.mp4 1280x720 8
# The key seek's clip: magenta from 8 s, a keyframe every second.
ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=20:size=640x360:rate=25,
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$green:t=fill:enable='lt(t,8)',
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$magenta:t=fill:enable='gte(t,8)'" \
  -f lavfi -i "sine=duration=20" -c:v libx264 -g 25 -pix_fmt yuv420p -c:a aac -shortest "$work/k360.mp4"
# Played for the CPU rows: 20 s, longer than any reading.
for size in 1280x720 1920x1080; do
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=20:size=$size:rate=25,
drawbox=x=0:y=0:w=iw:h=ih/2:color=0x$green:t=fill" -f lavfi -i "sine=duration=20" \
    -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$work/p${size#*x}.mp4"
done
for i in $(seq 2 "${CLIPS:-30}"); do cp "$work/g360.mp4" "$work/clip$i.mp4"; done
python3 -m http.server 0 --bind 127.0.0.1 --directory "$work" >"$work/server.log" 2>&1 &
server=$!
until grep -q "port" "$work/server.log"; do sleep 0.1; done
url="http://127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)"

programs=(morvel celluloid mpv)
[ -n "${MORVEL_OLD:-}" ] && programs+=(morvel-old)
results=$work/results
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "${ROUNDS:-3}"); do
  n=${#programs[@]}
  for k in $(seq 0 $((n - 1))); do
    prog=${programs[$(( (k + round) % n ))]}
    bin=${MORVEL_NEW:-$root/build/morvel}
    [ "$prog" = morvel-old ] && bin=$MORVEL_OLD
    MORVEL_BIN=$bin CLIP_DIR=$work x_watch=$x_watch WINDOW=$window \
      xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
      "$here/peers.sh" --session "$prog" "${CLIPS:-30}" "$url" 2>/dev/null | tee -a "$results" >&2 || true
  done
  echo "round $round done, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

value() { awk -v p="$1" -v m="$2" '$1 == p && $2 == m && $3 != "" {print $3}' "$results"; }
printf '%-18s' measure; for p in "${programs[@]}"; do printf '%14s' "$p"; done
printf '%14s%14s\n' "/celluloid" "/mpv"
for m in map_ms map_cpu_ms map_with_file_ms picture_local_ms picture_http_ms seek_key_ms \
         catalog_ms anon_idle anon_360p anon_720p pss_idle pss_360p pss_720p cpu_idle \
         cpu_paused cpu_ended cpu_720p cpu_x_720p cpu_1080p cpu_x_1080p updates_720p \
         update_mpx_720p updates_1080p update_mpx_1080p \
         pss_after_clips pss_growth anon_growth handover_ms handover_cpu_ms; do
  printf '%-18s' "$m"
  declare -A med=()
  for p in "${programs[@]}"; do
    mapfile -t vs < <(value "$p" "$m")
    if [ ${#vs[@]} -gt 0 ]; then
      med[$p]=$(median "${vs[@]}")
      printf '%14s' "${med[$p]} (${#vs[@]})"
    else
      printf '%14s' "-"
    fi
  done
  for peer in celluloid mpv; do
    if [ -n "${med[morvel]:-}" ] && [ -n "${med[$peer]:-}" ]; then
      awk -v a="${med[morvel]}" -v b="${med[$peer]}" 'BEGIN {if (b > 0) printf "%14.2f", a / b; else printf "%14s", "-"}'
    else
      printf '%14s' "-"
    fi
  done
  echo
  unset med
done
# CPU with the X server: the tree's share and the display server's together.
for size in 720 1080; do
  printf '%-18s' "cpu+x_${size}p"
  declare -A med=()
  for p in "${programs[@]}"; do
    mapfile -t vs < <(paste <(value "$p" "cpu_${size}p") <(value "$p" "cpu_x_${size}p") |
                      awk 'NF == 2 {print $1 + $2}')
    if [ ${#vs[@]} -gt 0 ]; then med[$p]=$(median "${vs[@]}"); printf '%14s' "${med[$p]} (${#vs[@]})"
    else printf '%14s' "-"; fi
  done
  for peer in celluloid mpv; do
    if [ -n "${med[morvel]:-}" ] && [ -n "${med[$peer]:-}" ]; then
      awk -v a="${med[morvel]}" -v b="${med[$peer]}" 'BEGIN {if (b > 0) printf "%14.2f", a / b; else printf "%14s", "-"}'
    else printf '%14s' "-"; fi
  done
  echo
  unset med
done
# The video output each program used, per run.
for p in "${programs[@]}"; do
  printf '%-18s%s\n' "vo $p" "$(awk -v p="$p" '$1 == p && $2 == "vo" {print $3}' "$results" | sort | uniq -c | tr -s ' ' | tr '\n' ';')"
done
