#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/progress_report.h"

namespace morvel {

// A report not yet taken by its server: where it goes (the server's base
// address, "http://HOST:PORT/[TOKEN/]"), when it was made by this machine's
// clock, and what it says (its age is worked out when it is sent).
struct QueuedReport {
  std::string server;
  std::int64_t made_ms = 0;
  ProgressReport report;
  bool operator==(const QueuedReport&) const = default;
};

// "MADE_MS SERVER REPORT-LINE"; nullopt for a damaged line.
std::string queued_line(const QueuedReport& queued);
std::optional<QueuedReport> parse_queued_line(std::string_view line);

// The reports waiting for their server, oldest first, kept in a small file
// (replaced atomically at every change) so that a report made while the
// server is away, or just before a kill, is sent when it answers again.
// Reports of one episode that a later one makes pointless go when it comes:
// a newer position wins anyway, so only the newest of them is kept, with the
// ones that mark the episode watched or cleared (their marks would be lost).
class ProgressQueue {
public:
  // At most this many wait; beyond it the oldest go.
  static constexpr std::size_t kMaxWaiting = 2000;

  explicit ProgressQueue(std::string file);

  // Reads the file (damaged lines are skipped); an absent file is empty.
  void load();
  // Queues a report and writes the file (unless `save` is false: a report
  // sent at once, which the file needs only if the sending fails); false when
  // it could not be written (the report stays queued in memory).
  bool add(const QueuedReport& queued, bool save = true);
  // Writes the file: what waits.
  bool save();
  // The oldest reports, as long as they go to the server of the oldest, at
  // most `max`: one request's worth, in order.
  std::vector<QueuedReport> front(std::size_t max) const;
  // Removes the first `count` (they were taken) and writes the file when it
  // holds reports.
  bool drop_front(std::size_t count);
  // The newest report of an episode for a server, if one waits.
  std::optional<QueuedReport> newest(const std::string& server, int episode) const;

  bool empty() const { return waiting_.empty(); }
  std::size_t size() const { return waiting_.size(); }
  const std::string& file() const { return file_; }

private:
  std::string file_;
  std::deque<QueuedReport> waiting_;
  bool on_disk_ = true;   // the file may hold reports (it is read at load)
};

// The request body of a batch: one report line each, aged by `now_ms`.
std::string batch_body(const std::vector<QueuedReport>& batch, std::int64_t now_ms);

}  // namespace morvel
