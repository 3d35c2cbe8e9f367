/*
 * Runs a private X server (Xvfb) and optionally openbox as child processes, then does everything
 * on that display with shell commands that set DISPLAY: xwininfo and xprop for window facts,
 * xdotool for input, ImageMagick's import for pixels. The constructor leaves display_ empty on any
 * failure, which ready reports. The destructor ends the manager before the server and removes the
 * manager's home folder.
 */
#include "tests/integration/support/x_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/integration/support/desktop.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {

namespace {

using namespace std::chrono_literals;

std::string output_of(const std::string& command) {
  // Reads stdout to the end; pclose waits for the command, whose exit status is not used.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  pclose(pipe);
  return out;
}

void end_process(pid_t& pid) {
  // -1 marks a process never started or already ended.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const bool ended =
      wait_until([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, std::chrono::seconds(5));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

}  // namespace

XSession::XSession(int width, int height, bool window_manager) {
  int fds[2];
  // The pipe carries the display number back from Xvfb.
  if (pipe(fds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    // -displayfd makes Xvfb choose a free display number and write it with a newline to that
    // descriptor, so parallel tests do not collide; -noreset keeps the server as clients come and
    // go.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only when exec fails; the parent's read then gets end of file and number stays
    // empty.
    _exit(127);
  }
  // The parent closes the write end so a dying server gives end of file instead of a read that
  // blocks.
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // No number: display_ stays empty and ready is false; the destructor still ends the forked
  // process.
  if (number.empty()) return;
  display_ = ":" + number;

  char home_template[] = "/tmp/morvel-wm-XXXXXX";
  // When mkdtemp fails home_ stays empty and nothing is removed later.
  if (mkdtemp(home_template)) home_ = home_template;
  if (!window_manager) return;
  manager_ = fork();
  if (manager_ == 0) {
    // Set in the child only, so the test's own environment is untouched.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("HOME", home_.c_str(), 1);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The manager is in charge once it names itself on the root window.
  const bool managing = wait_until(
      [&] {
        return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
      },
      20s);
  // Clearing display_ makes ready false, though both processes run on until the destructor.
  if (!managing) display_.clear();
}

XSession::~XSession() {
  end_process(manager_);
  end_process(server_);
  if (!home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
}

std::string XSession::run(const std::string& command) const {
  // stderr is dropped, so the result holds stdout only.
  return output_of("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
}

std::optional<std::string> XSession::find_window(const std::string& title) const {
  const std::string ids =
      output_of("export DISPLAY=" + display_ + "; " + largest_window_command("^" + title + "$"));
  const auto end = ids.find('\n');
  // The first line is the id; an empty first line means none, and output without a newline is
  // taken whole.
  if (ids.empty() || end == 0) return std::nullopt;
  return ids.substr(0, end);
}

WindowGeometry XSession::geometry(const std::string& window) const {
  // Where the window's own area is on the screen, whatever frame a window
  // manager puts around it.
  const std::string info = run("xwininfo -id " + window);
  WindowGeometry g;
  std::smatch m;
  const auto number = [&](const char* pattern) {
    // A field xwininfo did not print reads as 0.
    return std::regex_search(info, m, std::regex(pattern)) ? std::stoi(m[1]) : 0;
  };
  g.left = number("Absolute upper-left X:\\s+(-?\\d+)");
  g.top = number("Absolute upper-left Y:\\s+(-?\\d+)");
  g.width = number("Width: (\\d+)");
  g.height = number("Height: (\\d+)");
  return g;
}

std::pair<int, int> XSession::min_size_hint(const std::string& window) const {
  const std::string hints = run("xprop -id " + window + " WM_NORMAL_HINTS");
  std::smatch m;
  if (std::regex_search(hints, m, std::regex("minimum size: (\\d+) by (\\d+)"))) {
    return {std::stoi(m[1]), std::stoi(m[2])};
  }
  return {0, 0};
}

int XSession::menus_shown() const {
  // GTK's pop-up menus are override-redirect windows typed as such.
  int count = 0;
  // Every visible window of any class, one id per line.
  const std::string ids = run("xdotool search --onlyvisible --class '.*'");
  std::size_t start = 0;
  while (start < ids.size()) {
    const auto end = ids.find('\n', start);
    const std::string id = ids.substr(start, end - start);
    // The last id may have no newline; start then jumps to the end.
    start = end == std::string::npos ? ids.size() : end + 1;
    if (id.empty()) continue;
    if (run("xprop -id " + id + " _NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_POPUP_MENU") !=
        std::string::npos) {
      ++count;
    }
  }
  return count;
}

void XSession::click(int x, int y, int button) const {
  run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
      std::to_string(button));
}

void XSession::double_click(int x, int y) const {
  run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
      " click --repeat 2 --delay 80 1");
}

void XSession::drag(int from_x, int from_y, int to_x, int to_y) const {
  // Pressed, then moved in a few steps, as a hand does, then released.
  std::string steps;
  for (int i = 1; i <= 4; ++i) {
    // Integer steps a quarter of the way each: from x 100 to 200 the pointer passes 125, 150, 175,
    // 200.
    steps += " mousemove " + std::to_string(from_x + (to_x - from_x) * i / 4) + " " +
             std::to_string(from_y + (to_y - from_y) * i / 4) + " sleep 0.05";
  }
  run("xdotool mousemove " + std::to_string(from_x) + " " + std::to_string(from_y) +
      " mousedown 1 sleep 0.1" + steps + " mouseup 1");
}

void XSession::type(const std::string& text) const {
  run("xdotool type --delay 60 '" + text + "'");
}

void XSession::key(const std::string& keys) const { run("xdotool key " + keys); }

std::string XSession::cursor_name() const {
  // Opens a connection of its own on this display for each call and closes it before returning.
  Display* display = XOpenDisplay(display_.c_str());
  if (!display) return "";
  std::string name;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    // The image's name may be null, which leaves "".
    if (image->name) name = image->name;
    XFree(image);
  }
  XCloseDisplay(display);
  return name;
}

int XSession::pixel(int x, int y) const {
  const std::string out = run("import -window root -crop 1x1+" + std::to_string(x) + "+" +
                              std::to_string(y) + " -depth 8 txt:-");
  std::smatch m;
  // import's txt format prints each pixel with a #RRGGBB field; no match, as when import fails,
  // gives -1.
  if (std::regex_search(out, m, std::regex("#([0-9A-Fa-f]{6})"))) {
    return std::stoi(m[1], nullptr, 16);
  }
  return -1;
}

std::vector<int> XSession::row(int x, int y, int width) const {
  const std::string out = run("import -window root -crop " + std::to_string(width) + "x1+" +
                              std::to_string(x) + "+" + std::to_string(y) + " -depth 8 txt:-");
  std::vector<int> colours;
  const std::regex colour("#([0-9A-Fa-f]{6})");
  // One colour per pixel, left to right.
  for (auto it = std::sregex_iterator(out.begin(), out.end(), colour); it != std::sregex_iterator();
       ++it) {
    colours.push_back(std::stoi((*it)[1], nullptr, 16));
  }
  return colours;
}

std::string XSession::digest(int left, int top, int width, int height) const {
  // md5sum's whole output line is the digest, so two calls compare as equal strings only when
  // every byte matched.
  return run("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) +
             "+" + std::to_string(left) + "+" + std::to_string(top) + " -depth 8 rgb:- | md5sum");
}

}  // namespace morvel::testing
