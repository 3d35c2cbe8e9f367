/*
 * Owns the listening socket for a SoupServer. It accepts connections in bounded batches from a
 * GLib fd source, wraps each in a GSocketConnection and hands it to libsoup, keeping it in
 * connections_ under a growing id. An id stored on the message during that hand-off lets a server
 * signal mark when the connection's request has been read. A periodic sweep forgets closed
 * streams, shuts down overdue waiting ones and resumes accepting after a pause for a full table.
 * The watch_, resume_ and sweep_ sources each hold a reference that the listener drops itself.
 */
#include "server/http_listener.h"

#include <glib-unix.h>
#include <libsoup/soup.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace morvel {
namespace {

// Connections taken in one turn of the loop, so that a flood of them leaves
// the loop time for the replies.
constexpr int kAcceptsPerTurn = 64;
// Key under which a message carries its connection's id.
constexpr const char* kConnectionKey = "morvel-connection";

// The returned source still holds its creation reference, which the listener owns and drop
// releases.
GSource* attach(GSource* source, GMainContext* context) {
  g_source_attach(source, context);
  return source;
}

// Destroys before unreffing and then nulls the pointer, so calling it for an absent source is
// harmless.
void drop(GSource*& source) {
  if (!source) return;
  g_source_destroy(source);
  g_source_unref(source);
  source = nullptr;
}

// The process's descriptor limit, less what the rest of the program may hold.
std::size_t descriptors_left_for_connections() {
  // A soft limit above 512 keeps 256 back, and a smaller one keeps half back: 1024 leaves 768, and
  // 400 leaves 200. An unreadable or unlimited limit sets no bound.
  constexpr rlim_t kKeptForTheRest = 256;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return limit.rlim_cur > 2 * kKeptForTheRest ? limit.rlim_cur - kKeptForTheRest
                                               : limit.rlim_cur / 2;
}

std::string client_of(GSocketAddress* remote) {
  if (!G_IS_INET_SOCKET_ADDRESS(remote)) return {};
  gchar* text =
      g_inet_address_to_string(g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(remote)));
  std::string client = text ? text : "";
  g_free(text);
  return client;
}

}  // namespace

HttpListener::HttpListener(SoupServer* server, GMainContext* context, HttpListenerLimits limits)
    : server_(server), context_(context), limits_(limits) {
  // The cap can only be lowered here, never raised past what the caller asked for.
  limits_.max_connections = std::min(limits_.max_connections, descriptors_left_for_connections());
  g_signal_connect(server_, "request-started", G_CALLBACK(&HttpListener::on_request_started),
                   this);
  g_signal_connect(server_, "request-read", G_CALLBACK(&HttpListener::on_request_read), this);
}

HttpListener::~HttpListener() {
  // Disconnecting first keeps server callbacks from reaching a listener that is being torn down.
  g_signal_handlers_disconnect_by_data(server_, this);
  drop(watch_);
  drop(resume_);
  drop(sweep_);
  if (fd_ >= 0) close(fd_);
  // libsoup holds the connections it still serves; the server's disconnect closes them.
  for (auto& [id, connection] : connections_) g_object_unref(connection.stream);
}

bool HttpListener::listen(const std::string& host, int port, std::string& error) {
  GInetAddress* address = g_inet_address_new_from_string(host.c_str());
  if (!address) {
    error = "not an IP address: " + host;
    return false;
  }
  GSocketAddress* socket_address = g_inet_socket_address_new(address, static_cast<guint16>(port));
  g_object_unref(address);
  sockaddr_storage native{};
  // The native size is read before conversion and checked afterwards; zero or less means the
  // address has no native form.
  const gssize native_size = g_socket_address_get_native_size(socket_address);
  const bool converted =
      g_socket_address_to_native(socket_address, &native, sizeof native, nullptr);
  g_object_unref(socket_address);
  if (!converted || native_size <= 0) {
    error = "not an IP address: " + host;
    return false;
  }
  // Non-blocking, so accepting never stalls the loop, and close-on-exec, so child processes do not
  // inherit the socket; SO_REUSEADDR allows rebinding while old connections linger in TIME_WAIT.
  const int fd = socket(native.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<sockaddr*>(&native), static_cast<socklen_t>(native_size)) != 0 ||
      ::listen(fd, SOMAXCONN) != 0) {
    // errno is read before close, which could change it.
    error = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  sockaddr_storage bound{};
  socklen_t bound_size = sizeof bound;
  // Reading back the bound address reports the system's choice when port 0 was asked for.
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &bound_size);
  port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  fd_ = fd;
  watch();
  return true;
}

