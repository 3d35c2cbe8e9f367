#include "parts/shell/status_strip.h"

#include "common/text.h"
#include "common/time_fmt.h"

namespace morvel {

int text_width(std::string_view text) { return display_width(text) * kStripColumnPx; }

void show_now_playing(WindowModel& ui, const std::string& caption) {
  ui.now_playing = caption;
  fit_now_playing(ui);
}

void fit_now_playing(WindowModel& ui) {
  const int strip = ui.status_strip.sw();
  std::string shown = ui.now_playing;
  // One line: a name holding line breaks or tabs (a file name may) shows them
  // as blanks instead of drawing two clipped lines.
  for (char& c : shown) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  // A strip not laid out yet has no width to cut to; its layout fits again.
  const int room = strip / kStripColumnPx - 2 * kStripSideColumns;
  if (strip > 0 && display_width(shown) > room) {
    shown = shorten(shown, room);
  }
  ui.now_playing_label.caption = shown;
  ui.now_playing_label.rect.width = text_width(shown);
  ui.now_playing_label.rect.left = (strip - ui.now_playing_label.rect.width) / 2;
}

void show_times(WindowModel& ui, const std::string& text) {
  ui.time_label.caption = text;
  ui.time_label.rect.width = text_width(text);
  ui.time_label.rect.left = ui.player_block.rect.width - ui.time_label.rect.width - 13;
}

std::string time_pair(int position, int duration) {
  return time_fmt(position) + " / " + time_fmt(duration);
}

void reset_play_strip(WindowModel& ui) {
  ui.seek_thumb.rect.left = 0;
  ui.seek_played.rect.width = 0;
  ui.seek_downloaded.rect.left = 0;
  ui.seek_downloaded.rect.width = 0;
  show_now_playing(ui, "");
  // The time label keeps its width: placed first, then cleared.
  ui.time_label.rect.left = ui.player_block.rect.width - ui.time_label.rect.width - 13;
  ui.time_label.caption.clear();
}

}  // namespace morvel
