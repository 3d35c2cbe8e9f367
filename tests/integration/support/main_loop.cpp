/*
 * Sets up GTK and gtkmm once per process and spins the default main context until a condition
 * holds or a limit passes.
 */
#include "tests/integration/support/main_loop.h"

#include <gtk/gtk.h>
#include <gtkmm/main.h>

namespace morvel::testing {

void init_gtk() {
  static const bool ready = [] {
    // Unlike gtk_init_check, gtk_init ends the process when there is no display.
    gtk_init(nullptr, nullptr);
    Gtk::Main::init_gtkmm_internals();
    return true;
  }();
  static_cast<void>(ready);
}

bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Wakes the blocking iteration now and then to look at the clock.
  const guint wake = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; },
                                   nullptr);
  // Checked before iterating, so a condition already met returns without running the loop.
  bool ok = done();
  while (!ok && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    ok = done();
  }
  g_source_remove(wake);
  return ok;
}

}  // namespace morvel::testing
