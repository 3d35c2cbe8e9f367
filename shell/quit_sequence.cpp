#include "shell/quit_sequence.h"

#include "common/ini_file.h"
#include "common/text.h"
#include "engine/processes.h"
#include "window/playback_state.h"

namespace morvel {

QuitSequence::QuitSequence(WindowParts& parts, const ShellHooks& hooks, ShellTray& tray)
    : parts_(parts), hooks_(hooks), tray_(tray) {}

void QuitSequence::quit() {
  // Closing the windows below may come back here through the close button.
  if (quitting_) return;
  quitting_ = true;
  tray_.remove();
  const int qvodk = int_or_zero(ini_read(parts_.config_file, "S_q", "qvodk", "0"));
  if (parts_.playback->view_mode == kPlayerView) {
    // The quit's stop is no click: a right press before must not swallow it
    // and with it the playing item's position.
    parts_.playback->skip_click = 0;
    parts_.transport->transport_command(kStop);
  }
  if (qvodk == 2) {
    kill_by_name(*parts_.processes, kEnginePlayer);
    kill_by_name(*parts_.processes, kEngineTerminal);
    tray_refresh();
  }
  if (parts_.inet->StillExecuting()) parts_.inet->Cancel();
  call(hooks_.close_windows);
  call(hooks_.quit_recommendation);
}

}  // namespace morvel
