/*
 * Checks the edge-band helpers classify_edge, in_edge_zone and edge_band, then FrameMouse, which
 * turns presses and moves on the frameless window into cursors and drag actions. MouseFixture
 * loads the shell at 990 x 655 px so that FrameMouse shares the harness's window model, shell
 * state, playback and config file. Resize cases change the window size through
 * WindowShell::window_resized and read the stored h_w and h_h back from S_q.
 */
#include "parts/shell/frame_mouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "common/ini_file.h"
#include "parts/shell/edge_zone.h"
#include "tests/unit/shell_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;
using Drag = FrameAction::Drag;

// The window size that ShellFixture::load() gives by default; edge cases are placed relative to
// it.
constexpr int SW = 990;
constexpr int SH = 655;

TEST(EdgeZone, EveryPartOfTheThreePixelBandHasItsEdgeAndCursor) {
  struct Case { int x, y; WindowEdge edge; Cursor cursor; };
  // Corners take diagonal cursors, top and bottom north-south, left and right west-east; the
  // interior gives None with the arrow.
  const Case cases[] = {
      {2, 2, WindowEdge::TopLeft, Cursor::NorthWestSouthEast},
      {SW - 2, SH - 2, WindowEdge::BottomRight, Cursor::NorthWestSouthEast},
      {SW / 2, 1, WindowEdge::Top, Cursor::NorthSouth},
      {SW / 2, SH - 1, WindowEdge::Bottom, Cursor::NorthSouth},
      {1, SH / 2, WindowEdge::Left, Cursor::WestEast},
      {SW - 1, SH / 2, WindowEdge::Right, Cursor::WestEast},
      {SW - 2, 2, WindowEdge::TopRight, Cursor::NorthEastSouthWest},
      {2, SH - 2, WindowEdge::BottomLeft, Cursor::NorthEastSouthWest},
      {SW / 2, SH / 2, WindowEdge::None, Cursor::Arrow},
      // The band is 3 px wide on every side: pixels 0-2 on the left and top,
      // the last three on the right and bottom.
      {2, 100, WindowEdge::Left, Cursor::WestEast},
      {3, 100, WindowEdge::None, Cursor::Arrow},
      {SW - 3, 100, WindowEdge::Right, Cursor::WestEast},
      {SW - 4, 100, WindowEdge::None, Cursor::Arrow},
      {100, 2, WindowEdge::Top, Cursor::NorthSouth},
      {100, 3, WindowEdge::None, Cursor::Arrow},
      {100, SH - 3, WindowEdge::Bottom, Cursor::NorthSouth},
      {100, SH - 4, WindowEdge::None, Cursor::Arrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classify_edge(c.x, c.y, SW, SH), (EdgeZone{c.edge, c.cursor})) << c.x << "," << c.y;
    // in_edge_zone must agree with classify_edge in every case.
    EXPECT_EQ(in_edge_zone(c.x, c.y, SW, SH), c.edge != WindowEdge::None) << c.x << "," << c.y;
  }
}

TEST(EdgeZone, TheBandsRectanglesCoverExactlyTheBand) {
  // For three window sizes, including a tiny one, every pixel must lie inside some edge_band
  // rectangle exactly when in_edge_zone says so. ASSERT stops at the first mismatch rather than
  // reporting thousands.
  for (const auto& [sw, sh] : {std::pair{SW, SH}, std::pair{500, 300}, std::pair{20, 10}}) {
    const auto band = edge_band(sw, sh);
    for (int y = 0; y < sh; ++y) {
      for (int x = 0; x < sw; ++x) {
        const bool covered = std::any_of(band.begin(), band.end(), [&](const Rect& r) {
          return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
        });
        ASSERT_EQ(covered, in_edge_zone(x, y, sw, sh)) << sw << "x" << sh << " at " << x << "," << y;
      }
    }
  }
}

struct MouseFixture : ShellFixture {
  // load() applies skin 0 and sizes the window to SW x SH before FrameMouse reads it.
  MouseFixture() { load(); }
  FrameMouse mouse{h.ui, h.shell_state, h.playback, h.config_file, hooks};
  // An absent key reads as "0".
  std::string saved(const char* key) { return ini_read(h.config_file, "S_q", key, "0"); }
};

TEST(FrameMouse, APressInTheBandStartsAResizeFromThatEdge) {
  MouseFixture f;
  // Button 1 in the band starts a resize from that edge; the centre gives an empty action.
  EXPECT_EQ(f.mouse.mouse_down(1, 2, 2), (FrameAction{Cursor::NorthWestSouthEast, Drag::Resize, WindowEdge::TopLeft}));
  EXPECT_EQ(f.mouse.mouse_down(1, SW - 2, SH - 2),
            (FrameAction{Cursor::NorthWestSouthEast, Drag::Resize, WindowEdge::BottomRight}));
  EXPECT_EQ(f.mouse.mouse_down(1, SW / 2, 1), (FrameAction{Cursor::NorthSouth, Drag::Resize, WindowEdge::Top}));
  EXPECT_EQ(f.mouse.mouse_down(1, SW / 2, SH / 2), FrameAction{});
  // A maximised window is not resized from its edge.
  f.h.ui.maximized = true;
  EXPECT_EQ(f.mouse.mouse_down(1, 2, 2), FrameAction{});
}

