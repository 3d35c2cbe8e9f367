#pragma once
#include <string>

#include "tests/fakes/temp_folder.h"

namespace morvel::fuzzing {

// One folder for a target's files, reused by every input and removed at exit.
inline const std::string& scratch_folder() {
  static const testing::TempFolder folder;
  return folder.path();
}

}  // namespace morvel::fuzzing
