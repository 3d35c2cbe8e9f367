/*
 * Sends one HTTP/1.0 request written out by hand to a server on loopback and turns the raw reply
 * into an HttpReply. exchange opens the TCP connection, writes the text in one call and reads
 * until the server closes; http_request composes the request, hands it to exchange and splits the
 * reply into status, headers and body. port_of is separate and pulls a port number out of an
 * address string.
 */
#include "tests/fakes/http_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <regex>
#include <sstream>

namespace morvel::testing {
namespace {

// The reply's bytes until the server closes ("" when nothing could be sent).
std::string exchange(int port, const std::string& text) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  // A server that holds the connection without answering gives no reply.
  const timeval limit{10, 0};
  // With this receive limit, a read on a silent server fails after 10 s and ends the loop below
  // instead of blocking for good.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string all;
  // A failed connect or a short write leaves `all` empty, which the parser turns into status 0.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return all;
}

}  // namespace

HttpReply http_request(int port, const std::string& method, const std::string& target,
                       const std::string& headers, const std::string& body,
                       const std::string& host) {
  std::string text = method + " " + target + " HTTP/1.0\r\n";
  if (host != "-") {
    text += "Host: " + (host.empty() ? "127.0.0.1:" + std::to_string(port) : host) + "\r\n";
  }
  text += headers;
  // Content-Length goes with every POST even when the body is empty ("Content-Length: 0"), and
  // with any other method only when a body is given.
  if (method == "POST" || !body.empty()) {
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  text += "\r\n" + body;

  HttpReply r;
  const std::string all = exchange(port, text);
  const std::size_t end = all.find("\r\n\r\n");
  // A reply with no blank line after its head, or one that does not begin with "HTTP/", gives the
  // default reply with status 0.
  if (end == std::string::npos || all.compare(0, 5, "HTTP/") != 0) return r;
  std::istringstream head(all.substr(0, end));
  std::string line;
  std::getline(head, line);
  if (line.size() < 12) return r;
  // In "HTTP/1.0 404 Not Found" the characters at 9 to 11 are "404"; the length check above
  // ensures they exist.
  r.status = std::atoi(line.substr(9, 3).c_str());
  r.status_line = line;
  r.body = all.substr(end + 4);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Spaces after the colon are skipped, so "Name:   v" stores "v"; a header that comes twice
    // keeps its last value.
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    r.headers[name] = value == std::string::npos ? "" : line.substr(value);
  }
  return r;
}

int port_of(const std::string& address) {
  std::smatch m;
  return std::regex_search(address, m, std::regex(":(\\d+)/")) ? std::stoi(m[1]) : 0;
}

}  // namespace morvel::testing
