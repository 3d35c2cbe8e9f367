#include "parts/panes/catalog_links.h"

#include "common/js_escape.h"
#include "common/text.h"
#include "parts/lists/list_files.h"
#include "parts/panes/episode_list.h"
#include "parts/panes/links.h"
#include "parts/panes/play_start.h"
#include "ports/timer.h"
#include "parts/shell/status_strip.h"
#include "contracts/commands.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"
#include "contracts/window_ids.h"

namespace morvel {

using namespace std::string_literals;  // "0"s: see PlaybackState

namespace {

// The task goes to the top of the network list. A record with made-up numbers
// would later resume or look up the wrong episode, so a link whose numbers
// do not read is not recorded.
void record_task(ListFiles& lists, const LinkPayload& p) {
  const auto id = parse_int(p.id);
  const auto source = parse_int(p.source);
  const auto episode = parse_int(p.episode);
  if (!id || !source || !episode) return;
  lists.net_add(*id, record_field(p.title), record_field(p.name), record_field(p.address),
                       *source, *episode, 0);
}

}  // namespace

CatalogLinks::CatalogLinks(Deps deps) : deps_(deps) {}

void CatalogLinks::look_up_episode(const std::string& url, const StartFetch& fetch) {
  const EpisodeRef ref = parse_episode_ref(link_payload(url, kLookupScheme));
  const std::string id = std::to_string(ref.id);
  deps_.status.hold("正在搜索资源，请稍后");
  deps_.window.select_tab(kPlayerTab);

  fetch(lookup_address(deps_.server, id, ref.source, ref.episode),
        [this, ref, id](const std::string& text) {
          deps_.status.release();
          const LookupReply reply = parse_lookup_reply(text);
          if (reply.kind == LookupReply::Kind::Failed) {
            deps_.playback.next_lookup = NextLookup::None;
            deps_.playback.next_link.clear();
            deps_.status.say("读取数据出错，请重试");
          }
          if (reply.kind != LookupReply::Kind::Found) {
            deps_.window.tray_balloon("读取数据出错，请返回重试！");
            return;
          }
          deps_.web_panes[kCatalogPane]->load(play_link(reply.player, reply.address, ref.title, reply.name, id,
                                                        ref.source, ref.episode));
        });
}

void CatalogLinks::play_episode(const std::string& url) {
  deps_.status.release();   // a play link is the newest choice: no lookup waits any more
  const LinkPayload p = parse_link_payload(link_payload(url, kPlayScheme));
  // Without an address there is nothing to play: the current item stays.
  if (p.address.empty()) return;
  deps_.start.start_transfer_engine(true);

  PlaybackState& pb = deps_.playback;
  if (p.kind == "qvod") {
    deps_.transport.show_view(kPlayerView);
    pb.resume_pos = 0;
    deps_.start.play_on_player(js_unescape(p.address));
    pb.next_busy = false;
    pb.item_key = numeric_key(p.id);
  } else {
    deps_.transport.show_view(kWebView);
    deps_.web_panes[kWebViewPane]->load(web_player_page(deps_.server, p.kind, p.address));
    pb.item_key = "0"s;
    deps_.monitor_timer.set_enabled(false);
  }
  pb.ep_key = episode_key(p.id, p.source, p.episode, p.title);
  pb.ep_address = p.kind == "qvod" ? js_unescape(p.address) : std::string();
  pb.forget_next_episode();
  pb.now_playing.start(js_unescape(p.title) + "-" + js_unescape(p.name));

  if (!p.title.empty() && !p.id.empty()) {
    // Whatever started it (the catalog, the list, the next episode
    // following), the list beside the player shows this title, this episode
    // marked.
    show_episode_list(deps_.web_panes, deps_.server, p.id, p.source, p.episode, p.title);
    record_task(deps_.lists, p);
  } else {
    clear_episode_list(deps_.web_panes);
  }
  pb.item_src = ItemList::NetTasks;
  deps_.window.select_tab(kPlayerTab);
  deps_.window.select_tab(kEpisodesTab);
}

}  // namespace morvel
