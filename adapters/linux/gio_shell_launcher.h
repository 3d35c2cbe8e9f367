#pragma once
#include "ports/shell_launcher.h"

namespace morvel {

// The desktop's default handlers (xdg) and plain program starts.
class GioShellLauncher : public ShellLauncher {
public:
  bool open_uri(const std::string& uri) override;
  bool start_program(const std::string& path, const std::vector<std::string>& args) override;
  bool open_folder(const std::string& folder) override;
};

}  // namespace morvel
