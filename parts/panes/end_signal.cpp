#include "parts/panes/end_signal.h"

#include <string>
#include <vector>

#include "common/config_keys.h"
#include "common/text.h"
#include "parts/panes/links.h"
#include "ports/timer.h"
#include "contracts/playback_state.h"
#include "contracts/window_ids.h"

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

EndSignal::EndSignal(Deps deps) : deps_(deps) {}

void EndSignal::arrived() {
  const bool play_next = config_number(deps_.config_file, config::kPlayNext) == 2;
  deps_.monitor_timer.set_enabled(true);
  if (!play_next) return;

  // A copy: playing the link resets the episode state it comes from.
  const NextLookup lookup = deps_.playback.next_lookup;
  const std::string next = deps_.playback.next_link;
  if (lookup == NextLookup::None) return;
  if (lookup != NextLookup::Found) {
    const std::string page = following_episode_page(deps_.server, deps_.playback.ep_key);
    if (!page.empty()) deps_.web_panes[kEpisodesPane]->load(page);
    return;
  }
  deps_.web_panes[kCatalogPane]->load(next);
}

}  // namespace morvel
