#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace morvel::testing {

struct WindowGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// A display of a test's own: Xvfb of a chosen size, with or without a window
// manager (openbox), so that a test drives the program with real input events
// (xdotool) and reads the real geometry, undisturbed by other tests.
class XSession {
public:
  XSession(int width, int height, bool window_manager);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ready() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"

  // Runs a shell command on this display; its standard output.
  std::string run(const std::string& command) const;

  // The visible top-level window with exactly this title, if any.
  std::optional<std::string> find_window(const std::string& title) const;
  WindowGeometry geometry(const std::string& window) const;
  // The minimum size in the window's WM_NORMAL_HINTS ({0, 0} when none).
  std::pair<int, int> min_size_hint(const std::string& window) const;
  // Visible pop-up menus on screen.
  int menus_shown() const;

  // Real input through the XTEST extension.
  void click(int x, int y, int button = 1) const;
  void double_click(int x, int y) const;
  void drag(int from_x, int from_y, int to_x, int to_y) const;
  void type(const std::string& text) const;
  void key(const std::string& keys) const;

  // An RGB colour of the screen at (x, y), as 0xRRGGBB.
  int pixel(int x, int y) const;
  // The colours of a row of the screen from (x, y), width pixels.
  std::vector<int> row(int x, int y, int width) const;
  // The name of the pointer's cursor as the display shows it now
  // ("ew-resize", "left_ptr", ...; "" when it has none).
  std::string cursor_name() const;
  // A digest of a screen rectangle's pixels: changes when anything in it does.
  std::string digest(int left, int top, int width, int height) const;

private:
  std::string display_;
  std::string home_;
  pid_t server_ = -1;
  pid_t manager_ = -1;
};

}  // namespace morvel::testing
