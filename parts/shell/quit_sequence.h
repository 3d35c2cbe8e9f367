#pragma once
#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_tray.h"
#include "contracts/commands.h"

namespace morvel {

class Fetcher;
class ProcessTable;
struct PlaybackState;

// The end of the run: the tray icon goes, playback stops (saving its
// position), the engine's processes end when the user chose so, a running
// fetch is cancelled and every window closes.
class QuitSequence : public QuitCommand {
public:
  struct Deps {
    PlaybackState& playback;
    TransportCommands& transport;    // the stop
    ProcessTable& processes;         // the engine's processes, when the user chose so
    Fetcher& inet;                   // a running fetch is cancelled
    const std::string& config_file;
    const ShellHooks& hooks;
    ShellTray& tray;
  };

  explicit QuitSequence(const Deps& deps);
  void quit() override;

private:
  Deps deps_;
  bool quitting_ = false;
};

}  // namespace morvel