void HttpListener::watch() {
  // Guards against a second watch on the same socket, and against watching before listen
  // succeeded.
  if (watch_ || fd_ < 0) return;
  watch_ = attach(g_unix_fd_source_new(fd_, G_IO_IN), context_);
  g_source_set_callback(watch_, G_SOURCE_FUNC(&HttpListener::on_readable), this,
                        nullptr);
}

// Stops watching the socket for `wait` (zero: until connections close).
void HttpListener::pause(std::chrono::milliseconds wait) {
  // A zero wait sets full_ and leaves resuming to the sweep once connections close. Otherwise a
  // one-shot timer calls watch, replacing any timer already pending.
  drop(watch_);
  if (wait.count() == 0) {
    full_ = true;
    ensure_sweeping();
    return;
  }
  drop(resume_);
  resume_ = attach(g_timeout_source_new(static_cast<guint>(wait.count())), context_);
  g_source_set_callback(resume_, &HttpListener::on_resume, this, nullptr);
}

int HttpListener::on_resume(void* self) {
  auto* listener = static_cast<HttpListener*>(self);
  // The listener releases its own reference here; returning G_SOURCE_REMOVE lets GLib release its
  // one.
  g_source_unref(listener->resume_);
  listener->resume_ = nullptr;
  listener->watch();
  return G_SOURCE_REMOVE;
}

int HttpListener::on_readable(int, unsigned, void* self) {
  auto* listener = static_cast<HttpListener*>(self);
  // The bound check runs only at the bound: closed entries are forgotten, and if the table is
  // still full, make_room with no client closes the oldest waiting connection. Only when none
  // waits does accepting pause until a sweep finds room.
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    // Closed connections are forgotten at the next sweep; at the bound they
    // are forgotten now, so that only open ones count. Connections closed to
    // make room are still counted until libsoup lets them go, so the bound
    // can be passed by those few.
    if (listener->connections_.size() >= listener->limits_.max_connections &&
        listener->forget_closed() >= listener->limits_.max_connections &&
        !listener->make_room({})) {
      listener->pause(std::chrono::milliseconds{0});
      return G_SOURCE_REMOVE;
    }
    // Take yields a descriptor, Drained means the queue is empty, and Pause means stop for
    // got.wait; any other outcome tries again.
    const Accepted got = listener->backoff_.accept_from(listener->fd_);
    if (got.next == Accepted::Next::Take) listener->take(got.fd);
    if (got.next == Accepted::Next::Drained) return G_SOURCE_CONTINUE;
    if (got.next != Accepted::Next::Pause) continue;
    if (got.warn) {
      g_warning("library server: cannot take a connection (%s); trying again in a while",
                g_strerror(got.error));
    }
    // The source is dropped inside its own callback; GLib keeps it alive until
    // this returns.
    listener->pause(got.wait);
    return G_SOURCE_REMOVE;
  }
  // After 64 accepts the loop yields but keeps the source, so remaining connections are taken next
  // turn.
  return G_SOURCE_CONTINUE;
}

void HttpListener::take(int fd) {
  const int on = 1;
  // Disabling Nagle's algorithm sends small replies without waiting for more data.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  GSocket* socket = g_socket_new_from_fd(fd, nullptr);
  if (!socket) {
    close(fd);
    return;
  }
  GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
  GSocketAddress* remote = g_socket_get_remote_address(socket, nullptr);
  // If either address cannot be read, the peer has already gone, so the socket is closed without
  // being handed on.
  if (!local || !remote) {  // gone already
    if (local) g_object_unref(local);
    if (remote) g_object_unref(remote);
    g_socket_close(socket, nullptr);
    g_object_unref(socket);
    return;
  }
  // The connection holds its own reference to the socket, so ours is released.
  GSocketConnection* stream = g_socket_connection_factory_create_connection(socket);
  g_object_unref(socket);
  std::string client = client_of(remote);
  // Called before the new entry is added, so the new connection can never be the one closed.
  make_room(client);
  const std::uint64_t id = next_id_++;
  connections_[id] = Connection{stream, g_get_monotonic_time(), std::move(client), false, false};
  handing_ = id;
  soup_server_accept_iostream(server_, G_IO_STREAM(stream), local, remote, nullptr);
  // Reset once libsoup returns, so messages started later are not tagged with this id.
  handing_ = 0;
  g_object_unref(local);
  g_object_unref(remote);
  // Restarts the sweep if it stopped after the table emptied.
  ensure_sweeping();
}

