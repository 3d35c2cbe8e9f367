#include "services/update_installer.h"

#include <unistd.h>

#include "common/paths.h"
#include "services/web_address.h"

namespace morvel {

void run_update_installer(const WindowParts& parts) {
  const std::string local = join_path(parts.app_folder, kUpdateInstaller);
  // A Windows installer of that name cannot run on this system; a program
  // put there under that name can.
  if (file_exists(local) && access(local.c_str(), X_OK) == 0) {
    parts.shell->start_program(local, {});
    return;
  }
  if (is_web_address(parts.server)) {
    parts.shell->open_uri(parts.server + "update/" + kUpdateInstaller);
  }
}

}  // namespace morvel
