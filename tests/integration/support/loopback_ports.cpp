/*
 * Loopback sockets for testing network failures: a port that refuses connections, a port held by a
 * listener that never accepts, and a server that accepts but never replies.
 */
#include "tests/integration/support/loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace morvel::testing {

namespace {

// A TCP socket bound to a free loopback port.
int bound_socket(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Binding to port 0 lets the kernel choose; getsockname reads the chosen port back.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("no loopback port");
  }
  *port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

int refused_port() {
  int port = 0;
  // Closing at once frees the port, so connections to it are refused until something else binds
  // it.
  close(bound_socket(&port));
  return port;
}

TakenPort::TakenPort(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const int on = 1;
  // Any failure, including the port already being listened on, throws with the port number.
  if (fd_ < 0 || setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0) {
    throw std::runtime_error("cannot take port " + std::to_string(port));
  }
}

TakenPort::~TakenPort() { close(fd_); }

// The kernel completes the connections and takes the requests; nobody reads them.
SilentServer::SilentServer() {
  fd_ = bound_socket(&port_);
  if (listen(fd_, 16) != 0) throw std::runtime_error("cannot listen");
}

SilentServer::~SilentServer() {
  for (const int conn : taken_) close(conn);
  close(fd_);
}

bool SilentServer::contacted() {
  // Taken connections stay open: closing one would answer the request.
  for (int conn; (conn = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    taken_.push_back(conn);
  }
  // Once any connection has been taken, this stays true.
  return !taken_.empty();
}

std::string SilentServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace morvel::testing
