#pragma once
#include <functional>
#include <string>
#include <vector>

#include "parts/shell/window_model.h"

namespace morvel {

// How the view shows a control of the window model.
enum class ControlKind {
  Container,  // holds other controls, clips them, paints a background
  Painted,    // paints its face, its background or its caption; takes the mouse
  Pane,       // hosts web pane Web<pane>
  Player,     // hosts the player's video surface
};

// A background that is the applied skin's accent colour (the played part of
// the seek bar, the filled part of the volume track).
inline constexpr int kSkinAccent = -2;

struct ControlNode {
  std::string name;          // "catalog_page", "button4", "transport0", "pane1", ...
  std::string parent;        // "" for the window itself
  ControlKind kind;
  int background = -1;       // 0xRRGGBB, -1 for none, or kSkinAccent
  int pane = 0;              // Web<pane> for Pane nodes
  // The control in the model (Pane nodes take the rectangle ui.pane_rects[pane]).
  std::function<Control*(WindowModel&)> control;
  // The picture is a glyph drawn in the control's text colour, so that the
  // colour's hover change shows (the compact close mark).
  bool glyph = false;
};

// Every control of the main window with its parent, in drawing order
// (parents before children, later siblings above earlier ones).
const std::vector<ControlNode>& control_tree();

}  // namespace morvel
