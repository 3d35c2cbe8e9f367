#pragma once
#include <cstddef>
#include <set>
#include <string>

#include "common/accept_backoff.h"
#include "ports/instance_channel.h"

typedef struct _GSource GSource;

namespace morvel {

// The socket's file name: the channel's name.
inline constexpr const char* kChannelName = "Morvel|BA1";

// Where the channel's folder may be.
struct ChannelPlaces {
  std::string runtime_dir;   // $XDG_RUNTIME_DIR
  std::string temp_dir;      // /tmp
  std::string cache_dir;     // $XDG_CACHE_HOME, else ~/.cache
};

// The user's own folder for the channel: the runtime folder when it is a
// folder of this user closed to others; else <temp>/morvel-<uid>, created with
// mode 0700 (closed again when it is ours but open); else, when that one is
// another user's or a link (made in advance by someone else), <cache>/
// morvel-channel, created with mode 0700. "" when none can be had (the
// channel is then unused).
std::string channel_folder(const ChannelPlaces& places);
// channel_folder of this process's environment.
std::string default_channel_folder();

// The hand-off channel as a Unix domain socket in a per-user folder. One
// connection carries one command: its length (4 bytes, most significant
// first) and its UTF-8 bytes; the receiver hands the whole text to the
// window and then answers one byte: "1" when the window took it, "0" when
// not, "2" when it opened it but could not store its record (a sender of an
// older copy reads that as "not taken": it ends without opening anything,
// as it should); the sender waits for it a bounded time and ends. A sender that
// stopped waiting has its command dropped, not played. A socket file left by a copy that
// crashed refuses connections and is replaced by the next copy that serves.
//
// The receiver holds only what has arrived (a claimed length reserves
// nothing), closes a connection that has not finished its command within
// the time-out, and serves a bounded number of connections at once: one
// beyond the bound is closed at once. When no connection can be taken (no
// descriptor left) it waits a while before trying again instead of spinning.
class UnixInstanceChannel : public InstanceChannel {
public:
  struct Limits {
    unsigned timeout_ms = 5000;        // per connection, from its arrival
    std::size_t max_connections = 16;  // served at once
    unsigned answer_wait_ms = 8000;    // a sender's wait for the answer
  };

  explicit UnixInstanceChannel(const std::string& folder = default_channel_folder());
  UnixInstanceChannel(const std::string& folder, Limits limits);
  ~UnixInstanceChannel() override;
  UnixInstanceChannel(const UnixInstanceChannel&) = delete;
  UnixInstanceChannel& operator=(const UnixInstanceChannel&) = delete;

  bool other_running() override;
  HandOffAnswer send(const std::string& command) override;
  // Serves on the GLib main loop of the calling thread.
  bool serve(std::function<HandOffAnswer(const std::string& command)> on_command) override;

  const std::string& socket_path() const { return path_; }
  // Connections being read now, and the bytes of command text they hold.
  std::size_t open_connections() const { return requests_.size(); }
  std::size_t held_bytes() const;

private:
  struct Request;
  static int on_readable(int fd, unsigned condition, void* self);
  static int on_resume(void* self);
  void watch();
  void take(int fd);
  HandOffAnswer deliver(const std::string& command);

  std::string path_;
  Limits limits_;
  std::set<Request*> requests_;
  std::function<HandOffAnswer(const std::string&)> on_command_;
  int listen_fd_ = -1;
  GSource* watch_ = nullptr;
  GSource* resume_ = nullptr;
  AcceptBackoff backoff_;
};

}  // namespace morvel
