// Morvel as the desktop sees it: the remote controls on the session bus
// (through playerctl), the screen saver, the status-notifier tray, drops on
// the window and the files an install puts in place. The test plays the
// desktop's services itself on the private session bus the suite runs under.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "parts/app/hand_off.h"
#include "adapters/linux/mpv_player.h"
#include "views/shell/main_window.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/fake_bus_services.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/x_session.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command line; its standard output without the final line end, and
// its exit status.
std::pair<std::string, int> run(const std::string& command) {
  gchar* out = nullptr;
  gint status = -1;
  if (!g_spawn_command_line_sync(command.c_str(), &out, nullptr, &status, nullptr)) return {"", -1};
  std::string text = out ? out : "";
  g_free(out);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return {text, g_spawn_check_wait_status(status, nullptr) ? 0 : 1};
}

std::string playerctl(const std::string& args) { return run("playerctl -p morvel " + args).first; }
// The position in seconds; 0 while playerctl prints none. (Appended, not
// "0" + ...: see docs/architecture.md on GCC 12's -Wrestrict.)
double playerctl_position() { return std::stod(std::string("0").append(playerctl("position"))); }

// Starts the user's program; true once its player is on the session bus.
bool on_the_bus(UserProgram& program) {
  program.process.start();
  return run_until([&] { return playerctl("status") == "Stopped"; }, 30s);
}

std::string make_clip(const TempFolder& dir, const std::string& name, int seconds) {
  const std::string clip = dir.file(name);
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=" +
                           std::to_string(seconds) +
                           ":size=160x120:rate=10 -c:v libx264 -pix_fmt yuv420p '" + clip + "'";
  return std::system(make.c_str()) == 0 ? clip : "";
}

// The D-Bus value of one of the player's properties, as gdbus prints it.
std::string player_property(const std::string& name) {
  return run("gdbus call --session --dest org.mpris.MediaPlayer2.morvel "
             "--object-path /org/mpris/MediaPlayer2 --method "
             "org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player " + name).first;
}

// The program's visible window on the suite's display: its id and geometry
// ("X=.. Y=.. WIDTH=.. HEIGHT=..").
std::pair<std::string, WindowGeometry> program_window() {
  // (The class is a pattern: the test's own windows are "Morvel_integration_tests".)
  const std::string id = run("xdotool search --onlyvisible --class '^Morvel$'").first;
  const std::string first = id.substr(0, id.find('\n'));
  WindowGeometry g;
  if (first.empty()) return {first, g};
  const std::string shell = run("xdotool getwindowgeometry --shell " + first).first;
  const auto value = [&](const std::string& key) {
    const std::size_t at = shell.find(key + "=");
    return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
  };
  g = {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
  return {first, g};
}

// Runs a command line without waiting, while the test's main loop turns (a
// drag source in the test must answer the drop meanwhile); true once it ended.
bool run_async_until_done(const std::string& command, std::chrono::milliseconds limit) {
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr)) return false;
  GPid pid = 0;
  const bool started = g_spawn_async(nullptr, argv, nullptr,
                                     static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH |
                                                              G_SPAWN_DO_NOT_REAP_CHILD),
                                     nullptr, nullptr, &pid, nullptr);
  g_strfreev(argv);
  if (!started) return false;
  bool done = false;
  g_child_watch_add(pid, [](GPid child, gint, gpointer flag) {
    g_spawn_close_pid(child);
    *static_cast<bool*>(flag) = true;
  }, &done);
  const bool ended = run_until([&] { return done; }, limit);
  // The watch must not outlive `done`.
  if (!ended) run_until([&] { return done; }, 30s);
  return ended;
}

class DesktopTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
    init_gtk();
  }
};

