#include "panes/play_start.h"

#include "app/ini_file.h"
#include "common/paths.h"
#include "shell/find_process.h"

namespace morvel {

namespace {

constexpr const char* kTransferProcess = "QvodTerminal.exe";

}  // namespace

void start_transfer_engine(WindowParts& parts, bool may_read_config) {
  if (find_process(*parts.processes, kTransferProcess) != 0) return;
  if (parts.qvod_dir.empty() && may_read_config) {
    // "0" is what a folder never recorded reads as: still unknown.
    const std::string stored = ini_read(parts.config_file, "S_q", "qvodw", "0");
    if (stored != "0") parts.qvod_dir = stored;
  }
  if (parts.qvod_dir.empty()) return;
  const std::string program = join_path(parts.qvod_dir, kTransferProcess);
  if (file_exists(program)) parts.shell->start_program(program, {});
}

void play_on_player(WindowParts& parts, const std::string& url) {
  parts.player->set_url(url);
  parts.player->play();
  if (!parts.timer1->enabled()) parts.timer1->set_enabled(true);
}

}  // namespace morvel
