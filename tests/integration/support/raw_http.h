#pragma once
#include <string>

namespace morvel::testing {

// A bare HTTP/1.1 client on loopback sockets, so that a test controls when a
// connection opens and closes (as curl, WebKit and mpv do: kept alive, then
// closed by the client).

// A new TCP socket (not yet connected), or -1.
int new_client();
bool connect_to(int fd, int port);
bool send_text(int fd, const std::string& text);
// A GET of `path` asking to keep the connection alive.
std::string keep_alive_get(int port, const std::string& path = "/");
// Reads one reply (headers and a Content-Length body); its status, or 0.
int read_reply(int fd);
// True once the server has closed its end of the connection.
bool closed_by_server(int fd);
// One kept-alive GET on a connection of its own that the client closes after
// the reply; the reply's status, or 0.
int get_and_close(int port, const std::string& path);

}  // namespace morvel::testing