TEST_F(DesktopTest, PlayerctlSeesAndControlsThePlayingClipAndTheScreenStaysAwakeMeanwhile) {
  if (!have("playerctl") || !have("ffmpeg")) GTEST_SKIP() << "playerctl or ffmpeg is missing";
  FakeScreenSaver saver;
  ASSERT_TRUE(run_until([&] { return saver.owned(); }, 10s));
  UserProgram program;
  const TempFolder& dir = program.dir;
  const std::string clip = make_clip(dir, "my clip.mp4", 120);
  ASSERT_FALSE(clip.empty());
  ASSERT_TRUE(on_the_bus(program)) << "no player on the bus";
  // The file manager opens the clip with the program: a second start with
  // the file's address hands it to the running window.
  TempFolder second_dir;
  EXPECT_EQ(run_to_end(program.session, second_dir.path(),
                       {"file://" + dir.path() + "/my%20clip.mp4"}), 0);

  ASSERT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 30s))
      << "status: " << playerctl("status");
  EXPECT_EQ(playerctl("metadata xesam:title"), "my clip.mp4");
  EXPECT_EQ(playerctl("metadata xesam:url"), "file://" + dir.path() + "/my%20clip.mp4");
  EXPECT_EQ(playerctl("metadata mpris:length"), "120000000");
  EXPECT_TRUE(run_until([&] { return playerctl_position() >= 1.0; }, 20s))
      << "position: " << playerctl("position");
  ASSERT_TRUE(run_until([&] { return saver.count("Inhibit") == 1; }, 10s));

  // A clip of one's own folder is no series episode: there is no next one,
  // and asking for it leaves the clip playing.
  EXPECT_EQ(run("gdbus call --session --dest org.mpris.MediaPlayer2.morvel "
                "--object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get "
                "org.mpris.MediaPlayer2.Player CanGoNext").first,
            "(<false>,)");
  playerctl("next");
  EXPECT_EQ(playerctl("metadata xesam:title"), "my clip.mp4");

  playerctl("play-pause");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Paused"; }, 10s));
  const double paused_at = playerctl_position();
  ASSERT_TRUE(run_until([&] { return saver.count("UnInhibit") == 1; }, 10s));
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"Inhibit ('Morvel', 'Playing a video')",
                                                   "UnInhibit (1,)"}));
  // Paused means paused: the position stands still.
  run_until([] { return false; }, 1500ms);
  EXPECT_DOUBLE_EQ(playerctl_position(), paused_at);

  playerctl("play-pause");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 10s));
  EXPECT_TRUE(run_until([&] { return saver.count("Inhibit") == 2; }, 10s));

  playerctl("stop");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Stopped"; }, 10s));
  EXPECT_TRUE(run_until([&] { return saver.count("UnInhibit") == 2; }, 10s));
  EXPECT_EQ(saver.count("Inhibit"), 2);

  // Quitting while a video plays lets the screen saver go before the end.
  playerctl("play");
  EXPECT_TRUE(run_until([&] { return saver.count("Inhibit") == 3; }, 10s));
  run("gdbus call --session --dest org.mpris.MediaPlayer2.morvel --object-path "
      "/org/mpris/MediaPlayer2 --method org.mpris.MediaPlayer2.Quit");
  EXPECT_EQ(program.process.wait_exit(20s), 0);
  EXPECT_TRUE(run_until([&] { return saver.count("UnInhibit") == 3; }, 5s));
  EXPECT_EQ(saver.calls.back(), "UnInhibit (3,)");
}

// A series from the content server: the catalog page opens episode 0 of
// title 12, and the desktop's next and previous keys walk the episodes as the
// window's episode buttons do.
// A clip with a long name: the desktop's media controls get the name whole
// (the window's status strip cuts it to its own room).
TEST_F(DesktopTest, TheDesktopGetsTheWholeNameOfAClipWithALongName) {
  if (!have("playerctl") || !have("ffmpeg")) GTEST_SKIP() << "playerctl or ffmpeg is missing";
  UserProgram program;
  const std::string name = "这是一个非常非常非常长的本地文件名字，比状态栏放得下的还要长得多.mp4";
  const std::string clip = make_clip(program.dir, name, 30);
  ASSERT_FALSE(clip.empty());
  ASSERT_TRUE(on_the_bus(program)) << "no player on the bus";
  TempFolder second_dir;
  EXPECT_EQ(run_to_end(program.session, second_dir.path(), {clip}), 0);
  ASSERT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 30s))
      << "status: " << playerctl("status");
  EXPECT_EQ(playerctl("metadata xesam:title"), name);
}

