/*
 * Reads and drives the program's window on the display that the test's environment names, through
 * outside tools: the window id comes from the search command that desktop.h builds, its position
 * from xdotool, and pixels from ImageMagick's import. Each function that works in window pixels
 * first finds the window's origin and offsets by it. The waiting helpers poll every 250 ms because
 * each check runs programs. The clip and history helpers read or make files only.
 */
#include "tests/integration/support/program_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "common/text.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {

std::pair<int, int> program_window_origin() {
  // The id is the trimmed first output; when nothing matches the output is empty and the origin is
  // {-1, -1}, which every caller reads as no window.
  const std::string id = std::string(trim(command_output(largest_window_command("^Morvel"))));
  if (id.empty()) return {-1, -1};
  std::smatch m;
  const std::string geometry = command_output("xdotool getwindowgeometry " + id);
  // Without a "Position: X,Y" line in xdotool's answer the window counts as absent too.
  if (!std::regex_search(geometry, m, std::regex("Position: (\\d+),(\\d+)"))) return {-1, -1};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

void click_program(int x, int y) {
  const auto [left, top] = program_window_origin();
  // Window pixels become screen pixels: with the origin at (305, 172), the point (100, 150) is
  // clicked at (405, 322).
  const std::string cmd = "xdotool mousemove " + std::to_string(left + x) + " " +
                          std::to_string(top + y) + " click 1";
  // A failing ASSERT here returns from this function only; the calling test goes on unless it
  // checks for a fatal failure.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

bool program_window_shown(std::chrono::milliseconds limit) {
  return wait_until([] { return program_window_origin().first >= 0; }, limit,
                    std::chrono::milliseconds(250));
}

double program_area_spread(const WindowArea& area) {
  const auto [left, top] = program_window_origin();
  if (left < 0) return -1;
  // Crops WxH+X+Y of the root window, converts it to grey and prints its standard deviation on a 0
  // to 1 scale; +repage drops the crop offset.
  const std::string spread = command_output(
      "import -window root -crop " + std::to_string(area.width) + "x" +
      std::to_string(area.height) + "+" + std::to_string(left + area.x) + "+" +
      std::to_string(top + area.y) +
      " +repage -colorspace gray -format '%[fx:standard_deviation]' info: 2>/dev/null");
  // Empty output, as when import fails, gives the same -1 as no window.
  return spread.empty() ? -1 : std::atof(spread.c_str());
}

bool program_area_drawn(const WindowArea& area, std::chrono::milliseconds limit) {
  // 0.08 is above the search box's 0.045, so a box with nothing in it does not count as drawn.
  return wait_until([&] { return program_area_spread(area) > 0.08; }, limit,
                    std::chrono::milliseconds(250));
}

bool program_shows_picture() {
  // A strip left of the cover's logo box: the cover keeps it black, and the
  // box itself would pass for a picture.
  return program_area_spread({100, 150, 150, 300}) > 0.05;
}

void open_first_title(const WindowArea& first_episode) {
  using namespace std::chrono_literals;
  // This rectangle holds the point (100, 150) clicked next, so the poster is on screen before the
  // click.
  ASSERT_TRUE(program_area_drawn({15, 100, 180, 140}, 20s)) << "the catalog shows no title";
  click_program(100, 150);  // its poster
  ASSERT_TRUE(program_area_drawn(first_episode, 10s)) << "no title page";
}

void screenshot(const std::string& file) {
  (void)std::system(("import -window root '" + file + "' 2>/dev/null").c_str());
}

std::vector<std::string> first_history_record(const TempFolder& app) {
  // The first record runs up to the first CRLF; without one, find gives npos and substr takes the
  // whole text. Fields are split on '|'.
  const std::string text = app.read("date.dat");
  return split(text.substr(0, text.find("\r\n")), "|");
}

void make_pattern_clip(const std::string& file, int seconds, const char* source) {
  // Builds, for example, "-i testsrc2=duration=5:size=320x240:rate=25"; -y overwrites an existing
  // file.
  const std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i " + std::string(source) +
                          "=duration=" + std::to_string(seconds) +
                          ":size=320x240:rate=25 -pix_fmt yuv420p '" + file + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace morvel::testing
