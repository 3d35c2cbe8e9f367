#pragma once
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <array>
#include <memory>
#include <vector>

#include "adapters/linux/gtk_dialogs.h"
#include "parts/settings/settings_dialog.h"
#include "views/shell/painted_control.h"

namespace morvel {

class SettingsSurface;
class SettingsTabLabel;

// The settings dialog's window: borderless, owned by the main window, painted
// with the main window's skin frame. It mirrors the dialog's model (sync) and
// hands what the user does to the dialog. Widgets carry the names of the
// dialog's controls ("pz1", "Check1_5", "Text1", "cmdOK", ...).
class SettingsWindow : public Gtk::Window, private ViewEventSink {
public:
  static constexpr int kWidth = 440;
  static constexpr int kHeight = 380;

  SettingsWindow(Gtk::Window& owner, const ViewImages* images);
  ~SettingsWindow() override;

  // From now on the user's actions go to `dialog` and sync mirrors its model.
  void attach(SettingsDialog& dialog);
  void sync();
  // Message boxes and the folder picker over this window.
  Dialogs& dialogs() { return dialogs_; }

protected:
  bool on_delete_event(GdkEventAny* event) override;
  bool on_key_press_event(GdkEventKey* event) override;

private:
  void build_title();
  void build_tabs();
  void build_settings_page();
  void build_cache_page();
  void build_about_page();
  void build_buttons();
  Gtk::Fixed& add_page(int index);
  Gtk::Label& add_label(Gtk::Fixed& parent, const std::string& markup, int x, int y);

  // ViewEventSink: the close mark's mouse.
  void on_mouse(const std::string& control, const MouseEvent& event) override;
  bool on_key(Key) override { return false; }
  void on_resized(int, int) override {}
  void on_moved(int, int) override {}
  void on_window_state(bool, bool) override {}
  void on_close_request() override {}

  SettingsDialog* dialog_ = nullptr;
  GtkDialogs dialogs_;
  ViewContext context_;
  Control guan_;
  bool syncing_ = false;

  std::unique_ptr<SettingsSurface> surface_;
  std::vector<std::unique_ptr<Gtk::Widget>> owned_;
  std::array<SettingsTabLabel*, 3> tabs_{};
  std::array<Gtk::Fixed*, 3> pages_{};
  std::array<Gtk::CheckButton*, kSettingsBoxCount> boxes_{};
  PaintedControl* guan_widget_ = nullptr;
  Gtk::Entry* folder_ = nullptr;
  Gtk::Label* waiting_ = nullptr;
  Gtk::Label* link_ = nullptr;
};

}  // namespace morvel
