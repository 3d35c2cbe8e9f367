/*
 * Splits a reply on "$"; an empty or missing address field gives nullopt, and a missing,
 * unparsable or negative place becomes -1.
 */
#include "parts/playback/episode_lookup.h"

#include "common/text.h"

namespace morvel {

std::optional<EpisodeReply> parse_episode_reply(const std::string& reply) {
  const std::vector<std::string> fields = split(reply, "$");
  if (field(fields, 1).empty()) return std::nullopt;
  const std::optional<int> place = parse_int(field(fields, 3));
  return EpisodeReply{fields[0], fields[1], field(fields, 2), place && *place >= 0 ? *place : -1};
}

}  // namespace morvel
