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
  for f in common/text.h platform/player.h shell/window_model.h shell/view/skin_view.h \
           lists/list_files.h lists/list_management.h panes/links.h window/commands.h \
           app/hand_off.h $extra; do
    mkdir -p "$tree/${f%/*}"
    echo '#pragma once' >"$tree/$f"
  done
  [ "${file%/*}" = "$file" ] || mkdir -p "$tree/${file%/*}"
  printf '%s\n' "$text" >"$tree/$file"
  expect_check "$name" "$check" "$tree" "$expected"
}

# Includes point down the layer order, by the file they resolve to.
run_case downwards app/a.cpp '#include "platform/player.h"' ""
run_case upwards lists/a.cpp '#include "panes/links.h"' \
  'lists/a.cpp:1: includes "panes/links.h" of panes/, which lies above lists/'
run_case upwards_through_parent platform/a.cpp '#include "../app/hand_off.h"' \
  'platform/a.cpp:1: includes "../app/hand_off.h" (app/hand_off.h) of app/, which lies above platform/'
run_case upwards_through_dot_parent platform/linux/a.cpp '#include "./../../app/hand_off.h"' \
  'includes "./../../app/hand_off.h" (app/hand_off.h) of app/, which lies above platform/linux/'
run_case downwards_through_parent shell/view/a.cpp '#include "../window_model.h"' ""
# A listed sub-folder is a layer of its own: found beside its includer, it
# still lies above its parent.
run_case upwards_beside shell/a.cpp '#include "view/skin_view.h"' \
  'shell/a.cpp:1: includes "view/skin_view.h" (shell/view/skin_view.h) of shell/view/, which lies above shell/'
# Headers the tree does not hold (system, generated, out of the tree) are not ordered.
run_case system_header lists/a.cpp '#include <string>' ""
run_case generated_header lists/a.cpp '#include "morvel_images.h"' ""
run_case out_of_the_tree lists/a.cpp '#include "../../app/hand_off.h"' ""

# Parts meet through window/ and shell/, or as a named pair.
run_case through_window playback/a.cpp '#include "window/commands.h"' ""
run_case shell_is_the_floor playback/a.cpp '#include "shell/window_model.h"' ""
run_case named_pair playback/a.cpp '#include "panes/links.h"' ""
run_case named_pair_lists playback/a.cpp '#include "lists/list_files.h"' ""
run_case other_part playback/a.cpp '#include "lists/list_management.h"' \
  'playback/a.cpp:1: part playback/ includes "lists/list_management.h" of part lists/'
run_case other_part_through_parent playback/a.cpp '#include "../lists/list_management.h"' \
  'part playback/ includes "../lists/list_management.h" (lists/list_management.h) of part lists/'

# The project's headers are named in quotes.
run_case angle_from_root lists/a.cpp '#include <common/text.h>' \
  'lists/a.cpp:1: includes <common/text.h>, a header of the project'
run_case angle_beside lists/a.cpp '#include <list_files.h>' \
  'lists/a.cpp:1: includes <list_files.h>, a header of the project'
run_case angle_through_parent lists/a.cpp '#include <../common/text.h>' \
  'lists/a.cpp:1: includes <../common/text.h>, a header of the project'

# Every folder holding sources has its place; build folders are not looked at.
run_case no_place misc/a.cpp '#include "common/text.h"' \
  'misc/a.cpp: its folder has no place in the layer order'
run_case no_place_at_the_root a.cpp '' 'a.cpp: its folder has no place in the layer order'
run_case build_folder build/gen/a.cpp '#include "app/hand_off.h"' "" build/CMakeCache.txt

# One name, one header.
run_case two_headers_of_one_name common/links.h '#pragma once' \
  'headers share the name links.h: common/links.h panes/links.h'
run_case a_source_may_share_a_headers_name common/links.cpp '' ""

[ "$failed" -eq 0 ] && echo "check_layers.sh catches every case."
exit "$failed"
