/*
 * Pairs each main tab with its page and each side tab with its side list in two fixed tables, so
 * the membership tests and show_tabs walk the same pairs. show_tabs rebuilds every tab's face and
 * page visibility from ShellState on each call, leaving exactly one page per table shown when the
 * selected tab belongs to that table.
 */
#include "parts/shell/tabs.h"

#include <array>

#include "parts/shell/skin_faces.h"

namespace morvel {

namespace {

struct TabPage {
  WindowButton tab;
  // A member pointer into WindowModel, so one table serves any model; it is read as (ui.*page).
  Control WindowModel::*page;
};

constexpr std::array<TabPage, 4> kMainTabs{{{kCatalogTab, &WindowModel::catalog_page},
                                            {kPlayerTab, &WindowModel::player_page},
                                            {kTvTab, &WindowModel::tv_page},
                                            {kFeaturedTab, &WindowModel::featured_page}}};
constexpr std::array<TabPage, 3> kSideTabs{{{kEpisodesTab, &WindowModel::episodes_box},
                                            {kTaskListTab, &WindowModel::task_list_box},
                                            {kLocalListTab, &WindowModel::local_list_box}}};

template <std::size_t N>
bool among(const std::array<TabPage, N>& tabs, WindowButton button) {
  for (const TabPage& t : tabs) {
    if (t.tab == button) return true;
  }
  return false;
}

}  // namespace

bool is_main_tab(WindowButton button) { return among(kMainTabs, button); }
bool is_side_tab(WindowButton button) { return among(kSideTabs, button); }

void show_tabs(WindowModel& ui, const ShellState& shell) {
  for (const TabPage& t : kMainTabs) {
    const bool selected = t.tab == shell.tab;
    // Main tabs keep their own cell and swap between the normal and selected strips.
    ui.buttons[t.tab].face = {selected ? kStripTabSelected : kStripTab, tab_cell(t.tab), 0};
    (ui.*t.page).visible = selected;
  }
  for (const TabPage& t : kSideTabs) {
    const bool selected = t.tab == shell.side_tab;
    // Side tabs share one strip and keep their column; selection changes only the row.
    ui.buttons[t.tab].face = {kStripSideTabs, side_tab_column(t.tab),
                              selected ? kSideTabSelectedRow : kSideTabNormalRow};
    (ui.*t.page).visible = selected;
  }
  // Only the local list tab gets the clearing caption; the other two side tabs share the task
  // caption.
  ui.side_footer_label.caption = shell.side_tab == kLocalListTab ? "∴ 清空列表" : "∴ 管理任务";
}

}  // namespace morvel
