#include "shell/status_strip.h"

#include "common/text.h"
#include "common/time_fmt.h"

namespace morvel {

int text_width(std::string_view text) { return display_width(text) * kStripColumnPx; }

void show_now_playing(WindowModel& ui, const std::string& caption) {
  ui.now_playing = caption;
  fit_now_playing(ui);
}

void fit_now_playing(WindowModel& ui) {
  const int strip = ui.bo_zt.sw();
  std::string shown = ui.now_playing;
  // A strip not laid out yet has no width to cut to; its layout fits again.
  const int room = strip / kStripColumnPx - 2 * kStripSideColumns;
  if (strip > 0 && display_width(shown) > room) {
    shown = room > 2 ? cut_width(shown, room - 2) + "…" : std::string();
  }
  ui.bo_name.caption = shown;
  ui.bo_name.rect.width = text_width(shown);
  ui.bo_name.rect.left = (strip - ui.bo_name.rect.width) / 2;
}

void show_times(WindowModel& ui, const std::string& text) {
  ui.times.caption = text;
  ui.times.rect.width = text_width(text);
  ui.times.rect.left = ui.qvod.rect.width - ui.times.rect.width - 13;
}

std::string time_pair(int position, int duration) {
  return time_fmt(position) + " / " + time_fmt(duration);
}

void reset_play_strip(WindowModel& ui) {
  ui.gunt1.rect.left = 0;
  ui.gunt2.rect.width = 0;
  ui.huan.rect.left = 0;
  ui.huan.rect.width = 0;
  show_now_playing(ui, "");
  // The time label keeps its width: placed first, then cleared.
  ui.times.rect.left = ui.qvod.rect.width - ui.times.rect.width - 13;
  ui.times.caption.clear();
}

}  // namespace morvel
