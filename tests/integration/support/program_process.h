#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace morvel::testing {

// Runs the morvel program in a folder of its own (a copy of the binary, as a
// portable install) and ends it when the object goes.
class ProgramProcess {
public:
  // Copies the program into folder; does not start it.
  explicit ProgramProcess(const std::string& folder);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // `env`: "NAME=value" entries set for the program on top of the test's own.
  void start(const std::vector<std::string>& args = {},
             const std::vector<std::string>& env = {});
  // Sends a signal to the running program.
  void signal(int number);
  // Waits for the process to end; its exit code, or -1 when it is still running.
  int wait_exit(std::chrono::milliseconds limit);
  bool running();
  void stop();

  const std::string& binary() const { return binary_; }

private:
  std::string folder_;
  std::string binary_;
  pid_t pid_ = -1;
};

// Polls a condition until it holds or the limit passes.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// Size of the mapped top-level window with this title on the display, by
// asking xwininfo; {0, 0} when there is none.
std::pair<int, int> window_size(const std::string& title);

}  // namespace morvel::testing
