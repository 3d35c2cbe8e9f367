#include "panes/pane_events.h"

#include "common/text.h"
#include "panes/links.h"
#include "shell/window_model.h"
#include "window/pane_state.h"

namespace morvel {

PaneEvents::PaneEvents(WindowParts& parts) : parts_(parts) {}

void PaneEvents::catalog_loaded() {
  WindowModel& ui = *parts_.ui;
  if (parts_.panes->catalog_failed != 1 && !ui.catalog_box.visible) {
    ui.catalog_box.visible = true;
    ui.catalog_loading.visible = false;
  }
}

void PaneEvents::catalog_failed(const std::string& url) {
  if (!contains(url, parts_.server)) return;
  parts_.ui->catalog_box.visible = false;
  parts_.ui->loading_picture.picture = "load_error";
  parts_.ui->catalog_loading.visible = true;
  parts_.panes->catalog_failed = 1;
}

void PaneEvents::pause_ad_failed() {
  parts_.ui->pause_ad_box.visible = false;
  parts_.ui->pause_picture.visible = true;
  parts_.panes->pause_ad_slot = 1;
}

void PaneEvents::stop_ad_failed() {
  parts_.ui->player_ad_box.visible = false;
  parts_.panes->player_ad_slot = 1;
}

void PaneEvents::context_menu(int pane, const std::string& href) {
  switch (pane) {
    case 1:
      parts_.window->popup_menu("catalog");
      break;
    case 3:
      if (contains(href, kOpenScheme)) {
        parts_.panes->selected_link = href;
        parts_.window->popup_menu("list_entry");
      }
      break;
    case 7:
      if (!parts_.player->url().empty()) parts_.window->popup_menu("player");
      break;
    default:
      break;
  }
}

}  // namespace morvel
