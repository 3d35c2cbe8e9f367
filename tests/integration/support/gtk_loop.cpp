/*
 * Starts GTK once per process and runs its default main loop until a condition holds or a deadline
 * passes.
 */
#include "tests/integration/support/gtk_loop.h"

#include <gtk/gtk.h>
#include <gtkmm/main.h>

#include <clocale>
#include <stdexcept>

namespace morvel::testing {

void start_gtk() {
  // The static initialiser runs once; if it throws because there is no display, the next call
  // tries again.
  static const bool started = [] {
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("no display for GTK");
    Gtk::Main::init_gtkmm_internals();
    std::setlocale(LC_NUMERIC, "C");
    return true;
  }();
  static_cast<void>(started);
}

bool run_until(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // A regular wake-up so that a quiet loop still notices the deadline.
  const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool held = done();
  while (!held && std::chrono::steady_clock::now() < end) {
    // Blocks until some source fires; the 20 ms tick bounds how long that takes.
    g_main_context_iteration(nullptr, TRUE);
    held = done();
  }
  g_source_remove(tick);
  return held;
}

}  // namespace morvel::testing
