/*
 * An HTTP server built on libsoup that runs its own GLib main loop on a private thread, so it
 * answers even while the test thread blocks. Scripted replies and the request log are guarded by
 * mutex_, because the test thread writes them and the server thread reads them. Everything that
 * touches server_ or streaming_ runs on the server thread, and the test side reaches it through
 * on_server_thread. Each request is answered at once, after a delay by pausing the message, or in
 * slices through stream_slowly.
 */
#include "tests/integration/support/fixture_server.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>

namespace morvel::testing {

FixtureServer::FixtureServer() {
  // The promise holds the constructor until the thread has set context_, loop_, server_ and port_,
  // which the other methods read.
  std::promise<void> ready;
  thread_ = std::thread([this, &ready] {
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    server_ = soup_server_new("server-header", "morvel-fixture", nullptr);
    soup_server_add_handler(server_, nullptr,
                            reinterpret_cast<SoupServerCallback>(&FixtureServer::handle), this,
                            nullptr);
    GError* error = nullptr;
    // Port 0 lets the kernel pick a free port, which is then read back from the server's URIs.
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
      g_error_free(error);
    }
    GSList* uris = soup_server_get_uris(server_);
    if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    ready.set_value();
    g_main_loop_run(loop_);
    soup_server_disconnect(server_);
    g_object_unref(server_);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  });
  ready.get_future().wait();
  if (port_ == 0) throw std::runtime_error("fixture server could not listen");
}

FixtureServer::~FixtureServer() {
  // The quit is queued on the server's context, so it runs on the server thread between
  // dispatches.
  g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, loop_);
  thread_.join();
}

void FixtureServer::on_server_thread(const std::function<void()>& work) {
  struct Call {
    const std::function<void()>* work;
    std::promise<void> done;
  } call{&work, {}};
  // If this thread already owns the context, the work runs at once; otherwise it runs on the
  // server loop's next iteration.
  g_main_context_invoke(context_, [](gpointer data) -> gboolean {
    auto* c = static_cast<Call*>(data);
    (*c->work)();
    c->done.set_value();
    return G_SOURCE_REMOVE;
  }, &call);
  call.done.get_future().wait();
}

void FixtureServer::go_down() {
  on_server_thread([this] {
    soup_server_disconnect(server_);
    // The loop iterates a copy, because shutting a socket can finish its message, and
    // transfer_finished then erases it from streaming_.
    for (void* msg : std::set<void*>(streaming_)) {
      if (GSocket* socket = soup_server_message_get_socket(static_cast<SoupServerMessage*>(msg))) {
        // Shutting both directions breaks off the slow transfers still under way.
        g_socket_shutdown(socket, TRUE, TRUE, nullptr);
      }
    }
  });
}

void FixtureServer::come_back() {
  on_server_thread([this] {
    GError* error = nullptr;
    if (!soup_server_listen_local(server_, static_cast<guint>(port_), SOUP_SERVER_LISTEN_IPV4_ONLY,
                                  &error)) {
      g_error_free(error);
    }
  });
}

std::string FixtureServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FixtureServer::reply(const std::string& path_and_query, const std::string& body,
                          const std::string& content_type, int status) {
  std::lock_guard lock(mutex_);
  // A later reply for the same key replaces the earlier one; the body is shared, so copying a
  // Reply under the lock does not copy its bytes.
  replies_[path_and_query] = Reply{std::make_shared<const std::string>(body), content_type, status};
}

void FixtureServer::reply_after(std::chrono::milliseconds delay,
                               const std::string& path_and_query, const std::string& body) {
  std::lock_guard lock(mutex_);
  replies_[path_and_query] = Reply{std::make_shared<const std::string>(body),
                                   "text/plain; charset=utf-8", 200, 0, delay};
}

