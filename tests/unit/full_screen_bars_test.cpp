// Where the transport bar and the status float over the full-screen video.
#include "parts/shell/full_screen_bars.h"

#include <gtest/gtest.h>

#include "parts/shell/layout.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"

namespace morvel {
namespace {

TEST(FullScreenBars, StackOnTheBottomEdgeCentredWithTheirWindowWidths) {
  WindowModel ui;
  ui.width_px = 990;
  ui.height_px = 655;
  form_resize(ui, ShellState{}, 50);
  ASSERT_GT(ui.foot_bar.rect.width, 0);
  ASSERT_GT(ui.status_strip.rect.width, 0);
  const FullScreenBars bars = full_screen_bars(ui, 1600, 1000);
  EXPECT_EQ(bars.foot_bar, (Rect{(1600 - ui.foot_bar.rect.width) / 2, 1000 - ui.foot_bar.rect.height,
                                 ui.foot_bar.rect.width, ui.foot_bar.rect.height}));
  // Each sits right on top of the one below, as in the window.
  EXPECT_EQ(bars.seek_track.top + bars.seek_track.height, bars.foot_bar.top);
  EXPECT_EQ(bars.status_strip.top + bars.status_strip.height, bars.seek_track.top);
  EXPECT_EQ(bars.seek_track.width, ui.seek_track.rect.width);
  EXPECT_EQ(bars.status_strip.left, (1600 - ui.status_strip.rect.width) / 2);

  EXPECT_TRUE(bars.contains(800, 999));
  EXPECT_TRUE(bars.contains(800, bars.status_strip.top));
  EXPECT_FALSE(bars.contains(800, bars.status_strip.top - 1)) << "the video above them";
  EXPECT_FALSE(bars.contains(bars.foot_bar.left - 1, 999));
}

}  // namespace
}  // namespace morvel
