#pragma once
#include <string>

namespace morvel {

// The desktop's screen saver: asking it not to blank the screen, and letting
// it again. Each inhibit is followed by one release before the next inhibit.
class ScreenSaver {
public:
  virtual ~ScreenSaver() = default;
  virtual void inhibit(const std::string& reason) = 0;
  virtual void release() = 0;
};

}  // namespace morvel