TEST_F(DesktopTest, NextAndPreviousFromTheDesktopPlayTheNeighbouringEpisodes) {
  if (!have("playerctl") || !have("ffmpeg")) GTEST_SKIP() << "playerctl or ffmpeg is missing";
  UserProgram program;
  TempFolder& dir = program.dir;
  const std::string first = make_clip(dir, "ep0.mp4", 60);
  const std::string second = make_clip(dir, "ep1.mp4", 60);
  ASSERT_FALSE(first.empty() || second.empty());
  FixtureServer server;
  const std::string base = server.base_url();
  server.serve_file("qvod/ep0.mp4", first);
  server.serve_file("qvod/ep1.mp4", second);
  server.reply("", "<html><body><script>location.href='rodorad://12-0-0-title';</script>"
                   "</body></html>", "text/html; charset=utf-8");
  server.reply("h.asp?id=12&v=0&v1=0", "ep0$" + base + "qvod/ep0.mp4$qvod");
  server.reply("h.asp?id=12&v=0&v1=1", "ep1$" + base + "qvod/ep1.mp4$qvod");
  dir.write("config.dll", "[Server]\r\nUrl=" + base + "\r\n");
  program.process.start();
  ASSERT_TRUE(run_until([&] {
    return playerctl("metadata xesam:url") == base + "qvod/ep0.mp4" &&
           playerctl("status") == "Playing";
  }, 40s)) << playerctl("metadata xesam:url") << " " << playerctl("status");
  const auto can = [](const char* property) {
    return run("gdbus call --session --dest org.mpris.MediaPlayer2.morvel "
               "--object-path /org/mpris/MediaPlayer2 --method "
               "org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player " +
               std::string(property)).first;
  };
  EXPECT_EQ(can("CanGoPrevious"), "(<false>,)");   // the first episode
  EXPECT_EQ(can("CanGoNext"), "(<true>,)");

  playerctl("next");
  EXPECT_TRUE(run_until([&] {
    return playerctl("metadata xesam:url") == base + "qvod/ep1.mp4" &&
           playerctl("status") == "Playing";
  }, 30s)) << playerctl("metadata xesam:url");
  EXPECT_EQ(can("CanGoPrevious"), "(<true>,)");

  playerctl("previous");
  EXPECT_TRUE(run_until([&] { return playerctl("metadata xesam:url") == base + "qvod/ep0.mp4"; },
                        30s)) << playerctl("metadata xesam:url");
}

