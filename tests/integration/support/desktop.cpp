/*
 * Helpers that drive a test's X display through shell tools: run a command and collect its output,
 * keep openbox running for the life of a WindowManager, find a window by exact title, send it keys
 * and take a digest of its pixels. All window lookups go through largest_window_command, so
 * window_id, press_keys and window_picture act on the largest visible window with that title, and
 * each returns empty or false when there is none.
 */
#include "tests/integration/support/desktop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "common/text.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {

std::string command_output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  pclose(pipe);
  return out;
}

WindowManager::WindowManager() {
  // Without openbox on the PATH, pid_ stays -1, running() is false and the destructor does
  // nothing.
  if (std::system("command -v openbox >/dev/null 2>&1") != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // It manages windows once it has taken the display, which it tells by the
  // window that the root window's _NET_SUPPORTING_WM_CHECK names (one that
  // lives while it does).
  const std::string names_openbox =
      "xprop -id \"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $NF}')\" "
      "_NET_WM_NAME 2>/dev/null";
  // Waits at most five seconds; after a timeout the constructor still returns, with openbox
  // started.
  wait_until([&] { return contains(command_output(names_openbox), "Openbox"); },
             std::chrono::seconds(5));
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string largest_window_command(const std::string& pattern) {
  return "for w in $(xdotool search --onlyvisible --name '" + pattern +
         "' 2>/dev/null); do eval $(xdotool getwindowgeometry --shell $w); "
         "echo $((WIDTH * HEIGHT)) $w; done | sort -rn | head -1 | cut -d' ' -f2";
}

std::string window_id(const std::string& title) {
  const std::string out = command_output(largest_window_command("^" + title + "$"));
  return out.substr(0, out.find('\n'));
}

bool press_keys(const std::string& title, const std::string& keys) {
  const std::string id = window_id(title);
  if (id.empty()) return false;
  return std::system(("xdotool windowactivate --sync " + id + " key --clearmodifiers " + keys +
                      " >/dev/null 2>&1").c_str()) == 0;
}

std::string window_picture(const std::string& title) {
  const std::string id = window_id(title);
  if (id.empty()) return {};
  return command_output("import -silent -window " + id + " -depth 8 rgb:- 2>/dev/null | md5sum");
}

}  // namespace morvel::testing
