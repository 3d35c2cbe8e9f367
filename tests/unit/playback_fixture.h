#pragma once
#include <string>

#include "common/text.h"
#include "parts/playback/playback.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"
#include "contracts/command_relay.h"

namespace morvel::testing {

// The window's parts with the whole playback subsystem wired in, a seek bar
// with a free run of 100 px and a volume track with a run of 100 px. Playback
// calls its own commands through a relay, as in the window; tests of a single
// part bind the others to `rec` (e.g. `record_episodes()`).
struct PlaybackFixture : WindowHarness {
  PlaybackFixture() {
    ui.player_block.rect.width = 600;
    ui.status_strip.rect.width = 600;
    ui.seek_track.rect.width = 110;   // thumb 10 px wide
    ui.volume_track.rect.width = 110;    // knob 10 px wide
    commands.bind(playback_parts.transport);
    commands.bind(playback_parts.episodes);
    window_timers.connect(playback_parts);
  }

  // Something loaded and playing in the player view.
  void playing(int position, int duration, PlayerState state = PlayerState::Playing) {
    playback.view_mode = kPlayerView;
    player.url_ = "http://media.test/a.mp4";
    player.position_ = position;
    player.duration_ = duration;
    player.enter(state);
  }

  // Field i (0-based) of line 1 of a list file.
  std::string stored(const std::string& list, std::size_t i) {
    return field(split(lists.list_line(list, 1), "|"), i);
  }

  bool logged(const std::string& entry) const {
    for (const auto& e : rec.log) {
      if (e == entry) return true;
    }
    return false;
  }

  void record_transport() { commands.bind(static_cast<TransportCommands&>(rec)); }
  void record_episodes() { commands.bind(static_cast<EpisodeCommands&>(rec)); }

  FakeClock clock;
  CommandRelay commands;
  Playback playback_parts{playback_deps(*this, player, clock, commands)};
};

}  // namespace morvel::testing
