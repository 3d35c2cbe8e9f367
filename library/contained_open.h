#pragma once
#include <string>
#include <vector>

#include "common/file_descriptor.h"

namespace morvel {

// How the path below a library folder is walked.
enum class WalkMode {
  Kernel,        // openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS; per component without it
  PerComponent,  // one O_NOFOLLOW openat per component (kernels before 5.6; tests)
};

// Opens `path` for reading when it is a regular file inside one of the
// library folders (`resolved_folders`, every link in them resolved). The path
// is resolved first (a link inside the library to a place inside it is
// served, as the scan follows such links) and checked against the folders;
// then the resolved path is opened below its folder without following any
// link, so a link swapped in between the check and the open makes the open
// fail instead of reaching outside. The opened file is checked again (a
// regular file; in PerComponent mode, where the system says it lies).
// An empty holder when any of this fails.
FileDescriptor open_inside(const std::string& path,
                           const std::vector<std::string>& resolved_folders,
                           WalkMode mode = WalkMode::Kernel);

}  // namespace morvel
