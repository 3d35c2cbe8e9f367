#pragma once
#include "shell/shell_hooks.h"
#include "shell/shell_tray.h"
#include "window/window_parts.h"

namespace morvel {

// The end of the run: the tray icon goes, playback stops (saving its
// position), the engine's processes end when the user chose so, a running
// fetch is cancelled and every window closes.
class QuitSequence : public QuitCommand {
public:
  QuitSequence(WindowParts& parts, const ShellHooks& hooks, ShellTray& tray);
  void quit() override;

private:
  WindowParts& parts_;
  const ShellHooks& hooks_;
  ShellTray& tray_;
  bool quitting_ = false;
};

}  // namespace morvel
