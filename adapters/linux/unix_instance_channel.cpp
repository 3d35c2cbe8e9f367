#include "adapters/linux/unix_instance_channel.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <glib-unix.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace morvel {

namespace {

constexpr std::size_t kMaxCommand = 1 << 20;
constexpr char kTaken = '1';
constexpr char kNotTaken = '0';
constexpr char kNotRecorded = '2';

char answer_byte(HandOffAnswer answer) {
  switch (answer) {
    case HandOffAnswer::Taken: return kTaken;
    case HandOffAnswer::NotRecorded: return kNotRecorded;
    case HandOffAnswer::NotTaken: break;
  }
  return kNotTaken;
}

// Any other byte (none is sent) is no success.
HandOffAnswer answer_of(char byte) {
  if (byte == kTaken) return HandOffAnswer::Taken;
  if (byte == kNotRecorded) return HandOffAnswer::NotRecorded;
  return HandOffAnswer::NotTaken;
}
constexpr const char* kChannelFolderName = "morvel-channel";
constexpr int kAcceptsPerTurn = 16;

void drop(GSource*& source) {
  if (!source) return;
  g_source_destroy(source);
  g_source_unref(source);
  source = nullptr;
}

// A folder of this user that nobody else may enter; our own folder is closed
// again when something opened it.
bool private_folder(const std::string& folder, bool ours) {
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
    return false;
  }
  if ((st.st_mode & 077) == 0) return true;
  return ours && chmod(folder.c_str(), 0700) == 0;
}

// A new stream socket and the address of path, or -1 when the path is too long.
int new_socket(const std::string& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// A connected socket to the channel, or -1.
int connect_to(const std::string& path) {
  sockaddr_un addr;
  const int fd = new_socket(path, addr);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A listening socket at path; a socket file nobody answers on is replaced.
// -1 when another copy serves there or the socket cannot be made.
int listen_at(const std::string& path) {
  sockaddr_un addr;
  const int fd = new_socket(path, addr);
  if (fd < 0) return -1;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  const auto bind_here = [&] {
    return bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  };
  bool bound = bind_here();
  if (!bound && errno == EADDRINUSE) {
    const int other = connect_to(path);
    if (other >= 0) {
      close(other);
    } else {
      unlink(path.c_str());
      bound = bind_here();
    }
  }
  if (!bound || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string channel_folder(const ChannelPlaces& places) {
  if (!places.runtime_dir.empty() && places.runtime_dir.front() == '/' &&
      private_folder(places.runtime_dir, false)) {
    return places.runtime_dir;
  }
  // A fallback made ours now, or earlier by us: another user's folder (made
  // in advance to catch our socket, or to switch the single copy off) or a
  // link is passed over.
  const auto own_folder = [](const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return private_folder(folder, true);
  };
  const std::size_t room = sizeof(sockaddr_un::sun_path) - 2 - std::strlen(kChannelName);
  const auto usable = [&](const std::string& folder) {
    return folder.size() <= room && own_folder(folder);
  };
  if (!places.temp_dir.empty()) {
    const std::string folder = places.temp_dir + "/morvel-" + std::to_string(getuid());
    if (usable(folder)) return folder;
  }
  // The user's cache folder: nobody else can make folders in it.
  if (!places.cache_dir.empty() && places.cache_dir.front() == '/') {
    (void)mkdir(places.cache_dir.c_str(), 0700);
    const std::string folder = places.cache_dir + "/" + kChannelFolderName;
    if (usable(folder)) return folder;
  }
  return {};
}

std::string default_channel_folder() {
  ChannelPlaces places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) places.runtime_dir = runtime;
  places.temp_dir = "/tmp";
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    places.cache_dir = cache;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    places.cache_dir = std::string(home) + "/.cache";
  }
  return channel_folder(places);
}

// One connection being read: the length first, then the text, each taken as
// it arrives. The request ends itself (and closes its connection) when the
// command is whole, the peer goes, the time-out passes or the channel goes.
struct UnixInstanceChannel::Request {
  Request(UnixInstanceChannel* owner, GSocketConnection* incoming)
      : channel(owner),
        connection(G_SOCKET_CONNECTION(g_object_ref(incoming))),
        cancel(g_cancellable_new()) {}
  ~Request() {
    if (timeout_id != 0) g_source_remove(timeout_id);
    if (channel) channel->requests_.erase(this);
    if (!answer_later) g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    g_object_unref(connection);
    g_object_unref(cancel);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  void start(unsigned timeout_ms) {
    timeout_id = g_timeout_add(timeout_ms, &Request::timed_out, this);
    read_more();
  }
  // Stops reading; the pending read then ends the request.
  void abandon() {
    channel = nullptr;
    g_cancellable_cancel(cancel);
  }
  std::size_t held() const { return text.capacity(); }

  void read_more() {
    const bool in_header = header_got < sizeof header;
    void* into = in_header ? static_cast<void*>(header + header_got) : chunk;
    const std::size_t want = in_header ? sizeof header - header_got
                                       : std::min(sizeof chunk, std::size_t{size} - text.size());
    g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(connection)), into, want,
                              G_PRIORITY_DEFAULT, cancel, &Request::arrived, this);
  }
  static void arrived(GObject* stream, GAsyncResult* result, void* data);
  static gboolean timed_out(void* data);
  void finish();

  UnixInstanceChannel* channel;
  GSocketConnection* connection;
  GCancellable* cancel;
  guint timeout_id = 0;
  bool answer_later = false;   // finish() answers and closes after the request goes
  unsigned char header[4] = {};
  std::size_t header_got = 0;
  std::uint32_t size = 0;
  char chunk[4096];
  std::string text;
};

void UnixInstanceChannel::Request::arrived(GObject* stream, GAsyncResult* result, void* data) {
  auto* request = static_cast<Request*>(data);
  const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(stream), result, nullptr);
  // An error, the peer's end (a probe ends before any length) or a channel
  // that has gone.
  if (got <= 0 || !request->channel) {
    delete request;
    return;
  }
  const auto n = static_cast<std::size_t>(got);
  if (request->header_got < sizeof request->header) {
    request->header_got += n;
    if (request->header_got < sizeof request->header) return request->read_more();
    const unsigned char* h = request->header;
    request->size = (std::uint32_t{h[0]} << 24) | (std::uint32_t{h[1]} << 16) |
                    (std::uint32_t{h[2]} << 8) | h[3];
    if (request->size > kMaxCommand) {
      delete request;
      return;
    }
  } else {
    request->text.append(request->chunk, n);
  }
  if (request->text.size() < request->size) return request->read_more();
  request->finish();
}

