#include "parts/panes/pane_menus.h"

#include "common/text.h"
#include "parts/panes/links.h"
#include "ports/shell_launcher.h"
#include "contracts/pane_state.h"
#include "contracts/window_ids.h"

namespace morvel {

std::string site_root(const std::string& server) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (server.rfind(scheme, 0) != 0) continue;
    const std::size_t path = server.find('/', scheme.size());
    if (path == scheme.size()) return {};  // no host
    return path == std::string::npos ? server + "/" : server.substr(0, path + 1);
  }
  return {};
}

PaneMenus::PaneMenus(const WebPanes& web_panes, const PaneState& panes, ShellLauncher& shell,
                     const std::string& server)
    : web_panes_(web_panes), panes_(panes), shell_(shell), server_(server) {}

bool PaneMenus::click(const std::string& item) {
  WebPane& catalog = *web_panes_[kCatalogPane];
  if (item == "back") {
    catalog.go_back();
  } else if (item == "forward") {
    catalog.go_forward();
  } else if (item == "reload") {
    catalog.reload();
  } else if (item == "copy") {
    catalog.copy_selection();
  } else if (item == "paste") {
    catalog.paste();
  } else if (item == "home") {
    catalog.load(server_);
  } else if (item == "play_entry") {
    play_selected_entry();
  } else if (item == "delete_entry") {
    delete_selected_entry();
  } else if (item == "home_page") {
    const std::string root = site_root(server_);
    if (!root.empty()) shell_.open_uri(root);
  } else {
    return false;
  }
  return true;
}

void PaneMenus::play_selected_entry() { selected_entry("open://"); }

void PaneMenus::delete_selected_entry() { selected_entry("delk://"); }

void PaneMenus::selected_entry(const char* scheme) {
  const std::string& href = panes_.selected_link;
  if (!contains(href, "//")) return;
  web_panes_[kTaskListPane]->load(scheme + replace_all(href, kOpenScheme, ""));
}

}  // namespace morvel
