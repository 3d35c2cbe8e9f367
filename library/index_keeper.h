#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morvel {

class MediaProbe;
struct LibraryScan;

// A file is probed at most this many times in a run while every attempt
// times out; after that it stays without a duration or poster (never marked
// as no video) until the next run.
inline constexpr int kProbeTries = 4;

// The files whose probe timed out, by id, and how often.
class ProbeRetries {
public:
  // Not given up on: never timed out, or fewer than kProbeTries times.
  bool due(int id) const;
  void timed_out(int id);
  void answered(int id);
  std::size_t size() const { return tries_.size(); }

private:
  std::map<int, int> tries_;
};

// What the index is to hold: the library folders, or the demo folder while
// they are all present and hold no video.
LibraryScan scan_for_index(const std::vector<std::string>& folders,
                           const std::string& demo_folder);

// Keeps the index file in step with the library folders on a thread of its
// own, at a lower priority: a scan at once, then again every interval (or
// when asked), so new, changed and removed files show up without a restart
// and nobody waits. Between scans it reads the durations of new episodes and
// makes the posters of new titles (into `poster_folder`/INDEX/ID.jpg, INDEX
// the index's identity). A probe that timed out is asked again in a later
// round, at most kProbeTries times.
class IndexKeeper {
public:
  // `demo_folder` is indexed instead of the folders while they hold no video.
  // `probe` may be null (no durations, no posters).
  IndexKeeper(std::string index_file, std::vector<std::string> folders, std::string demo_folder,
              std::chrono::milliseconds interval, MediaProbe* probe = nullptr,
              std::string poster_folder = {});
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
  // Durations and posters until done, asked to stop or due to scan again.
  void describe(class LibraryIndex& index, std::chrono::steady_clock::time_point scan_due);

  std::string index_file_;
  std::vector<std::string> folders_;
  std::string demo_folder_;
  std::chrono::milliseconds interval_;
  MediaProbe* probe_;
  std::string poster_folder_;
  // Owned by the keeper's thread.
  ProbeRetries posters_later_;
  ProbeRetries durations_later_;
  std::function<void(bool)> scanned_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> rescan_ = false;
  std::thread thread_;
};

}  // namespace morvel
