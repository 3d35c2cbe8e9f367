/*
 * Tests AppliedLook, which remembers the last look applied to a control. Given a new WidgetLook,
 * it returns the WidgetChanges needed to reach it: move, resize, show/hide, repaint and caption.
 * Only fields that differ from the remembered look set a flag, and applying the same look twice
 * asks for nothing. forget clears the memory, so the next look is treated as new.
 */
#include "parts/shell/widget_changes.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvel {
namespace {

Control label() {
  Control c;
  c.rect = {10, 20, 100, 16};
  c.caption = "准备就绪";
  // Face strip 3, x 0, y 16, not stretched.
  c.face = {3, 0, 16, false};
  return c;
}

TEST(WidgetChanges, EverythingIsAChangeUntilALookIsApplied) {
  AppliedLook applied;
  const WidgetChanges first = applied.apply(WidgetLook::of(label()));
  // With nothing applied yet, every flag is set.
  EXPECT_TRUE(first.move && first.resize && first.show_hide && first.repaint && first.caption);
  applied.forget();
  // After forget, the same look counts as new again and repaints.
  EXPECT_TRUE(applied.apply(WidgetLook::of(label())).repaint);
}

TEST(WidgetChanges, OnlyWhatDiffersFromTheAppliedLookIsDone) {
  struct Case {
    const char* what;
    std::function<void(Control&)> change;
    bool move, resize, show_hide, repaint, caption;
  };
  const Case cases[] = {
      {"nothing", [](Control&) {}, false, false, false, false, false},
      {"left", [](Control& c) { c.rect.left = 11; }, true, false, false, false, false},
      {"top", [](Control& c) { c.rect.top = 0; }, true, false, false, false, false},
      {"width", [](Control& c) { c.rect.width = 99; }, false, true, false, false, false},
      {"height", [](Control& c) { c.rect.height = 0; }, false, true, false, false, false},
      {"hidden", [](Control& c) { c.visible = false; }, false, false, true, false, false},
      {"caption", [](Control& c) { c.caption = "已暂停"; }, false, false, false, true, true},
      {"face cell", [](Control& c) { c.face.x = 16; }, false, false, false, true, false},
      {"face strip", [](Control& c) { c.face.strip = 4; }, false, false, false, true, false},
      {"stretch", [](Control& c) { c.face.stretch = true; }, false, false, false, true, false},
      {"picture", [](Control& c) { c.picture = "load_error"; }, false, false, false, true, false},
      {"colour", [](Control& c) { c.text_color = 0xFF8000; }, false, false, false, true, false},
      {"underline", [](Control& c) { c.underline = true; }, false, false, false, true, false},
      // Neither is painted by the window's controls.
      {"tooltip", [](Control& c) { c.tooltip = "暂停"; }, false, false, false, false, false},
      {"enabled", [](Control& c) { c.enabled = false; }, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    AppliedLook applied;
    Control control = label();
    applied.apply(WidgetLook::of(control));
    c.change(control);
    const WidgetChanges got = applied.apply(WidgetLook::of(control));
    EXPECT_EQ(got.move, c.move) << c.what;
    EXPECT_EQ(got.resize, c.resize) << c.what;
    EXPECT_EQ(got.show_hide, c.show_hide) << c.what;
    EXPECT_EQ(got.repaint, c.repaint) << c.what;
    EXPECT_EQ(got.caption, c.caption) << c.what;
    // any() counts move, resize, show_hide and repaint but not caption, which in these cases
    // always comes with repaint.
    EXPECT_EQ(got.any(), c.move || c.resize || c.show_hide || c.repaint) << c.what;
    // Applied once, the same look asks for nothing more.
    EXPECT_FALSE(applied.apply(WidgetLook::of(control)).any()) << c.what;
  }
}

}  // namespace
}  // namespace morvel
