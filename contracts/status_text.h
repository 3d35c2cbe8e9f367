#pragma once
#include <string>
#include <utility>

namespace morvel {

// What the status line (left in the status strip) says now. The parts that
// report through it (transport, monitor, episodes, volume, the catalog's
// lookups) change it with say(); the shell shows it in the sync
// (parts/shell/screen_view.h) and nothing reads it back to decide.
class StatusText {
public:
  void say(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

private:
  std::string text_ = "准备就绪";
};

}  // namespace morvel
