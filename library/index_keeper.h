#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morvel {

// Keeps the index file in step with the library folders on a thread of its
// own: a scan at once, then again every interval (or when asked), so new,
// changed and removed files show up without a restart and nobody waits.
class IndexKeeper {
public:
  // `demo_folder` is indexed instead of the folders while they hold no video.
  IndexKeeper(std::string index_file, std::vector<std::string> folders, std::string demo_folder,
              std::chrono::milliseconds interval);
  ~IndexKeeper();  // stops the thread
  IndexKeeper(const IndexKeeper&) = delete;
  IndexKeeper& operator=(const IndexKeeper&) = delete;

  // Called on the keeper's thread after each scan that reached the index;
  // `first` for the first one of this run.
  void start(std::function<void(bool first)> scanned);
  // Scans again now instead of at the next interval.
  void rescan();

private:
  void run();

  std::string index_file_;
  std::vector<std::string> folders_;
  std::string demo_folder_;
  std::chrono::milliseconds interval_;
  std::function<void(bool)> scanned_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool rescan_ = false;
  std::thread thread_;
};

}  // namespace morvel