TEST_F(DesktopTest, TheTrayRegistersWithAStatusNotifierWatcher) {
  FakeStatusNotifierWatcher watcher;
  ASSERT_TRUE(run_until([&] { return watcher.owned(); }, 10s));
  UserProgram program;
  program.process.start();
  ASSERT_TRUE(run_until([&] { return !watcher.calls.empty(); }, 30s)) << "no item registered";
  ASSERT_EQ(watcher.calls.front().rfind("RegisterStatusNotifierItem ('", 0), 0u)
      << watcher.calls.front();
  // The item's host shows its menu: the window's main menu, with the left
  // click's action in front.
  const std::string call = watcher.calls.front();
  const std::size_t from = call.find('\'') + 1;
  const std::string item_path = call.substr(from, call.find('\'', from) - from);
  const std::string item = watcher.callers.front();
  const std::string menu_path =
      run("gdbus call --session --dest " + item + " --object-path " + item_path +
          " --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu")
          .first;
  const std::size_t start = menu_path.find("'/");
  ASSERT_NE(start, std::string::npos) << menu_path;
  const std::string menu = menu_path.substr(start + 1, menu_path.find('\'', start + 1) - start - 1);
  std::string layout;
  run_until([&] {
    layout = run("gdbus call --session --dest " + item + " --object-path " + menu +
                 " --method com.canonical.dbusmenu.GetLayout 0 \"int32 -1\" \"['label']\"").first;
    return layout.find("官方主页") != std::string::npos;
  }, 10s);
  const std::size_t show_hide = layout.find("显示/隐藏");
  EXPECT_NE(show_hide, std::string::npos) << layout;
  EXPECT_LT(show_hide, layout.find("官方主页")) << layout;

  // A copy that is not installed shows its own icon: the host learns where it is.
  const auto item_property = [&](const std::string& name) {
    return run("gdbus call --session --dest " + item + " --object-path " + item_path +
               " --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem " + name)
        .first;
  };
  const std::string icons = program.session.home() + "/.cache/morvel/icons";
  EXPECT_NE(item_property("IconName").find("'morvel'"), std::string::npos)
      << item_property("IconName");
  EXPECT_NE(item_property("IconThemePath").find(icons), std::string::npos)
      << item_property("IconThemePath");
  EXPECT_TRUE(std::filesystem::exists(icons + "/hicolor/48x48/apps/morvel.png"));
}

// The view's drop handler gets what a drop delivers (a list of addresses);
// the items open as a handed-over item does, on the real player.
class DropSink : public ViewEventSink {
public:
  explicit DropSink(HandOff& hand_off) : hand_off_(hand_off) {}
  void on_mouse(const std::string&, const MouseEvent&) override {}
  bool on_key(Key) override { return false; }
  void on_resized(int, int) override {}
  void on_window_state(bool, bool) override {}
  void on_close_request() override {}
  void on_drop(const std::vector<std::string>& items) override { hand_off_.open_dropped(items); }

private:
  HandOff& hand_off_;
};

TEST_F(DesktopTest, AFileDroppedOnTheWindowPlaysAndTheOthersJoinTheLocalList) {
  if (!have("ffmpeg")) GTEST_SKIP() << "ffmpeg is missing";
  TempFolder media;
  const std::string clip = make_clip(media, "dropped clip.mp4", 5);
  ASSERT_FALSE(clip.empty());
  WindowHarness h;
  MpvPlayer player;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  HandOff hand_off(hand_off_deps(h, hooks, h.rec, &player));
  DropSink sink(hand_off);
  MainWindow window(h.ui);
  window.attach_player(player.widget());
  window.set_sink(&sink);
  window.show();

  window.drop_text("file://" + media.path() + "/dropped%20clip.mp4\r\n" + media.file("second.mkv") +
                   "\r\n");
  EXPECT_TRUE(run_until([&] { return player.state() == PlayerState::Playing; }, 20s))
      << "state " << state_name(player.state());
  EXPECT_EQ(player.url(), clip);
  EXPECT_EQ(h.lists.list_line("date_f.dat", 1), "dropped clip.mp4|" + clip + "|0");
  EXPECT_EQ(h.lists.list_line("date_f.dat", 2), "second.mkv|" + media.file("second.mkv") + "|0");
}

