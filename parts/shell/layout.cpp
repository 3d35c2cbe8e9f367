/*
 * Computes every control's rectangle in the window model from the window's inner size. form_resize
 * is the entry point: it skips minimized windows and hands compact mode to layout_compact.
 * Otherwise it raises the size to the minimum, then lays out the foot bar, the top row and pages,
 * the player and TV pages with their side panels, and last the player block. Each embedded pane's
 * area goes into pane_rects, widened by an overhang.
 */
#include "parts/shell/layout.h"

#include <algorithm>

#include "common/text.h"
#include "parts/shell/label_size.h"
#include "parts/shell/skin_faces.h"
#include "parts/shell/status_strip.h"

namespace morvel {

namespace {

constexpr int kSidePanelWidth = 202;

// A maximized window keeps the size the desktop gave it.
void raise_to(WindowModel& ui, int min_width, int min_height) {
  if (ui.maximized) return;
  ui.width_px = std::max(ui.width_px, min_width);
  ui.height_px = std::max(ui.height_px, min_height);
}

// A page with a view on the left and a 202-px panel on the right, split by a
// 3-px button whose face shows whether the panel is shown.
void place_side_panel(const Control& page, Control& panel, Control& view, Control& splitter, bool shown) {
  splitter.rect.width = 3;
  splitter.rect.height = 40;
  // The panel always sits at the page's right edge; only the view's width, the splitter's place
  // and its face cell change with `shown`.
  panel.move(page.rect.width - kSidePanelWidth, 0, kSidePanelWidth, page.sh());
  if (shown) {
    splitter.rect.left = page.rect.width - kSidePanelWidth;
    view.move(0, 0, splitter.rect.left, panel.sh());
    splitter.face = {kStripSplitter, 0, 0};
  } else {
    // When hidden, the splitter sits 4 px from the page's right edge, over the panel (page width
    // 800 gives 796), and the view takes the whole width.
    splitter.rect.left = page.rect.width - 4;
    view.move(0, 0, page.rect.width, panel.sh());
    splitter.face = {kStripSplitter, 3, 0};
  }
  // Centred with a height of 43 rather than 40: a page height of 500 gives top 228.
  splitter.move(splitter.rect.left, (page.rect.height - 43) / 2, 3, 40);
}

}  // namespace

// The pane reaches 2 px past each side of its container: a 300 x 200 box gives {-2, -2, 304, 204}.
Rect overhang(const Control& container) {
  return {-2, -2, container.sw() + 4, container.sh() + 4};
}

Rect list_overhang(const Control& container) {
  // A list pane starts at kListMargin instead of -2 and still ends 2 px past the right edge
  // (kListMargin + sw - kListMargin + 2 = sw + 2).
  return {kListMargin, -2, container.sw() - kListMargin + 2, container.sh() + 4};
}

void form_resize(WindowModel& ui, const ShellState& shell, int volume) {
  // Minimized windows keep their last layout.
  if (ui.minimized) return;
  if (shell.compact != CompactMode::Off) {
    layout_compact(ui, shell, volume);
    return;
  }
  raise_to(ui, kMinWidth, kMinHeight);
  // Order matters: layout_main_page reads player_page from layout_top, and layout_player_block
  // reads web_view_box from layout_main_page.
  paint_frame(ui);
  layout_top(ui);
  layout_main_page(ui, shell);
  layout_tv_page(ui, shell);
  ui.logo.move(12, 3);
  ui.title_label.move(50, 13);
  layout_player_block(ui, shell, volume);
}

void paint_frame(WindowModel& ui) {
  // A 43-px bar, 2 px in from each side, whose bottom is 3 px above the inner bottom.
  ui.foot_bar.move(2, ui.inner_height() - 46, ui.inner_width() - 4, 43);
  ui.foot_bar.face = {kStripFootBack, 0, 0, true};
}

void layout_top(WindowModel& ui) {
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  auto& b = ui.buttons;
  // The top-right buttons run right to left from 32 px off the right edge, 24 px apart, with 4 px
  // more between b[0] and b[5]. The tab buttons b[8], b[9], b[13] and b[14] are 100 px wide each,
  // starting at x 200.
  b[2].move(sw - 32, 4, 24, 24);
  b[1].move(b[2].rect.left - 24, 4, 24, 24);
  b[0].move(b[1].rect.left - 24, 4, 24, 24);
  b[5].move(b[0].rect.left - 28, 4, 24, 24);
  b[3].move(b[5].rect.left - 24, 4, 24, 24);
  b[4].move(b[3].rect.left - 24, 4, 24, 24);
  b[8].move(200, 0, 100, 37);
  b[9].move(b[8].rect.left + 100, 0, 100, 37);
  b[13].move(b[9].rect.left + 100, 0, 100, 37);
  b[14].move(b[13].rect.left + 100, 0, 100, 37);

  // All four pages share one area below the 39-px top row; 85 px of height go to the top row and
  // the foot bar.
  ui.player_page.move(2, 39, sw - 4, sh - 85);
  ui.catalog_page.move(2, 39, ui.player_page.sw(), ui.player_page.sh());
  ui.tv_page.move(2, 39, ui.player_page.sw(), ui.player_page.sh());
  ui.featured_page.move(2, 39, ui.catalog_page.sw(), ui.catalog_page.sh());

  ui.catalog_box.move(0, 0, ui.catalog_page.sw(), ui.catalog_page.sh());
  ui.catalog_loading.move(0, 0, ui.catalog_box.sw(), ui.catalog_box.sh());
  // Centred across the loading box, and 20 px above the middle of the page's height.
  ui.loading_picture.move((ui.catalog_loading.rect.width - ui.loading_picture.rect.width) / 2,
              (ui.catalog_page.rect.height - ui.loading_picture.rect.height) / 2 - 20);
  ui.pane_rects[kCatalogPane] = overhang(ui.catalog_box);
  ui.pane_rects[kFeaturedPane] = overhang(ui.featured_page);
}

void layout_main_page(WindowModel& ui, const ShellState& shell) {
  place_side_panel(ui.player_page, ui.side_panel, ui.main_view, ui.buttons[kSidePanelButton],
                   shell.side_panel_shown);
  ui.buttons[kSidePanelHeader].move(0, 0, kSidePanelWidth, 28);
  ui.buttons[kEpisodesTab].move(8, 4, 60, 21);
  ui.buttons[kTaskListTab].move(71, 4, 60, 21);
  ui.buttons[kLocalListTab].move(134, 4, 60, 21);
  ui.web_view_box.move(0, 0, ui.main_view.sw(), ui.main_view.sh());
  ui.web_view_close.move(ui.web_view_box.sw() - ui.web_view_close.sw(), 0);
  ui.side_footer.move(0, ui.side_panel.sh() - 20, ui.side_panel.sw(), 20);
  ui.side_footer_label.move(ui.side_footer.sw() - 80, 6);
  const Control& header = ui.buttons[kSidePanelHeader];
  ui.task_list_box.move(0, header.rect.top + header.rect.height, ui.side_panel.rect.width,
               ui.side_panel.rect.height - header.rect.height - ui.side_footer.sh());
  ui.local_list_box.move(0, ui.task_list_box.rect.top, ui.side_panel.rect.width, ui.task_list_box.rect.height);
  // The episodes list takes the local list's area, so kLocalListPane and kEpisodesPane get the
  // same rectangle.
  ui.episodes_box.rect = ui.local_list_box.rect;
  ui.pane_rects[kWebViewPane] = overhang(ui.web_view_box);
  ui.pane_rects[kTaskListPane] = list_overhang(ui.task_list_box);
  ui.pane_rects[kLocalListPane] = list_overhang(ui.episodes_box);
  ui.pane_rects[kEpisodesPane] = list_overhang(ui.episodes_box);
}

void layout_tv_page(WindowModel& ui, const ShellState& shell) {
  place_side_panel(ui.tv_page, ui.tv_channels_box, ui.tv_player_box, ui.buttons[kTvPanelButton],
                   shell.tv_panel_shown);
  ui.tv_close.move(ui.tv_player_box.sw() - ui.tv_close.sw(), 0);
  ui.pane_rects[kTvChannelsPane] = list_overhang(ui.tv_channels_box);
  ui.pane_rects[kTvPlayerPane] = overhang(ui.tv_player_box);
}

void layout_player_block(WindowModel& ui, const ShellState& shell, int volume) {
  if (ui.minimized) return;
  Control& block = ui.player_block;
  block.move(0, 0, ui.web_view_box.sw(), ui.web_view_box.sh());
  // Seek track at the block's bottom, the status strip right above it, and the video filling the
  // rest. Their heights are kept; only widths and tops change.
  ui.seek_track.move(0, block.sh() - ui.seek_track.rect.height, block.rect.width, ui.seek_track.rect.height);
  ui.status_strip.move(0, ui.seek_track.rect.top - ui.status_strip.rect.height, block.rect.width, ui.status_strip.rect.height);
  ui.video_box.move(0, 0, block.rect.width, ui.status_strip.rect.top);
  ui.video.rect = ui.video_cover.rect = {0, 0, ui.video_box.rect.width, ui.video_box.rect.height};
  ui.pause_box.rect = ui.video.rect;

  const Rect ad = ui.pause_box.rect;
  // The pause picture plus a 30-px gap is centred vertically, and the 468 x 60 ad box sits in that
  // gap's end below it.
  ui.pause_picture.move((ad.width - ui.pause_picture.rect.width) / 2, (ad.height - ui.pause_picture.rect.height - 30) / 2);
  ui.player_ad_box.move((ad.width - ui.player_ad_box.rect.width) / 2, ui.pause_picture.rect.top + ui.pause_picture.sh() + 30, 468, 60);
  ui.pane_rects[kPlayerAdPane] = overhang(ui.player_ad_box);
  // The 450 x 260 pause ad is centred in the video area.
  ui.pause_ad_box.move((ad.width - 450) / 2, (ad.height - 260) / 2, 450, 260);
  ui.pane_rects[kPauseAdPane] = overhang(ui.pause_ad_box);
  ui.next_notice.move(ui.pause_picture.rect.left, ui.pause_picture.rect.top + ui.pause_picture.rect.height + 10);

  // Only in compact mode is the status label sized to its caption.
  if (shell.compact != CompactMode::Off) {
    autosize(ui.status_label);
    ui.status_label.move(13, 3);
  }
  ui.time_label.move(block.rect.width - ui.time_label.rect.width - 13, 3);
  fit_now_playing(ui);
  ui.now_playing_label.rect.top = 3;
  ui.seek_downloaded.move(0, 0);

  // Transport buttons run left to right from x 20; b[6], b[3] and b[4] run right to left from the
  // window's right edge.
  auto& b = ui.transport_buttons;
  b[0].move(20, 0, 58, 43);
  b[1].move(b[0].rect.left + 65, 11, 25, 25);
  b[5].move(b[1].rect.left + 29, 11, 25, 25);
  b[7].move(b[5].rect.left + 29, 11, 25, 25);
  b[2].move(b[7].rect.left + 30, 11, 25, 25);
  ui.volume_track.move(b[2].rect.left + 26, 11, 80, 24);
  // Measured from the window's edge, not the foot bar's.
  b[6].move(ui.inner_width() - 47, 11, 25, 25);
  b[3].move(b[6].rect.left - 26, 11, 25, 25);
  b[4].move(b[3].rect.left - 26, 11, 25, 25);
  ui.foot_notice.move(470, 18);

  const int level = std::clamp(volume, 0, 100);
  // The knob moves with the volume clamped to 0..100: a track of 80, a knob of 10 and volume 50
  // give left 35. The level bar fills up to the knob.
  ui.volume_knob.move((ui.volume_track.rect.width - ui.volume_knob.rect.width) * level / 100, 6);
  ui.volume_level.move(0, 11, ui.volume_knob.rect.left, 2);
}

void show_title(WindowModel& ui, std::string title) {
  ui.title = std::move(title);
  ui.title_label.caption = ui.title;
  autosize(ui.title_label);
}

void fit_compact_title(WindowModel& ui) {
  // A playing item's name replaces the title first.
  if (!ui.now_playing.empty()) show_title(ui, ui.now_playing);
  // The width left of the close label, after a 50-px margin.
  const int room = ui.compact_close.rect.left - 50;
  // At most two lines over the picture: a longer name is cut.
  const int columns = 2 * room / kStripColumnPx - 1;
  // A title wider than two lines of room is cut to 2 * room / kStripColumnPx - 1 columns, at least
  // 1; with 7-px columns, room 140 gives 39.
  const std::string shown = room > 0 && text_width(ui.title) > 2 * room
                                ? shorten(ui.title, std::max(1, columns))
                                : ui.title;
  ui.compact_title.caption = shown;
  // The title label is autosized, so this asks whether the title fits on one line within the room.
  if (room < ui.title_label.rect.width) {
    // Wraps within the room left of the close glyph.
    ui.compact_title.rect.width = room;
    // The line count rounds up: 300 px of text in a room of 140 gives 3 lines, 36 px high.
    const int lines = (text_width(shown) + room - 1) / room;
    ui.compact_title.rect.height = std::max(1, lines) * kLabelHeight;
  } else {
    autosize(ui.compact_title);
  }
  ui.compact_title.move(13, 5);
}

void layout_compact(WindowModel& ui, const ShellState& shell, int volume) {
  // Below the 20-px strip holding the close label and the title, the page fills the window with
  // 2-px margins on each side and 3 px at the bottom.
  raise_to(ui, kCompactMinWidth, kCompactMinHeight);
  const int sw = ui.inner_width();
  const int sh = ui.inner_height();
  ui.compact_close.move(sw - ui.compact_close.rect.width - 10, 2);
  if (shell.compact == CompactMode::Player) {
    fit_compact_title(ui);
    ui.player_page.move(2, 20, sw - 4, sh - 23);
    ui.main_view.move(0, 0, ui.player_page.sw(), ui.player_page.sh());
    ui.web_view_box.move(0, 0, ui.main_view.sw(), ui.main_view.sh());
    ui.pane_rects[kWebViewPane] = overhang(ui.web_view_box);
    layout_player_block(ui, shell, volume);
  } else if (shell.compact == CompactMode::Tv) {
    ui.tv_page.move(2, 20, sw - 4, sh - 23);
    ui.tv_player_box.move(0, 0, ui.tv_page.sw(), ui.tv_page.sh());
    ui.pane_rects[kTvPlayerPane] = overhang(ui.tv_player_box);
  }
}

}  // namespace morvel
