#include "tests/integration/support/descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

namespace morvel::testing {

std::size_t open_descriptors() {
  std::size_t n = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++n;
  }
  closedir(dir);
  return n > 0 ? n - 1 : 0;  // the listing's own descriptor
}

DescriptorShortage::DescriptorShortage() {
  if (getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
  rlimit lowered = saved_;
  lowered.rlim_cur = static_cast<rlim_t>(open_descriptors() + 16);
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
  if (active_) setrlimit(RLIMIT_NOFILE, &saved_);
}

WarningCount::WarningCount() {
  handler_ = g_log_set_handler(
      nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING),
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer data) {
        static_cast<std::atomic<int>*>(data)->fetch_add(1);
      },
      &count_);
}

WarningCount::~WarningCount() { g_log_remove_handler(nullptr, handler_); }

int WarningCount::count() const { return count_.load(); }

}  // namespace morvel::testing