TEST(FrameMouse, DraggingTheSurfaceMovesTheWindowUnlessMaximised) {
  MouseFixture f;
  EXPECT_EQ(f.mouse.mouse_move(true, 400, 100).drag, Drag::Move);
  // With the button held, the bottom band at y = SH - 2 still moves the window, while the top band
  // at y = 2 gives no drag.
  EXPECT_EQ(f.mouse.mouse_move(true, 400, SH - 2).drag, Drag::Move);
  EXPECT_EQ(f.mouse.mouse_move(true, 400, 2).drag, Drag::None);
  // Without the button only a cursor is given: the empty action in the centre, west-east at the
  // left edge.
  EXPECT_EQ(f.mouse.mouse_move(false, 400, 100), FrameAction{});
  EXPECT_EQ(f.mouse.mouse_move(false, 2, 100), (FrameAction{Cursor::WestEast}));
  f.h.ui.maximized = true;
  EXPECT_EQ(f.mouse.mouse_move(true, 400, 100), FrameAction{});
}

TEST(FrameMouse, AnotherButtonSwallowsTheNextClick) {
  MouseFixture f;
  // Button 3 returns nothing but arms the playback click guard; the next left press clears it.
  EXPECT_EQ(f.mouse.mouse_down(3, 2, 2), FrameAction{});
  EXPECT_TRUE(f.h.playback.click_guard.armed());
  f.mouse.mouse_down(1, 400, 100);
  EXPECT_FALSE(f.h.playback.click_guard.armed());
}

TEST(FrameMouse, AnEdgeResizeStoresTheSizeItLeavesOutsideCompactMode) {
  MouseFixture f;
  f.mouse.mouse_down(1, SW - 1, SH - 1);
  f.mouse.mouse_move(true, SW + 40, SH + 30);   // still dragging
  // Nothing is stored while the button is held.
  EXPECT_EQ(f.saved("h_w"), "0");
  f.shell.window_resized(1100, 700);
  // Releasing (a move without the button) stores the size times 15: 1100 x 15 = 16500 and 700 x 15
  // = 10500.
  f.mouse.mouse_move(false, 1098, 698);
  EXPECT_EQ(f.saved("h_w"), "16500");
  EXPECT_EQ(f.saved("h_h"), "10500");

  // In compact mode the size is not stored.
  MouseFixture compact;
  compact.h.playback.view_mode = kPlayerView;
  compact.shell.press_window_button(kCompactButton);   // before any sync copies it to the model
  ASSERT_EQ(compact.h.shell_state.compact, CompactMode::Player);
  compact.mouse.mouse_down(1, 2, 2);
  compact.shell.window_resized(500, 400);
  // In compact mode h_w stays unwritten.
  compact.mouse.mouse_up();
  EXPECT_EQ(compact.saved("h_w"), "0");
}

TEST(FrameMouse, AnEdgeResizeEndingOutsideTheWindowStoresItsSizeAsItGoes) {
  MouseFixture f;
  f.mouse.window_resized();  // no resize under way: nothing stored
  EXPECT_EQ(f.saved("h_w"), "0");
  f.mouse.mouse_down(1, SW - 1, SH - 1);
  f.shell.window_resized(1000, 600);
  // During an edge resize each window_resized stores the current size: 1000 x 15 = 15000 and 600 x
  // 15 = 9000, then 950 x 15 = 14250.
  f.mouse.window_resized();
  EXPECT_EQ(f.saved("h_w"), "15000");
  EXPECT_EQ(f.saved("h_h"), "9000");
  f.shell.window_resized(950, 500);
  f.mouse.window_resized();
  EXPECT_EQ(f.saved("h_w"), "14250");
}

TEST(FrameMouse, MovingOverTheSurfaceResetsTheLinkLabels) {
  MouseFixture f;
  int resets = 0;
  f.hooks.notice_hover_reset = [&] { ++resets; };
  // Both labels start in another colour so the reset to their plain colours is visible, and the
  // hook must fire once per move.
  f.h.ui.compact_close.text_color = f.h.ui.side_footer_label.text_color = 0x800000;
  f.mouse.mouse_move(false, 400, 100);
  EXPECT_EQ(f.h.ui.compact_close.text_color, 0xFFFFFF);
  EXPECT_EQ(f.h.ui.side_footer_label.text_color, 0x5A5A5A);
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace morvel
