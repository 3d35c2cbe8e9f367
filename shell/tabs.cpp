/*
 * Maps tab indices to their page controls and switches between them by swapping the button faces,
 * the page visibility and the stored current index.
 */
#include "shell/tabs.h"

#include "shell/skin_faces.h"

namespace morvel {

namespace {

Control* page_of_tab(WindowModel& ui, int index) {
  switch (index) {
    case kCatalogTab: return &ui.catalog_page;
    case kPlayerTab: return &ui.player_page;
    case kTvTab: return &ui.tv_page;
    case kFeaturedTab: return &ui.featured_page;
    default: return nullptr;
  }
}

Control* page_of_side_tab(WindowModel& ui, int index) {
  switch (index) {
    case kEpisodesTab: return &ui.episodes_box;
    case kTaskListTab: return &ui.task_list_box;
    case kLocalListTab: return &ui.local_list_box;
    default: return nullptr;
  }
}

}  // namespace

void tab_select(WindowModel& ui, int index, bool force) {
  Control* page = page_of_tab(ui, index);
  // An index with no page does nothing. If the stored current tab has no page, there is no old
  // page to restore.
  if (!page || (index == ui.cur_tab && !force)) return;
  if (Control* old_page = page_of_tab(ui, ui.cur_tab)) {
    ui.buttons[ui.cur_tab].face = {kStripTab, tab_cell(ui.cur_tab), 0};
    // When forced, the old page stays visible; for a repaint of the current tab that is the new
    // page anyway.
    if (!force) old_page->visible = false;
  }
  ui.buttons[index].face = {kStripTabSelected, tab_cell(index), 0};
  page->visible = true;
  ui.cur_tab = index;
}

void side_tab_select(WindowModel& ui, int index, bool force) {
  Control* page = page_of_side_tab(ui, index);
  if (!page || (index == ui.cur_side_tab && !force)) return;
  // Unlike the main tabs, the old side page is hidden even when forced.
  if (Control* old_page = page_of_side_tab(ui, ui.cur_side_tab)) {
    ui.buttons[ui.cur_side_tab].face = {kStripSideTabs, side_tab_column(ui.cur_side_tab),
                                    kSideTabNormalRow};
    old_page->visible = false;
  }
  ui.buttons[index].face = {kStripSideTabs, side_tab_column(index), kSideTabSelectedRow};
  page->visible = true;
  ui.side_footer_label.caption = index == kLocalListTab ? "∴ 清空列表" : "∴ 管理任务";
  // Recorded last, so the old index above is still available while the previous tab is restored.
  ui.cur_side_tab = index;
}

}  // namespace morvel
