#include "tests/integration/support/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace morvel::testing {

int new_client() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool connect_to(int fd, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool send_text(int fd, const std::string& text) {
  // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE; a partial send counts as
  // failure.
  return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string keep_alive_get(int port, const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nConnection: keep-alive\r\n\r\n";
}

int read_reply(int fd) {
  std::string all;
  char buf[8192];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // Waits up to 20 s for each read; a timeout or poll error gives 0 even if part of a reply
    // came.
    if (poll(&p, 1, 20000) != 1) return 0;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    all.append(buf, static_cast<std::size_t>(n));
    const std::size_t end = all.find("\r\n\r\n");
    if (end == std::string::npos) continue;
    const std::size_t length_at = all.find("Content-Length: ");
    // Without a Content-Length among the headers, the reply ends with its headers.
    if (length_at == std::string::npos || length_at > end) break;
    // 16 is the length of "Content-Length: "; stoul stops at the CR after the digits.
    const std::size_t length = std::stoul(all.substr(length_at + 16));
    // With headers ending at offset 40 and Content-Length 5, reading stops once 49 bytes are in.
    if (all.size() >= end + 4 + length) break;
  }
  // In "HTTP/1.1 200 OK" the status is the three characters from offset 9.
  return all.size() > 12 && all.rfind("HTTP/1.", 0) == 0 ? std::stoi(all.substr(9, 3)) : 0;
}

bool closed_by_server(int fd) {
  char byte = 0;
  const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
  // 0 is end of stream; EAGAIN or EWOULDBLOCK means still open with nothing to read. A byte that
  // did arrive is consumed.
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

int get_and_close(int port, const std::string& path) {
  const int fd = new_client();
  if (fd < 0) return 0;
  int status = 0;
  if (connect_to(fd, port) && send_text(fd, keep_alive_get(port, path))) status = read_reply(fd);
  close(fd);
  return status;
}

}  // namespace morvel::testing
