#!/usr/bin/env bash
# Holds scripts/check_doc_names.sh to what it must catch, on small trees made
# here: each case is a document's line and the complaint the check must print
# ("" when the tree must pass).
set -uo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check_doc_names.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check_case.sh"

run_case() {  # name, a line of docs/a.md, the expected complaint ("" for none)
  local name=$1 text=$2 expected=$3 tree="$work/$1"
  mkdir -p "$tree"/{docs/shots,playback,platform/linux}
  printf 'class SeekBarInput {\n  void track_press(int button, int x);\n};\n' \
    >"$tree/playback/seek_bar_input.h"
  echo '#include "playback/seek_bar_input.h"' >"$tree/playback/seek_bar_input.cpp"
  echo 'void start_player();' >"$tree/platform/linux/mpv_player.h"
  : >"$tree/docs/shots/window.png"
  echo "# Morvel" >"$tree/README.md"
  printf '%s\n' "$text" >"$tree/docs/a.md"
  expect_check "$name" "$check" "$tree" "$expected"
}

# Paths of the tree.
run_case a_file 'See `playback/seek_bar_input.h`.' ""
run_case a_folder 'Adapters live in `platform/linux/`.' ""
run_case files_by_pattern '`playback/seek_bar_input.{h,cpp}` and `playback/seek_bar_*`' ""
run_case a_file_without_extension '`playback/seek_bar_input` reads the bar.' ""
run_case a_file_and_line 'In `playback/seek_bar_input.cpp:1`, then' ""
run_case beside_the_document 'A picture: `shots/window.png`.' ""
run_case a_missing_file 'See `playback/labels.cpp`.' \
  'docs/a.md:1: `playback/labels.cpp` is no path of the tree'
run_case a_missing_folder 'Moved to `platform/webkit/`.' \
  'docs/a.md:1: `platform/webkit/` is no path of the tree'
run_case a_source_under_a_folder_that_went 'See `adapters/linux/mpv_player.h`.' \
  'docs/a.md:1: `adapters/linux/mpv_player.h` is no path of the tree'
run_case a_bare_name 'In `seek_bar_input.h`.' ""
run_case a_missing_bare_name 'In `labels.cpp`.' 'docs/a.md:1: `labels.cpp` is the name of no file of the tree'
# Other words with a "/" are not the tree's.
run_case not_paths 'The site serves `lib/wen.txt` as `text/plain`; a user keeps `TV/Show/`.' ""

# Calls and members.
run_case a_call 'Then `track_press(button, x)` and `SeekBarInput::track_press`.' ""
run_case a_missing_call '`played_press()` moves it.' \
  'docs/a.md:1: `played_press()` names "played_press", which no source holds'
run_case a_missing_member '`SeekBarInput::thumb_drag` follows.' \
  'names "thumb_drag", which no source holds'
run_case a_missing_type '`SeekBar::track_press` follows.' 'names "SeekBar", which no source holds'
run_case an_exception 'The original design calls it `npc(3)`.' ""

# Fenced blocks hold commands and examples, not names.
run_case fenced $'```\nrun `missing_thing()` or `playback/nothing.h`\n```' ""

[ "$failed" -eq 0 ] && echo "check_doc_names.sh catches every case."
exit "$failed"
