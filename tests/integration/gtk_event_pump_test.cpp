#include "adapters/linux/gtk_event_pump.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace morvel {
namespace {

// A playing video keeps the main loop busy for good (a frame to draw, then
// the next). The pump lets what waits run, and returns soon all the same.
TEST(GtkEventPump, RunsWhatWaitsButDoesNotFollowAnEndlessStream) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  int runs = 0;
  const guint source = g_idle_add(
      [](gpointer count) -> gboolean {
        ++*static_cast<int*>(count);
        g_usleep(5000);  // a frame's work
        return G_SOURCE_CONTINUE;
      },
      &runs);
  GtkEventPump().run_pending();
  g_source_remove(source);
  EXPECT_GE(runs, 1);
  // Ended by its time budget (about ten such frames), not after its thousand.
  EXPECT_LT(runs, GtkEventPump::kMaxIterations / 10);
}

}  // namespace
}  // namespace morvel
