#include "platform/linux/soup_fetcher.h"

#include <libsoup/soup.h>

#include <condition_variable>
#include <optional>
#include <thread>

#include "common/text_file.h"

namespace morvel {

namespace {

// Cancels a request when its time is up, unless it ended before. A blocking
// request cannot watch the clock itself: its thread runs no main loop.
class Deadline {
public:
  Deadline(GCancellable* cancellable, std::chrono::milliseconds after)
      : thread_([this, cancellable, after] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, after, [this] { return done_; }))
            g_cancellable_cancel(cancellable);
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

// The server's texts are small; a reply larger than this is no text of
// theirs and is refused rather than read into memory.
constexpr std::size_t kMaxReplyBytes = 4 << 20;

// The whole reply body, or nullopt on a failure, a cancel or an oversized reply.
std::optional<std::string> read_body(GInputStream* stream, GCancellable* cancellable) {
  std::string body;
  char buffer[16384];
  for (;;) {
    const gssize n = g_input_stream_read(stream, buffer, sizeof buffer, cancellable, nullptr);
    if (n < 0) return std::nullopt;
    if (n == 0) return body;
    body.append(buffer, static_cast<std::size_t>(n));
    if (body.size() > kMaxReplyBytes) return std::nullopt;
  }
}

}  // namespace

SoupFetcher::SoupFetcher(std::chrono::milliseconds timeout)
    : timeout_(timeout), session_(soup_session_new()) {}

SoupFetcher::~SoupFetcher() { g_object_unref(session_); }

std::string SoupFetcher::OpenURL(const std::string& url) {
  SoupMessage* msg = soup_message_new("GET", url.c_str());
  if (!msg) return "";
  GCancellable* cancellable = g_cancellable_new();
  {
    std::lock_guard lock(mutex_);
    running_ = cancellable;
  }
  executing_ = true;
  std::optional<std::string> body;
  {
    const Deadline deadline(cancellable, timeout_);
    if (GInputStream* stream = soup_session_send(session_, msg, cancellable, nullptr)) {
      if (SOUP_STATUS_IS_SUCCESSFUL(soup_message_get_status(msg))) {
        body = read_body(stream, cancellable);
      }
      g_input_stream_close(stream, nullptr, nullptr);
      g_object_unref(stream);
    }
  }
  executing_ = false;
  {
    std::lock_guard lock(mutex_);
    running_ = nullptr;
  }
  const std::string text = body ? decode_text(std::move(*body)) : std::string();
  g_object_unref(cancellable);
  g_object_unref(msg);
  return text;
}

void SoupFetcher::Cancel() {
  std::lock_guard lock(mutex_);
  if (running_) g_cancellable_cancel(running_);
}

}  // namespace morvel
