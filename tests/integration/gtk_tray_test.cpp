#include "adapters/linux/gtk_tray.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

namespace morvel::testing {
namespace {

// Under the test display there is neither a tray nor a notification service:
// the icon is never embedded and balloons go nowhere, without an error.
TEST(GtkTray, WithoutATrayTheIconIsUnavailableAndBalloonsAreQuiet) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  GtkTray tray;
  EXPECT_FALSE(tray.available());
  tray.add("Morvel");
  while (gtk_events_pending()) gtk_main_iteration();
  tray.set_tip("Morvel - 1");
  tray.balloon("Morvel提示:", "开始缓冲下一集！");
  tray.remove();
  EXPECT_FALSE(tray.available());
}

}  // namespace
}  // namespace morvel::testing
