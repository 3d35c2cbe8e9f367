#pragma once
#include <optional>
#include <string>

namespace morvel {

// A lookup's reply naming an episode: "name$address$kind", and from a
// library asked by identity (see beside_query) "$place": the episode's place
// in its title now (more fields are ignored). nullopt for any reply without
// an address.
struct EpisodeReply {
  std::string name;
  std::string address;
  std::string kind;
  int place = -1;  // -1: not given
};
std::optional<EpisodeReply> parse_episode_reply(const std::string& reply);

}  // namespace morvel