bool HttpListener::make_room(const std::string& client) {
  // The map iterates in id order, so the first waiting entry found is the oldest. For example,
  // with waiting_per_client at 256, a client with 256 waiting connections loses its oldest,
  // leaving 255 plus the new one.
  Connection* oldest = nullptr;         // of all waiting ones
  Connection* oldest_of_client = nullptr;
  std::size_t of_client = 0;
  for (auto& [id, c] : connections_) {
    if (!c.waiting()) continue;
    if (!oldest) oldest = &c;
    if (client.empty() || c.client != client) continue;
    if (!oldest_of_client) oldest_of_client = &c;
    ++of_client;
  }
  if (!client.empty()) {
    if (of_client >= limits_.waiting_per_client) close_waiting(*oldest_of_client);
    return true;
  }
  if (!oldest) return false;
  close_waiting(*oldest);
  return true;
}

void HttpListener::close_waiting(Connection& c) {
  // libsoup's pending read then ends at once and libsoup closes the connection.
  c.timed_out = true;
  // Shuts down both directions without closing the descriptor, which libsoup still owns. timed_out
  // stops the entry counting as waiting, so it is not picked again.
  g_socket_shutdown(g_socket_connection_get_socket(c.stream), TRUE, TRUE, nullptr);
}

void HttpListener::on_request_started(SoupServer*, SoupServerMessage* msg, void* self) {
  auto* listener = static_cast<HttpListener*>(self);
  // handing_ is nonzero only during take's hand-off to libsoup.
  if (listener->handing_ != 0) {
    g_object_set_data(G_OBJECT(msg), kConnectionKey,
                      GSIZE_TO_POINTER(static_cast<gsize>(listener->handing_)));
  }
  // Each connection carries one request (see the class comment).
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Connection",
                               "close");
}

void HttpListener::on_request_read(SoupServer*, SoupServerMessage* msg, void* self) {
  auto* listener = static_cast<HttpListener*>(self);
  // A message with no stored id gives 0, which is never a key because next_id_ starts at 1.
  const auto id = static_cast<std::uint64_t>(
      GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(msg), kConnectionKey)));
  const auto it = listener->connections_.find(id);
  if (it != listener->connections_.end()) it->second.request_read = true;
}

void HttpListener::ensure_sweeping() {
  if (sweep_) return;
  // A repeating timer; on_sweep removes it once sweep reports nothing left.
  sweep_ = attach(g_timeout_source_new(static_cast<guint>(limits_.sweep_interval.count())),
                  context_);
  g_source_set_callback(sweep_, &HttpListener::on_sweep, this, nullptr);
}

int HttpListener::on_sweep(void* self) {
  auto* listener = static_cast<HttpListener*>(self);
  if (listener->sweep()) return G_SOURCE_CONTINUE;
  // As in on_resume, the listener drops its own reference before GLib drops its one.
  g_source_unref(listener->sweep_);
  listener->sweep_ = nullptr;
  return G_SOURCE_REMOVE;
}

std::size_t HttpListener::forget_closed() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (g_io_stream_is_closed(G_IO_STREAM(it->second.stream))) {
      // Releases the reference the listener has held since the factory created the stream.
      g_object_unref(it->second.stream);
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
  return connections_.size();
}

// Forgets the connections libsoup has closed, closes the ones whose request
// is overdue and resumes accepting when there is room. False when there is
// nothing left to look after.
bool HttpListener::sweep() {
  // Closed entries go first, so the checks below count only open connections.
  forget_closed();
  const std::int64_t now = g_get_monotonic_time();
  const std::int64_t limit_us =
      std::chrono::duration_cast<std::chrono::microseconds>(limits_.request_timeout).count();
  for (auto& [id, c] : connections_) {
    // Both times come from the monotonic clock in microseconds. With the 5000-ms default, a
    // connection still waiting 5.001 s after arrival is shut down, but it stays in the table until
    // libsoup closes it.
    if (c.waiting() && now - c.arrived_us > limit_us) close_waiting(c);
  }
  // Resumes a pause made at the bound once the open connections drop below it.
  if (full_ && connections_.size() < limits_.max_connections) {
    full_ = false;
    watch();
  }
  // Keeps sweeping while any entry remains or while accepting is still paused for a full table.
  return !connections_.empty() || full_;
}

}  // namespace morvel
