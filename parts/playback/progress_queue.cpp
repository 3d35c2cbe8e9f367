/*
 * Reports waiting for a server are held oldest first in a deque and mirrored to a text file, one
 * queued_line per report. load fills the deque from the file, add drops the earlier positions a
 * new report makes pointless before appending it, front takes one server's run of the oldest for a
 * request, and drop_front removes them once taken. on_disk_ records whether the file may still
 * hold reports, so drop_front writes only when it might.
 */
#include "parts/playback/progress_queue.h"

#include <algorithm>

#include "common/text.h"
#include "common/text_file.h"

namespace morvel {
namespace {

// Reports whose mark a newer report does not carry: they stay queued.
bool keeps_a_mark(const ProgressReport& r) {
  return completes(r) || r.event == ProgressEvent::Cleared;
}

}  // namespace

std::string queued_line(const QueuedReport& q) {
  return std::to_string(q.made_ms) + " " + q.server + " " + report_line(q.report);
}

std::optional<QueuedReport> parse_queued_line(std::string_view line) {
  const std::vector<std::string> parts = split(trim(line), " ");
  // Exactly three space-separated fields: the made time, the server address and the report line.
  if (parts.size() != 3) return std::nullopt;
  const auto report = parse_report_line(parts[2]);
  const bool server = parts[1].rfind("http://", 0) == 0 || parts[1].rfind("https://", 0) == 0;
  // The made time must be 1 to 15 digits, which keeps std::stoll from throwing or overflowing.
  if (!report || !server || parts[0].find_first_not_of("0123456789") != std::string::npos ||
      parts[0].empty() || parts[0].size() > 15) {
    return std::nullopt;
  }
  return QueuedReport{parts[1], std::stoll(parts[0]), *report};
}

ProgressQueue::ProgressQueue(std::string file) : file_(std::move(file)) {}

void ProgressQueue::load() {
  waiting_.clear();
  const auto text = read_file_bytes(file_);
  on_disk_ = false;
  if (!text) return;
  for (const std::string& line : text_lines(*text)) {
    if (auto q = parse_queued_line(line)) waiting_.push_back(std::move(*q));
  }
  while (waiting_.size() > kMaxWaiting) waiting_.pop_front();
  on_disk_ = !waiting_.empty();
}

bool ProgressQueue::add(const QueuedReport& queued, bool save_now) {
  // Made pointless by this one: earlier positions of the same episode.
  std::erase_if(waiting_, [&](const QueuedReport& w) {
    return w.server == queued.server && w.report.episode == queued.report.episode &&
           !keeps_a_mark(w.report);
  });
  waiting_.push_back(queued);
  while (waiting_.size() > kMaxWaiting) waiting_.pop_front();
  return !save_now || save();
}

std::vector<QueuedReport> ProgressQueue::front(std::size_t max) const {
  std::vector<QueuedReport> batch;
  for (const QueuedReport& q : waiting_) {
    // Stops at the first report for another server, so a batch never mixes servers: with servers
    // A, A, B, A waiting, front(200) returns the first two.
    if (batch.size() >= max || (!batch.empty() && q.server != batch.front().server)) break;
    batch.push_back(q);
  }
  return batch;
}

bool ProgressQueue::drop_front(std::size_t count) {
  count = std::min(count, waiting_.size());
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
  // A file known to hold nothing needs no rewrite.
  return !on_disk_ || save();
}

std::optional<QueuedReport> ProgressQueue::newest(const std::string& server, int episode) const {
  for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
    if (it->server == server && it->report.episode == episode) return *it;
  }
  return std::nullopt;
}

bool ProgressQueue::save() {
  std::string text;
  for (const QueuedReport& q : waiting_) text += queued_line(q) + "\n";
  if (!write_text_file(file_, text)) return false;
  // Writing an empty queue clears on_disk_, so later drops skip the file.
  on_disk_ = !waiting_.empty();
  return true;
}

std::string batch_body(const std::vector<QueuedReport>& batch, std::int64_t now_ms) {
  std::string body;
  for (QueuedReport q : batch) {
    // The age is clamped at 0 so a clock set back gives no negative age: made at 1000, now 4500
    // gives 3500.
    q.report.age_ms = std::max<std::int64_t>(0, now_ms - q.made_ms);
    body += report_line(q.report) + "\n";
  }
  return body;
}

}  // namespace morvel
