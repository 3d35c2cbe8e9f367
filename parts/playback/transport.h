#pragma once
#include "contracts/commands.h"

namespace morvel {

class ProgressReports;

class Dialogs;
class ListFiles;
class Player;
class Timer;
struct PaneState;
struct ShellState;
struct PlaybackState;
class StatusText;
class FootBar;

inline constexpr const char* kOpenFileTitle = "选择播放文件";
inline constexpr const char* kOpenFileFilter =
    "影音文件|*.rm;*.rmvb;*.wmv;*.mp3;*wma;*mid;*wav;*mpg;*mp4|所有文件|*.*";

// The eight transport commands under the video (play/pause, stop, mute, full
// screen, open a file, previous episode, sidebar, next episode) and the switch
// of the main area between web view, player and TV view.
class Transport : public TransportCommands {
public:
  struct Deps {
    Player& player;
    Dialogs& dialogs;
    ListFiles& lists;            // an opened file joins the local list; a stop stores the position
    FootBar& foot_bar;           // the play strip a stop resets, the tooltip box
    StatusText& status;
    const ShellState& shell_state;   // the selected tab; full screen takes the window off the top
    PlaybackState& playback;     // its own: playing, muted, the view shown, cover or video
    const PaneState& panes;      // whether the pause's advertising box is enabled
    Timer& monitor_timer;
    ProgressReports& progress;   // a pause and a stop are told to the library server
    EpisodeCommands& episodes;
    PaneCommands& pane_commands;
    WindowCommands& window;
  };
  explicit Transport(const Deps& deps);

  // A press on transport button `index`; a press with another button than the
  // left one makes the following click a no-op.
  void transport_button_down(int index, int button);
  // Runs a button's command: the buttons' clicks, the player menu, the keys
  // and double-clicks all come here.
  void transport_command(TransportButton button) override;
  // Shows the web view, the player or the TV view in the main area.
  void show_view(MainView view) override;
  // A local file or address plays as a newly opened item and joins the local
  // list (the open-file button after its dialog, the next item of a run).
  void play_file(const std::string& path) override;

private:
  void play_pause();
  // Closes the item and stores its position. `leaving_for_another`: another
  // item opens at once (an episode change, a list entry), so the status line
  // does not say "stopped" for the moment until that one is under way.
  void stop(bool leaving_for_another = false);
  void mute();
  void full_screen();
  void open_file();
  void jump_episode(TransportButton button);
  void sidebar();

  Deps deps_;
};

}  // namespace morvel
