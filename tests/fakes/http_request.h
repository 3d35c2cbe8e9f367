#pragma once
#include <map>
#include <string>

namespace morvel::testing {

struct HttpReply {
  int status = 0;                              // 0 when no reply came
  std::string status_line;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// One HTTP/1.0 request to a server on loopback, written by hand so that the
// target reaches the server exactly as given (a client library would tidy
// "../" away), and its whole reply. `headers`: further lines ("Name:
// value\r\n"...); a body goes with its Content-Length, as does any POST.
// `host`: "" sends the served address ("127.0.0.1:PORT"), "-" no Host line.
// A server that is silent for 10 s gives what came until then.
HttpReply http_request(int port, const std::string& method, const std::string& target,
                       const std::string& headers = "", const std::string& body = "",
                       const std::string& host = "");

// The port of an address such as a server prints ("http://HOST:PORT/..."),
// 0 when it names none.
int port_of(const std::string& address);

}  // namespace morvel::testing
