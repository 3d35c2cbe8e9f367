#include "playback/episode_lookup.h"

#include "common/text.h"

namespace morvel {

std::optional<EpisodeReply> parse_episode_reply(const std::string& reply) {
  const std::vector<std::string> fields = split(reply, "$");
  if (field(fields, 1).empty()) return std::nullopt;
  return EpisodeReply{fields[0], fields[1], field(fields, 2)};
}

bool next_link_ready(const std::string& next_link) {
  return next_link != "" && next_link != "0" && next_link != "1" && next_link != "3";
}

}  // namespace morvel
