#include "shell/status_strip.h"

#include "common/text.h"

namespace morvel {

void center_name_label(WindowModel& ui) {
  ui.bo_name.rect.width = display_width(ui.bo_name.caption) * kStripColumnPx;
  ui.bo_name.rect.left = (ui.bo_zt.sw() - ui.bo_name.rect.width) / 2;
}

void show_now_playing(WindowModel& ui, const std::string& caption) {
  ui.bo_name.caption = caption;
  center_name_label(ui);
}

void reset_play_strip(WindowModel& ui) {
  ui.gunt1.rect.left = 0;
  ui.gunt2.rect.width = 0;
  ui.huan.rect.left = 0;
  ui.huan.rect.width = 0;
  show_now_playing(ui, "");
  ui.times.rect.left = ui.qvod.rect.width - ui.times.rect.width - 13;
  ui.times.caption.clear();
}

}  // namespace morvel
