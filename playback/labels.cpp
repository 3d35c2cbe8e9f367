/*
 * Sizes and places the name and time labels from an estimated text width. The name is centred in
 * bo_zt, and the time label is anchored to the right edge of qvod.
 */
#include "playback/labels.h"

#include "common/time_fmt.h"
#include "common/utf.h"

namespace morvel {

int text_width(std::string_view text) {
  int columns = 0;
  // For example, "ab" is 2 columns or 12 px, one CJK character is also 12 px, and a code point
  // above U+FFFF is 24 px.
  for (char32_t cp : decode_utf8(text)) columns += cp >= 0x10000 ? 4 : (cp > 255 ? 2 : 1);
  return columns * kColumnPixels;
}

void show_name(WindowModel& ui, const std::string& text) {
  ui.bo_name.caption = text;
  ui.bo_name.rect.width = text_width(text);
  ui.bo_name.rect.left = (ui.bo_zt.sw() - ui.bo_name.rect.width) / 2;
}

void show_times(WindowModel& ui, const std::string& text) {
  ui.times.caption = text;
  ui.times.rect.width = text_width(text);
  ui.times.rect.left = ui.qvod.rect.width - ui.times.rect.width - 13;
}

std::string time_pair(int position, int duration) {
  return time_fmt(position) + " / " + time_fmt(duration);
}

}  // namespace morvel
