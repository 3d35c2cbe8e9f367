/*
 * Lists the running processes from /proc and ends them on request. list() walks the numeric
 * entries, drops those whose stat state shows them ended, names each one by its executable's file
 * name or else by its command name, and returns them sorted by pid. terminate() sends SIGTERM,
 * then checks the same state every 10 ms for up to 2 seconds.
 */
#include "adapters/linux/proc_process_table.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace morvel {

namespace {

namespace fs = std::filesystem;

std::string proc_file(int pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

std::string exe_path(int pid) {
  std::error_code ec;
  std::string path = fs::read_symlink(proc_file(pid, "exe"), ec).string();
  if (ec) return {};
  // A replaced executable still names its old path.
  const std::string deleted = " (deleted)";
  // "/usr/bin/foo (deleted)" becomes "/usr/bin/foo"; a path that is only the suffix is kept.
  if (path.size() > deleted.size() && path.ends_with(deleted)) {
    path.resize(path.size() - deleted.size());
  }
  return path;
}

std::string command_name(int pid) {
  std::ifstream in(proc_file(pid, "comm"));
  std::string name;
  std::getline(in, name);
  return name;
}

// The state letter of /proc/PID/stat (after the command name in brackets);
// 0 when the process is gone.
char state_of(int pid) {
  std::ifstream in(proc_file(pid, "stat"));
  std::string stat;
  std::getline(in, stat);
  // The last ')' is used because the command name may itself hold ')' or spaces. In "12 (a) b) S
  // 1" the state letter 'S' sits two characters after it, past one space.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return 0;
  return stat[close + 2];
}

bool ended(int pid) {
  const char state = state_of(pid);
  // A zombie (Z), a dead process (X) or an unreadable stat (0) all count as ended.
  return state == 0 || state == 'Z' || state == 'X';
}

}  // namespace

std::vector<ProcessInfo> ProcProcessTable::list() const {
  std::vector<ProcessInfo> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    int pid = 0;
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // Skips entries that are not whole positive numbers, such as "self" or "12a".
    if (err != std::errc() || end != name.data() + name.size() || pid <= 0) continue;
    if (ended(pid)) continue;
    ProcessInfo info;
    info.pid = pid;
    info.exe_path = exe_path(pid);
    info.name = info.exe_path.empty() ? command_name(pid)
                                      : fs::path(info.exe_path).filename().string();
    if (info.name.empty()) continue;   // went away while being read
    out.push_back(std::move(info));
  }
  // Directory order is not pid order, so the list is sorted.
  std::sort(out.begin(), out.end(),
            [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
  return out;
}

bool ProcProcessTable::terminate(int pid) {
  // When the signal cannot be sent (no such process, no permission), this returns false without
  // waiting.
  if (pid <= 0 || kill(pid, SIGTERM) != 0) return false;
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!ended(pid)) {
    // False after 2 seconds even though the process may still end later.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

}  // namespace morvel
