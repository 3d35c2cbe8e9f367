#include "library/index_keeper.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/freed_memory.h"
#include "library/library_index.h"
#include "library/media_probe.h"
#include "library/media_scan.h"

namespace morvel {

IndexKeeper::IndexKeeper(std::string index_file, std::vector<std::string> folders,
                         std::string demo_folder, std::chrono::milliseconds interval,
                         MediaProbe* probe, std::string poster_folder)
    : index_file_(std::move(index_file)),
      folders_(std::move(folders)),
      demo_folder_(std::move(demo_folder)),
      interval_(interval),
      probe_(probe),
      poster_folder_(std::move(poster_folder)) {
  if (probe_) probe_->stop_when(&stop_);
}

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
  // Indexing and probing give way to the window and the player.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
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
    const auto scan_due = std::chrono::steady_clock::now() + interval_;
    if (index && probe_) {
      describe(*index, scan_due);
      // Each probe ran an engine of its own; what they freed goes back.
      return_freed_memory();
    }
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, scan_due, [this] { return stop_ || rescan_; });
    if (stop_) return;
    rescan_ = false;
  }
}

void IndexKeeper::describe(LibraryIndex& index, std::chrono::steady_clock::time_point scan_due) {
  const auto go_on = [&] {
    return !stop_ && !rescan_ && std::chrono::steady_clock::now() < scan_due;
  };
  std::error_code ec;
  if (!poster_folder_.empty()) std::filesystem::create_directories(poster_folder_, ec);
  while (go_on()) {
    const auto titles = poster_folder_.empty() ? std::vector<TitleRow>()
                                               : index.titles_without_poster(4);
    for (const TitleRow& t : titles) {
      if (!go_on()) return;
      const auto first = index.episode(t.id, 0);
      const std::string jpeg = poster_folder_ + "/" + std::to_string(t.id) + ".jpg";
      const bool made = first && probe_->poster(first->path, jpeg);
      if (stop_) return;  // cut short: not a failure to remember
      index.set_poster(t.id, made ? 1 : 2);
    }
    const auto episodes = index.episodes_without_duration(16);
    for (const EpisodeRow& e : episodes) {
      if (!go_on()) return;
      const auto seconds = probe_->duration(e.path);
      if (stop_) return;
      index.set_duration(e.id, seconds.value_or(-2));
    }
    if (titles.empty() && episodes.empty()) return;
  }
}

}  // namespace morvel
