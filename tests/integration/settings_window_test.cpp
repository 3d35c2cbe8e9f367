/*
 * Drives the settings dialog controller against a real GTK owner window and checks the dialog
 * through its named widgets and its drawn pixels. Helpers search the widget tree by name, find the
 * visible top-level by its title, tell which of three named pages is visible, and capture the
 * window after a fresh draw. The fixture starts GTK before building any widget member, shows the
 * owner, and builds the controller from the harness's services, the owner and a skin image set.
 * Each test opens a page, waits with run_until until the dialog is mapped, then inspects it.
 */
#include "views/settings/settings_dialog_controller.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/container.h>
#include <gtkmm/main.h>

#include <cstdlib>

#include "common/ini_file.h"
#include "views/shell/skin_view_images.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/main_loop.h"

namespace morvel::testing {
namespace {

// Depth-first search that checks the root before its children, in child order; the first match
// wins, and nullptr means no widget in the subtree has that name.
Gtk::Widget* find_named(Gtk::Widget& root, const std::string& name) {
  if (root.get_name() == name) return &root;
  // Only containers are descended into; any other widget is a leaf here.
  if (auto* container = dynamic_cast<Gtk::Container*>(&root)) {
    for (Gtk::Widget* child : container->get_children()) {
      if (Gtk::Widget* found = find_named(*child, name)) return found;
    }
  }
  return nullptr;
}

Gtk::Window* settings_window() {
  // Only a visible window counts, so once the dialog is hidden this returns nullptr even if the
  // window object still exists.
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    if (w->get_title() == "软件设置" && w->get_visible()) return w;
  }
  return nullptr;
}

// The page whose container is shown, -1 for none or more than one.
int shown_page(Gtk::Window& window) {
  int shown = -1;
  for (int i = 0; i < 3; ++i) {
    Gtk::Widget* page = find_named(window, "pz" + std::to_string(i));
    if (page && page->get_visible()) {
      // A second visible page ends the search at once: with pz0 and pz1 both visible, the loop
      // returns -1 at i = 1.
      if (shown >= 0) return -1;
      shown = i;
    }
  }
  return shown;
}

// Waits until the window has drawn itself anew, then reads what it shows.
Glib::RefPtr<Gdk::Pixbuf> capture(Gtk::Window& window) {
  bool drawn = false;
  // Connected with after set to true, so the flag is raised only once the default drawing has run;
  // returning false lets later handlers run too.
  auto connection = window.signal_draw().connect(
      [&drawn](const Cairo::RefPtr<Cairo::Context>&) {
        drawn = true;
        return false;
      },
      true);
  window.queue_draw();
  run_until([&] { return drawn && window.get_mapped(); });
  // The handler holds a reference to the local flag, so it must be disconnected before this
  // function returns.
  connection.disconnect();
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  // Reads back from the GDK window at its allocated size, after pending events have been handled
  // so the frame is complete.
  return Gdk::Pixbuf::create(window.get_window(), 0, 0, window.get_allocated_width(),
                             window.get_allocated_height());
}

struct Rgb {
  int r, g, b;
  bool near(const Rgb& o) const {
    // Each channel may differ by at most 2: (100,50,0) is near (102,48,1) but not (103,50,0).
    return std::abs(r - o.r) <= 2 && std::abs(g - o.g) <= 2 && std::abs(b - o.b) <= 2;
  }
};

Rgb pixel(const Glib::RefPtr<Gdk::Pixbuf>& image, int x, int y) {
  // Byte offset is y times the rowstride plus x times the channel count; with a rowstride of 2100
  // and 3 channels, pixel (6,27) starts at byte 56718. A fourth (alpha) channel is ignored.
  const guint8* p = image->get_pixels() + y * image->get_rowstride() + x * image->get_n_channels();
  return {p[0], p[1], p[2]};
}

struct SettingsWindowTest : ::testing::Test {
  void SetUp() override {
    owner.set_default_size(700, 500);
    owner.show();
  }
  void TearDown() override {
    // Drains pending events so the hide takes effect before the next test builds its windows.
    owner.hide();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  }

