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

}  // namespace morvel
