#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

inline constexpr std::size_t kMaxPopupPages = 51;

// The server's popup file "lib/tan.txt": delay||minutes||repeat||addresses.
struct PopupPlan {
  int delay = 120;       // seconds before the first page
  int minutes = 30;      // minutes each page stays
  bool repeat = false;   // after the last page start again with the first
  std::vector<std::string> urls;   // web addresses only, in file order
};

// Nothing when the text holds no "||". A delay or duration of 0 or no number
// takes its default.
std::optional<PopupPlan> parse_popup_file(std::string_view text);

}  // namespace morvel