gboolean UnixInstanceChannel::Request::timed_out(void* data) {
  auto* request = static_cast<Request*>(data);
  request->timeout_id = 0;
  g_cancellable_cancel(request->cancel);
  return G_SOURCE_REMOVE;
}

void UnixInstanceChannel::Request::finish() {
  // The answer is written once the command has been handled (played and
  // recorded), so a copy killed in between never acknowledged it. A sender
  // that gave up waiting (this copy was stopped or busy) was told the hand-off
  // failed: its command is dropped rather than played behind its back.
  GSocketConnection* peer = G_SOCKET_CONNECTION(g_object_ref(connection));
  UnixInstanceChannel* target = channel;
  const std::string command = std::move(text);
  answer_later = true;
  delete this;
  const int fd = g_socket_get_fd(g_socket_connection_get_socket(peer));
  char byte = 0;
  const bool sender_gone = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  if (!sender_gone) {
    const char answer = answer_byte(target->deliver(command));
    write_all(fd, &answer, 1);
  }
  g_io_stream_close(G_IO_STREAM(peer), nullptr, nullptr);
  g_object_unref(peer);
}

UnixInstanceChannel::UnixInstanceChannel(const std::string& folder)
    : UnixInstanceChannel(folder, Limits{}) {}

UnixInstanceChannel::UnixInstanceChannel(const std::string& folder, Limits limits)
    : path_(folder.empty() ? std::string() : folder + "/" + kChannelName), limits_(limits) {}

