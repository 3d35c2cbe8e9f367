/*
 * Decides at start whether this copy runs or passes its command line to a copy already running.
 * When it runs, it serves the channel, then prepares the window model, skin, panes, tray and
 * playback state before opening the command line's items. Serving the channel is what lets a later
 * copy find this one and hand its text here.
 */
#include "parts/app/window_load.h"

#include "parts/app/hand_off_message.h"
#include "ports/player.h"
#include "parts/shell/shell_hooks.h"
#include "parts/shell/window_model.h"
#include "parts/shell/window_settings.h"
#include "contracts/pane_state.h"
#include "contracts/playback_state.h"

namespace morvel {

HandOffResult hand_to_running_copy(InstanceChannel& channel, const std::string& text) {
  if (!channel.other_running()) return HandOffResult::NoRunningCopy;
  switch (channel.send(text)) {
    case HandOffAnswer::Taken: return HandOffResult::Taken;
    case HandOffAnswer::NotRecorded: return HandOffResult::NotRecorded;
    case HandOffAnswer::NotTaken: break;
  }
  // A copy that ended between the look and the send: this copy runs itself.
  return channel.other_running() ? HandOffResult::Refused : HandOffResult::NoRunningCopy;
}

LoadOutcome load_main_window(WindowLoad& load, const HandOffMessage& message,
                             const WindowSettings& settings, const ScreenArea& screen) {
  // Registers this copy as the channel's server, forwarding each received text to the hand-off;
  // false when it could not serve.
  const auto serve = [&] {
    return load.channel.serve([&hand_off = load.hand_off](const std::string& text) {
      return hand_off.receive(text);
    });
  };
  // A copy that started at the same moment may have taken the channel first.
  if (load.channel.other_running() || !serve()) {
    switch (hand_to_running_copy(load.channel, hand_off_text(message))) {
      case HandOffResult::Taken: return LoadOutcome::HandedOff;
      case HandOffResult::NotRecorded: return LoadOutcome::HandedOffNotRecorded;
      case HandOffResult::Refused: return LoadOutcome::HandOffRefused;
      case HandOffResult::NoRunningCopy: serve(); break;   // it ended meanwhile, or no channel
    }
  }

  WindowModel& ui = load.ui;
  ui.work_width = screen.work_width;
  ui.work_height = screen.work_height;
  ui.screen_width = screen.screen_width;
  ui.screen_height = screen.screen_height;
  ui.laid_out = false;
  // Stored sizes are in twips; the model keeps pixels.
  ui.width_px = pixels_of_twips(settings.width_twips);
  ui.height_px = pixels_of_twips(settings.height_twips);
  load.skins.apply_skin(settings.skin);
  call(load.start_panes);
  load.tray.add();

  PlaybackState& playback = load.playback;
  // A default-constructed state supplies the item key, so the reset matches a fresh start.
  const PlaybackState fresh;
  playback.item_key = fresh.item_key;
  playback.resume_done = false;
  playback.view_mode = kNoView;
  playback.click_guard.disarm();
  PaneState& panes = load.panes;
  panes.pause_ad_slot = AdSlot::Off;
  panes.player_ad_slot = AdSlot::Off;
  panes.catalog_failed = false;

  // Runs last, after the panes started and the state was reset.
  load.hand_off.open_list(message.items);
  return LoadOutcome::Run;
}

}  // namespace morvel
