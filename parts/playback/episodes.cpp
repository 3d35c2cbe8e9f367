#include "parts/playback/episodes.h"

#include "common/server_address.h"
#include "common/text.h"
#include "common/time_fmt.h"
#include "parts/panes/links.h"
#include "parts/playback/config_switch.h"
#include "parts/playback/episode_lookup.h"
#include "parts/playback/item_position.h"
#include "parts/playback/play_run.h"
#include "ports/player.h"
#include "ports/power.h"
#include "ports/timer.h"
#include "ports/web_pane.h"
#include "parts/shell/menu_model.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

namespace {

constexpr int kRetryTicks = 2;   // lookup retry ticks (of 50 s) before a new lookup

}  // namespace

Episodes::Episodes(const Deps& deps) : deps_(deps) {}

void Episodes::prepare_next_episode() { look_up_next({}); }

void Episodes::look_up_next(std::function<void()> after) {
  PlaybackState& pb = deps_.playback;
  if (!config_switch_on(deps_.config_file, config::kBufferNext)) {
    pb.next_lookup = NextLookup::NotAsked;
    pb.next_link.clear();
    if (after) after();
    return;
  }
  const std::optional<EpisodeKey> key = parse_episode_key(pb.ep_key);
  if (!key) {
    if (after) after();
    return;
  }
  // The monitor asks at every tick until the answer is in: the lookup of this
  // episode already on its way is the one that answers.
  if (next_lookup_.pending() && next_key_ == pb.ep_key && !after) return;
  next_key_ = pb.ep_key;
  const int next = key->episode + 1;
  const std::string url = lookup_address(deps_.server, key->id, key->source, std::to_string(next)) +
                          beside_query(pb.ep_address, 1);
  next_lookup_.start(deps_.inet, url, [this, key = *key, next, after](const std::string& text) {
    // An answer about an episode that no longer plays is no answer.
    if (deps_.playback.ep_key == next_key_) next_reply(key, next, reply_of(text));
    if (after) after();
  });
}

void Episodes::next_reply(const EpisodeKey& key, int next, const std::string& reply) {
  PlaybackState& pb = deps_.playback;
  if (reply == "1" || reply == "0") {   // none, or not known yet
    pb.next_lookup = pb.next_media = reply == "1" ? NextLookup::None : NextLookup::NotAsked;
    pb.next_link.clear();
    pb.next_url.clear();
    return;
  }
  const std::optional<EpisodeReply> found = parse_episode_reply(reply);
  if (!found) {
    lookup_failed();
    return;
  }
  pb.next_media = NextLookup::Found;
  pb.next_url = found->address;
  pb.next_busy = false;
  pb.next_lookup = NextLookup::Found;
  // A library that found it by identity says where it stands now.
  pb.next_link = play_link("qvod", found->address, key.title, found->name, key.id, key.source,
                           std::to_string(found->place >= 0 ? found->place : next));
}

std::string Episodes::reply_of(const std::string& text) {
  // Replies are compared without the line ends and blanks a server may add.
  return std::string(trim(text));
}

void Episodes::lookup_failed() {
  PlaybackState& pb = deps_.playback;
  pb.next_lookup = NextLookup::Failed;
  pb.next_link.clear();
  pb.next_media = NextLookup::NotAsked;
  pb.next_url.clear();
  pb.retry_ticks = 0;
  pb.next_busy = true;
  deps_.window.tray_balloon("读取下一集数据出错，稍后将重新读取！");
  deps_.lookup_retry_timer.set_enabled(true);
}

void Episodes::lookup_retry_tick() {
  PlaybackState& pb = deps_.playback;
  pb.retry_ticks += 1;
  if (pb.retry_ticks < kRetryTicks) return;
  deps_.lookup_retry_timer.set_enabled(false);
  // The retry's outcome first, then the counters start over, as when the
  // lookup answered at once.
  look_up_next([this] {
    deps_.playback.next_busy = false;
    deps_.playback.retry_ticks = 0;
  });
}

void Episodes::step_episode(Direction direction) {
  const int step = direction == Direction::Previous ? -1 : 1;
  const std::string ep_key = deps_.playback.ep_key;
  const std::optional<EpisodeKey> key = parse_episode_key(ep_key);
  if (!key) return;
  if (key->episode == 0 && step == -1) return;
  const int target = key->episode + step;
  // A newer press of previous or next replaces one still waiting.
  jump_lookup_.start(
      deps_.inet,
      lookup_address(deps_.server, key->id, key->source, std::to_string(target)) +
          beside_query(deps_.playback.ep_address, step),
      [this, key = *key, target, ep_key](const std::string& text) {
        if (deps_.playback.ep_key != ep_key) return;   // another episode started meanwhile
        const std::optional<EpisodeReply> found = parse_episode_reply(reply_of(text));
        if (!found) return;
        const int place = found->place >= 0 ? found->place : target;
        deps_.web_panes[kCatalogPane]->load(play_link(found->kind, found->address, key.title,
                                                      found->name, key.id, key.source,
                                                      std::to_string(place)) +
                                            "&&&0");
      });
}

void Episodes::end_tick() {
  PlaybackState& pb = deps_.playback;
  deps_.end_timer.set_enabled(false);
  // The end is the item's that arrived there: one opened meanwhile (a new
  // run, a file from outside) or a seek back leaves nothing to end.
  const Player& player = deps_.player;
  if (!player.url().empty() && !at_media_end(player.position(), player.duration()) &&
      !ended_early(player.state(), player.position(), player.duration())) {
    return;
  }
  pb.shows = PlayerShows::Cover;
  if (pb.ended_early_at >= 0) {
    const std::string text = "播放完毕：文件不完整，只能播放到 " + time_fmt(pb.ended_early_at);
    deps_.status.say(text);
    deps_.window.tray_balloon(text);
  } else {
    deps_.status.say("播放完毕");
  }

  // A run plays on; what was chosen for the end of playback waits for its
  // last item.
  if (const std::string next = step_run(pb, 1); !next.empty()) {
    deps_.transport.play_file(next);
    return;
  }
  if (deps_.menus.item("power_off").checked) {
    deps_.monitor_timer.set_enabled(false);
    if (!deps_.power.power_off(true)) {
      // Refused (the system wants an authorisation nobody is there to give,
      // or forbids it): say so, and keep following the player.
      deps_.window.tray_balloon(kPowerOffRefused);
      deps_.monitor_timer.set_enabled(true);
    }
    return;
  }
  // A cut file ends before the next episode was looked up (that waits for
  // most of the item to be fetched): look it up now, then go on.
  if (pb.next_lookup == NextLookup::NotAsked && parse_episode_key(pb.ep_key)) {
    look_up_next([this, ep_key = pb.ep_key] {
      if (deps_.playback.ep_key == ep_key) follow_end();
    });
    return;
  }
  follow_end();
}

void Episodes::follow_end() {
  PlaybackState& pb = deps_.playback;
  pb.resume_pos = 1;
  pb.cur_pos = 1;
  if (pb.next_lookup == NextLookup::Failed) {
    deps_.web_panes[kWebViewPane]->load(kEndSignal);
  } else if (pb.next_lookup == NextLookup::Found) {
    deps_.monitor_timer.set_enabled(false);
    pb.next_notice = true;
    deps_.web_panes[kWebViewPane]->load(kEndSignal);
  }
}

void Episodes::choose_power_off() { deps_.menus.check_only("power_off"); }

void Episodes::choose_do_nothing() { deps_.menus.check_only("do_nothing"); }

}  // namespace morvel
