#include "parts/services/update_installer.h"

#include <unistd.h>

#include "common/paths.h"
#include "ports/shell_launcher.h"
#include "parts/services/web_address.h"

namespace morvel {

void run_update_installer(const std::string& app_folder, const std::string& server,
                          ShellLauncher& shell) {
  const std::string local = join_path(app_folder, kUpdateInstaller);
  // A Windows installer of that name cannot run on this system; a program
  // put there under that name can.
  if (file_exists(local) && access(local.c_str(), X_OK) == 0) {
    shell.start_program(local, {});
    return;
  }
  if (is_web_address(server)) {
    shell.open_uri(server + "update/" + kUpdateInstaller);
  }
}

}  // namespace morvel
