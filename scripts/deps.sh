#!/usr/bin/env bash
# Installs the Debian packages Morvel needs to build, run and test, when any
# is missing. Needs root (or sudo) for apt-get.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtkmm-3.0-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libmpv-dev libnotify-dev
  libsqlite3-dev  # the video library's index
  libayatana-appindicator3-dev  # the tray on status-notifier desktops
  libgtest-dev
  ffmpeg          # the demo clips of scripts/run.sh; test clips
  fonts-noto-cjk  # the skins' captions are drawn in it at build time
  libgl1-mesa-dri # software OpenGL for the video area where no GPU driver is
  # What the web panes (WebKitGTK's GStreamer) need to play common formats:
  # H.264/AAC decoders (libav), MP4/Matroska demuxers (good), HLS and
  # parsers (bad), the GL video sink.
  gstreamer1.0-libav gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-gl
)
if [ "${1:-}" = "--test" ]; then
  # Display, session bus, window queries, a window manager, keys and window
  # pictures for the integration tests; screenshots (scripts/screenshots.sh)
  # use imagemagick and xdotool too.
  packages+=(xvfb xauth dbus imagemagick x11-utils xdotool openbox)
  packages+=(libxfixes-dev)  # the tests read the pointer's cursor
  packages+=(faketime)       # a window whose clock is hours off (progress reports)
  # The desktop's view of the program: remote control, install validators.
  packages+=(playerctl desktop-file-utils appstream)
  # Fuzzing and sanitizer builds (scripts/fuzz.sh, scripts/sanitize.sh).
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
