/*
 * Answers whether a host name or address belongs to this machine, from a cached set guarded by one
 * mutex. `is_own` answers from the set. On a miss it calls `refresh`, at most once per
 * `kReadAgain`, and `refresh` rebuilds the whole set from the host name and the interface
 * addresses.
 */
#include "server/own_names.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cctype>

namespace morvel {

namespace {

// Interfaces come and go (a laptop's network, DHCP): an unknown name looks
// again, at most this often.
constexpr auto kReadAgain = std::chrono::seconds(10);

// The cast to unsigned char keeps `tolower` defined for bytes above 0x7f.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool OwnNames::is_own(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (names_.count(name)) return true;
  // A miss within ten seconds of the last read is answered from the cache, so unknown names cannot
  // force a system query on every request.
  if (std::chrono::steady_clock::now() - read_at_ < kReadAgain) return false;
  refresh();
  return names_.count(name) > 0;
}

void OwnNames::refresh() {
  read_at_ = std::chrono::steady_clock::now();
  // The set is rebuilt from scratch, so names of interfaces that went away are dropped.
  names_ = {"localhost", "[::1]"};
  char host[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays NUL-terminated even when
  // truncated.
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
    const std::string full = lower(host);
    names_.insert(full);
    // For example, "Box.lan" gives "box.lan", "box" and "box.local". A name without a dot keeps
    // its whole text as the short name.
    const std::string short_name = full.substr(0, full.find('.'));
    names_.insert(short_name);
    names_.insert(short_name + ".local");
  }
  ifaddrs* list = nullptr;
  // When the interface list cannot be read, only the host names are kept until the next refresh.
  if (getifaddrs(&list) != 0) return;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ifa_addr->sa_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) names_.insert(text);
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      // Only `sin6_addr` is printed, so a scope suffix never appears in the stored name.
      if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) {
        names_.insert("[" + lower(text) + "]");
      }
    }
  }
  freeifaddrs(list);
}

}  // namespace morvel