UnixInstanceChannel::~UnixInstanceChannel() {
  for (Request* request : requests_) request->abandon();
  requests_.clear();
  if (listen_fd_ < 0) return;
  drop(watch_);
  drop(resume_);
  close(listen_fd_);
  unlink(path_.c_str());
}

bool UnixInstanceChannel::other_running() {
  const int fd = connect_to(path_);
  if (fd < 0) return false;
  close(fd);
  return true;
}

HandOffAnswer UnixInstanceChannel::send(const std::string& command) {
  if (command.size() > kMaxCommand) return HandOffAnswer::NotTaken;
  const int fd = connect_to(path_);
  if (fd < 0) return HandOffAnswer::NotTaken;
  const auto size = static_cast<std::uint32_t>(command.size());
  const char header[4] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                          static_cast<char>(size >> 8), static_cast<char>(size)};
  HandOffAnswer answer = HandOffAnswer::NotTaken;
  if (write_all(fd, header, sizeof header) && write_all(fd, command.data(), command.size())) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    if (poll(&p, 1, static_cast<int>(limits_.answer_wait_ms)) == 1 && recv(fd, &byte, 1, 0) == 1) {
      answer = answer_of(byte);
    }
  }
  close(fd);
  return answer;
}

bool UnixInstanceChannel::serve(std::function<HandOffAnswer(const std::string&)> on_command) {
  if (listen_fd_ >= 0 || path_.empty()) return false;
  // Two copies starting together must not both replace a stale socket.
  const int lock = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock >= 0) flock(lock, LOCK_EX);
  const int fd = listen_at(path_);
  if (lock >= 0) close(lock);
  if (fd < 0) return false;

  listen_fd_ = fd;
  on_command_ = std::move(on_command);
  watch();
  return true;
}

void UnixInstanceChannel::watch() {
  watch_ = g_unix_fd_source_new(listen_fd_, G_IO_IN);
  g_source_set_callback(watch_, G_SOURCE_FUNC(&UnixInstanceChannel::on_readable),
                        this, nullptr);
  g_source_attach(watch_, g_main_context_get_thread_default());
}

int UnixInstanceChannel::on_resume(void* self) {
  auto* channel = static_cast<UnixInstanceChannel*>(self);
  g_source_unref(channel->resume_);
  channel->resume_ = nullptr;
  channel->watch();
  return G_SOURCE_REMOVE;
}

int UnixInstanceChannel::on_readable(int, unsigned, void* self) {
  auto* channel = static_cast<UnixInstanceChannel*>(self);
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    const Accepted got = channel->backoff_.accept_from(channel->listen_fd_);
    if (got.next == Accepted::Next::Take) channel->take(got.fd);
    if (got.next == Accepted::Next::Drained) return G_SOURCE_CONTINUE;
    if (got.next != Accepted::Next::Pause) continue;
    if (got.warn) {
      g_warning("hand-off channel: cannot take a connection (%s); trying again in a while",
                g_strerror(got.error));
    }
    drop(channel->watch_);  // GLib keeps it until this callback returns
    channel->resume_ = g_timeout_source_new(static_cast<guint>(got.wait.count()));
    g_source_set_callback(channel->resume_, &UnixInstanceChannel::on_resume, channel, nullptr);
    g_source_attach(channel->resume_, g_main_context_get_thread_default());
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void UnixInstanceChannel::take(int fd) {
  if (requests_.size() >= limits_.max_connections) {
    close(fd);
    return;
  }
  GSocket* socket = g_socket_new_from_fd(fd, nullptr);
  if (!socket) {
    close(fd);
    return;
  }
  GSocketConnection* stream = g_socket_connection_factory_create_connection(socket);
  g_object_unref(socket);
  auto* request = new Request(this, stream);
  g_object_unref(stream);
  requests_.insert(request);
  request->start(limits_.timeout_ms);
}

std::size_t UnixInstanceChannel::held_bytes() const {
  std::size_t bytes = 0;
  for (const Request* request : requests_) bytes += request->held();
  return bytes;
}

HandOffAnswer UnixInstanceChannel::deliver(const std::string& command) {
  return on_command_ ? on_command_(command) : HandOffAnswer::NotTaken;
}

}  // namespace morvel
