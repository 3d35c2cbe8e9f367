/*
 * Puts one program on an Xvfb display and user session of its own and checks it through the
 * display's tools. start launches the process with DISPLAY set to that display, waits for a window
 * titled Morvel and then for its tooltip, so later clicks reach a window that already handles
 * input. Geometry, clicks and video checks all read the window's current place through id, so they
 * need start to have run first. clip makes one test video for the whole test program.
 */
#include "tests/integration/support/program_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace morvel::testing {

using namespace std::chrono_literals;

const std::string& clip() {
  static TempFolder folder;
  // A function-local static is made once, even across threads; a failed ffmpeg run is kept as ""
  // and is not retried.
  static const std::string path = [] {
    const std::string file = folder.file("clip.mp4");
    const std::string make =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc2=duration=120:size=320x240:rate=25 "
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p '" + file + "'";
    return std::system(make.c_str()) == 0 ? file : std::string();
  }();
  return path;
}

// Members are built in declaration order (dir, user, x, program), so the folder and session that
// program refers to exist before it.
ProgramWindow::ProgramWindow(bool window_manager)
    : x(kScreenWidth, kScreenHeight, window_manager), program(dir.path(), user) {}

void ProgramWindow::start(const std::vector<std::string>& args) {
  ASSERT_TRUE(x.ready()) << "no display";
  program.start(args, environment());
  // Sets id as a side effect; no window gives nullopt, read as "", and polling goes on.
  ASSERT_TRUE(wait_until([&] { return (id = x.find_window("Morvel").value_or("")) != ""; }, 30s))
      << "no window appeared";
  ASSERT_TRUE(follows_pointer()) << "the window does not follow the pointer";
}

bool ProgramWindow::follows_pointer() const {
  return wait_until(
      [&] {
        const WindowGeometry g = geometry();
        // With kFirstWindow (305, 172, 990, 655) the pointer goes to (1251, 188); the second
        // one-pixel move makes a motion event even when the pointer was already there.
        const int bx = g.left + g.width - 44;
        const int by = g.top + 16;
        x.run("xdotool mousemove " + std::to_string(bx) + " " + std::to_string(by) +
              " mousemove " + std::to_string(bx + 1) + " " + std::to_string(by));
        const bool tooltip = wait_until(
            [&] {
              // For kFirstWindow this reads the pixel at (1237, 206), which must be exactly
              // 0xFFFFE1.
              return x.pixel(g.left + g.width - 56 - 5 + 3, g.top + 4 + 24 + 3 + 3) == 0xFFFFE1;
            },
            1s);
        // Only on a hit; after a miss the next poll moves over the button again.
        if (tooltip) {
          x.run("xdotool mousemove " + std::to_string(g.left + 150) + " " +
                std::to_string(g.top + 20));
        }
        return tooltip;
      },
      30s);
}

std::vector<std::string> ProgramWindow::environment() const {
  return {"DISPLAY=" + x.display()};
}

void ProgramWindow::hand_over(const std::string& item) {
  TempFolder second_dir;
  // The same UserSession gives the second start the first's runtime folder, so it finds the
  // running one; second is ended before its folder is removed.
  ProgramProcess second(second_dir.path(), user);
  second.start({item}, environment());
  // wait_exit gives -1 when the process is still running after 30 s, which also fails here.
  EXPECT_EQ(second.wait_exit(30s), 0) << "the second start did not hand over";
}

std::pair<int, int> ProgramWindow::size() const {
  const WindowGeometry g = geometry();
  return {g.width, g.height};
}

bool ProgramWindow::settles_at(const WindowGeometry& g) const {
  return wait_until([&] { return geometry() == g; }, 15s);
}

bool ProgramWindow::settles_at_size(int width, int height) const {
  return wait_until([&] { return size() == std::make_pair(width, height); }, 15s);
}

void ProgramWindow::click(int wx, int wy, int button) const {
  const WindowGeometry g = geometry();
  // Negative x counts from the right edge: width 990 and wx -44 click 946 pixels right of the left
  // edge.
  x.click(g.left + (wx < 0 ? g.width + wx : wx), g.top + wy, button);
}

bool ProgramWindow::video_moves() const {
  const WindowGeometry g = geometry();
  // A 200x120 rectangle 20 px right of and 60 px below the window's corner; a new digest within 15
  // s means the picture moved.
  const auto shot = [&] { return x.digest(g.left + 20, g.top + 60, 200, 120); };
  const std::string first = shot();
  return wait_until([&] { return shot() != first; }, 15s);
}

}  // namespace morvel::testing