  bool gtk_ready = (init_gtk(), true);   // before any widget
  WindowHarness h;
  Gtk::Window owner;
  SkinViewImages images;
  // Members are built in declaration order, so the controller, which is given the harness parts,
  // the owner and the images, must come after all of them.
  SettingsDialogController settings{{.config_file = h.config_file,
                                     .server = h.server,
                                     .processes = h.processes,
                                     .shell = h.shell,
                                     .pump = h.pump},
                                    owner,
                                    &images};
};

TEST_F(SettingsWindowTest, OpensOverTheMainWindowAtTheAskedPageAndCancelCloses) {
  h.config("s_size", "1");
  h.config("quit", "2");
  // A snapshot of the stored file, taken before the dialog opens, so cancelling can be checked to
  // leave it byte for byte unchanged.
  const std::string config = h.dir.read("config.dll");
  settings.open(SettingsPage::Settings);
  ASSERT_TRUE(run_until([] { return settings_window() && settings_window()->get_mapped(); }));
  Gtk::Window& window = *settings_window();
  EXPECT_EQ(window.get_transient_for(), &owner);
  EXPECT_FALSE(window.get_decorated());
  EXPECT_EQ(shown_page(window), 1);
  EXPECT_FALSE(dynamic_cast<Gtk::CheckButton*>(find_named(window, "Check1_0"))->get_active());
  EXPECT_TRUE(dynamic_cast<Gtk::CheckButton*>(find_named(window, "Check1_5"))->get_active());

  settings.open(SettingsPage::About);
  EXPECT_EQ(settings_window(), &window);   // the same dialog, turned to the about page
  EXPECT_EQ(shown_page(window), 0);

  dynamic_cast<Gtk::Button*>(find_named(window, "cmdCancel"))->clicked();
  // Both the controller's own state and the absence of a visible window are required, so a window
  // hidden while the controller still counts as open fails.
  EXPECT_TRUE(run_until([this] { return !settings.is_open() && !settings_window(); }));
  EXPECT_EQ(h.dir.read("config.dll"), config);
}

TEST_F(SettingsWindowTest, TheTabRowIsAsWideAsItsPage) {
  settings.open(SettingsPage::Settings);
  ASSERT_TRUE(run_until([] { return settings_window() && settings_window()->get_mapped(); }));
  Gtk::Window& window = *settings_window();
  // Returns the widget's allocation, its position and size within the window.
  const auto box = [&](const std::string& name) {
    return find_named(window, name)->get_allocation();
  };
  const Gtk::Allocation page = box("pz1");
  // From left to right: the settings, the cache folder, the about page.
  const Gtk::Allocation first = box("d_z1");
  const Gtk::Allocation middle = box("d_z2");
  const Gtk::Allocation last = box("d_z0");
  // The tab row matches the page exactly: the left edges line up and the last tab's right edge is
  // the page's right edge.
  EXPECT_EQ(first.get_x(), page.get_x());
  EXPECT_EQ(last.get_x() + last.get_width(), page.get_x() + page.get_width());
  EXPECT_EQ(first.get_y() + first.get_height(), page.get_y()) << "the row sits on the page";
  // Strict comparisons require a gap between neighbouring tabs, not merely no overlap.
  EXPECT_LT(first.get_x() + first.get_width(), middle.get_x());
  EXPECT_LT(middle.get_x() + middle.get_width(), last.get_x());
}

TEST_F(SettingsWindowTest, PaintsTheFrameOfTheAppliedSkin) {
  // When the variable is unset, no screenshots are written.
  const char* out = std::getenv("MORVEL_SCREENSHOTS");   // a folder for the docs' pictures
  settings.open(SettingsPage::Settings);
  ASSERT_TRUE(run_until([] { return settings_window() && settings_window()->get_mapped(); }));
  Gtk::Window& window = *settings_window();
  for (int skin : {0, 1}) {
    // The skin is switched and then repainted explicitly before each capture.
    images.set_skin(skin);
    settings.repaint();
    const auto shot = capture(window);
    ASSERT_TRUE(shot);
    const auto frame = images.strip(0);
    // The top-left corner is copied unscaled from the frame image.
    EXPECT_TRUE(pixel(shot, 6, 27).near(pixel(frame, 6, 27))) << "skin " << skin;
    // Saves for example settings-skin1.png in the given folder.
    if (out) shot->save(std::string(out) + "/settings-skin" + std::to_string(skin) + ".png", "png");
  }
}

}  // namespace
}  // namespace morvel::testing
