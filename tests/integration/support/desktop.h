#pragma once
#include <sys/types.h>

#include <string>

namespace morvel::testing {

// What a shell command printed ("" when it could not run).
std::string command_output(const std::string& command);

// A window manager (openbox) on the test's display while the object lives,
// so that windows can be activated and closed as a user does.
class WindowManager {
public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool running() const { return pid_ > 0; }

private:
  pid_t pid_ = -1;
};

// The X id of the (largest) window with exactly this title, "" when none.
std::string window_id(const std::string& title);
// A shell command printing the id of the largest visible window whose title
// matches `pattern` (xdotool's): a page's tooltip or a pop-up window carries
// the program's name too, and may come first.
std::string largest_window_command(const std::string& pattern);
// Activates the window and types keys in xdotool's notation ("space", "alt+F4").
bool press_keys(const std::string& title, const std::string& keys);
// A digest of the window's pixels: equal digests, equal pictures.
std::string window_picture(const std::string& title);

}  // namespace morvel::testing
