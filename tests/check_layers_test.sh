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
  mkdir -p "$tree"/{common,contracts} "$tree"/parts/{shell,lists,panes,playback}
  echo '#pragma once' | tee "$tree/common/text.h" "$tree/parts/shell/window_model.h" \
    "$tree/parts/lists/list_files.h" "$tree/parts/lists/list_management.h" \
    "$tree/parts/panes/links.h" \
    "$tree/contracts/commands.h" >/dev/null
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

run_case through_contracts parts/playback/a.cpp '#include "contracts/commands.h"' ""
run_case shell_is_the_floor parts/playback/a.cpp '#include "parts/shell/window_model.h"' ""
run_case named_pair parts/playback/a.cpp '#include "parts/panes/links.h"' ""
run_case named_pair_lists parts/playback/a.cpp '#include "parts/lists/list_files.h"' ""
run_case other_part parts/playback/a.cpp '#include "parts/lists/list_management.h"' \
  'parts/playback/a.cpp:1: part parts/playback/ includes "parts/lists/list_management.h" of part parts/lists/'
run_case upwards parts/lists/a.cpp '#include "parts/panes/links.h"' \
  'parts/lists/a.cpp:1: includes "parts/panes/links.h" of parts/panes/, which lies above parts/lists/'
run_case angle_from_root parts/lists/a.cpp '#include <common/text.h>' \
  'parts/lists/a.cpp:1: includes <common/text.h>, a header of the project'
run_case angle_beside parts/lists/a.cpp '#include <list_files.h>' \
  'parts/lists/a.cpp:1: includes <list_files.h>, a header of the project'
run_case system_header parts/lists/a.cpp '#include <string>' ""

[ "$failed" -eq 0 ] && echo "check_layers.sh catches every case."
exit "$failed"
