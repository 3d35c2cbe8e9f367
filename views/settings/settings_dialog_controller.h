#pragma once
#include <gtkmm/window.h>
#include <sigc++/connection.h>

#include <memory>
#include <vector>

#include "parts/settings/settings_dialog.h"
#include "parts/shell/shell_hooks.h"
#include "views/shell/view_events.h"

namespace morvel {

class SettingsWindow;

// Opens, repaints and closes the settings dialog over the main window. The
// dialog is made anew at each opening (it loads the configuration then) and
// destroyed when it closes; only what Apply wrote survives it.
class SettingsDialogController {
public:
  // `dialog` is what each dialog made here works with.
  SettingsDialogController(const SettingsDialog::Deps& dialog, Gtk::Window& owner,
                           const ViewImages* images);
  ~SettingsDialogController();

  // Shows the dialog modeless over the main window at a page and gives it the
  // focus. An open dialog keeps what the user changed and only turns to the page.
  void open(SettingsPage page);
  // Repaints the dialog's skinned frame and close mark (after a skin change).
  void repaint();
  bool is_open() const { return window_ != nullptr; }

private:
  struct Open {
    std::unique_ptr<SettingsWindow> window;
    std::unique_ptr<SettingsDialog> dialog;
  };
  void unload(const SettingsWindow* view);

  SettingsDialog::Deps deps_;
  Gtk::Window& owner_;
  const ViewImages* images_;
  std::unique_ptr<SettingsWindow> window_;
  std::unique_ptr<SettingsDialog> dialog_;
  // Closed dialogs, destroyed once the handler that closed them has returned.
  std::vector<Open> closed_;
  sigc::connection sweep_;
};

}  // namespace morvel
