#pragma once
#include <array>
#include <string>

#include "parts/shell/control.h"
#include "parts/shell/shell_state.h"
#include "contracts/window_ids.h"

namespace morvel {

// The title band's words when nothing names the playing item there.
inline constexpr const char* kProgramTitle = "Morvel 1.0";

// Every control of the main window, by its name, and the window's own state.
// Geometry is in pixels.
struct WindowModel {
  // The window itself.
  std::string caption = "Morvel";  // its title, also the tray icon's tooltip
  int width_px = 990;
  int height_px = 655;
  int left_px = 0;
  int top_px = 0;
  bool maximized = false;
  bool minimized = false;
  bool shown = true;        // false while hidden to the tray
  bool topmost = false;     // kept above the others (ShellState::kept_above)
  int work_width = 0;       // desktop work area, pixels
  int work_height = 0;
  int screen_width = 0;
  int screen_height = 0;
  int inner_width() const { return width_px; }
  int inner_height() const { return height_px; }

  // Compact mode (ShellState::compact, for the view's frame), whether the first skin is applied, and the skin (0 or 1)
  // whose image strips the faces are cut from.
  CompactMode compact = CompactMode::Off;
  bool laid_out = false;
  int skin = 0;

  // Title buttons, tabs, side tabs and splitters, by WindowButton.
  std::array<Control, 16> buttons{};
  // Foot-bar buttons, by TransportButton.
  std::array<Control, 8> transport_buttons{};

  // Title band: logo, title, the tooltip box of the title buttons, and the
  // close mark and title shown in compact mode.
  Control logo, title_label, tip_box, tip_label, compact_close, compact_title;
  // The foot-bar button whose tooltip the tip box shows (-1: none, or another
  // control's): its tooltip may change under the pointer (play / pause).
  int tip_transport = -1;
  // The four pages, one per main tab.
  Control catalog_page, player_page, tv_page, featured_page;
  Control catalog_box, catalog_loading, loading_picture;              // catalog
  // The player page: the main view (web view or player block) and the side
  // panel with its three side pages and footer.
  Control main_view, side_panel, web_view_box, web_view_close, side_footer, side_footer_label;
  Control task_list_box, local_list_box, episodes_box;                 // side pages
  Control tv_player_box, tv_channels_box, tv_close;                    // TV page
  // Player block: the video and its cover, the pause box with its picture
  // and advertisement slots, the next-episode notice.
  Control player_block, video_box, video, video_cover, pause_box, pause_picture, player_ad_box,
      pause_ad_box, next_notice;
  Control status_strip, status_label, time_label, now_playing_label;
  // The whole now-playing text; now_playing_label shows what fits the strip.
  std::string now_playing;
  // What the title band says: the program's name, or in compact mode the
  // playing item's (title_label shows it; the compact title cuts it).
  std::string title = kProgramTitle;
  Control seek_track, seek_thumb, seek_played, seek_downloaded;      // seek bar
  Control volume_track, volume_knob, volume_level;                    // volume
  // Foot bar and its notice label.
  Control foot_bar, foot_notice;
  // Pane rectangles inside their containers, by PaneSlot.
  std::array<Rect, kPaneCount + 1> pane_rects{};

  WindowModel();
};

}  // namespace morvel
