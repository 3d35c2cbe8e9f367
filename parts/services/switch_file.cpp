#include "parts/services/switch_file.h"

#include "common/text.h"

namespace morvel {

namespace {

bool switched_on(const std::vector<std::string>& fields, std::size_t i) {
  return parse_int(field(fields, i)) == 1;
}

}  // namespace

std::optional<ServerSwitches> parse_switch_file(std::string_view text) {
  if (text.empty() || !contains(text, "====")) return std::nullopt;
  const auto fields = split(text, "====");
  ServerSwitches s;
  s.reco_on_exit = field(fields, 0);
  s.popup = switched_on(fields, 1);
  s.pause_slot = switched_on(fields, 2);
  s.notices = switched_on(fields, 3);
  s.second_slot = switched_on(fields, 4);
  // Servers on any system end the line their own way: drop CR and LF alike.
  s.latest_ver = replace_all(replace_all(field(fields, 5), "\r", ""), "\n", "");
  return s;
}

bool newer_version(std::string_view latest_ver) {
  if (latest_ver.empty() || latest_ver == "0") return false;
  return trim(latest_ver) != kOwnVersion;
}

}  // namespace morvel
