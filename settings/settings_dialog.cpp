/*
 * Drives the settings dialog. Event handlers edit `model_` and ask the view to redraw through
 * `hooks_.refresh`. `Form_Load` fills the model from the config file. Apply writes the flags and
 * moves the download folder through `change_download_folder`. `busy_` makes the other handlers
 * return while a move is running and pending events are pumped. `save_path_` holds the folder last
 * known to be stored.
 */
#include "settings/settings_dialog.h"

#include "common/app_folder.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "engine/download_folder.h"
#include "panes/pane_menus.h"
#include "settings/folder_change.h"
#include "shell/shell_hooks.h"
#include "shell/skin_faces.h"

namespace morvel {

namespace {

constexpr const char* kTitle = "提示：";
constexpr const char* kStored = "缓存路径修改成功！";
constexpr const char* kNotStored = "缓存路径修改失败：设置文件无法写入。";

constexpr int kLinkColour = 0x0000FF;
constexpr int kLinkHoverColour = 0xFF0000;
constexpr int kTabColour = 0xDADADA;
constexpr int kTabSelectedColour = 0xFAAF41;

// The close mark has the cells of the main window's close button.
Face close_face(bool hover) { return {hover ? kStripTitleHover : kStripTitle, 120, 0}; }

}  // namespace

// Messages and folder picking go to the given `Dialogs` when one is passed, else to the window's
// own.
SettingsDialog::SettingsDialog(WindowParts& parts, SettingsDialogHooks hooks, Dialogs* dialogs)
    : parts_(parts), hooks_(std::move(hooks)), dialogs_(dialogs ? *dialogs : *parts.dialogs) {
  model_.guan = close_face(false);
}

void SettingsDialog::Form_Load() {
  d_z_Click(SettingsModel::kSettingsPage);
  model_.Check1 = read_flags(parts_.config_file);
  // "0" is the default when the config has no engine folder; `change_download_folder` treats it as
  // no outside engine.
  engine_dir_ = ini_read(parts_.config_file, "S_q", "qvodw", "0");
  save_path_ = download_folder_of(parts_.config_file, engine_dir_);
  // An empty stored folder shows the fallback folder in the box, but `save_path_` stays empty, so
  // the first Apply still moves the folder.
  model_.Text1 = save_path_.empty() ? media_fallback_folder() : save_path_;
  link_clicked_ = false;
  model_.L1.address = site_root(parts_.server);
  model_.L1.caption = kLinkPrefix + model_.L1.address;
  link_colours(false);
  refresh();
}

void SettingsDialog::d_z_Click(int i) {
  // An out-of-range tab index changes nothing and does not redraw.
  if (i < 0 || i >= static_cast<int>(model_.d_z.size())) return;
  // Every tab is reset first, so exactly one tab is highlighted afterwards.
  for (SettingsTab& tab : model_.d_z) {
    tab.background = kTabColour;
    tab.text_color = 0x000000;
  }
  SettingsTab& selected = model_.d_z[static_cast<std::size_t>(i)];
  selected.background = kTabSelectedColour;
  selected.text_color = 0xFFFFFF;
  model_.page = i;
  refresh();
}

void SettingsDialog::Check1_Click(int box, bool checked) {
  // A box whose caption is empty is not a shown flag and its click is ignored.
  if (flag_caption(box).empty()) return;
  model_.Check1[static_cast<std::size_t>(box)] = checked;
}

void SettingsDialog::Text1_Change(const std::string& text) { model_.Text1 = text; }

void SettingsDialog::Command1_Click() {
  if (busy_) return;
  const std::string picked = dialogs_.pick_folder(model_.Text1, kPickFolderTitle);
  // A cancelled picker leaves the box as it was.
  if (!picked.empty()) model_.Text1 = with_trailing_slash(picked);
  refresh();
}

void SettingsDialog::cmdApply_Click() {
  if (busy_) return;
  write_flags(parts_.config_file, model_.Check1);
  // A relative or empty entry is replaced by the fallback folder. The trailing slash makes the
  // comparison with `save_path_` ignore a missing final slash.
  if (!is_absolute_path(model_.Text1)) model_.Text1 = media_fallback_folder();
  model_.Text1 = with_trailing_slash(model_.Text1);
  // An unchanged folder skips the engine restart; the flags above are written anyway.
  if (model_.Text1 == save_path_) {
    refresh();
    return;
  }
  // `busy_` is set before the pump runs, so any click delivered during `run_pending` returns at
  // once instead of starting a second move.
  busy_ = true;
  model_.dengdeng = true;
  refresh();
  parts_.pump->run_pending();  // the waiting label paints before the engine is stopped
  const FolderChange change = change_download_folder(parts_, engine_dir_, model_.Text1);
  // `save_path_` changes only on success, so after a failed move the next Apply tries again.
  if (change == FolderChange::Stored) save_path_ = model_.Text1;
  model_.dengdeng = false;
  refresh();
  switch (change) {
    case FolderChange::Stored: dialogs_.message(kStored, kTitle); break;
    case FolderChange::NotStored: dialogs_.message(kNotStored, kTitle); break;
  }
  busy_ = false;
}

void SettingsDialog::cmdOK_Click() {
  if (busy_) return;
  // OK closes even when the apply reported a failure.
  cmdApply_Click();
  call(hooks_.unload);
}

void SettingsDialog::cmdCancel_Click() {
  // Cancel and the close mark are ignored while a move runs.
  if (!busy_) call(hooks_.unload);
}

void SettingsDialog::guan_Click() { cmdCancel_Click(); }

void SettingsDialog::guan_MouseMove(bool inside) {
  const Face face = close_face(inside);
  // Redraws only when the face actually changes, since mouse moves arrive often.
  if (face == model_.guan) return;
  model_.guan = face;
  refresh();
}

void SettingsDialog::L1_Click() {
  // Only web addresses go to the desktop (site_root gives nothing else).
  if (!model_.L1.address.empty()) parts_.shell->open_uri(model_.L1.address);
  link_clicked_ = true;
  link_colours(false);
  refresh();
}

void SettingsDialog::L1_MouseMove() {
  // After a click the link keeps its plain colours until the pointer passes over the panel.
  if (link_clicked_ || model_.L1.underline) return;
  link_colours(true);
  refresh();
}

void SettingsDialog::pz_MouseMove() {
  // Leaving the link for the panel clears the clicked state, so the next hover highlights it
  // again.
  const bool changed = link_clicked_ || model_.L1.underline;
  link_clicked_ = false;
  link_colours(false);
  if (changed) refresh();
}

void SettingsDialog::link_colours(bool hover) {
  model_.L1.text_color = hover ? kLinkHoverColour : kLinkColour;
  model_.L1.underline = hover;
}

void SettingsDialog::refresh() { call(hooks_.refresh); }

}  // namespace morvel
