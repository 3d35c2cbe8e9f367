/*
 * Finds the first listed process whose name contains the given text, returning 0 when the text is
 * empty or nothing matches. Ends a process only for a positive id.
 */
#include "shell/processes.h"

namespace morvel {

int find_process(const ProcessTable& table, const std::string& name) {
  if (name.empty()) return 0;
  for (const ProcessInfo& p : table.list()) {
    if (p.name.find(name) != std::string::npos) return p.pid;
  }
  return 0;
}

bool kill_process(ProcessTable& table, int pid) { return pid > 0 && table.terminate(pid); }

void kill_by_name(ProcessTable& table, const std::string& name) {
  if (const int pid = find_process(table, name)) kill_process(table, pid);
}

}  // namespace morvel
