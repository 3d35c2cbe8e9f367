/*
 * Backs the settings dialog's model. load() reads the flags and the download folder from the
 * configuration; the event methods change only the model and call the view's refresh hook.
 * apply_clicked writes the flags and moves the folder through change_download_folder, and busy_
 * guards the buttons while that move pumps window events.
 */
#include "parts/settings/settings_dialog.h"

#include "common/app_folder.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "parts/engine/download_folder.h"
#include "parts/panes/pane_menus.h"
#include "ports/dialogs.h"
#include "ports/event_pump.h"
#include "ports/shell_launcher.h"
#include "parts/settings/folder_change.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/skin_faces.h"

namespace morvel {

namespace {

constexpr const char* kTitle = "提示：";
constexpr const char* kStored = "缓存路径修改成功！";
constexpr const char* kStoredForNextStart =
    "缓存路径修改成功！\n新路径从下次启动起生效。";
constexpr const char* kNotStored = "缓存路径修改失败：设置文件无法写入。";

constexpr int kLinkColour = 0x0000FF;
constexpr int kLinkHoverColour = 0xFF0000;
constexpr int kTabColour = 0xDADADA;
constexpr int kTabSelectedColour = 0xFAAF41;

// The close mark has the cells of the main window's close button.
Face close_face(bool hover) { return {hover ? kStripTitleHover : kStripTitle, 120, 0}; }

}  // namespace

SettingsDialog::SettingsDialog(const Deps& deps, Dialogs& dialogs, SettingsDialogHooks hooks)
    : deps_(deps), hooks_(std::move(hooks)), dialogs_(dialogs) {
  model_.close_mark = close_face(false);
}

void SettingsDialog::load() {
  select_page(SettingsModel::kSettingsPage);
  model_.checks = read_flags(deps_.config_file);
  engine_dir_ = config_text(deps_.config_file, config::kEngineFolder);
  save_path_ = download_folder_of(deps_.config_file, engine_dir_);
  // With no stored folder the box shows the media fallback folder, but save_path_ stays empty, so
  // Apply then moves the folder.
  model_.folder_text = save_path_.empty() ? media_fallback_folder() : save_path_;
  link_clicked_ = false;
  model_.site_link.address = site_root(deps_.server);
  model_.site_link.caption = kLinkPrefix + model_.site_link.address;
  link_colours(false);
  refresh();
}

void SettingsDialog::select_page(int i) {
  // An index outside the tabs is ignored; otherwise every tab is reset before the chosen one is
  // coloured.
  if (i < 0 || i >= static_cast<int>(model_.tabs.size())) return;
  for (SettingsTab& tab : model_.tabs) {
    tab.background = kTabColour;
    tab.text_color = 0x000000;
  }
  SettingsTab& selected = model_.tabs[static_cast<std::size_t>(i)];
  selected.background = kTabSelectedColour;
  selected.text_color = 0xFFFFFF;
  model_.page = i;
  refresh();
}

void SettingsDialog::box_toggled(int box, bool checked) {
  if (flag_caption(box).empty()) return;
  model_.checks[static_cast<std::size_t>(box)] = checked;
}

void SettingsDialog::folder_edited(const std::string& text) { model_.folder_text = text; }

void SettingsDialog::browse_folder() {
  if (busy_) return;
  const std::string picked = dialogs_.pick_folder(model_.folder_text, kPickFolderTitle);
  // A cancelled picker leaves the box as it was.
  if (!picked.empty()) model_.folder_text = with_trailing_slash(picked);
  refresh();
}

void SettingsDialog::apply_clicked() {
  if (busy_) return;
  // The flags are written on every Apply, even when the folder is left unchanged.
  write_flags(deps_.config_file, model_.checks);
  // A non-absolute entry falls back to the media folder. The trailing slash is added before
  // comparing, so an unchanged folder returns without touching the engine.
  if (!is_absolute_path(model_.folder_text)) model_.folder_text = media_fallback_folder();
  model_.folder_text = with_trailing_slash(model_.folder_text);
  if (model_.folder_text == save_path_) {
    refresh();
    return;
  }
  // busy_ is set before pumping, so clicks that arrive during the pump or the move are ignored.
  busy_ = true;
  model_.dengdeng = true;
  refresh();
  deps_.pump.run_pending();  // the waiting label paints before the engine is stopped
  const FolderChange change = change_download_folder(
      deps_.config_file, deps_.processes, deps_.shell, engine_dir_, model_.folder_text);
  // Only Stored updates save_path_. After StoredForNextStart the old value stays, so a later Apply
  // with the same folder stores it again.
  if (change == FolderChange::Stored) save_path_ = model_.folder_text;
  model_.dengdeng = false;
  refresh();
  switch (change) {
    case FolderChange::Stored: dialogs_.message(kStored, kTitle); break;
    case FolderChange::StoredForNextStart: dialogs_.message(kStoredForNextStart, kTitle); break;
    case FolderChange::NotStored: dialogs_.message(kNotStored, kTitle); break;
  }
  busy_ = false;
}

void SettingsDialog::ok_clicked() {
  if (busy_) return;
  apply_clicked();
  // apply_clicked returns only after its message, so the dialog unloads after the move, or right
  // away when the folder is unchanged.
  call(hooks_.unload);
}

void SettingsDialog::cancel_clicked() {
  if (!busy_) call(hooks_.unload);
}

void SettingsDialog::close_clicked() { cancel_clicked(); }

void SettingsDialog::close_hover(bool inside) {
  const Face face = close_face(inside);
  // No refresh when the face is already right, since hover events repeat.
  if (face == model_.close_mark) return;
  model_.close_mark = face;
  refresh();
}

void SettingsDialog::site_link_clicked() {
  // Only web addresses go to the desktop (site_root gives nothing else).
  if (!model_.site_link.address.empty()) deps_.shell.open_uri(model_.site_link.address);
  // After a click the link keeps its plain colours until the pointer passes over the page, which
  // clears link_clicked_.
  link_clicked_ = true;
  link_colours(false);
  refresh();
}

void SettingsDialog::site_link_hover() {
  if (link_clicked_ || model_.site_link.underline) return;
  link_colours(true);
  refresh();
}

void SettingsDialog::page_hover() {
  // The view is refreshed only if the link was clicked or highlighted.
  const bool changed = link_clicked_ || model_.site_link.underline;
  link_clicked_ = false;
  link_colours(false);
  if (changed) refresh();
}

void SettingsDialog::link_colours(bool hover) {
  model_.site_link.text_color = hover ? kLinkHoverColour : kLinkColour;
  model_.site_link.underline = hover;
}

void SettingsDialog::refresh() { call(hooks_.refresh); }

}  // namespace morvel
