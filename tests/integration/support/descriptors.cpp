/*
 * Reads /proc to count a process's open descriptors and sockets and to find the socket listening
 * on a TCP port. DescriptorShortage lowers the soft descriptor limit and fills the remaining slots
 * with /dev/null descriptors while it lives. WarningCount swaps GLib's warning output for a
 * counter. Both undo their changes in their destructors.
 */
#include "tests/integration/support/descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace morvel::testing {

namespace {

// Counts entries whose names do not start with a dot, and returns 0 when the folder cannot be
// opened.
std::size_t entries(const std::string& folder) {
  std::size_t n = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++n;
  }
  closedir(dir);
  return n;
}

}  // namespace

std::size_t open_descriptors() {
  const std::size_t n = entries("/proc/self/fd");
  // Subtracts the descriptor opendir itself holds: with 0, 1 and 2 open, four entries are listed
  // and 3 is returned.
  return n > 0 ? n - 1 : 0;  // the listing's own descriptor
}

std::size_t open_descriptors(pid_t pid) { return entries("/proc/" + std::to_string(pid) + "/fd"); }

std::size_t open_sockets(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  std::size_t n = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    char target[64] = {};
    const std::string link = folder + "/" + entry->d_name;
    if (readlink(link.c_str(), target, sizeof target - 1) > 0 &&
        std::string(target).rfind("socket:", 0) == 0) {
      ++n;
    }
  }
  closedir(dir);
  return n;
}

bool holds_listening_socket(pid_t pid, int port) {
  // The kernel's socket tables name a listening socket's inode; the process's
  // descriptors link to "socket:[INODE]".
  std::string inode;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    // The search stops at the first match in either table. State 0A is TCP LISTEN, and the local
    // port is hex after the last colon: 0100007F:1F90 gives port 8080.
    while (inode.empty() && std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, node;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> node;
      const std::size_t colon = local.rfind(':');
      if (state == "0A" && colon != std::string::npos &&
          std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
        inode = node;
      }
    }
  }
  if (inode.empty()) return false;
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    char target[64] = {};
    const std::string link = folder + "/" + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    // Requires an exact match of the link text, so one inode cannot match another that shares its
    // leading digits.
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == "socket:[" + inode + "]") {
      found = true;
    }
  }
  closedir(dir);
  return found;
}

DescriptorShortage::DescriptorShortage() {
  if (getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
  rlimit lowered = saved_;
  // Sets the soft limit to the descriptors open now plus 16, then opens /dev/null until it fails,
  // taking every slot left.
  lowered.rlim_cur = static_cast<rlim_t>(open_descriptors() + 16);
  // An early return leaves active_ false, so the destructor does not restore the limit.
  if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) return;
  for (;;) {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) break;
    taken_.push_back(fd);
  }
  active_ = true;
}

DescriptorShortage::~DescriptorShortage() {
  for (int fd : taken_) close(fd);
  // Descriptors are closed before the saved limit is restored, and the limit is restored only if
  // it was lowered.
  if (active_) setrlimit(RLIMIT_NOFILE, &saved_);
}

WarningCount::WarningCount() {
  // A null domain and the WARNING level alone: other levels and domains keep their usual handling.
  handler_ = g_log_set_handler(
      nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING),
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer data) {
        static_cast<std::atomic<int>*>(data)->fetch_add(1);
      },
      &count_);
}

// Restores the previous handling for warnings without a domain.
WarningCount::~WarningCount() { g_log_remove_handler(nullptr, handler_); }

int WarningCount::count() const { return count_.load(); }

}  // namespace morvel::testing
