/*
 * Drives the typed `PlayerContract` suite against the real `MpvPlayer`, shown inside a GTK window.
 * `ready()` builds every fixture the suite asks for: a 6 s clip, an empty file, a text file posing
 * as a clip, a 60 s clip served at a throttled rate, and a subtitled clip with a side subtitle
 * file and a served one. It then realizes the player's widget. The accessors hand the suite local
 * paths and loopback URLs for each case, and `server_down`/`server_up` let it cut and restore the
 * server mid-play.
 */
#include <gtkmm/window.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "adapters/linux/mpv_player.h"
#include "tests/contract/player_contract.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/test_media.h"

namespace morvel::testing {
namespace {

// The real player in a shown window, with a clip made for the run, served
// from a loopback server as well.
class MpvPlayerDriver {
public:
  bool ready() {
    // Any failed clip build makes `ready()` false, so the suite can treat a missing ffmpeg as
    // "cannot run" instead of a contract failure.
    if (!can_make_media() || !make_clip(folder_.file("clip.mp4"), 6)) return false;
    folder_.write("empty.mp4", "");
    folder_.write("not-media.mp4", "this is text, not a film\n");
    server_.serve_file("media/clip.mp4", clip());
    // 60 s sent at about twice the rate it plays at.
    const std::string slow = folder_.file("long.mp4");
    if (!make_clip(slow, 60, true)) return false;
    const auto size = std::filesystem::file_size(slow);
    // A 60 s file sent at `size / 30` per second arrives in about 30 s; e.g. 3,000,000 bytes go
    // out at 100,000 per second.
    server_.serve_file("media/long.mp4", slow, "video/mp4", static_cast<int>(size / 30));
    if (!make_clip(subtitled(), 6)) return false;
    const std::string srt = "1\n00:00:00,000 --> 00:00:06,000\nHello\n";
    // The same text is written twice: once beside `subtitled.mp4`, and once as the file the server
    // hands out as `clip.en.srt`.
    folder_.write("subtitled.zh.srt", srt);
    folder_.write("served.srt", srt);
    server_.serve_file("media/clip.en.srt", folder_.file("served.srt"), "text/plain");
    init_gtk();
    window_ = std::make_unique<Gtk::Window>();
    window_->set_default_size(320, 240);
    player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{folder_.file("cache"), 1 << 20});
    window_->add(player_->widget());
    window_->show_all();
    // True only once the widget is realized inside the shown window; false if `run_until` gives up
    // first.
    return run_until([&] { return player_->widget().get_realized(); });
  }
  // The player goes before the window that holds its widget.
  ~MpvPlayerDriver() {
    player_.reset();
    window_.reset();
  }
  Player& player() { return *player_; }
  bool wait(const std::function<bool()>& done) { return run_until(done); }
  std::string clip() const { return folder_.file("clip.mp4"); }
  std::string served() const { return server_.base_url() + "media/clip.mp4"; }
  std::string missing() const { return folder_.file("missing.mp4"); }
  std::string empty() const { return folder_.file("empty.mp4"); }
  std::string not_media() const { return folder_.file("not-media.mp4"); }
  std::string not_found() const { return server_.base_url() + "media/none.mp4"; }
  // Port 1 on loopback, where nothing is expected to listen, so the connection fails at once
  // instead of timing out on a remote host.
  std::string unreachable() const { return "http://127.0.0.1:1/media/clip.mp4"; }
  std::string slow_served() const { return server_.base_url() + "media/long.mp4"; }
  void server_down() { server_.go_down(); }
  void server_up() { server_.come_back(); }
  std::string subtitled() const { return folder_.file("subtitled.mp4"); }
  std::string served_subtitle() const { return server_.base_url() + "media/clip.en.srt"; }

private:
  TempFolder folder_;
  FixtureServer server_;
  std::unique_ptr<Gtk::Window> window_;
  std::unique_ptr<MpvPlayer> player_;
};

// Each contract test runs once with this driver, under the `Mpv` prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(Mpv, PlayerContract, MpvPlayerDriver);

}  // namespace
}  // namespace morvel::testing
