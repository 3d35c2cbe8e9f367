#!/usr/bin/env bash
# Draws i.gif, the list pages' small delete mark (11 x 11, a light cross on
# the pages' dark row colour). Run once; the result is committed and compiled
# into the program.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 11x11 xc:'#212121' -stroke '#E05A4F' -strokewidth 2 \
  -draw 'line 2,2 8,8' -draw 'line 8,2 2,8' -colors 8 i.gif
