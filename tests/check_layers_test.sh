#!/usr/bin/env bash
# Holds scripts/check_layers.sh to what it must catch, on small trees made
# here: each case is a file and the line the check must print ("" when the
# tree must pass).
set -uo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
run_case() {  # name, file, its text, the expected complaint ("" for none)
  local name=$1 file=$2 text=$3 expected=$4 tree="$work/$1"
  mkdir -p "$tree"/{common,shell,lists,panes,playback,window}
  echo '#pragma once' | tee "$tree/common/text.h" "$tree/shell/window_model.h" \
    "$tree/lists/list_files.h" "$tree/lists/list_management.h" "$tree/panes/links.h" \
    "$tree/window/commands.h" >/dev/null
  mkdir -p "$tree/${file%/*}"
  printf '%s\n' "$text" >"$tree/$file"
  local out rc
  out=$(bash "$check" "$tree" 2>&1)
  rc=$?
  if [ -z "$expected" ]; then
    [ "$rc" -eq 0 ] || { echo "$name: the check failed: $out"; failed=1; }
  elif [ "$rc" -eq 0 ] || ! grep -qF -- "$expected" <<<"$out"; then
    echo "$name: expected \"$expected\", got (exit $rc): $out"
    failed=1
  fi
}

run_case through_window playback/a.cpp '#include "window/commands.h"' ""
run_case shell_is_the_floor playback/a.cpp '#include "shell/window_model.h"' ""
run_case named_pair playback/a.cpp '#include "panes/links.h"' ""
run_case named_pair_lists playback/a.cpp '#include "lists/list_files.h"' ""
run_case other_part playback/a.cpp '#include "lists/list_management.h"' \
  'playback/a.cpp:1: part playback/ includes "lists/list_management.h" of part lists/'
run_case upwards lists/a.cpp '#include "panes/links.h"' \
  'lists/a.cpp:1: includes "panes/links.h" of panes/, which lies above lists/'
run_case angle_from_root lists/a.cpp '#include <common/text.h>' \
  'lists/a.cpp:1: includes <common/text.h>, a header of the project'
run_case angle_beside lists/a.cpp '#include <list_files.h>' \
  'lists/a.cpp:1: includes <list_files.h>, a header of the project'
run_case system_header lists/a.cpp '#include <string>' ""

[ "$failed" -eq 0 ] && echo "check_layers.sh catches every case."
exit "$failed"
