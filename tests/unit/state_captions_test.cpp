// The window's captions and tooltips are output only: what a click does
// follows the parts' state, never a text shown to the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "parts/playback/player_menu.h"
#include "parts/shell/main_menu.h"
#include "parts/shell/state_view.h"
#include "parts/playback/playback.h"
#include "tests/fakes/harness_parts.h"
#include "tests/unit/shell_fixture.h"
#include "contracts/command_relay.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;
using testing::ShellFixture;
using testing::WindowHarness;

// Every source file of the program (not its tests, fuzz targets or benchmarks).
std::vector<fs::path> program_sources() {
  const fs::path root = fs::path(MORVEL_TEST_DATA).parent_path().parent_path();
  const std::set<std::string> skip = {"tests", "fuzz", "bench", "build", ".git", "resources"};
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && (skip.count(it->path().filename().string()) ||
                               it->path().filename().string().rfind("build", 0) == 0)) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
  }
  return files;
}

// The status line and the main area's boxes are output too: the parts change
// the status text and their state, and only the sync's derive
// (parts/shell/screen_view.cpp) writes these controls; the window model starts
// from what it derives from the first state (ScreenView.TheDesignedWindow...).
TEST(StateCaptions, OnlyTheScreenViewWritesTheStatusLineAndTheMainAreasBoxes) {
  const std::regex write(
      R"(\b(status_label\.caption|loading_picture\.picture|(web_view_box|player_block|video_box|pause_box)"
      R"(|pause_ad_box|player_ad_box|next_notice|tv_close|catalog_box|catalog_loading)\.visible)\s*=[^=])");
  std::vector<std::string> found;
  for (const fs::path& file : program_sources()) {
    if (file.filename() == "screen_view.cpp" || file.filename() == "window_model.cpp") continue;
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (std::regex_search(line, write)) found.push_back(file.string() + ":" + std::to_string(n) + ": " + line);
    }
  }
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
  }();
}

// Other texts for every state caption, and every caption and tooltip of the
// window and its menus replaced before the clicks: the clicks change the same
// state as under the real texts, and the texts shown are the table's.
TEST(StateCaptions, ClicksWorkTheSameWhateverTheCaptionsSay) {
  ShellFixture f;
  f.load();
  WindowHarness& h = f.h;
  const StateCaptions other{"P1", "P2", "M1", "M2", "T1", "T2", "S1", "S2", "C1", "C2"};
  h.state_view = StateView(other);
  for (Control& b : h.ui.buttons) b.tooltip = b.caption = "?";
  for (Control& b : h.ui.transport_buttons) b.tooltip = b.caption = "?";
  h.menus.item("mute").caption = h.menus.item("compact").caption = "?";

  testing::FakeClock clock;
  CommandRelay commands;
  Playback playback{testing::playback_deps(h, h.player, clock, commands, &commands)};
  commands.bind(playback.transport);
  commands.bind(playback.episodes);
  commands.bind(static_cast<WindowCommands&>(f.shell));
  commands.bind(static_cast<QuitCommand&>(h.rec));
  MainMenu menu{{.shell_state = h.shell_state,
                 .hooks = f.hooks,
                 .window = f.shell,
                 .skins = f.skins,
                 .quit = h.rec}};

  h.playback.view_mode = kPlayerView;
  h.player.url_ = "http://media.test/a.mp4";
  h.player.duration_ = 1000;
  h.player.enter(PlayerState::Paused);
  h.show_state();

  struct Step {
    const char* what;
    std::function<void()> click;
    bool playing, muted, on_top;
    CompactMode compact;
    bool side_panel;
  };
  auto& transport = playback.transport;
  const Step steps[] = {
      {"play", [&] { transport.transport_command(kPlayPause); }, true, false, false, CompactMode::Off, true},
      {"pause", [&] { transport.transport_command(kPlayPause); }, false, false, false, CompactMode::Off, true},
      {"mute", [&] { transport.transport_command(kMute); }, false, true, false, CompactMode::Off, true},
      {"sound", [&] { playback.menu.click("mute"); }, false, false, false, CompactMode::Off, true},
      {"on top", [&] { f.shell.press_window_button(kOnTopButton); }, false, false, true, CompactMode::Off, true},
      {"settings", [&] { menu.choose("settings"); }, false, false, true, CompactMode::Off, true},
      {"off top", [&] { f.shell.press_window_button(kOnTopButton); }, false, false, false, CompactMode::Off, true},
      {"panel", [&] { f.shell.press_window_button(kSidePanelButton); }, false, false, false, CompactMode::Off, false},
      {"compact", [&] { playback.menu.click("compact"); }, false, false, false, CompactMode::Player, false},
      {"normal", [&] { playback.menu.click("compact"); }, false, false, false, CompactMode::Off, false},
      {"panel back", [&] { f.shell.press_window_button(kSidePanelButton); }, false, false, false, CompactMode::Off,
       true},
  };
  for (const Step& s : steps) {
    s.click();
    h.show_state();
    EXPECT_EQ(h.playback.playing, s.playing) << s.what;
    EXPECT_EQ(h.playback.muted, s.muted) << s.what;
    EXPECT_EQ(h.shell_state.on_top, s.on_top) << s.what;
    EXPECT_EQ(h.shell_state.kept_above, s.on_top) << s.what;
    EXPECT_EQ(h.shell_state.compact, s.compact) << s.what;
    EXPECT_EQ(h.shell_state.side_panel_shown, s.side_panel) << s.what;
    EXPECT_EQ(h.ui.transport_buttons[kPlayPause].tooltip, s.playing ? "P2" : "P1") << s.what;
    EXPECT_EQ(h.ui.transport_buttons[kMute].tooltip, s.muted ? "M2" : "M1") << s.what;
    EXPECT_EQ(h.menus.item("mute").caption, s.muted ? "M2" : "M1") << s.what;
    EXPECT_EQ(h.ui.buttons[kOnTopButton].tooltip, s.on_top ? "T2" : "T1") << s.what;
    EXPECT_EQ(h.ui.buttons[kSidePanelButton].tooltip, s.side_panel ? "S1" : "S2") << s.what;
    EXPECT_EQ(h.menus.item("compact").caption, s.compact == CompactMode::Player ? "C2" : "C1") << s.what;
  }
  EXPECT_EQ(h.player.calls, (std::vector<std::string>{"play", "pause", "mute=-1", "mute=0"}));
}

}  // namespace
}  // namespace morvel
