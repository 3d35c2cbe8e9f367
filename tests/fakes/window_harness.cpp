#include "tests/fakes/window_harness.h"

#include "common/ini_file.h"

namespace morvel::testing {

WindowHarness::WindowHarness() : pages(dir.path()), lists(dir.path(), pages) {
  pages.set_panes(&panes[3], &panes[4]);
  lists.ensure_list(kNetList);
  lists.ensure_list(kLocalList);

  // One main loop for the fakes that post work, as the window has one.
  inet.use_loop(loop);
  for (std::size_t i = 1; i < panes.size(); ++i) {
    panes[i].use_loop(loop);
    web_panes[i] = &panes[i];
  }
}

void WindowHarness::config(const std::string& key, const std::string& value,
                           const std::string& section) {
  ini_write(config_file, section, key, value);
}

}  // namespace morvel::testing
