/*
 * Describes the main window's widget hierarchy as one flat table of ControlNode entries, built
 * once. Each node gives its name and its parent's name (empty for top level), kind, background
 * colour (-1 for none), pane number and glyph flag. It also holds a getter that finds its Control
 * in whichever WindowModel it is given. Every parent is listed before its children. The getters
 * resolve at call time rather than holding pointers, so one table serves any model.
 */
#include "views/shell/control_tree.h"

namespace morvel {

namespace {

using Get = std::function<Control*(WindowModel&)>;

Get member(Control WindowModel::*m) {
  // Returns the address of the member inside the model passed at call time.
  return [m](WindowModel& ui) { return &(ui.*m); };
}
Get window_button(int i) {
  // The index picks the entry of ui.buttons when the getter runs.
  return [i](WindowModel& ui) { return &ui.buttons[static_cast<std::size_t>(i)]; };
}
Get transport_button(int i) {
  return [i](WindowModel& ui) { return &ui.transport_buttons[static_cast<std::size_t>(i)]; };
}

constexpr int kDark = 0x212121;
constexpr int kBlack = 0x000000;

std::vector<ControlNode> build() {
  using K = ControlKind;
  std::vector<ControlNode> t;
  // Nodes added here carry pane number 0 and glyph false.
  auto add = [&](std::string name, std::string parent, K kind, Get get, int bg = -1) {
    t.push_back({std::move(name), std::move(parent), kind, bg, 0, std::move(get), false});
  };
  auto pane = [&](int n, std::string parent) {
    // Pane nodes are named "pane" plus their number, have no getter and no background, and mark
    // where a web pane goes.
    t.push_back({"pane" + std::to_string(n), std::move(parent), K::Pane, -1, n, nullptr, false});
  };

  // Pages under the title band; one visible at a time.
  add("catalog_page", "", K::Container, member(&WindowModel::catalog_page), kDark);
  add("catalog_box", "catalog_page", K::Container, member(&WindowModel::catalog_box), kDark);
  // Pane numbers follow no order along the table: 1, 2, 8, 7, 5, 3, 4, 10, 11, 9.
  pane(1, "catalog_box");
  add("catalog_loading", "catalog_page", K::Container, member(&WindowModel::catalog_loading), kDark);
  add("loading_picture", "catalog_loading", K::Painted, member(&WindowModel::loading_picture));

  add("player_page", "", K::Container, member(&WindowModel::player_page), kDark);
  add("main_view", "player_page", K::Container, member(&WindowModel::main_view), kDark);
  add("web_view_box", "main_view", K::Container, member(&WindowModel::web_view_box), kDark);
  pane(2, "web_view_box");
  add("web_view_close", "web_view_box", K::Painted, member(&WindowModel::web_view_close));
  add("player_block", "main_view", K::Container, member(&WindowModel::player_block), kBlack);
  add("video_box", "player_block", K::Container, member(&WindowModel::video_box), kBlack);
  add("video", "video_box", K::Player, member(&WindowModel::video));
  add("video_cover", "video_box", K::Painted, member(&WindowModel::video_cover));
  add("pause_box", "player_block", K::Container, member(&WindowModel::pause_box), kBlack);
  add("pause_picture", "pause_box", K::Painted, member(&WindowModel::pause_picture));
  add("player_ad_box", "pause_box", K::Container, member(&WindowModel::player_ad_box), kBlack);
  pane(8, "player_ad_box");
  add("pause_ad_box", "pause_box", K::Container, member(&WindowModel::pause_ad_box), kBlack);
  pane(7, "pause_ad_box");
  add("next_notice", "pause_box", K::Painted, member(&WindowModel::next_notice));
  add("status_strip", "player_block", K::Container, member(&WindowModel::status_strip), 0x161616);
  add("status_label", "status_strip", K::Painted, member(&WindowModel::status_label));
  add("now_playing_label", "status_strip", K::Painted, member(&WindowModel::now_playing_label));
  add("time_label", "status_strip", K::Painted, member(&WindowModel::time_label));
  add("seek_track", "player_block", K::Container, member(&WindowModel::seek_track), 0x3A3A3A);
  add("seek_downloaded", "seek_track", K::Painted, member(&WindowModel::seek_downloaded), 0x5C5C5C);
  add("seek_played", "seek_track", K::Painted, member(&WindowModel::seek_played), kSkinAccent);
  add("seek_thumb", "seek_track", K::Painted, member(&WindowModel::seek_thumb), 0xE8E8E8);
  add("side_panel", "player_page", K::Container, member(&WindowModel::side_panel), kDark);
  // These names are fixed strings and are not derived from the index constants they map to.
  add("button10", "side_panel", K::Painted, window_button(kSidePanelHeader));
  add("button11", "side_panel", K::Painted, window_button(kEpisodesTab));
  add("button12", "side_panel", K::Painted, window_button(kTaskListTab));
  add("button7", "side_panel", K::Painted, window_button(kLocalListTab));
  add("episodes_box", "side_panel", K::Container, member(&WindowModel::episodes_box), kDark);
  pane(5, "episodes_box");
  add("task_list_box", "side_panel", K::Container, member(&WindowModel::task_list_box), kDark);
  pane(3, "task_list_box");
  add("local_list_box", "side_panel", K::Container, member(&WindowModel::local_list_box), kDark);
  pane(4, "local_list_box");
  add("side_footer", "side_panel", K::Container, member(&WindowModel::side_footer), 0x1B1B1B);
  add("side_footer_label", "side_footer", K::Painted, member(&WindowModel::side_footer_label));
  // The splitter sits on the panel's left edge: above it, so it stays in sight.
  add("button6", "player_page", K::Painted, window_button(kSidePanelButton));

  add("tv_page", "", K::Container, member(&WindowModel::tv_page), kDark);
  add("tv_player_box", "tv_page", K::Container, member(&WindowModel::tv_player_box), kBlack);
  pane(10, "tv_player_box");
  add("tv_close", "tv_page", K::Painted, member(&WindowModel::tv_close));
  add("tv_channels_box", "tv_page", K::Container, member(&WindowModel::tv_channels_box), kDark);
  pane(11, "tv_channels_box");
  add("button15", "tv_page", K::Painted, window_button(kTvPanelButton));

  add("featured_page", "", K::Container, member(&WindowModel::featured_page), kDark);
  pane(9, "featured_page");

  // The foot bar with the transport buttons and the volume slider.
  add("foot_bar", "", K::Container, member(&WindowModel::foot_bar), 0x1E1E1E);
  // transport0 through transport7 map to transport_buttons[0] through [7].
  for (int i = 0; i < 8; ++i) add("transport" + std::to_string(i), "foot_bar", K::Painted, transport_button(i));
  // No background argument, so it is left at -1.
  add("volume_track", "foot_bar", K::Container, member(&WindowModel::volume_track));
  add("volume_level", "volume_track", K::Painted, member(&WindowModel::volume_level), kSkinAccent);
  add("volume_knob", "volume_track", K::Painted, member(&WindowModel::volume_knob));
  add("foot_notice", "foot_bar", K::Painted, member(&WindowModel::foot_notice));

  // The title band, above the pages.
  add("logo", "", K::Painted, member(&WindowModel::logo));
  add("title_label", "", K::Painted, member(&WindowModel::title_label));
  // Here the name carries the index, so "button8" maps to buttons[8], in the listed order.
  for (int i : {8, 9, 13, 14, 0, 1, 2, 3, 4, 5}) {
    add("button" + std::to_string(i), "", K::Painted, window_button(i));
  }
  add("compact_title", "", K::Painted, member(&WindowModel::compact_title));
  add("compact_close", "", K::Painted, member(&WindowModel::compact_close));
  // t.back() is the node just added, so only compact_close gets the glyph flag.
  t.back().glyph = true;
  add("tip_box", "", K::Container, member(&WindowModel::tip_box), 0xFFFFE1);
  add("tip_label", "tip_box", K::Painted, member(&WindowModel::tip_label));
  return t;
}

}  // namespace

const std::vector<ControlNode>& control_tree() {
  // Built on the first call; every later call returns the same vector, and C++ makes the static
  // initialisation run once even with concurrent callers.
  static const std::vector<ControlNode> tree = build();
  return tree;
}

}  // namespace morvel
