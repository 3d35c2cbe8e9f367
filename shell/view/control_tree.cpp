/*
 * Describes every view control once, as a flat list in parent-before-child order. Each node gives
 * its name, its parent's name, its kind, a background colour, a pane number and a getter that
 * finds its Control in any WindowModel. The main window walks the list in order, so a parent must
 * appear before its children. Pane and player nodes get their widgets attached later.
 */
#include "shell/view/control_tree.h"

namespace morvel {

namespace {

using Get = std::function<Control*(WindowModel&)>;

// Keeps a pointer to member rather than a Control, so the one static tree serves any model
// instance.
Get member(Control WindowModel::*m) {
  return [m](WindowModel& ui) { return &(ui.*m); };
}
// Bound by index into the npc and bo_but arrays; an index beyond them is not checked here.
Get npc(int i) {
  return [i](WindowModel& ui) { return &ui.npc[static_cast<std::size_t>(i)]; };
}
Get bo_but(int i) {
  return [i](WindowModel& ui) { return &ui.bo_but[static_cast<std::size_t>(i)]; };
}

constexpr int kDark = 0x212121;
constexpr int kBlack = 0x000000;

std::vector<ControlNode> build() {
  using K = ControlKind;
  std::vector<ControlNode> t;
  // Background -1, the default, means no colour is given. Pane number 0 and no glyph are filled in
  // for every ordinary control.
  auto add = [&](std::string name, std::string parent, K kind, Get get, int bg = -1) {
    t.push_back({std::move(name), std::move(parent), kind, bg, 0, std::move(get), false});
  };
  // Panes are named Web plus their number and have no getter. Their rectangle comes from the
  // model's web slot of the same number, which layout fills, for example web[1] from Pic1.
  auto pane = [&](int n, std::string parent) {
    t.push_back({"Web" + std::to_string(n), std::move(parent), K::Pane, -1, n, nullptr, false});
  };

  // Pages under the title band; one visible at a time.
  add("zzp", "", K::Container, member(&WindowModel::zzp), kDark);
  add("Pic1", "zzp", K::Container, member(&WindowModel::Pic1), kDark);
  pane(1, "Pic1");
  add("wait", "zzp", K::Container, member(&WindowModel::wait), kDark);
  add("jia", "wait", K::Painted, member(&WindowModel::jia));

  add("zz", "", K::Container, member(&WindowModel::zz), kDark);
  add("L1", "zz", K::Container, member(&WindowModel::L1), kDark);
  add("Pic2", "L1", K::Container, member(&WindowModel::Pic2), kDark);
  pane(2, "Pic2");
  add("ggx", "Pic2", K::Painted, member(&WindowModel::ggx));
  add("qvod", "L1", K::Container, member(&WindowModel::qvod), kBlack);
  add("Qvodx", "qvod", K::Container, member(&WindowModel::Qvodx), kBlack);
  // The only Player node. The main window collects its chain of ancestors up to the root as the
  // controls that stay visible during full-screen video.
  add("QvodC", "Qvodx", K::Player, member(&WindowModel::QvodC));
  add("Lqvod", "Qvodx", K::Painted, member(&WindowModel::Lqvod));
  add("bo_ad", "qvod", K::Container, member(&WindowModel::bo_ad), kBlack);
  add("adp", "bo_ad", K::Painted, member(&WindowModel::adp));
  add("bo_pad", "bo_ad", K::Container, member(&WindowModel::bo_pad), kBlack);
  pane(8, "bo_pad");
  add("ad_huan", "bo_ad", K::Container, member(&WindowModel::ad_huan), kBlack);
  pane(7, "ad_huan");
  add("next_s", "bo_ad", K::Painted, member(&WindowModel::next_s));
  add("bo_zt", "qvod", K::Container, member(&WindowModel::bo_zt), 0x161616);
  add("zhun", "bo_zt", K::Painted, member(&WindowModel::zhun));
  add("bo_name", "bo_zt", K::Painted, member(&WindowModel::bo_name));
  add("times", "bo_zt", K::Painted, member(&WindowModel::times));
  add("gunt", "qvod", K::Container, member(&WindowModel::gunt), 0x3A3A3A);
  // Listed in this order under gunt, so gunt1 sits above gunt2 and gunt2 above huan.
  add("huan", "gunt", K::Painted, member(&WindowModel::huan), 0x5C5C5C);
  add("gunt2", "gunt", K::Painted, member(&WindowModel::gunt2), kSkinAccent);
  add("gunt1", "gunt", K::Painted, member(&WindowModel::gunt1), 0xE8E8E8);
  add("l2", "zz", K::Container, member(&WindowModel::l2), kDark);
  add("npc10", "l2", K::Painted, npc(10));
  add("npc11", "l2", K::Painted, npc(11));
  add("npc12", "l2", K::Painted, npc(12));
  add("npc7", "l2", K::Painted, npc(7));
  add("Pic5", "l2", K::Container, member(&WindowModel::Pic5), kDark);
  pane(5, "Pic5");
  add("Pic3", "l2", K::Container, member(&WindowModel::Pic3), kDark);
  pane(3, "Pic3");
  add("Pic4", "l2", K::Container, member(&WindowModel::Pic4), kDark);
  pane(4, "Pic4");
  add("shan", "l2", K::Container, member(&WindowModel::shan), 0x1B1B1B);
  add("qk", "shan", K::Painted, member(&WindowModel::qk));
  // The splitter sits on the panel's left edge: above it, so it stays in sight.
  add("npc6", "zz", K::Painted, npc(6));

  add("tv", "", K::Container, member(&WindowModel::tv), kDark);
  add("tvleft", "tv", K::Container, member(&WindowModel::tvleft), kBlack);
  pane(10, "tvleft");
  add("gtv", "tv", K::Painted, member(&WindowModel::gtv));
  add("tvright", "tv", K::Container, member(&WindowModel::tvright), kDark);
  pane(11, "tvright");
  add("npc15", "tv", K::Painted, npc(15));

  add("ying", "", K::Container, member(&WindowModel::ying), kDark);
  pane(9, "ying");

  // The foot bar with the transport buttons and the volume slider.
  add("bo_foot", "", K::Container, member(&WindowModel::bo_foot), 0x1E1E1E);
  // Foot buttons bo_but0 to bo_but7, in index order.
  for (int i = 0; i < 8; ++i) add("bo_but" + std::to_string(i), "bo_foot", K::Painted, bo_but(i));
  add("yin", "bo_foot", K::Container, member(&WindowModel::yin));
  add("bo_y", "yin", K::Painted, member(&WindowModel::bo_y), kSkinAccent);
  add("bo_v", "yin", K::Painted, member(&WindowModel::bo_v));
  add("La0", "bo_foot", K::Painted, member(&WindowModel::La0));

  // The title band, above the pages.
  add("Imi", "", K::Painted, member(&WindowModel::Imi));
  add("ni_name", "", K::Painted, member(&WindowModel::ni_name));
  // The title band's buttons come after the pages and so sit above them, tabs first and then the
  // window buttons.
  for (int i : {8, 9, 13, 14, 0, 1, 2, 3, 4, 5}) {
    add("npc" + std::to_string(i), "", K::Painted, npc(i));
  }
  add("ni_bo1", "", K::Painted, member(&WindowModel::ni_bo1));
  add("jbi", "", K::Painted, member(&WindowModel::jbi));
  // Only jbi is marked as a glyph.
  t.back().glyph = true;
  // The tooltip box is listed last, so it sits above everything else.
  add("P1", "", K::Container, member(&WindowModel::P1), 0xFFFFE1);
  add("bo_tip", "P1", K::Painted, member(&WindowModel::bo_tip));
  return t;
}

}  // namespace

// Built on the first call and kept for the program's life. Main window nodes keep pointers into
// this vector, which is why it must never be rebuilt.
const std::vector<ControlNode>& control_tree() {
  static const std::vector<ControlNode> tree = build();
  return tree;
}

}  // namespace morvel