void FixtureServer::serve_file(const std::string& path, const std::string& file,
                               const std::string& content_type, int bytes_per_second) {
  std::ifstream in(file, std::ios::binary);
  std::lock_guard lock(mutex_);
  replies_[path] = Reply{std::make_shared<const std::string>(
                             (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                         content_type, 200, bytes_per_second};
}

std::vector<std::string> FixtureServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FixtureServer::clear_requests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void FixtureServer::handle(SoupServer*, void* msg, const char*, void*, void* self) {
  static_cast<FixtureServer*>(self)->on_request(msg);
}

void FixtureServer::on_request(void* raw) {
  auto* msg = static_cast<SoupServerMessage*>(raw);
  GUri* uri = soup_server_message_get_uri(msg);
  // The path and query exactly as they came over the wire.
  std::string key = g_uri_get_path(uri);
  if (!key.empty() && key.front() == '/') key.erase(0, 1);
  // Example: a request for /h.asp?id=12 becomes the key "h.asp?id=12", the same form that reply()
  // takes.
  if (const char* q = g_uri_get_query(uri)) key += std::string("?") + q;

  Reply reply;
  bool found = false;
  {
    // The request is logged even when no reply matches, and the reply is copied out so the lock is
    // not held while answering.
    std::lock_guard lock(mutex_);
    requests_.push_back(key);
    if (auto it = replies_.find(key); it != replies_.end()) {
      reply = it->second;
      found = true;
    }
  }
  if (!found) {
    soup_server_message_set_status(msg, 404, nullptr);
    return;
  }
  // A rate overrides status and delay: stream_slowly sets its own 200 or 206.
  if (reply.bytes_per_second > 0) {
    stream_slowly(msg, reply);
    return;
  }
  soup_server_message_set_status(msg, static_cast<guint>(reply.status), nullptr);
  soup_server_message_set_response(msg, reply.content_type.c_str(), SOUP_MEMORY_COPY,
                                   reply.body->data(), reply.body->size());
  if (reply.delay.count() > 0) {
    // Held on the server's own loop, which goes on serving other requests.
    soup_server_message_pause(msg);
    g_object_ref(msg);
    GSource* later = g_timeout_source_new(static_cast<guint>(reply.delay.count()));
    g_source_set_callback(
        later,
        [](gpointer held) -> gboolean {
          soup_server_message_unpause(static_cast<SoupServerMessage*>(held));
          g_object_unref(held);
          return G_SOURCE_REMOVE;
        },
        msg, nullptr);
    g_source_attach(later, context_);
    g_source_unref(later);
  }
}

namespace {

// One slow transfer: a tenth of the rate every 100 ms until its range is sent
// or the client has gone.
struct SlowTransfer {
  std::set<void*>* streaming;
  SoupServerMessage* msg;
  std::shared_ptr<const std::string> body;
  std::size_t next;
  std::size_t end;     // one past the last byte
  std::size_t step;
  GSource* source = nullptr;   // on the server's own context
};

gboolean send_step(gpointer data) {
  auto* t = static_cast<SlowTransfer*>(data);
  // Example: at 1000 bytes a second the step is 100, so a 250-byte range goes out as 100, 100 and
  // 50 bytes on successive 100 ms ticks.
  const std::size_t n = std::min(t->step, t->end - t->next);
  SoupMessageBody* out = soup_server_message_get_response_body(t->msg);
  soup_message_body_append(out, SOUP_MEMORY_COPY, t->body->data() + t->next, n);
  t->next += n;
  const bool more = t->next < t->end;
  if (!more) {
    // Completing the body lets libsoup finish the message; the source reference is dropped and
    // cleared so transfer_finished does not destroy the source a second time.
    soup_message_body_complete(out);
    g_source_unref(t->source);
    t->source = nullptr;
  }
  SoupServerMessage* msg = t->msg;   // `t` may go with the message from here on
  // Unpausing lets libsoup write the chunk just appended.
  soup_server_message_unpause(msg);
  return more ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void transfer_finished(SoupServerMessage*, gpointer data) {
  auto* t = static_cast<SlowTransfer*>(data);
  // This runs when the transfer completes or the client leaves; it removes the message from
  // go_down's set and stops the timer.
  t->streaming->erase(t->msg);
  if (t->source) {
    g_source_destroy(t->source);
    g_source_unref(t->source);
  }
  g_object_unref(t->msg);
  delete t;
}

}  // namespace

void FixtureServer::stream_slowly(void* raw, const Reply& reply) {
  auto* msg = static_cast<SoupServerMessage*>(raw);
  const auto size = static_cast<goffset>(reply.body->size());
  SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
  SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
  std::size_t first = 0, end = reply.body->size();
  SoupRange* ranges = nullptr;
  int count = 0;
  // Only the first requested range is served. Example: "Range: bytes=100-199" on a 1000-byte body
  // gives first 100, end 200, status 206 and Content-Range 100-199/1000.
  if (soup_message_headers_get_ranges(in, size, &ranges, &count) && count > 0) {
    first = static_cast<std::size_t>(ranges[0].start);
    end = static_cast<std::size_t>(ranges[0].end) + 1;
    soup_message_headers_free_ranges(in, ranges);
    soup_message_headers_set_content_range(out, static_cast<goffset>(first),
                                           static_cast<goffset>(end) - 1, size);
    soup_server_message_set_status(msg, SOUP_STATUS_PARTIAL_CONTENT, nullptr);
  } else {
    soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
  }
  soup_message_headers_replace(out, "Accept-Ranges", "bytes");
  soup_message_headers_set_content_type(out, reply.content_type.c_str(), nullptr);
  soup_message_headers_set_content_length(out, static_cast<goffset>(end - first));
  // Without accumulation, each chunk can be dropped once it is written instead of being kept until
  // the end.
  soup_message_body_set_accumulate(soup_server_message_get_response_body(msg), FALSE);

  streaming_.insert(msg);
  auto* t = new SlowTransfer{&streaming_, msg, reply.body, first, end,
                             std::max<std::size_t>(1, static_cast<std::size_t>(reply.bytes_per_second) / 10)};
  g_object_ref(msg);
  g_signal_connect(msg, "finished", G_CALLBACK(transfer_finished), t);
  // An empty range completes at once with no timer; the finished handler still frees t.
  if (first >= end) {
    soup_message_body_complete(soup_server_message_get_response_body(msg));
    return;
  }
  t->source = g_timeout_source_new(100);
  g_source_set_callback(t->source, send_step, t, nullptr);
  g_source_attach(t->source, context_);
  soup_server_message_pause(msg);
}

}  // namespace morvel::testing
