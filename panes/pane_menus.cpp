/*
 * Maps menu item strings to actions on the catalog pane (pane 1), on the selected list line, or on
 * the server's site. site_root derives the address to open for the site.
 */
#include "panes/pane_menus.h"

#include "common/text.h"
#include "panes/links.h"
#include "window/pane_state.h"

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

PaneMenus::PaneMenus(WindowParts& parts) : parts_(parts) {}

bool PaneMenus::click(const std::string& item) {
  WebPane& catalog = *parts_.web[1];
  // Items are matched exactly. An unknown item returns false so that the caller can route it
  // elsewhere.
  if (item == "ht") {
    catalog.GoBack();
  } else if (item == "qj") {
    catalog.GoForward();
  } else if (item == "sx") {
    catalog.Refresh();
  } else if (item == "fz") {
    catalog.copy_selection();
  } else if (item == "zt") {
    catalog.paste();
  } else if (item == "zy") {
    catalog.Navigate(parts_.server);
  } else if (item == "c_f") {
    CCC();
  } else if (item == "c_shan") {
    ddd();
  } else if (item == "guanf") {
    const std::string root = site_root(parts_.server);
    // An empty root means the server address has no usable site, so nothing is opened.
    if (!root.empty()) parts_.shell->open_uri(root);
  } else {
    return false;
  }
  return true;
}

void PaneMenus::CCC() { selected_entry("open://"); }

void PaneMenus::ddd() { selected_entry("delk://"); }

void PaneMenus::selected_entry(const char* scheme) {
  const std::string& href = parts_.panes->sel_href;
  if (!contains(href, "//")) return;
  parts_.web[3]->Navigate2(scheme + replace_all(href, kOpenScheme, ""));
}

}  // namespace morvel
