/*
 * Splits at "$". A non-empty second field means there are at least two fields, so fields[0] and
 * fields[1] can be indexed directly.
 */
#include "playback/episode_lookup.h"

#include "common/text.h"

namespace morvel {

std::optional<EpisodeReply> parse_episode_reply(const std::string& reply) {
  const std::vector<std::string> fields = split(reply, "$");
  if (field(fields, 1).empty()) return std::nullopt;
  return EpisodeReply{fields[0], fields[1], field(fields, 2)};
}

}  // namespace morvel
