#!/usr/bin/env bash
# Makes the demo library the built-in server shows to a user without videos:
# a three-episode title and a single clip, short test pictures with a tone,
# in FOLDER (default build/demo, beside the program). Needs ffmpeg.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/demo}
[ -d "$folder" ] && exit 0
work="$folder.part"
rm -rf "$work"
mkdir -p "$work/示例剧集"
clip() {  # clip OUT SOURCE SECONDS FREQUENCY
  ffmpeg -loglevel error -y -f lavfi -i "$2=duration=$3:size=640x360:rate=25" \
    -f lavfi -i "sine=frequency=$4:duration=$3" -shortest \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 64k "$1"
}
clip "$work/示例剧集/第1集.mp4" testsrc2 20 440
clip "$work/示例剧集/第2集.mp4" smptebars 20 523
clip "$work/示例剧集/第3集.mp4" rgbtestsrc 20 659
clip "$work/彩色测试卡.mp4" testsrc 15 330
mv "$work" "$folder"
echo "Demo library: $folder"
