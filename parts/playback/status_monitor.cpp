#include "parts/playback/status_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/time_fmt.h"
#include "parts/lists/list_files.h"
#include "parts/playback/config_switch.h"
#include "parts/playback/episode_lookup.h"
#include "parts/playback/item_position.h"
#include "parts/playback/progress_reports.h"
#include "parts/playback/seek_bar.h"
#include "parts/playback/status_line.h"
#include "ports/clock.h"
#include "ports/player.h"
#include "ports/timer.h"
#include "parts/shell/menu_model.h"
#include "parts/shell/status_strip.h"
#include "parts/shell/window_model.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"
#include "contracts/status_text.h"

namespace morvel {

namespace {

constexpr int kNextLookupProgress = 601;   // tenths of a percent
constexpr int kNetResumeFloor = 200;       // seconds downloaded before a partial resume
constexpr int kNetResumeMargin = 50;
// A lost connection is tried again every 5 s for 10 minutes (ticks are
// seconds); after that a click on play tries again.
constexpr int kRetryEvery = 5;
constexpr int kRetryFor = 600;
// While an item plays its list keeps its position this often (ticks are
// seconds), so a kill or a power cut loses at most that much.
constexpr int kStoreEvery = 10;

}  // namespace

StatusMonitor::StatusMonitor(const Deps& deps) : deps_(deps) {}

StatusMonitor::Reading StatusMonitor::read() const {
  const Player& player = deps_.player;
  return Reading{std::max(0, player.position()), std::max(0, player.duration()),
                 std::clamp(player.progress(), 0, 1000)};
}

bool StatusMonitor::notices_on() const { return config_switch_on(deps_.config_file, config::kTrayNotices); }

void StatusMonitor::tick() {
  deps_.progress.tick();
  if (deps_.player.url().empty()) {
    at_end_ = false;
    show_clock();
    return;
  }
  PlaybackState& pb = deps_.playback;
  const Reading r = read();
  pb.cur_pos = r.position;
  // At the end a click plays again: the button says so even in the ticks
  // the end watch cuts short.
  if (deps_.player.state() == PlayerState::Ended) pb.playing = false;
  if (!end_watch(r)) return;
  next_episode_watch(r);

  pb.speed_now = std::max(0, deps_.player.speed());
  pb.play_state = deps_.player.state();
  cover_boxes(pb.play_state);
  if (pb.play_state != PlayerState::Reconnecting && pb.play_state != PlayerState::Connecting) lost_ticks_ = 0;
  if (pb.play_state == PlayerState::Playing) {
    playing(r);
  } else if (pb.play_state == PlayerState::Reconnecting) {
    connection_lost(r);
  } else {
    if (auto line = status_line(pb.play_state, pb.speed_now)) deps_.status.say(*line);
    if (pb.play_state == PlayerState::Idle) {
      deps_.player.set_full_screen(false);
      tell_failure();
    }
    if (pb.play_state == PlayerState::Idle || pb.play_state == PlayerState::Stopped || pb.play_state == PlayerState::Paused) {
      pb.playing = false;
    }
  }
  seek_bar(read());
}

void StatusMonitor::state_changed() {
  if (!deps_.monitor_timer.enabled() || deps_.player.url().empty()) return;
  if (deps_.player.state() != PlayerState::Playing) return;
  deps_.playback.shows = PlayerShows::Video;
  deps_.playback.playing = true;
}

// An item that could not be opened says why in the status line (instead of
// looking stopped) and, once per failed open, in a notice.
void StatusMonitor::tell_failure() {
  const Player& player = deps_.player;
  const std::string text = open_failure_text(player.open_failure());
  if (text.empty()) return;
  deps_.status.say(text);
  if (player.failed_opens() != failures_told_) {
    failures_told_ = player.failed_opens();
    deps_.window.tray_balloon(text);
  }
}

// A network item whose connection broke rests where it stopped (a stop stores
// that position): the status line says so, and the item is tried again from
// there every kRetryEvery seconds for kRetryFor seconds; the play button
// tries it again at any time.
void StatusMonitor::connection_lost(const Reading& r) {
  ++lost_ticks_;
  const bool retrying = lost_ticks_ <= kRetryFor;
  const std::string at = time_fmt(r.position);
  deps_.status.say(retrying ? "连接中断，服务器恢复后从 " + at + " 继续"
                            : "连接中断：点击播放从 " + at + " 继续");
  deps_.playback.playing = false;
  if (retrying && lost_ticks_ % kRetryEvery == 0) deps_.player.play();
}

void StatusMonitor::show_clock() {
  WindowModel& ui = deps_.ui;
  deps_.playback.playing = false;
  deps_.status.say("准备就绪");
  ui.seek_downloaded.rect.left = -30;
  const std::tm now = deps_.clock.local_now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  show_times(ui, text);
}

// In the last two seconds of a media of known length, or resting where the
// data of a cut file ended, the item is done (its
// stored position goes back to 0) and the end of playback is armed, once per
// stay in that window: a player that rests on its last frame ends the
// playback once, not every other second. False when the rest of the tick is
// to be skipped.
bool StatusMonitor::end_watch(const Reading& r) {
  const bool early = ended_early(deps_.player.state(), r.position, r.duration);
  if (!at_media_end(r.position, r.duration) && !early) {
    at_end_ = false;
    return true;
  }
  const bool notices = notices_on();
  if (at_end_) return notices;
  at_end_ = true;
  PlaybackState& pb = deps_.playback;
  pb.ended_early_at = early ? r.position : -1;
  store_item_position(pb, deps_.lists, 0);   // a finished item starts over
  pb.unreached_pos = 0;
  deps_.progress.ended();
  deps_.end_timer.set_enabled(true);
  if (!notices) return false;
  if (deps_.menus.item("power_off").checked) {
    deps_.window.tray_balloon("即将播放完毕，正准备自动关机！");
  } else if (pb.next_lookup == NextLookup::Found) {
    deps_.window.tray_balloon("正在准备播放下一集！");
  }
  return true;
}

void StatusMonitor::next_episode_watch(const Reading& r) {
  PlaybackState& pb = deps_.playback;
  if (r.progress <= kNextLookupProgress || pb.next_media == NextLookup::None ||
      pb.next_busy) {
    return;
  }
  if (pb.next_media != NextLookup::Found) {
    deps_.episodes.prepare_next_episode();
    return;
  }
  deps_.player.prebuffer(pb.next_url);
  pb.next_busy = true;
  if (notices_on()) deps_.window.tray_balloon("开始缓冲下一集！");
}

void StatusMonitor::cover_boxes(PlayerState state) {
  PlaybackState& pb = deps_.playback;
  if (state == PlayerState::Idle || state == PlayerState::Stopped) {
    pb.cover_ad = CoverAd::Stopped;
    pb.shows = PlayerShows::Cover;
  } else if (state != PlayerState::Playing) {
    if (deps_.panes.pause_ad_slot == AdSlot::Enabled) pb.cover_ad = CoverAd::Paused;
    pb.shows = PlayerShows::Cover;
  }
}

void StatusMonitor::playing(const Reading& r) {
  PlaybackState& pb = deps_.playback;
  resume_seek(r);
  pb.shows = PlayerShows::Video;
  const int position = std::max(0, deps_.player.position());
  pb.resume_pos = position;
  if (pb.unreached_pos > 0 && position >= pb.unreached_pos) pb.unreached_pos = 0;
  // Under a resume that fell short the kept position stays (as at a stop).
  if (++playing_ticks_ % kStoreEvery == 0 && position >= pb.unreached_pos) {
    store_item_position(pb, deps_.lists, position);
  }
  pb.next_notice = false;
  pb.playing = true;
  deps_.status.say(playing_line(pb.speed_now, position, deps_.player.bitrate()));
}

// Once per playback: back to the saved position. A local file, and an address
// the player can seek anywhere (it fetches from there), go there at once; any
// other network item only goes as far as it is downloaded, and not at all
// while little is. A resume that falls short keeps the saved position from
// being overwritten with a smaller one until playback passes it.
void StatusMonitor::resume_seek(const Reading& r) {
  PlaybackState& pb = deps_.playback;
  if (pb.resume_pos <= 0 || pb.resume_done) return;
  if (r.position < pb.resume_pos) {
    int target = pb.resume_pos;
    if (pb.item_src != ItemList::Local && !deps_.player.seekable()) {
      const int downloaded =
          static_cast<int>(std::lround(r.progress / 1000.0 * r.duration));
      if (pb.resume_pos >= downloaded) {
        target = downloaded > kNetResumeFloor ? downloaded - kNetResumeMargin : 0;
      }
    }
    if (target > 0) deps_.player.set_position(target);
    if (target < pb.resume_pos) pb.unreached_pos = std::max(pb.unreached_pos, pb.resume_pos);
  }
  pb.resume_done = true;
}

void StatusMonitor::seek_bar(const Reading& r) {
  WindowModel& ui = deps_.ui;
  show_times(ui, time_pair(r.position, r.duration));
  if (!deps_.playback.thumb_held) move_thumb(ui, thumb_at(r.position, r.duration, thumb_run(ui)));
  ui.seek_thumb.tooltip = time_fmt(r.position);
  show_downloaded(ui, r.progress);
}

}  // namespace morvel
