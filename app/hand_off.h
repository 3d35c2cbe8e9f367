#pragma once
#include <string>
#include <vector>

#include "shell/shell_hooks.h"
#include "window/commands.h"

namespace morvel {

class ListFiles;
class Player;
class Timer;
struct PlaybackState;
struct WindowModel;

// Opening an item named on a command line: the first copy's own, or one that a
// second start handed over.
class HandOff {
public:
  struct Deps {
    Player& player;
    ListFiles& lists;            // the local play list
    WindowModel& ui;
    PlaybackState& playback;
    Timer& monitor_timer;
    Timer& engine_check_timer;   // a second start checks the engine again
    const ShellHooks& hooks;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit HandOff(const Deps& deps);

  // A second start sent this command text: re-run the engine check, bring the
  // window forward and, unless the text is empty, play the item in the player.
  void receive(const std::string& command);

  // Plays the item named by the command text (a local path or a media link)
  // in the player view and records it in the local play list.
  void open_command(const std::string& command);

  // Opens a command text in the player: one item, or one per line (several
  // files opened at once), which then open as dropped items do.
  void open_items(const std::string& command);

  // Items dropped on the window (paths or addresses; file:// addresses become
  // paths): the first plays as a handed-over item does, the others are put
  // into the local play list after it, in the order given.
  void open_dropped(const std::vector<std::string>& items);

private:
  // The player page in the normal window, the player as the main view, then
  // the item.
  void open_in_player(const std::string& command);

  Deps deps_;
};

// The command text with a relative local path made absolute against the
// folder the program was started in, so the running copy opens the same file.
// Links and absolute paths are left as they are.
// The items of a drop's text: one per line (text/uri-list or plain text),
// comment lines ("#") and blank lines left out, surrounding blanks removed.
std::vector<std::string> dropped_items(const std::string& text);

std::string absolute_item(const std::string& command, const std::string& start_folder);

}  // namespace morvel
