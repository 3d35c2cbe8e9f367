#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// The program's own version, as its title shows it.
inline constexpr const char* kOwnVersion = "1.0";

// The server's switch file "lib/wen.txt": six fields joined by "====".
struct ServerSwitches {
  std::string reco_on_exit;   // "1": the recommendation window at quit
  bool popup = false;
  bool pause_slot = false;
  bool notices = false;
  bool second_slot = false;
  std::string latest_ver;     // without line ends; "" or "0": no information
};

// Nothing when the text is empty or holds no "===="; missing fields are empty.
std::optional<ServerSwitches> parse_switch_file(std::string_view text);

// Whether the server names a version other than ours (older counts too).
bool newer_version(std::string_view latest_ver);

}  // namespace morvel