// Files opened together from the file manager are a run: the first plays,
// the second follows when it ends, and the desktop's next and previous move
// through them.
TEST_F(DesktopTest, FilesOpenedTogetherPlayOneAfterAnotherAndNextMovesThroughThem) {
  if (!have("playerctl") || !have("ffmpeg")) GTEST_SKIP() << "playerctl or ffmpeg is missing";
  UserProgram program;
  const std::string first = make_clip(program.dir, "first.mp4", 3);
  const std::string second = make_clip(program.dir, "second.mp4", 60);
  const std::string third = make_clip(program.dir, "third.mp4", 60);
  ASSERT_FALSE(first.empty() || second.empty() || third.empty());
  ASSERT_TRUE(on_the_bus(program)) << "no player on the bus";
  TempFolder second_dir;
  EXPECT_EQ(run_to_end(program.session, second_dir.path(),
                       {"file://" + first, "file://" + second, "file://" + third}), 0);

  ASSERT_TRUE(run_until([&] { return playerctl("metadata xesam:title") == "first.mp4"; }, 30s))
      << playerctl("metadata xesam:title");
  EXPECT_EQ(player_property("CanGoNext"), "(<true>,)");
  EXPECT_EQ(player_property("CanGoPrevious"), "(<false>,)");
  // The first ends; the second plays on by itself.
  ASSERT_TRUE(run_until([&] {
    return playerctl("metadata xesam:title") == "second.mp4" && playerctl("status") == "Playing";
  }, 40s)) << playerctl("metadata xesam:title") << " " << playerctl("status");
  EXPECT_EQ(player_property("CanGoPrevious"), "(<true>,)");

  // The position is told in microseconds, not whole seconds.
  bool fraction = false;
  run_until([&] {
    const std::string p = player_property("Position");   // "(<int64 1234567>,)"
    const std::size_t at = p.find("int64 ");
    if (at == std::string::npos) return false;
    const long long us = std::atoll(p.c_str() + at + 6);
    fraction = us > 0 && us % 1000000 != 0;
    return fraction;
  }, 10s);
  EXPECT_TRUE(fraction) << player_property("Position");
  // The rate: the player's speed, set from the desktop.
  run("gdbus call --session --dest org.mpris.MediaPlayer2.morvel --object-path "
      "/org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Set "
      "org.mpris.MediaPlayer2.Player Rate \"<1.5>\"");
  EXPECT_TRUE(run_until([&] { return player_property("Rate") == "(<1.5>,)"; }, 10s))
      << player_property("Rate");
  const double before = playerctl_position();
  run_until([] { return false; }, 2s);
  EXPECT_GT(playerctl_position() - before, 2.2);   // 2 s at 1.5x is about 3 s of media

  playerctl("next");
  EXPECT_TRUE(run_until([&] { return playerctl("metadata xesam:title") == "third.mp4"; }, 30s))
      << playerctl("metadata xesam:title");
  EXPECT_TRUE(run_until([&] { return player_property("CanGoNext") == "(<false>,)"; }, 10s));
  playerctl("next");   // the last one: nothing after it
  run_until([] { return false; }, 1s);
  EXPECT_EQ(playerctl("metadata xesam:title"), "third.mp4");
  playerctl("previous");
  EXPECT_TRUE(run_until([&] { return playerctl("metadata xesam:title") == "second.mp4"; }, 30s))
      << playerctl("metadata xesam:title");

  // Stop, then play: the item keeps its name.
  playerctl("stop");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Stopped"; }, 10s));
  playerctl("play");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 20s));
  EXPECT_EQ(playerctl("metadata xesam:title"), "second.mp4");
}

