/*
 * Ends processes through the process table, by id or by name, and skips ids that cannot name a
 * process.
 */
#include "parts/engine/processes.h"

namespace morvel {

bool kill_process(ProcessTable& table, int pid) { return pid > 0 && table.terminate(pid); }

void kill_by_name(ProcessTable& table, const std::string& name) {
  if (const int pid = find_process(table, name)) kill_process(table, pid);
}

}  // namespace morvel
