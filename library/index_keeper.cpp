#include "library/index_keeper.h"

#include <algorithm>

#include "library/library_index.h"
#include "library/media_scan.h"

namespace morvel {

IndexKeeper::IndexKeeper(std::string index_file, std::vector<std::string> folders,
                         std::string demo_folder, std::chrono::milliseconds interval)
    : index_file_(std::move(index_file)),
      folders_(std::move(folders)),
      demo_folder_(std::move(demo_folder)),
      interval_(interval) {}

IndexKeeper::~IndexKeeper() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void IndexKeeper::start(std::function<void(bool first)> scanned) {
  scanned_ = std::move(scanned);
  thread_ = std::thread([this] { run(); });
}

void IndexKeeper::rescan() {
  {
    std::lock_guard lock(mutex_);
    rescan_ = true;
  }
  wake_.notify_all();
}

void IndexKeeper::run() {
  const auto index = LibraryIndex::open(index_file_);
  bool first = true;
  while (true) {
    if (index) {
      std::vector<ScannedTitle> titles = scan_library(folders_);
      const bool no_video = std::none_of(titles.begin(), titles.end(), [](const ScannedTitle& t) {
        return !t.episodes.empty();
      });
      if (no_video && !demo_folder_.empty()) titles = scan_library({demo_folder_});
      index->update(titles);
      if (first) index->set_meta("scanned", "1");
    }
    // Without a usable index file the waiters are still told: they then
    // answer from an empty library rather than never.
    if (scanned_ && (index || first)) scanned_(first);
    first = false;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, interval_, [this] { return stop_ || rescan_; });
    if (stop_) return;
    rescan_ = false;
  }
}

}  // namespace morvel
