#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/x_session.h"

namespace morvel::testing {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
// The first window: 14850 x 9830 twips, centred.
inline const WindowGeometry kFirstWindow{305, 172, 990, 655};

// Two minutes of moving picture, made once for the test program ("" when
// ffmpeg could not make it).
const std::string& clip();

// The program in a folder of its own, on a display of its own, with its own
// HOME and runtime folder.
class ProgramWindow {
public:
  explicit ProgramWindow(bool window_manager);

  // Starts the program and waits for its window to answer the pointer.
  void start(const std::vector<std::string>& args = {});
  // The window answers the pointer: over the maximise button its tooltip
  // box (light yellow, below the button) shows. Then the pointer goes back
  // to the middle of the title area.
  bool follows_pointer() const;
  std::vector<std::string> environment() const;
  // A second start with an item: it hands the item to this one and ends.
  void hand_over(const std::string& item);

  WindowGeometry geometry() const { return x.geometry(id); }
  std::pair<int, int> size() const;
  bool settles_at(const WindowGeometry& g) const;
  bool settles_at_size(int width, int height) const;
  // A point of the window, in its own pixels; negative x from the right edge.
  void click(int wx, int wy, int button = 1) const;
  // The screen rectangle of the video while the player page shows, changes
  // while a clip plays.
  bool video_moves() const;

  TempFolder dir;
  UserSession user;  // the program's own home and runtime folder
  XSession x;
  ProgramProcess program;
  std::string id;
};

}  // namespace morvel::testing
