#pragma once
#include <string>
#include <vector>

#include "platform/web_pane.h"

namespace morvel {

class Dialogs;
class ListFiles;
class PlayStart;
class TransportCommands;
class WindowCommands;
struct PlaybackState;
struct WindowModel;

// The list the side panel shows: the local play list while its label offers
// to clear a 列表, else the network task list.
const char* shown_list(const WindowModel& ui);

// The links of the side panel's lists: opening and deleting their lines.
class ListLinks {
public:
  struct Deps {
    const WebPanes& web_panes;
    WindowModel& ui;
    PlaybackState& playback;
    ListFiles& lists;
    Dialogs& dialogs;
    PlayStart& start;
    const std::string& server;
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
