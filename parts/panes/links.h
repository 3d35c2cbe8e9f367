#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// The program's own link schemes, as pages write them.
inline constexpr std::string_view kLookupScheme = "rodorad://";  // look an episode up
inline constexpr std::string_view kPlayScheme = "dadavu://";     // play a described episode
inline constexpr std::string_view kOpenScheme = "open://";       // play a list entry
inline constexpr std::string_view kDeleteScheme = "delk://";     // delete a list entry
inline constexpr std::string_view kTvScheme = "devur://";        // play a TV channel

// The payload of a link: every occurrence of the scheme removed, then one
// trailing "/" (which the browser may append).
std::string link_payload(std::string_view url, std::string_view scheme);

// A catalog lookup link: id-source-episode-title. Missing fields stay empty;
// an id that is no number reads as 0.
struct EpisodeRef {
  int id = 0;
  std::string source;
  std::string episode;
  std::string title;  // escaped, passed on as it came
};
EpisodeRef parse_episode_ref(std::string_view payload);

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

// A play link: kind&&&address&&&title&&&name&&&id&&&source&&&episode[&&&flag].
// Fields beyond those present stay empty.
struct LinkPayload {
  std::string kind;     // "qvod" plays on the player, anything else in the web player
  std::string address;  // escaped
  std::string title;    // escaped
  std::string name;     // escaped, or as the server sent it
  std::string id;
  std::string source;
  std::string episode;
  std::string flag;     // "0": also show the title's episode list
};
LinkPayload parse_link_payload(std::string_view payload);

// The 1-based list line an open:// or delk:// link names; nullopt unless the
// payload is a whole number from 1 up that fits 32 bits. For delk:// the
// slashes a browser may add around the number are dropped; one inside it
// makes the link name no line.
std::optional<int> open_line(std::string_view url);
std::optional<int> delete_line(std::string_view url);

// The server's reply to an episode lookup.
struct LookupReply {
  enum class Kind { Failed, Garbled, Found };
  Kind kind = Kind::Failed;  // Failed: no reply, "1" or "0"; Garbled: no "$"
  std::string name;
  std::string address;       // plain, not escaped
  std::string player;        // player kind
};
LookupReply parse_lookup_reply(std::string_view reply);

// Addresses and links built from the parts above.
std::string lookup_address(const std::string& server, std::string_view id,
                           std::string_view source, std::string_view episode);
// A library's media address, "scheme://host/[token/]qvod/TITLE/EPISODE.ext":
// its part up to "EPISODE." and the episode's id; nullopt for other addresses.
struct ServedEpisode {
  std::string stem;  // ".../qvod/TITLE/EPISODE."
  std::string id;    // EPISODE
};
std::optional<ServedEpisode> served_episode(const std::string& media);
// What a lookup adds so that a library finds the episode beside the playing
// one by what it is, not by its place: "&after=ID" (step 1) or "&before=ID"
// (step -1) for a library's media address, "" for any other. Servers that
// know only places ignore it.
std::string beside_query(const std::string& media, int step);
std::string play_link(std::string_view kind, std::string_view plain_address,
                      std::string_view title, std::string_view name, std::string_view id,
                      std::string_view source, std::string_view episode);
std::string episode_page(const std::string& server, std::string_view id, std::string_view source,
                         std::string_view episode, std::string_view title,
                         std::string_view click);
std::string web_player_page(const std::string& server, std::string_view kind,
                            std::string_view escaped_address);

// A text as a field of a list record: the characters that would break the
// record ("|" and line breaks) in their escaped form, which reads back the same.
std::string record_field(std::string_view text);

// The episode key id-source-episode-title of a played episode; "0" (no
// series episode) when the id is no number.
std::string episode_key(std::string_view id, std::string_view source, std::string_view episode,
                        std::string_view title);

// A list key as text: the number when the text is one, else "0" (no key).
std::string numeric_key(std::string_view text);

}  // namespace morvel
