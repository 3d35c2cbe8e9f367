#pragma once
#include <optional>
#include <string>

namespace morvel {

// A lookup's reply naming an episode: "name$address$kind" (more fields are
// ignored). nullopt for any reply without an address.
struct EpisodeReply {
  std::string name;
  std::string address;
  std::string kind;
};
std::optional<EpisodeReply> parse_episode_reply(const std::string& reply);

// True when `next_link` holds a link that plays the next episode (not one of
// the states "", "0", "1", "3").
bool next_link_ready(const std::string& next_link);

}  // namespace morvel
