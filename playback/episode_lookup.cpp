#include "playback/episode_lookup.h"

#include "common/text.h"

namespace morvel {

std::optional<EpisodeKey> parse_episode_key(const std::string& key) {
  const std::vector<std::string> fields = split(key, "-");
  if (fields.size() < 4) return std::nullopt;
  const std::optional<int> episode = parse_int(fields[2]);
  if (!episode) return std::nullopt;
  const std::vector<std::string> title(fields.begin() + 3, fields.end());
  return EpisodeKey{fields[0], fields[1], *episode, join(title, "-")};
}

std::string episode_lookup_url(const std::string& server, const EpisodeKey& key, int episode) {
  return server + "h.asp?id=" + key.id + "&v=" + key.source + "&v1=" + std::to_string(episode);
}

std::optional<EpisodeReply> parse_episode_reply(const std::string& reply) {
  const std::vector<std::string> fields = split(reply, "$");
  if (field(fields, 1).empty()) return std::nullopt;
  return EpisodeReply{fields[0], fields[1], field(fields, 2)};
}

bool next_link_ready(const std::string& next_link) {
  return next_link != "" && next_link != "0" && next_link != "1" && next_link != "3";
}

}  // namespace morvel
