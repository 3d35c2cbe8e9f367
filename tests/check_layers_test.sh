#!/usr/bin/env bash
# Holds scripts/check_layers.sh to every rule it enforces, on small trees made
# here: each case is a file, its text and the line the check must print (""
# when the tree must pass), and any further files the tree needs.
set -uo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check_case.sh"

run_case() {  # name, file, its text, the expected complaint ("" for none), further files
  local name=$1 file=$2 text=$3 expected=$4 extra=${5:-} tree="$work/$1" f
  mkdir -p "$tree"
  for f in common/text.h ports/player.h parts/shell/window_model.h views/shell/skin_view.h \
           parts/lists/list_files.h parts/lists/list_management.h parts/panes/links.h \
           contracts/commands.h parts/app/hand_off.h adapters/webkit/webkit_pane.h $extra; do
    mkdir -p "$tree/${f%/*}"
    echo '#pragma once' >"$tree/$f"
  done
  [ "${file%/*}" = "$file" ] || mkdir -p "$tree/${file%/*}"
  printf '%s\n' "$text" >"$tree/$file"
  expect_check "$name" "$check" "$tree" "$expected"
}

# Includes point down the layer order, by the file they resolve to.
run_case downwards parts/app/a.cpp '#include "ports/player.h"' ""
run_case upwards parts/lists/a.cpp '#include "parts/panes/links.h"' \
  'parts/lists/a.cpp:1: includes "parts/panes/links.h" of parts/panes/, which lies above parts/lists/'
run_case upwards_through_parent ports/a.cpp '#include "../parts/app/hand_off.h"' \
  'ports/a.cpp:1: includes "../parts/app/hand_off.h" (parts/app/hand_off.h) of parts/app/, which lies above ports/'
run_case upwards_through_dot_parent adapters/linux/a.cpp '#include "./../../parts/app/hand_off.h"' \
  'includes "./../../parts/app/hand_off.h" (parts/app/hand_off.h) of parts/app/, which lies above adapters/linux/'
run_case downwards_through_parent views/shell/a.cpp '#include "../../parts/shell/window_model.h"' ""
# A neighbour folder reached from beside is judged by its own place: the
# browsers' module lies above the Linux adapters.
run_case upwards_beside adapters/linux/a.cpp '#include "../webkit/webkit_pane.h"' \
  'adapters/linux/a.cpp:1: includes "../webkit/webkit_pane.h" (adapters/webkit/webkit_pane.h) of adapters/webkit/, which lies above adapters/linux/'
# Headers the tree does not hold (system, generated, out of the tree) are not ordered.
run_case system_header parts/lists/a.cpp '#include <string>' ""
run_case generated_header parts/lists/a.cpp '#include "morvel_images.h"' ""
run_case out_of_the_tree parts/lists/a.cpp '#include "../../../parts/app/hand_off.h"' ""

# Parts meet through contracts/ and parts/shell/, or as a named pair.
run_case through_contracts parts/playback/a.cpp '#include "contracts/commands.h"' ""
run_case shell_is_the_floor parts/playback/a.cpp '#include "parts/shell/window_model.h"' ""
run_case named_pair parts/playback/a.cpp '#include "parts/panes/links.h"' ""
run_case named_pair_lists parts/playback/a.cpp '#include "parts/lists/list_files.h"' ""
run_case other_part parts/playback/a.cpp '#include "parts/lists/list_management.h"' \
  'parts/playback/a.cpp:1: part parts/playback/ includes "parts/lists/list_management.h" of part parts/lists/'
run_case other_part_through_parent parts/playback/a.cpp '#include "../lists/list_management.h"' \
  'part parts/playback/ includes "../lists/list_management.h" (parts/lists/list_management.h) of part parts/lists/'

# The project's headers are named in quotes.
run_case angle_from_root parts/lists/a.cpp '#include <common/text.h>' \
  'parts/lists/a.cpp:1: includes <common/text.h>, a header of the project'
run_case angle_beside parts/lists/a.cpp '#include <list_files.h>' \
  'parts/lists/a.cpp:1: includes <list_files.h>, a header of the project'
run_case angle_through_parent parts/lists/a.cpp '#include <../../common/text.h>' \
  'parts/lists/a.cpp:1: includes <../../common/text.h>, a header of the project'

# Every folder holding sources has its place; build folders are not looked at.
run_case no_place misc/a.cpp '#include "common/text.h"' \
  'misc/a.cpp: its folder has no place in the layer order'
run_case no_place_at_the_root a.cpp '' 'a.cpp: its folder has no place in the layer order'
run_case build_folder build/gen/a.cpp '#include "parts/app/hand_off.h"' "" build/CMakeCache.txt

# One name, one header.
run_case two_headers_of_one_name common/links.h '#pragma once' \
  'headers share the name links.h: common/links.h parts/panes/links.h'
run_case a_source_may_share_a_headers_name common/links.cpp '' ""

[ "$failed" -eq 0 ] && echo "check_layers.sh catches every case."
exit "$failed"
