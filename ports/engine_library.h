#pragma once

namespace morvel {

// Whether the player engine can be loaded on this machine.
class EngineLibrary {
public:
  virtual ~EngineLibrary() = default;
  virtual bool available() = 0;
};

}  // namespace morvel
