// Time from set_url + play to the first picture MpvPlayer draws into its
// window, for a clip given on the command line. Each run uses a new player in
// a new window; the engine's start is timed apart from the open.
#include <gtk/gtk.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/mpv_player.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Iterates the main loop until the condition holds; false after 30 s.
template <typename Done>
bool run_until(Done done) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  const guint tick = g_timeout_add(5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && Clock::now() < end) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return done();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CLIP [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string clip = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  std::setlocale(LC_NUMERIC, "C");

  std::vector<double> starts, firsts;
  for (int run = 1; run <= runs; ++run) {
    Gtk::Window window;
    window.set_default_size(640, 360);
    const auto created = Clock::now();
    auto player = std::make_unique<morvel::MpvPlayer>();
    const double start_ms = ms_since(created);
    window.add(player->widget());
    window.show_all();
    if (!run_until([&] { return player->widget().get_realized(); })) return 1;

    const auto asked = Clock::now();
    player->set_url(clip);
    player->play();
    if (!run_until([&] { return player->frames_drawn() > 0; })) {
      std::fprintf(stderr, "run %d: no picture within 30 s\n", run);
      return 1;
    }
    const double first_ms = ms_since(asked);
    std::printf("run %d: engine start %.1f ms, set_url+play to first picture %.1f ms\n", run,
                start_ms, first_ms);
    starts.push_back(start_ms);
    firsts.push_back(first_ms);
    player.reset();
  }
  std::printf("median of %d: engine start %.1f ms, first picture %.1f ms\n", runs, median(starts),
              median(firsts));
  return 0;
}
