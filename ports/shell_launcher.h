#pragma once
#include <string>
#include <vector>

namespace morvel {

// The desktop's program start and default handlers.
class ShellLauncher {
public:
  virtual ~ShellLauncher() = default;
  // Opens an address with the desktop's default handler.
  virtual bool open_uri(const std::string& uri) = 0;
  // Starts a program without waiting for it.
  virtual bool start_program(const std::string& path, const std::vector<std::string>& args) = 0;
  // Shows a folder in the file manager.
  virtual bool open_folder(const std::string& folder) = 0;
};

}  // namespace morvel
