#!/usr/bin/env bash
# Screenshots of the built-in library for the docs (docs/screenshots/):
# library-home.png, library-title.png, library-episodes.png, library-tv.png,
# library-featured.png.
# Runs the built program as a new user with a small library of test clips
# under a virtual display and clicks through it. Needs ffmpeg, xdotool,
# imagemagick and openbox.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/Videos" "$work/app" "$work/runtime"
chmod 700 "$work/runtime"
"$root/scripts/demo_library.sh" "$work/demo"
v="$work/home/Videos"
for t in 仙剑奇侠传 "Friends S01" 天龙八部 纪录片·地球脉动 武林外传 "The Office"; do
  mkdir -p "$v/$t"
  cp "$work/demo/示例剧集/"*.mp4 "$v/$t/"
  touch "$v/$t"/*
  sleep 1  # newest first: each title a second newer
done
for i in 4 5 6 7 8 9 10 11 12; do cp "$work/demo/示例剧集/第1集.mp4" "$v/武林外传/第$i集.mp4"; done
cp "$work/demo/彩色测试卡.mp4" "$v/<b>标记</b> 测试.mp4" 2>/dev/null || cp "$work/demo/彩色测试卡.mp4" "$v/<img src=x>.mp4"
printf '#EXTM3U\n#EXTINF:-1,新闻综合\nhttp://127.0.0.1:9/news.m3u8\n#EXTINF:-1,体育频道\nhttp://127.0.0.1:9/sports.m3u8\n#EXTINF:-1,电影频道\nhttp://127.0.0.1:9/movie.m3u8\n' > "$work/app/tv.m3u"
cp "$root/build/morvel" "$root/build/libmorvel-web.so" "$root/build/morvel-probe" "$work/app/"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c "
  set -e
  openbox >/dev/null 2>&1 &
  sleep 1
  cd '$work/app'
  ./morvel >morvel.log 2>&1 &
  sleep 6
  # The window is 990 x 655, centred: its corner is at 145, 72.
  at() { xdotool mousemove \$((145 + \$1)) \$((72 + \$2)) click 1; }
  shot() { sleep 1; import -window root -crop 990x655+145+72 +repage '$out/'\$1; }
  sleep 10                                  # posters and durations are made meanwhile
  at 55 62; sleep 2                         # the page's own home link reloads it
  xdotool mousemove 5 5
  shot library-home.png
  at 100 150; sleep 2                       # the newest title
  xdotool mousemove 5 5; shot library-title.png
  at 70 282; sleep 4                        # its first episode
  at 885 54; sleep 1                        # side panel: the history of network tasks
  at 830 76; sleep 3                        # its row: shows the episode list
  at 830 133; sleep 4                       # the list's second episode
  xdotool mousemove 5 5; shot library-episodes.png
  at 449 21; sleep 3                        # the TV tab
  xdotool mousemove 5 5; shot library-tv.png
  at 549 21; sleep 2                        # the featured tab: the newest titles
  xdotool mousemove 5 5; shot library-featured.png
  kill %2
"
ls -la "$out"/library-*.png
