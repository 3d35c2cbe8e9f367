#include "platform/linux/soup_fetcher.h"

#include <libsoup/soup.h>

#include <condition_variable>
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

std::string body_text(GBytes* body) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
  return decode_text(std::string(data ? data : "", size));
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
  GBytes* body = nullptr;
  {
    const Deadline deadline(cancellable, timeout_);
    body = soup_session_send_and_read(session_, msg, cancellable, nullptr);
  }
  executing_ = false;
  {
    std::lock_guard lock(mutex_);
    running_ = nullptr;
  }
  std::string text;
  if (body && SOUP_STATUS_IS_SUCCESSFUL(soup_message_get_status(msg))) text = body_text(body);
  if (body) g_bytes_unref(body);
  g_object_unref(cancellable);
  g_object_unref(msg);
  return text;
}

void SoupFetcher::Cancel() {
  std::lock_guard lock(mutex_);
  if (running_) g_cancellable_cancel(running_);
}

}  // namespace morvel
