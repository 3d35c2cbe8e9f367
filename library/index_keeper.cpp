#include "library/index_keeper.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <set>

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

LibraryScan scan_for_index(const std::vector<std::string>& folders,
                           const std::string& demo_folder) {
  LibraryScan scan = scan_library(folders);
  // The demo stands in only for a library that is really empty, not for one
  // whose folder is offline for a while.
  if (scan.has_video() || !scan.offline.empty() || demo_folder.empty()) return scan;
  return scan_library({demo_folder});
}

void IndexKeeper::run() {
  // Indexing and probing give way to the window and the player.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  const auto index = LibraryIndex::open(index_file_);
  bool first = true;
  while (true) {
    if (index) {
      index->update(scan_for_index(folders_, demo_folder_));
      if (first) index->set_meta("scanned", "1");
    }
    // Without a usable index file the waiters are still told: they then
    // answer from an empty library rather than never.
    if (scanned_ && (index || first)) scanned_(first);
    first = false;
    const auto scan_due = std::chrono::steady_clock::now() + interval_;
    if (index && probe_) {
      describe(*index, scan_due);
      probe_->rest();
    }
    // What the scan (names read for every file) and the probes held goes
    // back to the system rather than staying in the allocator's arenas.
    malloc_trim(0);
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
  const std::string posters = index_poster_folder(poster_folder_, index);
  if (!posters.empty()) std::filesystem::create_directories(posters, ec);
  // A file that timed out waits for a later round (the machine may be less
  // busy then); files asked this round are not asked again in it.
  std::set<int> asked_posters, asked_durations;
  while (go_on()) {
    int probed = 0;
    const std::size_t poster_rows = 4 + posters_later_.size() + asked_posters.size();
    const auto titles = posters.empty() ? std::vector<TitleRow>()
                                        : index.titles_without_poster(static_cast<int>(poster_rows));
    for (const TitleRow& t : titles) {
      if (!go_on()) return;
      if (!asked_posters.insert(t.id).second || !posters_later_.due(t.id)) continue;
      const auto first = index.episode(t.id, 0);
      const std::string jpeg = posters + "/" + std::to_string(t.id) + ".jpg";
      const bool made = first && probe_->poster(first->path, jpeg);
      if (stop_) return;  // cut short: not a failure to remember
      ++probed;
      if (!made && probe_->timed_out()) {
        posters_later_.timed_out(t.id);
        continue;
      }
      posters_later_.answered(t.id);
      index.set_poster(t.id, made ? 1 : 2);
    }
    const std::size_t episode_rows = 16 + durations_later_.size() + asked_durations.size();
    const auto episodes = index.episodes_without_duration(static_cast<int>(episode_rows));
    for (const EpisodeRow& e : episodes) {
      if (!go_on()) return;
      if (!asked_durations.insert(e.id).second || !durations_later_.due(e.id)) continue;
      const auto seconds = probe_->duration(e.path);
      if (stop_) return;
      ++probed;
      if (!seconds && probe_->timed_out()) {
        durations_later_.timed_out(e.id);   // no verdict on the file
        continue;
      }
      durations_later_.answered(e.id);
      index.set_duration(e.id, seconds.value_or(-2));
    }
    // Probing in this process (no helper beside the program), each player
    // leaves its memory to the allocator's per-thread arenas; hand it back.
    malloc_trim(0);
    if (probed == 0) return;
  }
}

bool ProbeRetries::due(int id) const {
  const auto found = tries_.find(id);
  return found == tries_.end() || found->second < kProbeTries;
}

void ProbeRetries::timed_out(int id) { ++tries_[id]; }

void ProbeRetries::answered(int id) { tries_.erase(id); }

}  // namespace morvel
