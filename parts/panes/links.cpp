/*
 * Builds and reads the text the program's links and server addresses carry. Link payloads are
 * split on "-" or "&&&", list line numbers are read from open and delete links, lookup replies are
 * split on "$", and episode keys are built and parsed. It also builds the play, episode-page and
 * web-player addresses. A line number that does not read gives no value, and a key whose id does
 * not read becomes "0".
 */
#include "parts/panes/links.h"

#include <vector>

#include "common/js_escape.h"
#include "common/text.h"

namespace morvel {

namespace {

// A list line number: a whole number from 1 up.
std::optional<int> line_number(std::string_view text) {
  const auto n = parse_int(text);
  // Zero and negative numbers are rejected, so a list line number is never below 1.
  if (!n || *n < 1) return std::nullopt;
  return n;
}

}  // namespace

std::string link_payload(std::string_view url, std::string_view scheme) {
  // Every occurrence of the scheme is removed, and then at most one trailing "/". For example,
  // "7/" becomes "7".
  std::string payload = replace_all(url, scheme, "");
  if (!payload.empty() && payload.back() == '/') payload.pop_back();
  return payload;
}

EpisodeRef parse_episode_ref(std::string_view payload) {
  // Only the first four "-" fields are read, and an id that does not read becomes 0.
  const std::vector<std::string> f = split(payload, "-");
  return EpisodeRef{int_or_zero(field(f, 0)), field(f, 1), field(f, 2), field(f, 3)};
}

LinkPayload parse_link_payload(std::string_view payload) {
  // The fields come in the order kind, address, title, name, id, source, episode and flag.
  // play_link writes the first seven in the same order.
  const std::vector<std::string> f = split(payload, "&&&");
  return LinkPayload{field(f, 0), field(f, 1), field(f, 2), field(f, 3),
                     field(f, 4), field(f, 5), field(f, 6), field(f, 7)};
}

std::optional<int> open_line(std::string_view url) {
  return line_number(link_payload(url, kOpenScheme));
}

std::optional<int> delete_line(std::string_view url) {
  // Any number of slashes is stripped from both ends, but an inner slash gives no value. For
  // example, "///12//" reads as 12, while "3/4" gives no value.
  const std::string payload = replace_all(url, kDeleteScheme, "");
  std::string_view number(payload);
  while (!number.empty() && number.front() == '/') number.remove_prefix(1);
  while (!number.empty() && number.back() == '/') number.remove_suffix(1);
  if (contains(number, "/")) return std::nullopt;
  return line_number(number);
}

LookupReply parse_lookup_reply(std::string_view reply) {
  // A line end after the body is the server's formatting, not part of the kind.
  const std::string_view body = trim(reply);
  LookupReply out;
  // An empty body, "1" or "0" leaves the reply as default-constructed. A body without "$" is
  // Garbled, and anything else is Found, read as name$address$player.
  if (body.empty() || body == "1" || body == "0") return out;
  if (!contains(body, "$")) {
    out.kind = LookupReply::Kind::Garbled;
    return out;
  }
  const std::vector<std::string> f = split(body, "$");
  out.kind = LookupReply::Kind::Found;
  out.name = field(f, 0);
  out.address = field(f, 1);
  out.player = field(f, 2);
  return out;
}

std::string lookup_address(const std::string& server, std::string_view id,
                           std::string_view source, std::string_view episode) {
  return server + "h.asp?id=" + std::string(id) + "&v=" + std::string(source) +
         "&v1=" + std::string(episode);
}

namespace {

bool all_digits(const std::string& s) {
  // Nine digits at most, so a digit run of this kind never exceeds what an int holds.
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<ServedEpisode> served_episode(const std::string& media) {
  const auto scheme = media.find("://");
  if (scheme == std::string::npos || media.find('?') != std::string::npos) return std::nullopt;
  const std::vector<std::string> parts = split(media.substr(scheme + 3), "/");
  if (parts.size() < 4 || parts[parts.size() - 3] != "qvod") return std::nullopt;
  const std::string& file = parts.back();
  const std::string episode = file.substr(0, file.find('.'));
  if (!all_digits(parts[parts.size() - 2]) || !all_digits(episode)) return std::nullopt;
  return ServedEpisode{media.substr(0, media.size() - file.size()) + episode + ".", episode};
}

std::string beside_query(const std::string& media, int step) {
  const auto served = served_episode(media);
  if (!served) return {};
  // For example, a negative step on that address gives "&before=34" and any other step gives
  // "&after=34". An address that is not a served episode gives "".
  return (step < 0 ? "&before=" : "&after=") + served->id;
}

std::optional<EpisodeKey> parse_episode_key(const std::string& key) {
  const std::vector<std::string> fields = split(key, "-");
  // This is the reverse of episode_key. The fields from the fourth on are joined again with "-",
  // so a title holding "-" survives whole. The key "0" has fewer than four fields and gives no
  // value.
  if (fields.size() < 4) return std::nullopt;
  const std::optional<int> episode = parse_int(fields[2]);
  if (!episode) return std::nullopt;
  const std::vector<std::string> title(fields.begin() + 3, fields.end());
  return EpisodeKey{fields[0], fields[1], *episode, join(title, "-")};
}

std::string play_link(std::string_view kind, std::string_view plain_address,
                      std::string_view title, std::string_view name, std::string_view id,
                      std::string_view source, std::string_view episode) {
  // Only the address is escaped; the other fields go in as given.
  return std::string(kPlayScheme) +
         join({std::string(kind), js_escape(plain_address), std::string(title),
               std::string(name), std::string(id), std::string(source), std::string(episode)},
              "&&&");
}

std::string episode_page(const std::string& server, std::string_view id, std::string_view source,
                         std::string_view episode, std::string_view title,
                         std::string_view click) {
  // The last field is the click value, and show_episode_list passes "0" so that the page only
  // marks the episode.
  return server + "pp.htm?" +
         join({std::string(id), std::string(source), std::string(episode), std::string(title),
               std::string(click)},
              "-");
}

std::string web_player_page(const std::string& server, std::string_view kind,
                            std::string_view escaped_address) {
  return server + "play.htm?" + std::string(kind) + "$$$" + std::string(escaped_address);
}

std::string record_field(std::string_view text) {
  // For example, "a|b" becomes "a%7Cb". "%" itself is not escaped.
  std::string out = replace_all(text, "|", "%7C");
  out = replace_all(out, "\r", "%0D");
  return replace_all(out, "\n", "%0A");
}

std::string episode_key(std::string_view id, std::string_view source, std::string_view episode,
                        std::string_view title) {
  // An id that does not read as a number gives "0", which parse_episode_key turns into no key.
  if (!parse_int(id)) return "0";
  return join({std::string(id), std::string(source), std::string(episode), std::string(title)},
              "-");
}

std::string numeric_key(std::string_view text) {
  // Text that does not read as a number gives "0", the same value play_episode sets for web-player
  // items.
  const auto n = parse_int(text);
  return n ? std::to_string(*n) : "0";
}

}  // namespace morvel
