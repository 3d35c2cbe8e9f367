#include "parts/playback/progress_reports.h"

#include <algorithm>

#include "common/text.h"
#include "ports/clock.h"
#include "ports/player.h"
#include "contracts/playback_state.h"

namespace morvel {
namespace {

bool digits(std::string_view s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<LibraryEpisode> library_episode(const std::string& address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const std::string kind = address.substr(0, scheme);
  if (kind != "http" && kind != "https") return std::nullopt;
  const std::size_t host_end = address.find('/', scheme + 3);
  if (host_end == std::string::npos || host_end == scheme + 3) return std::nullopt;
  std::vector<std::string> parts = split(std::string_view(address).substr(host_end + 1), "/");
  // [TOKEN/]qvod/TITLE/EPISODE[.ext]
  std::size_t at = 0;
  if (parts.size() == 4) {
    if (parts[0].empty() || parts[0].find_first_of("?#%") != std::string::npos) return std::nullopt;
    at = 1;
  } else if (parts.size() != 3) {
    return std::nullopt;
  }
  if (parts[at] != "qvod" || !digits(parts[at + 1])) return std::nullopt;
  const std::string& file = parts[at + 2];
  const std::size_t dot = file.find('.');
  const std::string episode = file.substr(0, dot);
  if (!digits(episode) || (dot != std::string::npos && file.find_first_of("/?#", dot) != std::string::npos)) {
    return std::nullopt;
  }
  return LibraryEpisode{address.substr(0, host_end + 1) + (at ? parts[0] + "/" : ""),
                        std::stoi(parts[at + 1]), std::stoi(episode)};
}

ProgressReports::ProgressReports(Deps deps)
    : deps_(std::move(deps)), queue_(deps_.queue_file) {
  queue_.load();
}

ProgressReports::~ProgressReports() {
  if (sending_) deps_.inet.cancel(sending_);
}

bool ProgressReports::settling() const {
  const PlaybackState& pb = deps_.playback;
  return place_question_.pending() || (pb.resume_pos > 0 && !pb.resume_done) ||
         (pb.unreached_pos > 0 && deps_.player.position() < pb.unreached_pos);
}

void ProgressReports::tick() {
  const std::string url = deps_.player.url();
  if (url != playing_url_) {
    playing_url_ = url;
    playing_ = library_episode(url);
    started_ = false;
    if (playing_) ask_place(*playing_, url);
  }
  if (!playing_ || deps_.player.state() != PlayerState::Playing || settling()) return;
  const int position = std::max(0, deps_.player.position());
  if (!started_) {
    started_ = true;
    report(ProgressEvent::Start, position);
  } else if (deps_.clock.now_ms() - last_report_ms_ >= kPlayingEveryMs) {
    report(ProgressEvent::Playing, position);
  }
}

void ProgressReports::paused() {
  if (!playing_ || settling()) return;
  report(ProgressEvent::Paused, std::max(0, deps_.player.position()));
}

void ProgressReports::stopped(std::optional<int> position, bool finished) {
  // A stop right after the open, before any tick saw the item.
  if (deps_.player.url() != playing_url_) {
    playing_url_ = deps_.player.url();
    playing_ = library_episode(playing_url_);
  }
  // Nothing seen playing, or a resume still to come: the kept place stays.
  if (playing_ && (finished || (position && *position > 0 && !settling()))) {
    report(finished ? ProgressEvent::Ended : ProgressEvent::Stopped, finished ? 0 : *position);
  }
  // Played again, the item starts anew: its place is asked for again.
  playing_.reset();
  playing_url_.clear();
  place_question_.cancel();
}

void ProgressReports::ended() {
  if (playing_) report(ProgressEvent::Ended, std::max(0, deps_.player.duration()));
}

void ProgressReports::report(ProgressEvent event, int position) {
  const std::int64_t now = deps_.clock.now_ms();
  last_report_ms_ = now;
  // A report going out at once reaches the file only if its sending fails,
  // which spares the window a file written every 10 s. A stop or an end
  // always goes to the file first: the quit that may follow drops the
  // request under way.
  const bool at_once = queue_.empty() && !sending_ && event != ProgressEvent::Stopped &&
                       event != ProgressEvent::Ended;
  queue_.add(QueuedReport{playing_->server, now,
                          ProgressReport{playing_->episode, position,
                                         std::max(0, deps_.player.duration()), event, 0}},
             !at_once);
  send_waiting();
}

void ProgressReports::send_waiting() {
  if (sending_ || queue_.empty()) return;
  const std::vector<QueuedReport> batch = queue_.front(kBatch);
  FetchRequest request;
  request.method = "POST";
  request.url = batch.front().server + "progress";
  request.body = batch_body(batch, deps_.clock.now_ms());
  request.headers = {{kClientHeader, "1"}};
  sending_count_ = batch.size();
  sending_ = deps_.inet.send(request, [this](const FetchResult& r) {
    sending_ = 0;
    // Taken, or refused for good (no library server there, a report it
    // cannot read): they go. Otherwise the server is away: they wait.
    const bool final = r.ok || (r.status >= 400 && r.status < 500 && r.status != 408 &&
                                r.status != 429);
    if (!final) {
      queue_.save();   // what waits is kept for the next try, also across a kill
      return;
    }
    queue_.drop_front(sending_count_);
    send_waiting();
  });
}

void ProgressReports::ask_place(const LibraryEpisode& episode, const std::string& url) {
  FetchRequest request;
  request.url = episode.server + "progress?episode=" + std::to_string(episode.episode);
  request.headers = {{kClientHeader, "1"}};
  place_question_.cancel();
  // FetchSlot takes a text; the outcome is needed whole, so the slot only
  // keeps the ticket of this one question.
  place_question_.start_request(deps_.inet, request,
                                [this, url](const FetchResult& reply) { take_place(url, reply); });
}

void ProgressReports::take_place(const std::string& url, const FetchResult& reply) {
  if (reply.ok) send_waiting();   // the server answers: what waits goes now
  if (!playing_ || deps_.player.url() != url) return;
  const std::int64_t now = deps_.clock.now_ms();
  // The newest of the server's place and a report still waiting here; the
  // local list's position (already the resume) when neither is known.
  std::optional<std::pair<std::int64_t, int>> newest;   // age, position
  if (reply.ok) {
    if (const auto place = parse_place_line(trim(reply.text))) {
      newest = {place->age_ms, place->position};
    }
  }
  if (const auto waiting = queue_.newest(playing_->server, playing_->episode)) {
    const std::int64_t age = std::max<std::int64_t>(0, now - waiting->made_ms);
    const bool restart = waiting->report.event == ProgressEvent::Ended ||
                         waiting->report.event == ProgressEvent::Cleared;
    if (!newest || age < newest->first) newest = {age, restart ? 0 : waiting->report.position};
  }
  if (!newest) return;
  PlaybackState& pb = deps_.playback;
  // Played on already from a place of its own (a seek by the user): left alone.
  if (pb.resume_done && deps_.player.position() > pb.resume_pos + 5) return;
  pb.resume_pos = newest->second;
  pb.resume_done = false;
  pb.unreached_pos = 0;
}

}  // namespace morvel
