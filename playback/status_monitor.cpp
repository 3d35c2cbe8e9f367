#include "playback/status_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/time_fmt.h"
#include "playback/button_faces.h"
#include "playback/config_switch.h"
#include "playback/episode_lookup.h"
#include "playback/item_position.h"
#include "playback/seek_bar.h"
#include "playback/status_line.h"
#include "player/playback_tracker.h"
#include "shell/menu_model.h"
#include "shell/status_strip.h"
#include "window/pane_state.h"

namespace morvel {

namespace {

constexpr int kPlaying = 3;
constexpr int kNextLookupProgress = 601;   // tenths of a percent
constexpr int kNetResumeFloor = 200;       // seconds downloaded before a partial resume
constexpr int kNetResumeMargin = 50;

// The cover box gives way to the video.
void uncover_video(WindowModel& ui) {
  if (ui.pause_box.visible) {
    ui.pause_box.visible = false;
    ui.video_box.visible = true;
  }
}

}  // namespace

StatusMonitor::StatusMonitor(WindowParts& parts, const Clock& clock)
    : parts_(parts), clock_(clock) {}

StatusMonitor::Reading StatusMonitor::read() const {
  const Player& player = *parts_.player;
  return Reading{std::max(0, player.position()), std::max(0, player.duration()),
                 std::clamp(player.progress(), 0, 1000)};
}

bool StatusMonitor::notices_on() const { return config_switch_on(parts_.config_file, "s_pao"); }

void StatusMonitor::tick() {
  // While a catalog link's lookup waits, the status line keeps saying so.
  struct KeepStatus {
    Control& status;
    const std::string kept;
    bool keep;
    ~KeepStatus() {
      if (keep) status.caption = kept;
    }
  } keep_status{parts_.ui->status_label, parts_.ui->status_label.caption,
                parts_.panes && parts_.panes->lookup_waiting};
  if (parts_.player->url().empty()) {
    at_end_ = false;
    show_clock();
    return;
  }
  PlaybackState& pb = *parts_.playback;
  const Reading r = read();
  pb.cur_pos = r.position;
  // At the end a click plays again: the button says so even in the ticks
  // the end watch cuts short.
  if (parts_.player->state() == kStateEnded) show_play_button(*parts_.ui);
  if (!end_watch(r)) return;
  next_episode_watch(r);

  pb.speed_now = std::max(0, parts_.player->speed());
  pb.play_state = parts_.player->state();
  cover_boxes(pb.play_state);
  if (pb.play_state == kPlaying) {
    playing(r);
  } else {
    if (auto line = status_line(pb.play_state, pb.speed_now)) parts_.ui->status_label.caption = *line;
    if (pb.play_state == 0) {
      parts_.player->set_full_screen(false);
      tell_failure();
    }
    if (pb.play_state <= 2 && pb.play_state >= 0) show_play_button(*parts_.ui);
  }
  seek_bar(read());
}

void StatusMonitor::state_changed() {
  if (!parts_.monitor_timer->enabled() || parts_.player->url().empty()) return;
  if (parts_.player->state() != kPlaying) return;
  WindowModel& ui = *parts_.ui;
  uncover_video(ui);
  if (!pause_button_shown(ui)) show_pause_button(ui);
}

// An item that could not be opened says why in the status line (instead of
// looking stopped) and, once per failed open, in a notice.
void StatusMonitor::tell_failure() {
  const Player& player = *parts_.player;
  const std::string text = open_failure_text(player.open_failure());
  if (text.empty()) return;
  parts_.ui->status_label.caption = text;
  if (player.failed_opens() != failures_told_) {
    failures_told_ = player.failed_opens();
    parts_.window->tray_balloon(text);
  }
}

void StatusMonitor::show_clock() {
  WindowModel& ui = *parts_.ui;
  show_play_button(ui);
  ui.status_label.caption = "准备就绪";
  ui.seek_downloaded.rect.left = -30;
  const std::tm now = clock_.local_now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  show_times(ui, text);
}

// In the last two seconds of a media of known length the item is done (its
// stored position goes back to 0) and the end of playback is armed, once per
// stay in that window: a player that rests on its last frame ends the
// playback once, not every other second. False when the rest of the tick is
// to be skipped.
bool StatusMonitor::end_watch(const Reading& r) {
  if (!at_media_end(r.position, r.duration)) {
    at_end_ = false;
    return true;
  }
  const bool notices = notices_on();
  if (at_end_) return notices;
  at_end_ = true;
  PlaybackState& pb = *parts_.playback;
  store_item_position(pb, *parts_.lists, 0);   // a finished item starts over
  pb.unreached_pos = 0;
  parts_.end_timer->set_enabled(true);
  if (!notices) return false;
  if (parts_.menus->item("power_off").checked) {
    parts_.window->tray_balloon("即将播放完毕，正准备自动关机！");
  } else if (pb.next_lookup == NextLookup::Found) {
    parts_.window->tray_balloon("正在准备播放下一集！");
  }
  return true;
}

void StatusMonitor::next_episode_watch(const Reading& r) {
  PlaybackState& pb = *parts_.playback;
  if (r.progress <= kNextLookupProgress || pb.next_media == NextLookup::None ||
      pb.next_busy != 0) {
    return;
  }
  if (pb.next_media != NextLookup::Found) {
    parts_.episodes->prepare_next_episode();
    return;
  }
  parts_.player->prebuffer(pb.next_url);
  pb.next_busy = 1;
  if (notices_on()) parts_.window->tray_balloon("开始缓冲下一集！");
}

void StatusMonitor::cover_boxes(int state) {
  WindowModel& ui = *parts_.ui;
  const auto cover_video = [&ui] {
    if (!ui.pause_box.visible) {
      ui.pause_box.visible = true;
      ui.video_box.visible = false;
    }
  };
  if (state == 0 || state == 1) {
    ui.pause_ad_box.visible = false;
    if (parts_.panes->player_ad_slot == 2) ui.player_ad_box.visible = true;
    cover_video();
  } else if (state != kPlaying) {
    if (parts_.panes->pause_ad_slot == 2 && !ui.pause_ad_box.visible) {
      ui.pause_ad_box.visible = true;
      ui.player_ad_box.visible = false;
    }
    cover_video();
  }
}

void StatusMonitor::playing(const Reading& r) {
  WindowModel& ui = *parts_.ui;
  PlaybackState& pb = *parts_.playback;
  resume_seek(r);
  uncover_video(ui);
  const int position = std::max(0, parts_.player->position());
  pb.resume_pos = position;
  if (pb.unreached_pos > 0 && position >= pb.unreached_pos) pb.unreached_pos = 0;
  ui.next_notice.visible = false;
  if (!pause_button_shown(ui)) show_pause_button(ui);
  ui.status_label.caption = playing_line(pb.speed_now, position, parts_.player->bitrate());
}

// Once per playback: back to the saved position. A local file, and an address
// the player can seek anywhere (it fetches from there), go there at once; any
// other network item only goes as far as it is downloaded, and not at all
// while little is. A resume that falls short keeps the saved position from
// being overwritten with a smaller one until playback passes it.
void StatusMonitor::resume_seek(const Reading& r) {
  PlaybackState& pb = *parts_.playback;
  if (pb.resume_pos <= 0 || pb.resume_done != 0) return;
  if (r.position < pb.resume_pos) {
    int target = pb.resume_pos;
    if (pb.item_src != 2 && !parts_.player->seekable()) {
      const int downloaded =
          static_cast<int>(std::lround(r.progress / 1000.0 * r.duration));
      if (pb.resume_pos >= downloaded) {
        target = downloaded > kNetResumeFloor ? downloaded - kNetResumeMargin : 0;
      }
    }
    if (target > 0) parts_.player->set_position(target);
    if (target < pb.resume_pos) pb.unreached_pos = std::max(pb.unreached_pos, pb.resume_pos);
  }
  pb.resume_done = 1;
}

void StatusMonitor::seek_bar(const Reading& r) {
  WindowModel& ui = *parts_.ui;
  show_times(ui, time_pair(r.position, r.duration));
  move_thumb(ui, thumb_at(r.position, r.duration, thumb_run(ui)));
  ui.seek_thumb.tooltip = time_fmt(r.position);
  show_downloaded(ui, r.progress);
}

}  // namespace morvel
