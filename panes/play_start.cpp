/*
 * Helpers for starting playback. One starts the engine's transfer process only when no engine is
 * running; the other loads an address on the player and keeps the status monitor running.
 */
#include "panes/play_start.h"

#include "engine/download_folder.h"
#include "engine/find_process.h"
#include "engine/processes.h"
#include "engine/transfer_process.h"

namespace morvel {

void start_transfer_engine(WindowParts& parts, bool may_read_config) {
  // A nonzero result means the engine is already running, so nothing is started.
  if (find_process(*parts.processes, kEngineTerminal) != 0) return;
  if (may_read_config) engine_folder(parts);
  start_transfer_process(parts);
}

void play_on_player(WindowParts& parts, const std::string& url) {
  parts.player->set_url(url);
  parts.player->play();
  // The timer is switched on only when it is not already enabled.
  if (!parts.monitor_timer->enabled()) parts.monitor_timer->set_enabled(true);
}

}  // namespace morvel
