#pragma once
#include <string>
#include <vector>

#include "ports/web_pane.h"

namespace morvel {

class Dialogs;
class ListFiles;
class PlayStart;
class TransportCommands;
class WindowCommands;
struct PlaybackState;
struct ShellState;

// The list the side panel shows: the local play list while its side tab is
// selected, else the network task list.
const char* shown_list(const ShellState& shell);

// The links of the side panel's lists: opening and deleting their lines.
class ListLinks {
public:
  struct Deps {
    const WebPanes& web_panes;
    const ShellState& shell_state;   // the selected side tab: which list a line means
    PlaybackState& playback;
    ListFiles& lists;
    Dialogs& dialogs;
    PlayStart& start;
    const std::string& server;
    // config.dll in the application folder: whether the window serves its own
    // library, and the ports that library listened on before.
    const std::string& config_file;
    TransportCommands& transport;
    WindowCommands& window;
  };
  explicit ListLinks(Deps deps);

  // open://N: plays line N of the list shown. A number that names no record
  // (no number, 0, beyond the list, a line without fields) does nothing.
  void open_entry(const std::string& url);

  // delk://N: deletes line N of the list shown. A link that names no line does
  // nothing.
  void delete_entry(const std::string& url);

private:
  void open_local(int line, const std::string& entry);
  void open_task(int line, const std::string& entry);
  // Line `line` of a list as it reads after leaving the item played so far,
  // whose stop may have just stored this very record's position; the record read
  // before when the line no longer holds it (same field `key`).
  std::vector<std::string> reread(const std::string& list, int line,
                                  const std::vector<std::string>& before, std::size_t key);

  Deps deps_;
};

}  // namespace morvel
