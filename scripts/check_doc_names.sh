#!/usr/bin/env bash
# Checks that the documents name only what exists (CTest runs it as a unit
# test): every repository path README.md and docs/*.md name in backticks is a
# file or folder of the tree, and every function (`name()`, `name(args)`) and
# member (`Type::member`) they name is a word of the sources.
#   scripts/check_doc_names.sh [source root]
# A word counts as a path when it starts with a folder of the tree's top or
# ends in a source's extension, and holds nothing a path would not (no
# spaces, "=" or "@"); it may end in "*" or "{h,cpp}" for several files, or
# leave the extension off. It is looked for from the root and beside its
# document. A bare file name with a source's extension ("episodes.h") must be
# the name of some file of the tree. Other words with a "/" (a site's paths,
# installed files, media types, folders of a user's library) are left alone.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# Words that look like paths or calls but are none of the tree's, and why.
exceptions=(
  npc bo_but   # the glossary's "Original name" column: the original design's
               # short names for the window's controls, which the code does not use
)
code_extensions='h|hpp|cpp|cc|c|sh|cmake|md'

is_exception() {  # a word, or a name in one
  local e
  for e in "${exceptions[@]}"; do [ "$e" = "$1" ] && return 0; done
  return 1
}

# The tree's files, leaving out git's folder and build folders (any with a
# CMake cache), and the words of every one but the documents.
mapfile -t files < <(find . \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
  -o -type f -print | sed 's|^\./||' | sort)
declare -A base word top
for f in "${files[@]}"; do
  base[${f##*/}]=1
  [ "${f%%/*}" = "$f" ] || top[${f%%/*}]=1
done
while IFS= read -r w; do word[$w]=1; done < <(
  printf '%s\n' "${files[@]}" | grep -v '\.md$' | tr '\n' '\0' |
    xargs -0 grep -IohE '[A-Za-z_][A-Za-z0-9_]*' | sort -u)

# A path (with "*" or "{a,b}" for several names, or without its extension)
# that names something from the folder given.
exists_from() {  # folder, path
  local pattern=${2//\{*\}/*} match
  pattern=${pattern%/}
  for match in "$1"/$pattern "$1"/$pattern.*; do [ -e "$match" ] && return 0; done
  return 1
}

failed=0
complain() { echo "$*"; failed=1; }

check_word() {  # document, line, word
  local doc=$1 line=$2 w=$3 name part parts
  is_exception "$w" && return 0
  case $w in
    *::* | *'('*)
      # A call or a member: each name in it is a word of the sources.
      name=${w%%(*}
      [ -n "$name" ] || return 0
      read -ra parts <<<"${name//::/ }"
      for part in "${parts[@]}"; do
        [[ $part =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || return 0   # not code
        [ -n "${word[$part]+set}" ] || is_exception "$part" ||
          { complain "$doc:$line: \`$w\` names \"$part\", which no source holds"; return 0; }
      done ;;
    */*)
      [[ $w =~ ^[A-Za-z0-9_.*-]+(/[A-Za-z0-9_.*{},-]*)+$ ]] || return 0
      [ -n "${top[${w%%/*}]+set}" ] || [[ $w =~ \.($code_extensions)$ ]] || return 0
      exists_from . "$w" || exists_from "$(dirname "$doc")" "$w" ||
        complain "$doc:$line: \`$w\` is no path of the tree" ;;
    *)
      if [[ $w =~ ^[A-Za-z0-9_.-]+\.($code_extensions)$ ]] && [ -z "${base[$w]+set}" ]; then
        complain "$doc:$line: \`$w\` is the name of no file of the tree"
      fi ;;
  esac
}

docs=(README.md docs/*.md)
for doc in "${docs[@]}"; do
  [ -f "$doc" ] || continue
  # Each code span outside fenced blocks, as "line<TAB>text".
  while IFS=$'\t' read -r line span; do
    read -ra words <<<"$span"
    for w in "${words[@]}"; do
      w=${w%[,;:.]}       # a sentence's punctuation after a word
      w=${w%:[0-9]*}      # a line number: "file.cpp:120"
      check_word "$doc" "$line" "$w"
    done
  done < <(awk '
    /^[[:space:]]*```/ { fenced = !fenced; next }
    fenced { next }
    {
      text = $0
      while (match(text, /`[^`]+`/)) {
        print NR "\t" substr(text, RSTART + 1, RLENGTH - 2)
        text = substr(text, RSTART + RLENGTH)
      }
    }' "$doc")
done

if [ "$failed" -ne 0 ]; then
  echo "Name what exists, or list a word that is no path or call in scripts/check_doc_names.sh."
  exit 1
fi
echo "${#docs[@]} documents name only paths and names of the tree."