// A real drag from another program's window (a GTK drag source in the test)
// onto the start page, a web pane, plays the file instead of the page
// opening it.
TEST_F(DesktopTest, AFileDraggedOntoAWebPanePlays) {
  if (!have("playerctl") || !have("ffmpeg") || !have("xdotool")) {
    GTEST_SKIP() << "playerctl, ffmpeg or xdotool is missing";
  }
  UserProgram program;
  const std::string clip = make_clip(program.dir, "dragged.mp4", 30);
  ASSERT_FALSE(clip.empty());
  ASSERT_TRUE(on_the_bus(program));
  std::pair<std::string, WindowGeometry> window;
  ASSERT_TRUE(run_until([&] {
    window = program_window();
    return window.second.width > 300;
  }, 20s)) << "no window";
  // The panes are made once the window shows; the start page fills most of it.
  run_until([] { return false; }, 3s);

  GtkWidget* source = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(source), 60, 60);
  gtk_window_move(GTK_WINDOW(source), 0, 0);
  gtk_window_set_keep_above(GTK_WINDOW(source), TRUE);
  GtkTargetEntry target = {const_cast<char*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(source, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  const std::string uri = "file://" + clip;
  void (*give_uri)(GtkWidget*, GdkDragContext*, GtkSelectionData*, guint, guint, gpointer) =
      [](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer uri_text) {
        const gchar* uris[] = {static_cast<const char*>(uri_text), nullptr};
        gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
      };
  g_signal_connect(source, "drag-data-get", G_CALLBACK(give_uri), const_cast<char*>(uri.c_str()));
  gtk_widget_show_all(source);
  ASSERT_TRUE(run_until([&] { return gtk_widget_get_mapped(source); }, 5s));
  run_until([] { return false; }, 500ms);

  const WindowGeometry& g = window.second;
  const std::string x = std::to_string(g.left + g.width / 2);
  const std::string y = std::to_string(g.top + g.height / 2);
  EXPECT_TRUE(run_async_until_done(
      "xdotool mousemove 30 30 mousedown 1 mousemove 40 40 sleep 0.2 mousemove 60 60 sleep 0.2 "
      "mousemove " + x + " " + y + " sleep 0.5 mousemove_relative 5 5 sleep 0.5 mouseup 1",
      20s));
  run_until([] { return false; }, 500ms);
  gtk_widget_destroy(source);

  EXPECT_TRUE(run_until([&] {
    return playerctl("metadata xesam:url") == uri && playerctl("status") == "Playing";
  }, 30s)) << playerctl("metadata xesam:url") << " " << playerctl("status");
}

// The window's media keys with the window focused, without the desktop's
// bridge: pause pauses, play plays on.
TEST_F(DesktopTest, AMediaKeyPausesThePlayingClip) {
  if (!have("playerctl") || !have("ffmpeg") || !have("xdotool")) {
    GTEST_SKIP() << "playerctl, ffmpeg or xdotool is missing";
  }
  UserProgram program;
  const std::string clip = make_clip(program.dir, "keys.mp4", 60);
  ASSERT_FALSE(clip.empty());
  program.process.start({clip});
  ASSERT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 30s))
      << playerctl("status");
  std::pair<std::string, WindowGeometry> window;
  ASSERT_TRUE(run_until([&] {
    window = program_window();
    return !window.first.empty();
  }, 20s));
  run("xdotool windowfocus --sync " + window.first);
  run("xdotool key XF86AudioPause");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Paused"; }, 10s))
      << playerctl("status");
  run("xdotool key XF86AudioPlay");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Playing"; }, 10s))
      << playerctl("status");
  run("xdotool key XF86AudioStop");
  EXPECT_TRUE(run_until([&] { return playerctl("status") == "Stopped"; }, 10s))
      << playerctl("status");
}

// A panel that starts after the program (and one that restarts) gets the
// tray's item.
TEST_F(DesktopTest, AStatusNotifierWatcherThatStartsLaterGetsTheItem) {
  UserProgram program;
  ASSERT_TRUE(on_the_bus(program)) << "the program did not come up";
  {
    FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(run_until([&] { return watcher.owned(); }, 10s));
    EXPECT_TRUE(run_until([&] { return !watcher.calls.empty(); }, 20s)) << "no item registered";
    if (!watcher.calls.empty()) {
      EXPECT_EQ(watcher.calls.front().rfind("RegisterStatusNotifierItem ('", 0), 0u)
          << watcher.calls.front();
    }
  }
  // The panel restarts: its new watcher gets the item too.
  run_until([] { return false; }, 1s);
  FakeStatusNotifierWatcher restarted;
  ASSERT_TRUE(run_until([&] { return restarted.owned(); }, 10s));
  EXPECT_TRUE(run_until([&] { return !restarted.calls.empty(); }, 20s)) << "no item registered";
}

