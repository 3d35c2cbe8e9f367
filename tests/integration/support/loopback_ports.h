#pragma once
#include <string>
#include <vector>

namespace morvel::testing {

// A loopback port that nothing listens on: connections to it are refused.
int refused_port();

// A loopback port held by another program while the object lives: it listens
// there (so nobody else can) and never answers. It takes the port even while
// connections of the program that had it before linger (TIME_WAIT).
class TakenPort {
public:
  explicit TakenPort(int port);
  ~TakenPort();
  TakenPort(const TakenPort&) = delete;
  TakenPort& operator=(const TakenPort&) = delete;

private:
  int fd_ = -1;
};

// A loopback server that takes connections and never answers.
class SilentServer {
public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string base_url() const;
  // True once a connection has come in.
  bool contacted();

private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> taken_;
};

}  // namespace morvel::testing
