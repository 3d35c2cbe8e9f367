#include "parts/engine/engine_check.h"

#include <algorithm>
#include <string_view>

#include "common/config_keys.h"
#include "parts/engine/processes.h"
#include "parts/engine/transfer_process.h"
#include "ports/event_pump.h"
#include "ports/process_table.h"
#include "ports/timer.h"

namespace morvel {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Image names compare without letter case, as they do on the file systems the
// engine comes from.
bool same_image(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// The folder of an executable's path, with its trailing "/"; "" when unknown.
std::string folder_of(const std::string& exe_path) {
  const std::size_t slash = exe_path.rfind('/');
  return slash == std::string::npos ? std::string() : exe_path.substr(0, slash + 1);
}

}  // namespace

EngineCheck::EngineCheck(const Deps& deps) : deps_(deps) {}

void EngineCheck::tick() {
  deps_.check_timer.set_enabled(false);
  const bool keep_player = config_text(deps_.config_file, config::kEngineNotStarted) == "1";
  ProcessTable& table = deps_.processes;
  std::string& engine_dir = deps_.engine_dir;

  for (const ProcessInfo& p : table.list()) {
    if (!same_image(p.name, kEnginePlayer)) continue;
    // A process whose executable cannot be read tells no folder.
    if (const std::string folder = folder_of(p.exe_path); !folder.empty()) {
      engine_dir = folder;
    }
    if (!keep_player) kill_process(table, p.pid);
  }

  bool transfer_running = false;
  std::string transfer_folder;
  for (const ProcessInfo& p : table.list()) {
    if (!same_image(p.name, kEngineTerminal)) continue;
    transfer_running = true;
    if (const std::string folder = folder_of(p.exe_path); !folder.empty()) {
      transfer_folder = folder;
    }
  }
  tray_refresh();

  if (!transfer_running) {
    deps_.pump.run_pending();
    start_transfer_process(engine_dir, deps_.shell);
  }
  if (engine_dir.empty()) engine_dir = transfer_folder;
  if (!engine_dir.empty()) config_write(deps_.config_file, config::kEngineFolder, engine_dir);
}

}  // namespace morvel
