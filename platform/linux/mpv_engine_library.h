#pragma once
#include "platform/engine_library.h"

namespace morvel {

// The engine is there when libmpv can be loaded.
class MpvEngineLibrary : public EngineLibrary {
public:
  bool available() override;
};

// The loaded libmpv handle (dlopen), or null when it cannot be loaded.
void* mpv_library_handle();

}  // namespace morvel
