#pragma once
#include <optional>
#include <string>

namespace morvel {

// The episode key "id-source-episode-title" of a series episode. The title
// is escaped and escaping keeps "-", so the title is everything after the
// third "-".
struct EpisodeKey {
  std::string id;
  std::string source;
  int episode = 0;     // counted from 0
  std::string title;
};

// nullopt for "0", a key with fewer than four fields or a non-numeric episode.
std::optional<EpisodeKey> parse_episode_key(const std::string& key);

// The server's lookup address of episode `episode` of the key's title.
std::string episode_lookup_url(const std::string& server, const EpisodeKey& key, int episode);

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
