#pragma once
#include <functional>
#include <string>

#include "parts/settings/settings_model.h"

namespace morvel {

class Dialogs;
class EventPump;
class ProcessTable;
class ShellLauncher;

inline constexpr const char* kSettingsCaption = "软件设置";
inline constexpr const char* kPickFolderTitle = "请选择影片下载存放的文件夹";
inline constexpr const char* kWaitText = "正在改变影片缓冲路径，请稍后...";
inline constexpr const char* kLinkPrefix = "官方网址: ";

// What the dialog asks of its view.
struct SettingsDialogHooks {
  std::function<void()> refresh;  // mirror the model now (before events are pumped)
  std::function<void()> unload;   // close the dialog
};

// The settings dialog: the eight on/off settings, the engine's download
// folder and the about page. Nothing is written before Apply or OK.
class SettingsDialog {
public:
  struct Deps {
    const std::string& config_file;
    const std::string& server;     // the site link's address comes from it
    ProcessTable& processes;       // a folder move ends the engine's processes
    ShellLauncher& shell;          // ... starts its transfer process, opens the link
    EventPump& pump;
  };

  // `dialogs` shows the folder picker and the messages over the dialog's own
  // window.
  SettingsDialog(const Deps& deps, Dialogs& dialogs, SettingsDialogHooks hooks);

  const SettingsModel& model() const { return model_; }

  void load();
  void select_page(int i);                        // select page i
  void box_toggled(int box, bool checked);     // the user toggled a box
  void folder_edited(const std::string& text);   // the user edited the folder
  void browse_folder();                        // browse for the folder
  void apply_clicked();
  void ok_clicked();
  void cancel_clicked();
  void close_clicked();
  void close_hover(bool inside);
  void site_link_clicked();
  void site_link_hover();
  void page_hover();                          // the pointer is over a page

private:
  void refresh();
  void link_colours(bool hover);

  Deps deps_;
  SettingsDialogHooks hooks_;
  Dialogs& dialogs_;
  SettingsModel model_;
  std::string engine_dir_;  // "qvodw" as loaded: "0" when never found
  std::string save_path_;   // the download folder as loaded or last applied
  bool link_clicked_ = false;
  // While Apply moves the folder, window events still run: the buttons, the
  // close mark and the picker wait until it is done.
  bool busy_ = false;
};

}  // namespace morvel
