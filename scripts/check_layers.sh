#!/usr/bin/env bash
# Checks the shape of the source tree (CTest runs it as a unit test):
#  - dependencies point down: a folder includes its own headers and those of
#    the folders below it in the layer order, never one above it, judged by
#    the file an include resolves to ("../" worked out), as the compiler finds it;
#  - no two of the project's headers share a file name;
#  - the project's headers are included in quotes, never as <...> (which would
#    slip past the checks here);
#  - a part includes another part's header only where the pair is named below.
# Every folder holding sources must have its place in the order.
#   scripts/check_layers.sh [source root]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The layer order, bottom first. A folder's sub-folders share its layer unless
# listed themselves. docs/architecture.md says what each layer is for.
layers=(
  common                    # text, paths, files, configuration helpers
  ports                     # one interface per platform service
  media                     # rules about media and the engine's items (no GTK, no libmpv)
  adapters/linux            # the ports' Linux adapters
  adapters/webkit           # the browsers' module, loaded when first needed
  library                   # the video library: index and pages
  contracts                 # the parts' commands and shared state
  parts/engine              # the window's logic, one folder per part
  parts/shell
  parts/lists
  parts/panes
  parts/playback
  parts/services
  parts/settings
  parts/app                 # start-up, hand-off, remote control
  views                     # the GTK views, one folder per part that has one
  server                    # the library's HTTP server, morvel-server
  program                   # builds and wires the window
  resources/skin_generator  # a build-time tool of its own
  tests
  fuzz
  bench
)

# The parts of the window's logic. They stand on contracts/ (their commands,
# the relay, shared state) and on parts/shell/, which holds the window model
# and status strip every part writes; beyond that a part names another only
# through contracts/. The exceptions, each a header of another part that a
# part may include, and why (docs/architecture.md lists them too):
parts=(parts/engine parts/shell parts/lists parts/panes parts/playback parts/services parts/settings)
allowed_pairs=(
  "parts/shell parts/engine/processes.h"          # the quit sequence ends the engine's processes
  "parts/lists parts/engine/download_folder.h"    # the list menu shows and deletes downloads
  "parts/panes parts/engine/download_folder.h"    # a task starts in the engine's folder
  "parts/panes parts/engine/find_process.h"
  "parts/panes parts/engine/processes.h"
  "parts/panes parts/engine/transfer_process.h"
  "parts/panes parts/lists/list_files.h"          # links add entries to the history lists
  "parts/panes parts/lists/local_record.h"
  "parts/playback parts/lists/list_files.h"       # playback records what it plays
  "parts/playback parts/panes/links.h"            # the episode links' formats
  "parts/settings parts/engine/download_folder.h" # the folder setting moves the engine's folder
  "parts/settings parts/engine/processes.h"
  "parts/settings parts/engine/save_path.h"
  "parts/settings parts/panes/pane_menus.h"       # the site link (site_root)
)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# The layer a path lies in, its longest listed folder, into $layer ("" when
# none). The helpers here answer in variables: a subshell per include would
# make the check slow.
layer_of() {
  layer=${1%/*}
  [ "$layer" = "$1" ] && layer=.
  while [ -z "${rank[$layer]+set}" ]; do
    [ "${layer%/*}" = "$layer" ] && { layer=""; return 0; }
    layer=${layer%/*}
  done
}

is_part() {
  local p
  for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}

is_allowed_pair() {
  local pair
  for pair in "${allowed_pairs[@]}"; do [ "$pair" = "$1" ] && return 0; done
  return 1
}

# A path with "." and ".." worked out, from the tree's root, into $path (""
# when it climbs out of the tree): "ports/../parts/app/hand_off.h" is
# "parts/app/hand_off.h".
resolve() {
  local part kept=() parts
  IFS=/ read -ra parts <<<"$1"
  path=""
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..) [ "${#kept[@]}" -gt 0 ] || return 0; unset 'kept[-1]' ;;
      *) kept+=("$part") ;;
    esac
  done
  local IFS=/
  path="${kept[*]}"
}

# The file of the tree an include names, into $target, found as the compiler
# finds a quoted one: beside the includer first, then from the include root
# (the tree's root, the only include folder CMakeLists.txt gives the sources).
# "" when the tree holds no such file: system and generated headers are not
# ours to order.
find_included() {  # includer, header
  local folder=. candidate
  [ "${1%/*}" != "$1" ] && folder=${1%/*}
  target=""
  for candidate in "$folder/$2" "$2"; do
    resolve "$candidate"
    [ -n "$path" ] && [ -f "$path" ] && { target=$path; return 0; }
  done
  return 0
}

# Sources, leaving out git's folder and build folders (any with a CMake cache).
mapfile -t sources < <(find . \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
  -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) \
  -print | sed 's|^\./||' | sort)

failed=0
complain() { echo "$*"; failed=1; }

for f in "${sources[@]}"; do
  layer_of "$f"
  [ -n "$layer" ] ||
    complain "$f: its folder has no place in the layer order (scripts/check_layers.sh)"
done

# Every include of a file of the tree, by the path it resolves to: a "../"
# cannot climb past the order.
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  header=${rest#*[\"<]}
  header=${header%%[\">]*}
  find_included "$file" "$header"
  [ -n "$target" ] || continue
  if [[ $rest =~ ^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*\< ]]; then
    complain "$file:$line: includes <$header>, a header of the project: name it in quotes"
    continue
  fi
  named="\"$header\""
  [ "$target" = "$header" ] || named+=" ($target)"
  layer_of "$file"; from=$layer
  layer_of "$target"; to=$layer
  [ -z "$from" ] || [ -z "$to" ] && continue
  [ "${rank[$to]}" -le "${rank[$from]}" ] ||
    complain "$file:$line: includes $named of $to/, which lies above $from/"
  if [ "$from" != "$to" ] && [ "$to" != parts/shell ] && is_part "$from" && is_part "$to" &&
     ! is_allowed_pair "$from $target"; then
    complain "$file:$line: part $from/ includes $named of part $to/;" \
      "parts meet through contracts/ (or name the pair in scripts/check_layers.sh and" \
      "docs/architecture.md)"
  fi
done < <(grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${sources[@]}")

# One name, one header: an include names its header without doubt, and a
# reader searching for a file finds one.
while IFS= read -r name; do
  complain "headers share the name $name:" \
    $(printf '%s\n' "${sources[@]}" | grep -E "(^|/)${name//./\\.}\$")
done < <(printf '%s\n' "${sources[@]}" | grep -E '\.(h|hpp)$' | sed 's|.*/||' | sort | uniq -d)

if [ "$failed" -ne 0 ]; then
  echo "The layer order is in scripts/check_layers.sh; docs/architecture.md explains it."
  exit 1
fi
echo "${#sources[@]} sources: every include points down, parts meet only as named," \
  "every header name is unique."
