/*
 * Works out which web panes can be seen now, from each pane's rectangle in the model and the
 * visibility of every container around it. The container chains come from the control tree once
 * and are kept for the whole run.
 */
#include "views/shell/panes_in_sight.h"

#include <map>
#include <string>
#include <vector>

#include "views/shell/control_tree.h"

namespace morvel {

namespace {

// The containers a pane sits in, innermost first, found once in the tree.
struct PaneChain {
  int pane = 0;
  std::vector<const ControlNode*> containers;
};

// Built on first call and never rebuilt, so it relies on the control tree not changing during the
// run.
const std::vector<PaneChain>& chains() {
  static const std::vector<PaneChain> all = [] {
    std::map<std::string, const ControlNode*> by_name;
    for (const ControlNode& node : control_tree()) by_name[node.name] = &node;
    std::vector<PaneChain> out;
    for (const ControlNode& node : control_tree()) {
      if (node.kind != ControlKind::Pane) continue;
      PaneChain chain{node.pane, {}};
      // Walks parent names up to a node with an empty parent; by_name.at throws if a parent name
      // is not in the tree.
      for (std::string name = node.parent; !name.empty(); name = chain.containers.back()->parent) {
        chain.containers.push_back(by_name.at(name));
      }
      out.push_back(std::move(chain));
    }
    return out;
  }();
  return all;
}

}  // namespace

std::array<bool, kPaneCount + 1> panes_in_sight(WindowModel& ui) {
  std::array<bool, kPaneCount + 1> seen{};
  for (const PaneChain& chain : chains()) {
    const auto i = static_cast<std::size_t>(chain.pane);
    const Rect& room = ui.pane_rects[i];
    // A pane with zero width or height counts as unseen whatever its containers show.
    bool shows = room.width > 0 && room.height > 0;
    for (std::size_t k = 0; shows && k < chain.containers.size(); ++k) {
      // The catalog's box waits for its page: its page decides.
      if (k == 0 && chain.pane == kCatalogPane) continue;
      shows = chain.containers[k]->control(ui)->visible;
    }
    // Slots with no Pane node in the tree keep their value-initialised false.
    seen[i] = shows;
  }
  return seen;
}

}  // namespace morvel
