/*
 * Builds a SettingsWindow and its SettingsDialog together on the first open and keeps them while
 * the dialog is open. The dialog's unload hook parks both in closed_. An idle callback then
 * destroys them after the closing handler has returned, so a later open starts fresh.
 */
#include "views/settings/settings_dialog_controller.h"

#include <glibmm/main.h>

#include "views/settings/settings_window.h"

namespace morvel {

SettingsDialogController::SettingsDialogController(const SettingsDialog::Deps& dialog,
                                                   Gtk::Window& owner, const ViewImages* images)
    : deps_(dialog), owner_(owner), images_(images) {}

// Without this, a pending idle sweep could run on a destroyed controller.
SettingsDialogController::~SettingsDialogController() { sweep_.disconnect(); }

void SettingsDialogController::open(SettingsPage page) {
  if (!dialog_) {
    auto window = std::make_unique<SettingsWindow>(owner_, images_);
    SettingsWindow* view = window.get();
    // The first hook mirrors the model into this view. The second closes this particular view,
    // which unload checks against the current one.
    SettingsDialogHooks hooks{[view] { view->sync(); }, [this, view] { unload(view); }};
    auto dialog = std::make_unique<SettingsDialog>(deps_, view->dialogs(), std::move(hooks));
    // Attached before load, so the window already points at the dialog when load runs.
    view->attach(*dialog);
    dialog->load();
    window_ = std::move(window);
    dialog_ = std::move(dialog);
  }
  // Only About maps to the about page; every other page opens the settings page.
  dialog_->select_page(page == SettingsPage::About ? SettingsModel::kAboutPage
                                                  : SettingsModel::kSettingsPage);
  window_->present();
}

void SettingsDialogController::repaint() {
  if (window_) window_->queue_draw();
}

void SettingsDialogController::unload(const SettingsWindow* view) {
  // Ignores a hook from a view that is no longer the current one.
  if (!window_ || window_.get() != view) return;
  window_->hide();
  // Not destroyed here, because unload runs inside the dialog's own handler.
  closed_.push_back({std::move(window_), std::move(dialog_)});
  // One idle sweep clears any number of closes; returning false disconnects it after one run.
  if (!sweep_.connected()) {
    sweep_ = Glib::signal_idle().connect([this] {
      closed_.clear();
      return false;
    });
  }
}

}  // namespace morvel
