#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "common/accept_backoff.h"

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;
typedef struct _GSocketConnection GSocketConnection;
typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;

namespace morvel {

struct HttpListenerLimits {
  // Connections open at once (lowered to what the descriptor limit leaves).
  // Past it a new one takes the place of the oldest that has not sent its
  // request yet; only when every open one is being served do new ones wait
  // in the listen queue.
  std::size_t max_connections = 8192;
  // Connections of one client address that have not sent their request yet;
  // past it the client's oldest such one is closed. A client that opens
  // connections and sends nothing (or a byte now and then) so holds a bounded
  // share, and a real request, sent whole at once, always gets in.
  std::size_t waiting_per_client = 256;
  // From a connection's arrival to its whole request (a head, or a head and
  // a small body); then it is closed. Short: a request is one packet or two.
  std::chrono::milliseconds request_timeout{5000};
  // How often connections are looked over.
  std::chrono::milliseconds sweep_interval{1000};
};

// Takes a SoupServer's connections itself (libsoup 3.2 leaks every kept-alive
// connection its client closes, and its own accept loop stops for good at the
// first failed accept). Each connection carries one request: the reply says
// "Connection: close" and libsoup closes it when the reply is written, so no
// connection is left waiting for a next request. A connection that has not
// sent its whole request in time is closed, and connections that wait for
// their request are bounded per client and overall (see HttpListenerLimits),
// so slow or silent clients cannot keep real requests out; a full table of
// descriptors makes the loop pause and retry instead of spinning. Runs on
// `context`'s thread.
class HttpListener {
public:
  HttpListener(SoupServer* server, GMainContext* context, HttpListenerLimits limits = {});
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Listens on host (an IP address) and port (0: any) with the system's
  // usual queue of waiting connections; false with `error` set when not.
  bool listen(const std::string& host, int port, std::string& error);
  int port() const { return port_; }
  // Connections taken, and closed ones not yet forgotten (at most a sweep's worth).
  std::size_t open_connections() const { return connections_.size(); }

private:
  struct Connection {
    GSocketConnection* stream = nullptr;
    std::int64_t arrived_us = 0;
    std::string client;  // the peer's address, without its port
    bool request_read = false;
    bool timed_out = false;   // closed by us: late, or making room
    bool waiting() const { return !request_read && !timed_out; }
  };

  static int on_readable(int fd, unsigned condition, void* self);
  static int on_sweep(void* self);
  static int on_resume(void* self);
  static void on_request_started(SoupServer*, SoupServerMessage* msg, void* self);
  static void on_request_read(SoupServer*, SoupServerMessage* msg, void* self);

  void watch();
  void pause(std::chrono::milliseconds wait);
  void take(int fd);
  // Makes room for a connection of `client`: closes that client's oldest
  // waiting connection past its bound, and at the overall bound the oldest
  // waiting one of all. False when every open connection is being served.
  bool make_room(const std::string& client);
  void close_waiting(Connection& c);
  bool sweep();
  // The connections still open, once the closed ones are forgotten.
  std::size_t forget_closed();
  void ensure_sweeping();

  SoupServer* server_;
  GMainContext* context_;
  HttpListenerLimits limits_;
  AcceptBackoff backoff_;
  int fd_ = -1;
  int port_ = 0;
  GSource* watch_ = nullptr;
  GSource* resume_ = nullptr;
  GSource* sweep_ = nullptr;
  // True while accepting waits for connections to close.
  bool full_ = false;
  std::uint64_t next_id_ = 1;
  // The connection being handed to libsoup: its first message is started
  // inside that call.
  std::uint64_t handing_ = 0;
  std::map<std::uint64_t, Connection> connections_;   // ids grow with arrival
};

}  // namespace morvel
