#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ports/instance_channel.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_state.h"
#include "contracts/commands.h"

namespace morvel {

class ListFiles;
class Player;
class Timer;
struct PlaybackState;

// Opening an item named on a command line: the first copy's own, or one that a
// second start handed over.
class HandOff {
public:
  struct Deps {
    Player& player;
    ListFiles& lists;            // the local play list
    const ShellState& shell_state;   // compact mode ends for an opened item
    PlaybackState& playback;
    Timer& monitor_timer;
    Timer& engine_check_timer;   // a second start checks the engine again
    const ShellHooks& hooks;
    TransportCommands& transport;
    PaneCommands& panes;         // an opened item belongs to no title
    WindowCommands& window;
  };
  explicit HandOff(const Deps& deps);

  // A second start sent this hand-off text (parts/app/hand_off_message.h): re-run
  // the engine check, bring the window forward (completing the second
  // start's start-up notification) and open its items as open_list does.
  // Returns once the items are recorded: Taken, or NotRecorded when they
  // play but a record could not be stored (the list cannot be written).
  HandOffAnswer receive(const std::string& text);

  // Plays the item named by the command text (a local path or a media link)
  // in the player view and records it in the local play list; false when
  // the record could not be stored.
  bool open_command(const std::string& command);

  // Several items at once (a command line, a hand-off): the first plays as a
  // handed-over item does, the others are put into the local play list after
  // it, in the order given. Nothing happens for none. False when a record
  // could not be stored.
  bool open_list(const std::vector<std::string>& items);

  // Items dropped on the window (paths or addresses; file:// addresses become
  // paths, surrounding blanks go) open as open_list does.
  void open_dropped(const std::vector<std::string>& items);

private:
  // The player page in the normal window, the player as the main view, then
  // the item.
  bool open_in_player(const std::string& command);

  Deps deps_;
};

// The item a command text names: double quotes removed (a desktop may quote
// a path with blanks), a trailing "/" dropped.
std::string item_text(std::string_view command);

// The items of a drop's text: one per line (text/uri-list or plain text),
// comment lines ("#") and blank lines left out, surrounding blanks removed.
std::vector<std::string> dropped_items(const std::string& text);

}  // namespace morvel
