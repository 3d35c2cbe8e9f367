#pragma once
#include <string>

#include "common/file_descriptor.h"

namespace morvel {

// One running window per application folder: an advisory lock on a file in
// the folder, held while the object lives and let go by the system when the
// process ends however it ends. The hand-off channel finds a running copy of
// the same user, but only where both copies look for it (a copy started
// without a runtime folder looks elsewhere); two windows on one folder would
// overwrite each other's lists and library port.
class FolderLock {
public:
  // Tries once.
  explicit FolderLock(const std::string& folder);
  // True when another process holds the folder. A folder where the lock
  // cannot even be made (read-only) is nobody's: the window runs there as it
  // would without the lock.
  bool held_by_another() const { return held_by_another_; }

private:
  FileDescriptor fd_;
  bool held_by_another_ = false;
};

}  // namespace morvel
