#include "parts/shell/quit_sequence.h"

#include "common/config_keys.h"
#include "common/text.h"
#include "parts/engine/processes.h"
#include "ports/fetcher.h"
#include "ports/process_table.h"
#include "contracts/playback_state.h"

namespace morvel {

QuitSequence::QuitSequence(const Deps& deps) : deps_(deps) {}

void QuitSequence::quit() {
  // Closing the windows below may come back here through the close button.
  if (quitting_) return;
  quitting_ = true;
  deps_.tray.remove();
  const int qvodk = config_number(deps_.config_file, config::kStopEngineOnQuit);
  if (deps_.playback.view_mode == kPlayerView) {
    // The quit's stop is no click: a right press before must not swallow it
    // and with it the playing item's position.
    deps_.playback.click_guard.disarm();
    deps_.transport.transport_command(kStop);
  }
  if (qvodk == 2) {
    kill_by_name(deps_.processes, kEnginePlayer);
    kill_by_name(deps_.processes, kEngineTerminal);
    tray_refresh();
  }
  if (deps_.inet.busy()) deps_.inet.cancel_all();
  call(deps_.hooks.close_windows);
  call(deps_.hooks.quit_recommendation);
}

}  // namespace morvel
