#include "library/index_keeper.h"

#include "library/library_index.h"
#include "library/media_scan.h"

namespace morvel {

IndexKeeper::IndexKeeper(std::string index_file, std::vector<std::string> folders,
                         std::chrono::milliseconds interval)
    : index_file_(std::move(index_file)), folders_(std::move(folders)), interval_(interval) {}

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
      index->update(scan_library(folders_));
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
