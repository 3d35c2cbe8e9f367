#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/fakes/temp_folder.h"

namespace morvel::testing {

// A user's session of its own for the programs a test starts: a private
// runtime folder (where the single-instance socket lives) and home, so that
// a Morvel the developer runs meanwhile is neither found nor disturbed.
// Programs started with one session see each other, as two starts by one
// user do.
class UserSession {
public:
  UserSession();
  std::string runtime_dir() const { return root_.file("runtime"); }
  std::string home() const { return root_.file("home"); }

private:
  TempFolder root_;
};

// Runs the morvel program in a folder of its own (a copy of the binary, as a
// portable install) and ends it when the object goes.
class ProgramProcess {
public:
  // Copies the program into folder; does not start it.
  ProgramProcess(const std::string& folder, const UserSession& session);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // `env`: "NAME=value" entries set for the program on top of the test's own.
  void start(const std::vector<std::string>& args = {},
             const std::vector<std::string>& env = {});
  // What the program writes on stdout and stderr goes to this file from the
  // next start on (else the test's own).
  void output_to(const std::string& file) { output_ = file; }
  // Sends a signal to the running program.
  void signal(int number);
  // Waits for the process to end; its exit code, or -1 when it is still running.
  int wait_exit(std::chrono::milliseconds limit);
  bool running();
  void stop();

  const std::string& binary() const { return binary_; }
  // The running program's process id, -1 when it is not running.
  pid_t pid() const { return pid_; }

private:
  std::string folder_;
  std::string binary_;
  const UserSession& session_;
  std::string output_;
  pid_t pid_ = -1;
};

// A user's program as the user first starts it: a session, a folder of its
// own holding a copy of the program, and the process (not yet started),
// made and ended in that order.
struct UserProgram {
  UserSession session;
  TempFolder dir;
  ProgramProcess process{dir.path(), session};
};

// A further start by the same user (as from a shell or a file manager), from
// `folder`, which gets a copy of the program: its exit status once it ended
// (one that hands over ends at once), -1 when it still ran after `limit`.
// `output`: a file for what it prints ("": the test's own).
int run_to_end(const UserSession& session, const std::string& folder,
               const std::vector<std::string>& args,
               std::chrono::milliseconds limit = std::chrono::seconds(20),
               const std::string& output = "", const std::vector<std::string>& env = {});

// Polls a condition until it holds or the limit passes: every 50 ms, or
// `every` for a condition that runs a program (a screen grab, a bus call).
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                std::chrono::milliseconds every = std::chrono::milliseconds(50));

// Size of the mapped top-level window with this title on the display, by
// asking xwininfo; {0, 0} when there is none.
std::pair<int, int> window_size(const std::string& title);

}  // namespace morvel::testing
