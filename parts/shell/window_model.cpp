/*
 * Builds the window's design-time state: a tooltip and size for each indexed button, then the
 * fixed rectangles, captions and visibility of the named controls. Many lefts and widths start at
 * 0 and are set later by the layout.
 */
#include "parts/shell/window_model.h"

namespace morvel {

// The window as designed, before the first layout.
WindowModel::WindowModel() {
  // Indexed by WindowButton value; an empty entry leaves that button without a tooltip.
  const char* button_tips[16] = {"最小化", "最大化", "关闭", "精简模式", "置顶", "菜单", "关闭侧栏", "",
                              "", "", "", "", "", "", "", "关闭侧栏"};
  for (int i = 0; i < 16; ++i) {
    buttons[i].tooltip = button_tips[i];
    // Every button starts at the origin as 24 x 24; the lines below override tabs, side tabs,
    // splitters and the side panel header.
    buttons[i].rect = {0, 0, 24, 24};
  }
  for (int i : {kLocalListTab, kEpisodesTab, kTaskListTab}) buttons[i].rect = {0, 4, 60, 21};
  for (int i : {kCatalogTab, kPlayerTab, kTvTab, kFeaturedTab}) buttons[i].rect = {0, 0, 100, 37};
  buttons[kSidePanelButton].rect = buttons[kTvPanelButton].rect = {0, 0, 3, 40};
  buttons[kSidePanelHeader].rect = {0, 0, 202, 28};

  const char* transport_tips[8] = {"播放", "停止", "静音", "全屏", "打开文件", "上一集", "侧栏", "下一集"};
  for (int i = 0; i < 8; ++i) {
    transport_buttons[i].tooltip = transport_tips[i];
    transport_buttons[i].rect = {0, 11, 25, 25};
  }
  // The play/pause button is larger than the other transport buttons and sits at top 0 instead of
  // 11.
  transport_buttons[kPlayPause].rect = {20, 0, 58, 43};

  logo.rect = {12, 3, 32, 32};
  title_label.rect = {50, 13, 80, 12};
  // Copies the title string, which defaults to kProgramTitle; later changes to title do not reach
  // the label on their own.
  title_label.caption = title;
  tip_box.visible = false;
  tip_label.rect = {2, 2, 40, 12};
  tip_label.text_color = 0x000000;  // dark text on the light tooltip box
  compact_close.rect = {0, 2, 16, 16};
  compact_close.visible = false;
  compact_title.rect = {13, 5, 80, 12};
  compact_title.visible = false;

  // Of the four pages only the catalog page starts visible; show_tabs overwrites these from
  // ShellState on each sync.
  player_page.visible = tv_page.visible = featured_page.visible = false;
  catalog_loading.visible = true;
  catalog_box.visible = false;
  loading_picture.rect = {0, 0, 180, 50};
  web_view_box.visible = false;
  web_view_close.rect = tv_close.rect = {0, 0, 18, 18};
  tv_close.visible = false;
  side_footer_label.rect = {0, 6, 70, 12};
  side_footer_label.caption = "∴ 管理任务";
  side_footer_label.text_color = 0x5A5A5A;
  // Only the task list box starts visible among the side pages, matching the task footer caption
  // set above.
  local_list_box.visible = episodes_box.visible = false;

  pause_box.visible = true;
  pause_picture.rect = {0, 0, 200, 80};
  player_ad_box.rect = {0, 0, 468, 60};
  player_ad_box.visible = false;
  pause_ad_box.rect = {0, 0, 450, 260};
  pause_ad_box.visible = false;
  next_notice.rect = {0, 0, 200, 12};
  next_notice.caption = "正准备播放下一集，请稍后...";
  next_notice.visible = false;
  video_box.visible = false;

  // The strip, seek track and played part start with zero width, and the layout sets their widths
  // later.
  status_strip.rect = {0, 0, 0, 22};
  status_label.rect = {13, 3, 120, 12};
  status_label.caption = "准备就绪";
  time_label.rect = {0, 3, 90, 12};
  time_label.caption = "00:00 /00:00";
  now_playing_label.rect = {0, 3, 0, 12};
  seek_track.rect = {0, 0, 0, 7};
  seek_thumb.rect = {0, 0, 10, 7};
  seek_played.rect = {0, 0, 0, 7};
  seek_downloaded.rect = {0, 0, 0, 7};
  volume_track.rect = {0, 11, 80, 24};
  volume_knob.rect = {0, 6, 10, 10};
  volume_level.rect = {0, 11, 0, 2};

  foot_bar.rect = {2, 0, 0, 43};
  foot_notice.rect = {470, 18, 300, 12};
  foot_notice.text_color = 0xFF8000;
  foot_notice.visible = false;
}

}  // namespace morvel
