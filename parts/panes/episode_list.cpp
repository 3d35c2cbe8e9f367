#include "parts/panes/episode_list.h"

#include "parts/panes/links.h"
#include "contracts/window_ids.h"

namespace morvel {

void show_episode_list(const WebPanes& panes, const std::string& server, std::string_view id,
                       std::string_view source, std::string_view episode, std::string_view title) {
  if (!panes[kEpisodesPane]) return;
  // Click "0": the list shows, the episode is marked, nothing is started again.
  panes[kEpisodesPane]->load(episode_page(server, id, source, episode, title, "0"));
}

void clear_episode_list(const WebPanes& panes) {
  if (panes[kEpisodesPane]) panes[kEpisodesPane]->write_document(kDarkPage);
}

}  // namespace morvel
