#pragma once
#include <string>
#include <utility>

namespace morvel {

// The name of the playing item, whole ("" none): the desktop's media controls
// get it so, and the shell cuts it to the status strip only as it draws it.
// It changes only through what happens to the item.
class NowPlaying {
public:
  // An item starts under this name.
  void start(std::string name) { name_ = std::move(name); }
  // A stop: nothing plays, and the name is kept for a play of the same item.
  void stop() {
    if (!name_.empty()) stopped_ = name_;
    name_.clear();
  }
  // The item a stop closed plays again.
  void play_again() {
    if (name_.empty()) name_ = stopped_;
  }
  // The item is gone (the web view that played it closed).
  void clear() { name_.clear(); }
  const std::string& name() const { return name_; }

private:
  std::string name_;
  std::string stopped_;
};

}  // namespace morvel
