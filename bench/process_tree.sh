# Sourced by the memory benchmarks: a process and all its descendants.
tree_pids() {
  local pids="$1" all="$1" next
  while [ -n "$pids" ]; do
    next=$(for p in $pids; do cat /proc/"$p"/task/*/children 2>/dev/null; done | xargs)
    all="$all $next"; pids="$next"
  done
  echo "$all"
}
