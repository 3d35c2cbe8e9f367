#pragma once
#include <string>

#include "parts/shell/shell_hooks.h"
#include "parts/shell/shell_state.h"

namespace morvel {

class Player;
struct PlaybackState;
struct WindowModel;

// Applying a skin (0 or 1) and the foot bar's hover faces. The images are the
// view's: the model says which skin and which cell of which strip each
// control shows.
class Skins {
public:
  struct Deps {
    WindowModel& ui;
    const ShellState& shell_state;   // the layout and the on-top face follow it
    PlaybackState& playback;         // the foot bar follows the pointer in the player view
    Player& player;                  // the volume the layout shows
    const std::string& config_file;  // the skin chosen (Skin/Num)
    const ShellHooks& hooks;
  };

  explicit Skins(const Deps& deps);

  // The first call (at load) only sets the faces; every later one also
  // stores the choice and lays the window out again.
  void apply_skin(int skin);

  // Pointer over foot-bar button `index` (x, y inside it; a point outside when
  // it leaves). True while the button follows the pointer (the view may grab it).
  bool transport_button_hover(int index, int x, int y);
  // A click on foot-bar button `index` takes the tooltip box away, and a
  // button whose face follows no state (stop, full screen, open, the episode
  // steps) goes back to its normal face: what the click does may move the
  // window's content or open a dialog, and no leave event follows.
  void transport_button_clicked(int index);

private:
  Deps deps_;
};

}  // namespace morvel
