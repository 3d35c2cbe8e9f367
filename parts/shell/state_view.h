#pragma once
#include <optional>

#include "parts/shell/menu_model.h"
#include "parts/shell/shell_state.h"
#include "parts/shell/window_model.h"
#include "contracts/playback_state.h"

namespace morvel {

// The window's texts that say what a click will do, as the user reads them.
// Decisions never read them back: they read the state they are made from.
struct StateCaptions {
  const char* play = "播放";             // paused or stopped: a click plays
  const char* pause = "暂停";            // playing: a click pauses
  const char* mute = "静音";
  const char* unmute = "取消静音";
  const char* on_top = "置顶";
  const char* off_top = "取消置顶";
  const char* hide_panel = "关闭侧栏";   // a splitter whose panel is shown
  const char* show_panel = "显示侧栏";
  const char* compact = "精简模式";      // the player menu's compact item
  const char* leave_compact = "退出精简";
};

// Derives, inside the view's sync, the captions, tooltips and faces that follow
// the playback's and the shell's state (the way a media player's controller
// computes its play icon from the paused flag), and the tabs' faces and pages
// from the selected tabs. A face that can be hovered is set when its state
// changes, so that a hovered face stays hovered meanwhile.
class StateView {
public:
  explicit StateView(StateCaptions captions = {}) : captions_(captions) {}

  void show(WindowModel& ui, MenuModel& menus, const ShellState& shell, const PlaybackState& playback);

private:
  StateCaptions captions_;
  std::optional<bool> playing_, muted_, on_top_;
};

}  // namespace morvel
