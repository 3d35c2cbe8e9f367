#pragma once
#include <chrono>
#include <mutex>
#include <set>
#include <string>

namespace morvel {

// The names this machine is reached by: its host name (short, full, and with
// ".local" as zero-configuration networking names it) and the addresses of
// its interfaces. A server that answers every Host (one with a token, which
// other machines reach under their own names for it) builds the addresses it
// hands out from the request's Host only when it is one of these, so a
// forged Host cannot make it hand out addresses of another machine.
class OwnNames {
public:
  // `name` in lower case, without a port; IPv6 addresses in brackets.
  bool is_own(const std::string& name);

private:
  void refresh();
  std::mutex mutex_;
  std::set<std::string> names_;
  std::chrono::steady_clock::time_point read_at_{};
};

}  // namespace morvel
