#include "adapters/linux/soup_fetcher.h"

#include <libsoup/soup.h>

#include "common/text_file.h"

namespace morvel {

namespace {

// The server's texts are small; a reply larger than this is no text of
// theirs and is refused rather than read into memory.
constexpr std::size_t kMaxReplyBytes = 4 << 20;
constexpr gsize kReadChunk = 16384;

}  // namespace

// One fetch on its way. It frees itself when its last callback has run, which
// happens even after a cancel (GIO reports the cancel), so no callback ever
// meets a freed request.
struct SoupFetcher::Request {
  SoupFetcher* owner = nullptr;   // null once the fetcher has gone
  Ticket ticket = 0;
  Answered done;                  // empty once dropped
  SoupMessage* msg = nullptr;     // null for an address that is none
  GCancellable* cancellable = g_cancellable_new();
  guint deadline = 0;
  GInputStream* stream = nullptr;
  std::string body;

  ~Request() {
    if (deadline) g_source_remove(deadline);
    if (stream) g_object_unref(stream);
    if (msg) g_object_unref(msg);
    g_object_unref(cancellable);
  }

  void drop() {
    done = nullptr;
    owner = nullptr;
    g_cancellable_cancel(cancellable);
  }

  static void finish(Request* self, FetchResult result) {
    if (self->owner) self->owner->running_.erase(self->ticket);
    const Answered done = std::move(self->done);
    delete self;
    if (done) done(result);
  }

  // A failure, with the status when one came.
  static void fail(Request* self) {
    FetchResult result;
    result.status = self->msg ? static_cast<int>(soup_message_get_status(self->msg)) : 0;
    // libsoup's own codes below 100 (cancelled, I/O errors) are no HTTP status.
    if (result.status < 100) result.status = 0;
    finish(self, result);
  }

  static gboolean fail_later(gpointer data) {
    fail(static_cast<Request*>(data));
    return G_SOURCE_REMOVE;
  }

  static gboolean time_up(gpointer data) {
    auto* self = static_cast<Request*>(data);
    self->deadline = 0;
    g_cancellable_cancel(self->cancellable);
    return G_SOURCE_REMOVE;
  }

  static void sent(GObject* session, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Request*>(data);
    self->stream = soup_session_send_finish(SOUP_SESSION(session), result, nullptr);
    if (!self->stream || !SOUP_STATUS_IS_SUCCESSFUL(soup_message_get_status(self->msg))) {
      fail(self);
      return;
    }
    read_more(self);
  }

  static void read_more(Request* self) {
    g_input_stream_read_bytes_async(self->stream, kReadChunk, G_PRIORITY_DEFAULT,
                                    self->cancellable, &Request::read, self);
  }

  static void read(GObject* stream, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Request*>(data);
    GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, nullptr);
    if (!bytes) {
      fail(self);
      return;
    }
    gsize size = 0;
    const auto* chunk = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    if (size > 0) self->body.append(chunk, size);
    g_bytes_unref(bytes);
    if (size == 0) {
      finish(self, FetchResult{true, static_cast<int>(soup_message_get_status(self->msg)),
                               decode_text(std::move(self->body))});
    } else if (self->body.size() > kMaxReplyBytes) {
      fail(self);
    } else {
      read_more(self);
    }
  }
};

SoupFetcher::SoupFetcher(std::chrono::milliseconds timeout)
    : timeout_(timeout), session_(soup_session_new()) {}

SoupFetcher::~SoupFetcher() {
  cancel_all();
  g_object_unref(session_);
}

Fetcher::Ticket SoupFetcher::send(const FetchRequest& what, Answered done) {
  auto* request = new Request;
  request->owner = this;
  request->ticket = ++last_;
  request->done = std::move(done);
  request->msg = soup_message_new(what.method.c_str(), what.url.c_str());
  running_[request->ticket] = request;
  if (request->msg) {
    SoupMessageHeaders* headers = soup_message_get_request_headers(request->msg);
    for (const auto& [name, value] : what.headers) {
      soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
    if (what.method != "GET" && what.method != "HEAD") {
      GBytes* body = g_bytes_new(what.body.data(), what.body.size());
      soup_message_set_request_body_from_bytes(request->msg, what.content_type.c_str(), body);
      g_bytes_unref(body);
    }
  }
  if (!request->msg) {
    // Not an address: a failure all the same, told from the main loop.
    g_idle_add(&Request::fail_later, request);
    return request->ticket;
  }
  const auto ms = static_cast<guint>(std::min<long long>(timeout_.count(), G_MAXUINT));
  request->deadline = g_timeout_add(ms, &Request::time_up, request);
  soup_session_send_async(session_, request->msg, G_PRIORITY_DEFAULT, request->cancellable,
                          &Request::sent, request);
  return request->ticket;
}

void SoupFetcher::cancel(Ticket ticket) {
  const auto it = running_.find(ticket);
  if (it == running_.end()) return;
  Request* request = it->second;
  running_.erase(it);
  request->drop();
}

void SoupFetcher::cancel_all() {
  auto running = std::move(running_);
  running_.clear();
  for (auto& [ticket, request] : running) request->drop();
}

}  // namespace morvel
