#pragma once
#include "ports/process_table.h"

namespace morvel {

// The running processes from /proc. A process's name is the file name of its
// executable (or its command name when the executable cannot be read, as for
// other users' processes); ended processes not yet reaped are left out.
class ProcProcessTable : public ProcessTable {
public:
  std::vector<ProcessInfo> list() const override;
  // Asks the process to end (SIGTERM) and waits a little for it to go.
  bool terminate(int pid) override;
};

}  // namespace morvel
