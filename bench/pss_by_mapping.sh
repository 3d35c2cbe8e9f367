#!/usr/bin/env bash
# Where a process tree's memory is: Pss and private anonymous memory (kB)
# summed over every process of the tree by what is mapped (a library's file
# name, [heap], [stack], anonymous mappings), then per process. Largest first.
#
#   bench/pss_by_mapping.sh PID [ROWS]      ROWS mappings listed (default 25)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/process_tree.sh"
root=$1 rows=${2:-25}
pids=$(tree_pids "$root")
echo "per process (kB): Pss, private anonymous"
for p in $pids; do
  [ -r /proc/"$p"/smaps_rollup ] || continue
  awk -v n="$(tr '\0' ' ' </proc/"$p"/cmdline | cut -c1-60)" -v p="$p" \
    '$1 == "Pss:" {pss = $2} $1 == "Anonymous:" {anon = $2}
     END {printf "%8d %8d  %s %s\n", pss, anon, p, n}' /proc/"$p"/smaps_rollup
done | sort -rn
echo "by mapping, all processes (kB): Pss, private anonymous"
for p in $pids; do cat /proc/"$p"/smaps 2>/dev/null || true; done | awk '
  # A mapping header: address range, permissions, offset, device, inode, name.
  $1 ~ /^[0-9a-f]+-[0-9a-f]+$/ {
    name = (NF >= 6) ? $6 : "[anonymous]"
    sub(/.*\//, "", name)   # a library by its file name
    sub(/\.so[.0-9]*$/, ".so", name)
    next
  }
  $1 == "Pss:" {pss[name] += $2}
  $1 == "Anonymous:" {anon[name] += $2}
  END {for (n in pss) printf "%8d %8d  %s\n", pss[n], anon[n], n}' | sort -rn | head -n "$rows"
