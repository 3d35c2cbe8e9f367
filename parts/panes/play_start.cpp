/*
 * Starts what playing an item needs. The transfer process is launched only when no process of the
 * engine's terminal is found, from engine_dir, which the configuration may fill first. Playing
 * loads and plays the address, then fetches the episode's subtitle listing, and adds the listed
 * files only if the same address still plays when the answer arrives.
 */
#include "parts/panes/play_start.h"

#include "parts/engine/download_folder.h"
#include "parts/engine/find_process.h"
#include "parts/engine/processes.h"
#include "parts/engine/transfer_process.h"
#include "parts/panes/subtitle_list.h"
#include "ports/player.h"
#include "ports/process_table.h"
#include "ports/timer.h"

namespace morvel {

PlayStart::PlayStart(Deps deps) : deps_(deps) {}

void PlayStart::start_transfer_engine(bool may_read_config) {
  if (find_process(deps_.processes, kEngineTerminal) != 0) return;
  if (may_read_config) engine_folder(deps_.config_file, deps_.engine_dir);
  start_transfer_process(deps_.engine_dir, deps_.shell);
}

void PlayStart::play_on_player(const std::string& url) {
  deps_.player.set_url(url);
  deps_.player.play();
  // The timer is only switched on here, never off.
  if (!deps_.monitor_timer.enabled()) deps_.monitor_timer.set_enabled(true);
  add_served_subtitles(url);
}

void PlayStart::add_served_subtitles(const std::string& url) {
  const std::optional<std::string> listing = subtitle_list_address(url);
  if (!listing) {
    subtitle_list_.cancel();
    return;
  }
  subtitle_list_.start(deps_.inet, *listing, [this, url](const std::string& text) {
    if (deps_.player.url() != url) return;   // another item plays by now
    for (const std::string& subtitle : listed_subtitles(url, text)) {
      deps_.player.add_subtitle(subtitle);
    }
  });
}

}  // namespace morvel
