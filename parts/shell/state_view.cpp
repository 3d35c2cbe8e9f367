#include "parts/shell/state_view.h"

#include "parts/shell/layout.h"
#include "parts/shell/skin_faces.h"
#include "parts/shell/status_strip.h"
#include "parts/shell/tabs.h"
#include "parts/shell/tooltip_box.h"

namespace morvel {

namespace {

// True when `now` differs from what was shown last; remembers it.
bool changed(std::optional<bool>& shown, bool now) {
  if (shown == now) return false;
  shown = now;
  return true;
}

}  // namespace

void StateView::show(WindowModel& ui, MenuModel& menus, const ShellState& shell,
                     const PlaybackState& playback) {
  const StateCaptions& c = captions_;
  Control& play = ui.transport_buttons[kPlayPause];
  play.tooltip = playback.playing ? c.pause : c.play;
  if (changed(playing_, playback.playing)) play.face = foot_face(playback, kPlayPause, false);

  Control& mute = ui.transport_buttons[kMute];
  mute.tooltip = playback.muted ? c.unmute : c.mute;
  menus.item("mute").caption = playback.muted ? c.unmute : c.mute;
  if (changed(muted_, playback.muted)) mute.face = foot_face(playback, kMute, false);

  Control& on_top = ui.buttons[kOnTopButton];
  on_top.tooltip = shell.on_top ? c.off_top : c.on_top;
  if (changed(on_top_, shell.on_top)) on_top.face = title_face(ui, shell, kOnTopButton, false);
  ui.topmost = shell.kept_above;

  ui.buttons[kSidePanelButton].tooltip = shell.side_panel_shown ? c.hide_panel : c.show_panel;
  ui.buttons[kTvPanelButton].tooltip = shell.tv_panel_shown ? c.hide_panel : c.show_panel;
  ui.compact = shell.compact;
  // The tip box under the pointer says what a click does now: a film that
  // starts while the pointer rests on the play button turns "播放" to "暂停".
  if (ui.tip_box.visible && ui.tip_transport >= 0 && ui.tip_transport < 8) {
    const int button = ui.tip_transport;
    show_foot_tip(ui, ui.transport_buttons[button]);
    ui.tip_transport = button;
  }
  show_tabs(ui, shell);
  show_now_playing(ui, playback.now_playing.name());
  // The compact player shows the title of what plays now, not of what
  // played when it was laid out (an episode that followed, a jump).
  if (shell.compact == CompactMode::Player) fit_compact_title(ui);
  menus.item("compact").caption = shell.compact == CompactMode::Player ? c.leave_compact : c.compact;
  // The skin submenu marks the skin shown.
  menus.item("skin_black").checked = ui.skin == 0;
  menus.item("skin_blue").checked = ui.skin == 1;
}

}  // namespace morvel
