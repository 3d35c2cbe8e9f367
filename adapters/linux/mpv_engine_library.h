#pragma once
#include "ports/engine_library.h"

namespace morvel {

// The engine is there when libmpv can be loaded.
class MpvEngineLibrary : public EngineLibrary {
public:
  // Starts loading libmpv on a thread of its own, so that the program's other
  // start-up work runs meanwhile; available() then waits for it.
  static void preload();
  bool available() override;
};

// The loaded libmpv handle (dlopen), or null when it cannot be loaded.
void* mpv_library_handle();

}  // namespace morvel
