#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/progress_report.h"
#include "ports/fetcher.h"
#include "parts/playback/progress_queue.h"

namespace morvel {

class Clock;
class Player;
struct PlaybackState;

// An episode served by a library server: its media address has the shape
// "http(s)://HOST/[TOKEN/]qvod/TITLE/EPISODE[.ext]".
struct LibraryEpisode {
  std::string server;   // "http(s)://HOST/[TOKEN/]"
  int title = 0;
  int episode = 0;
  bool operator==(const LibraryEpisode&) const = default;
};
std::optional<LibraryEpisode> library_episode(const std::string& address);

// Tells the library server where this screen is in the library episode it
// plays, however it was opened (the catalog, a list row, the command line, a
// hand-off or drop, the next episode): at its start, every 10 s while it
// plays, at a pause, a stop (the quit's too) and the end. Every report goes
// through the queue (progress_queue.h), which is sent oldest first at once,
// every 30 s (send_waiting) and after any request the server took; its file
// keeps what a failed request left and every stop and end. When an
// episode starts it asks the server for the place kept there and resumes
// from the newest of that place, a report still waiting here, and the local
// list's position.
class ProgressReports {
public:
  static constexpr std::int64_t kPlayingEveryMs = 10000;
  static constexpr std::size_t kBatch = 200;   // reports in one request
  inline static const char* const kQueueFile = "progress.queue";

  struct Deps {
    Player& player;
    Fetcher& inet;
    PlaybackState& playback;
    const Clock& clock;
    std::string queue_file;
  };
  explicit ProgressReports(Deps deps);
  ~ProgressReports();
  ProgressReports(const ProgressReports&) = delete;
  ProgressReports& operator=(const ProgressReports&) = delete;

  // Each monitor tick: a new library episode starts (a report, and the
  // question for its place), or one that plays is due for its report.
  void tick();
  void paused();
  // The item stops (a stop, leaving the player, the quit). `position` is what
  // the stop stores (nullopt: nothing, as a resume fell short of the kept
  // place); `finished` when the item is at its end.
  void stopped(std::optional<int> position, bool finished);
  void ended();
  // Sends what waits (every 30 s, and after any request the server took).
  void send_waiting();

  const ProgressQueue& queue() const { return queue_; }

private:
  void report(ProgressEvent event, int position);
  // A resume is still to come (the place asked for, or the seek to it): a
  // report now would tell the start's position as the place.
  bool settling() const;
  void ask_place(const LibraryEpisode& episode, const std::string& url);
  void take_place(const std::string& url, const FetchResult& reply);

  Deps deps_;
  ProgressQueue queue_;
  std::optional<LibraryEpisode> playing_;   // the library episode being followed
  std::string playing_url_;
  std::int64_t last_report_ms_ = 0;
  bool started_ = false;                   // its start was reported
  Fetcher::Ticket sending_ = 0;            // the batch on its way
  std::size_t sending_count_ = 0;
  FetchSlot place_question_;
};

}  // namespace morvel
