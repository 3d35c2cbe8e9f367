/*
 * Plays a served library episode the way the program does. A `LibraryServer` serves a two-episode
 * title that has a Chinese and an English `.srt` beside each episode. The title id is taken from
 * the home page, and each episode's media address from the `h.asp` reply. `PlayStart` plays that
 * address on a real `MpvPlayer`; the test checks that both subtitle files appear as external
 * tracks with file-based captions. `TrackCarry` then selects Chinese, and its `follow()` keeps
 * that choice when the second episode starts.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>

#include "server/library_server.h"
#include "parts/panes/play_start.h"
#include "adapters/linux/mpv_player.h"
#include "adapters/linux/soup_fetcher.h"
#include "parts/playback/track_carry.h"
#include "parts/playback/track_choice.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/test_media.h"
#include "contracts/playback_state.h"

namespace morvel::testing {
namespace {

namespace fs = std::filesystem;

// Keeps only the subtitle tracks, in the player's own order.
std::vector<MediaTrack> subtitles_of(const Player& p) {
  std::vector<MediaTrack> found;
  for (const MediaTrack& t : p.tracks()) {
    if (t.kind == TrackKind::Subtitle) found.push_back(t);
  }
  return found;
}

// Judges only the first selected subtitle track; false when no subtitle is selected.
bool shown_language(const Player& p, const std::string& language) {
  for (const MediaTrack& t : subtitles_of(p)) {
    if (t.selected) return t.language == language;
  }
  return false;
}

// A two-episode title with Chinese and English subtitle files beside each
// episode, served by the library server and played on the real player as the
// program plays a library episode.
TEST(ServedSubtitles, TheSubtitleFilesOfAServedEpisodeShowAndTheChoiceCarriesToTheNext) {
  if (!can_make_media()) GTEST_SKIP() << "ffmpeg is missing: no clip to play";
  init_gtk();
  TempFolder dir;
  const std::string series = dir.file("videos/剧");
  fs::create_directories(series);
  for (const char* episode : {"第1集", "第2集"}) {
    ASSERT_TRUE(make_clip(series + "/" + episode + ".mp4", 6));
    TempFolder::write_to(series + "/" + episode + ".zh.srt", "1\n00:00:00,000 --> 00:00:06,000\n你好\n");
    TempFolder::write_to(series + "/" + episode + ".en.srt", "1\n00:00:00,000 --> 00:00:06,000\nHello\n");
  }
  LibraryServerOptions options;
  options.app_folder = dir.path();
  options.config_file = dir.file("config.dll");
  options.folders = {dir.file("videos")};
  options.poster_folder = dir.file("posters");
  options.probe_media = false;
  LibraryServer server(options);
  const std::string base = server.start();

  SoupFetcher fetcher;
  // Blocks by spinning the main loop until the fetch callback fires, so each call returns with the
  // whole reply.
  auto fetch = [&](const std::string& url) {
    std::string reply;
    bool done = false;
    fetcher.fetch(url, [&](const std::string& text) { reply = text; done = true; });
    EXPECT_TRUE(run_until([&] { return done; }));
    return reply;
  };
  std::smatch m;
  const std::string home = fetch(base);
  // The library holds a single title, so the first `title.htm?id=` link on the home page is its
  // id.
  ASSERT_TRUE(std::regex_search(home, m, std::regex("title\\.htm\\?id=(\\d+)"))) << home;
  const std::string id = m[1];
  auto media = [&](int episode) {
    const std::string reply = fetch(base + "h.asp?id=" + id + "&v=0&v1=" + std::to_string(episode));
    return reply.substr(reply.find('$') + 1, reply.rfind('$') - reply.find('$') - 1);
  };

  WindowHarness h;
  Gtk::Window window;
  window.set_default_size(320, 240);
  MpvPlayer player(MpvPlayer::Options{dir.file("cache"), 1 << 20});
  window.add(player.widget());
  window.show_all();
  ASSERT_TRUE(run_until([&] { return player.widget().get_realized(); }));
  // The timer, process table, shell, config file and engine folder come from the window harness,
  // so only the player and the fetcher are real.
  PlayStart start(PlayStart::Deps{.player = player,
                                  .inet = fetcher,
                                  .monitor_timer = *h.monitor_timer,
                                  .processes = h.processes,
                                  .shell = h.shell,
                                  .config_file = h.config_file,
                                  .engine_dir = h.engine_dir});
  PlaybackState pb;
  TrackCarry carry(player, pb);

  pb.ep_key = id + "-0-0-剧";
  start.play_on_player(media(0));
  ASSERT_TRUE(run_until([&] {
    return player.state() == PlayerState::Playing && subtitles_of(player).size() == 2;
  })) << "the engine's track list holds the served subtitle files";
  for (const MediaTrack& t : subtitles_of(player)) EXPECT_TRUE(t.external);
  // Each by its file's own name and its language, as the menu lists them
  // (not by the episode's id: "617104631.0.en.srt").
  std::vector<std::string> captions;
  for (const MediaTrack& t : subtitles_of(player)) captions.push_back(track_caption(t, 1));
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"第1集.en.srt [en] (外挂)", "第1集.zh.srt [zh] (外挂)"}));
  // English shows before any choice is made.
  EXPECT_TRUE(shown_language(player, "en")) << "the first listed shows";

  // Stays 0 if no Chinese track is listed, and `choose` would then get that id.
  int chinese = 0;
  for (const MediaTrack& t : subtitles_of(player)) {
    if (t.language == "zh") chinese = t.id;
  }
  carry.choose(TrackKind::Subtitle, chinese);
  ASSERT_TRUE(run_until([&] { return shown_language(player, "zh"); }));

  pb.ep_key = id + "-0-1-剧";
  start.play_on_player(media(1));
  ASSERT_TRUE(run_until([&] {
    // `follow()` runs on every poll, so the carried choice can be applied once the second
    // episode's subtitle tracks show up.
    carry.follow();
    return player.state() == PlayerState::Playing && subtitles_of(player).size() == 2 &&
           shown_language(player, "zh");
  })) << "the Chinese subtitle carries to the next episode";
}

}  // namespace
}  // namespace morvel::testing