TEST(DesktopInstall, AnInstallHoldsTheProgramEntryIconsAndDescriptionAndTheyValidate) {
  TempFolder root;
  // A prefix with a blank: the entry's Exec must quote it.
  const std::string prefix_path = root.file("my prefix");
  fs::create_directories(prefix_path);
  struct Prefix {
    std::string dir;
    std::string path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }
  } prefix{prefix_path};
  const auto [log, status] =
      run("cmake --install " MORVEL_BUILD_DIR " --prefix '" + prefix.path() + "'");
  ASSERT_EQ(status, 0) << log;
  const std::string share = prefix.file("share");
  for (const std::string& file :
       {prefix.file("bin/morvel"), prefix.file("bin/morvel-server"), prefix.file("bin/morvel-probe"),
       prefix.file("lib/morvel/libmorvel-web.so"), share + "/applications/morvel.desktop",
       share + "/systemd/user/morvel-server.service",
        share + "/metainfo/org.morvel.Morvel.metainfo.xml",
        share + "/icons/hicolor/scalable/apps/morvel.svg",
        share + "/icons/hicolor/16x16/apps/morvel.png",
        share + "/icons/hicolor/48x48/apps/morvel.png",
        share + "/icons/hicolor/256x256/apps/morvel.png"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  std::ifstream entry(share + "/applications/morvel.desktop");
  const std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
  // The installed program by its full path: "Open with" finds it before
  // the install's bin folder is on PATH.
  EXPECT_NE(text.find("\nExec=\"" + prefix.file("bin/morvel") + "\" %U\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nTryExec=" + prefix.file("bin/morvel") + "\n"), std::string::npos);
  for (const char* type : {"video/mp4;", "video/x-matroska;", "audio/x-mpegurl;",
                           "x-scheme-handler/rtsp;"}) {
    EXPECT_NE(text.find(type), std::string::npos) << type;
  }
  // "Open with" lists the program at once: the install refreshed the MIME cache.
  if (have("update-desktop-database")) {
    std::ifstream mime(share + "/applications/mimeinfo.cache");
    const std::string cache((std::istreambuf_iterator<char>(mime)),
                            std::istreambuf_iterator<char>());
    EXPECT_NE(cache.find("video/mp4=morvel.desktop;"), std::string::npos) << cache;
  }
  std::ifstream unit(share + "/systemd/user/morvel-server.service");
  const std::string unit_text((std::istreambuf_iterator<char>(unit)),
                              std::istreambuf_iterator<char>());
  EXPECT_NE(unit_text.find("\nExecStart=\"" + prefix.file("bin/morvel-server") + "\"\n"),
            std::string::npos) << unit_text;

  // The uninstall takes every file away again.
  const auto uninstall = [&] {
    const auto [uninstall_log, uninstall_status] =
        run("cmake --build " MORVEL_BUILD_DIR " --target uninstall");
    EXPECT_EQ(uninstall_status, 0) << uninstall_log;
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(prefix.path())) {
      if (!e.is_directory()) left.push_back(e.path().string());
    }
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_TRUE(fs::is_empty(prefix.path())) << "folders are left";
  };

  if (!have("desktop-file-validate") || !have("appstreamcli")) {
    uninstall();
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is missing";
  }
  const auto [entry_log, entry_status] =
      run("desktop-file-validate '" + share + "/applications/morvel.desktop'");
  EXPECT_EQ(entry_status, 0) << entry_log;
  const auto [info_log, info_status] =
      run("appstreamcli validate --no-net '" + share + "/metainfo/org.morvel.Morvel.metainfo.xml'");
  EXPECT_EQ(info_status, 0) << info_log;
  uninstall();
}

}  // namespace
}  // namespace morvel::testing
