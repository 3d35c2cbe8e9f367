/*
 * Runs the program under test as a child process with its own HOME and XDG runtime directory.
 * UserSession creates those directories. ProgramProcess copies the built binary and its web module
 * into a test folder, then forks and execs it there. wait_exit, running and stop reap the child
 * and clear pid_ once it is collected. wait_until is the shared polling helper, and window_size
 * reads a window's size from xwininfo.
 */
#include "tests/integration/support/program_process.h"

#include "tests/integration/support/desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

namespace morvel::testing {

UserSession::UserSession() {
  std::filesystem::create_directory(runtime_dir());
  // owner_all leaves the runtime directory accessible only to its owner (mode 0700).
  std::filesystem::permissions(runtime_dir(), std::filesystem::perms::owner_all);
  std::filesystem::create_directory(home());
}

ProgramProcess::ProgramProcess(const std::string& folder, const UserSession& session)
    : folder_(folder), binary_(folder + "/morvel"), session_(session) {
  std::filesystem::copy_file(MORVEL_BINARY, binary_,
                             std::filesystem::copy_options::overwrite_existing);
  // Its browsers' module goes with it.
  const auto module = std::filesystem::path(MORVEL_BINARY).parent_path() / "libmorvel-web.so";
  std::filesystem::copy_file(module, folder + "/libmorvel-web.so",
                             std::filesystem::copy_options::overwrite_existing);
}

ProgramProcess::~ProgramProcess() { stop(); }

void ProgramProcess::start(const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
  const std::string home = session_.home();
  const std::string runtime = session_.runtime_dir();
  pid_ = fork();
  if (pid_ == 0) {
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    // Unset so that the program falls back to paths under the new HOME.
    for (const char* dir : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(dir);
    // putenv keeps the pointer; the strings stay in place because the child goes straight on to
    // exec.
    for (const auto& entry : env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    argv.push_back(binary_.data());
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (chdir(folder_.c_str()) != 0) _exit(126);
    if (!output_.empty()) {
      const int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      // Separate exit statuses tell apart a failed chdir (126), a failed redirection (125) and a
      // failed exec (127).
      if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(125);
    }
    execv(binary_.c_str(), argv.data());
    _exit(127);
  }
}

void ProgramProcess::signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

int ProgramProcess::wait_exit(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  int status = 0;
  // Polls with WNOHANG instead of blocking, so a hung program yields -1 after the limit rather
  // than hanging the test.
  const bool ended = wait_until(
      [&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
  if (!ended) return -1;
  pid_ = -1;
  // Example: exit(3) gives 3, while death by SIGTERM (15) gives 143, as a shell reports it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ProgramProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ProgramProcess::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // If SIGTERM has not ended the program within five seconds, SIGKILL and a blocking wait reap it.
  if (wait_exit(std::chrono::seconds(5)) < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

int run_to_end(const UserSession& session, const std::string& folder,
               const std::vector<std::string>& args, std::chrono::milliseconds limit,
               const std::string& output, const std::vector<std::string>& env) {
  ProgramProcess program(folder, session);
  if (!output.empty()) program.output_to(output);
  program.start(args, env);
  return program.wait_exit(limit);
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                std::chrono::milliseconds every) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Polls every `every` until the deadline, then checks once more, so a condition met during the
  // last sleep still counts.
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(every);
  }
  return condition();
}

std::pair<int, int> window_size(const std::string& title) {
  // Every top-level window of that title; the first one on screen counts.
  const std::string tree = command_output("xwininfo -root -tree 2>/dev/null");
  // Each match captures a window's hex id from a tree line of the form 0x… "title": (.
  const std::regex line("(0x[0-9a-f]+) \"" + title + "\": \\(");
  for (auto it = std::sregex_iterator(tree.begin(), tree.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::string info = command_output("xwininfo -id " + (*it)[1].str() + " 2>/dev/null");
    std::smatch w, h;
    // Windows that are not mapped and viewable are skipped, so a hidden window with the same title
    // does not count.
    if (info.find("Map State: IsViewable") == std::string::npos) continue;
    if (std::regex_search(info, w, std::regex("Width: (\\d+)")) &&
        std::regex_search(info, h, std::regex("Height: (\\d+)"))) {
      return {std::stoi(w[1]), std::stoi(h[1])};
    }
  }
  // {0, 0} when no viewable window has the title.
  return {0, 0};
}

}  // namespace morvel::testing
