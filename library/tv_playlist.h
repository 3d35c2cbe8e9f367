#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

struct TvChannel {
  std::string name;
  std::string address;
};

// The channels of an M3U playlist: each http(s) address, named by the
// "#EXTINF:...,NAME" line before it (else by the address). Other lines and
// addresses of other schemes are skipped.
std::vector<TvChannel> parse_m3u(std::string_view text);

}  // namespace morvel
