/*
 * Walks the process table's listing in order and returns the pid of the first process whose name
 * contains the given text.
 */
#include "parts/engine/find_process.h"

#include "common/text.h"

namespace morvel {

int find_process(const ProcessTable& processes, std::string_view name) {
  if (name.empty()) return 0;
  for (const ProcessInfo& p : processes.list()) {
    if (contains(p.name, name)) return p.pid;
  }
  return 0;
}

}  // namespace morvel
