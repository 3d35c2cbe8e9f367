#pragma once
#include <string>
#include <vector>

namespace morvel {

struct ProcessInfo {
  int pid = 0;
  std::string name;       // image file name, e.g. "QvodTerminal.exe"
  std::string exe_path;   // full path of the executable, "" when unknown
};

class ProcessTable {
public:
  virtual ~ProcessTable() = default;
  virtual std::vector<ProcessInfo> list() const = 0;   // listing order
  virtual bool terminate(int pid) = 0;                 // true when it ended
};

}  // namespace morvel
