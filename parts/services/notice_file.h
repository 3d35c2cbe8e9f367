#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

inline constexpr std::size_t kMaxNotices = 51;

struct Notice {
  std::string text;
  std::string link;   // "*" or "": not clickable
};

// The server's notice file "lib/gun.txt": notices joined by "$$$", each its
// text and link joined by "||". Notices without "||" are skipped; at most
// kMaxNotices of the file's first entries are read.
std::vector<Notice> parse_notice_file(std::string_view text);

}  // namespace morvel
