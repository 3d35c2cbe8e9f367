#include "panes/end_signal.h"

#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/text.h"
#include "panes/links.h"
#include "window/playback_state.h"

namespace morvel {

namespace {

// The episode page of the episode after the one in ep_key, which starts it;
// "" when ep_key names no episode (a local item, or a key without a number).
std::string following_episode_page(const std::string& server, const std::string& ep_key) {
  const std::optional<EpisodeKey> key = parse_episode_key(ep_key);
  if (!key) return {};
  const long long following = static_cast<long long>(key->episode) + 1;
  return server + "pp.htm?" + ep_key + "-" + key->source + std::to_string(following);
}

}  // namespace

void on_end_signal(WindowParts& parts) {
  const bool play_next = parse_int(ini_read(parts.config_file, "S_q", "s_bo", "0")) == 2;
  parts.monitor_timer->set_enabled(true);
  if (!play_next) return;

  // A copy: playing the link resets the episode state it comes from.
  const NextLookup lookup = parts.playback->next_lookup;
  const std::string next = parts.playback->next_link;
  if (lookup == NextLookup::None) return;
  if (lookup != NextLookup::Found) {
    const std::string page = following_episode_page(parts.server, parts.playback->ep_key);
    if (!page.empty()) parts.web_panes[kEpisodesPane]->Navigate(page);
    return;
  }
  parts.web_panes[kCatalogPane]->Navigate(next);
}

}  // namespace morvel
