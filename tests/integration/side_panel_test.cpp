// The side panel's lists as a user clicks them while a film plays: each click
// acts then, with no further event (no other click, no pointer move).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "common/text.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/program_window.h"
#include "tests/integration/support/test_media.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The side panel of the first window (990 x 655): its tabs and rows.
constexpr int kPanelX = 990 - 2 - 202 + 30;
constexpr int kEpisodesTab = 822;
constexpr int kTasksTab = 885;
constexpr int kLocalTab = 949;
constexpr int kTabRow = 54;
constexpr int kFirstRow = 39 + 28 + 12;  // the task and local lists
constexpr int kFirstEpisode = 107;       // the episode list, below the title
constexpr int kRowHeight = 26;
// A click acts in this time or it waits for another event (the fault was
// seconds, until the next click). A deadline, not a measure of speed.
constexpr auto kActs = 3s;

// The media files the program has open (the player reads the file it plays).
std::vector<std::string> open_files(pid_t pid) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const fs::path target = fs::read_symlink(fd.path(), ec);
    if (!ec && target.extension() == ".mp4") names.push_back(target.filename().string());
  }
  return names;
}

// A click on a row: the pointer rests on it a moment first, so that the
// tooltip of the row clicked before (which would take the press) is gone.
void click_row(const ProgramWindow& w, int x, int y, int button = 1) {
  const WindowGeometry g = w.geometry();
  w.x.run("xdotool mousemove " + std::to_string(g.left + x) + " " + std::to_string(g.top + y) +
          " sleep 0.3 click " + std::to_string(button));
}

TEST(SidePanel, ALocalListEntryPlaysWhenClickedWhileAFilmPlays) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(false);
  std::string list;
  for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
    fs::copy_file(clip(), w.dir.file(name));
    list += std::string(name) + "|" + w.dir.file(name) + "|0\r\n";
  }
  w.dir.write("date_f.dat", list);
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.click(350, 18);  // the player page with the side panel
  w.click(kLocalTab, kTabRow);
  const auto plays = [&](const std::string& name) {
    const auto files = open_files(w.program.pid());
    return files.size() == 1 && files[0] == name;
  };
  ASSERT_TRUE(wait_until(
      [&] {
        click_row(w, kPanelX, kFirstRow);
        return wait_until([&] { return plays("a.mp4"); }, 5s);
      },
      30s))
      << "the first entry does not play";
  const char* names[] = {"a.mp4", "b.mp4", "c.mp4"};
  for (int row : {2, 1, 0, 2, 1, 0, 1}) {
    click_row(w, kPanelX, kFirstRow + row * kRowHeight);
    EXPECT_TRUE(wait_until([&] { return plays(names[row]); }, kActs))
        << "clicked " << names[row] << ", playing " << join(open_files(w.program.pid()), " ");
  }
}

// A file named at start: the local list, asked for before the browsers
// start, still gets its browser (once it came only because another pane's
// request started the browsers' timer) and its entries play.
TEST(SidePanel, TheLocalListOfAWindowStartedWithAFileAnswersClicks) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(false);
  for (const char* name : {"a.mp4", "b.mp4"}) fs::copy_file(clip(), w.dir.file(name));
  w.dir.write("date_f.dat", "b.mp4|" + w.dir.file("b.mp4") + "|0\r\n");
  w.start({w.dir.file("a.mp4")});
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  ASSERT_TRUE(w.video_moves()) << "the clip does not play";
  // The panel's tabs are drawn above its lists once the lists' browsers are
  // made (a pane held in a windowless box once painted over the panel's
  // header and tabs): a row through their captions holds the text's shades,
  // not one flat colour.
  EXPECT_TRUE(wait_until(
      [&] {
        const WindowGeometry g = w.geometry();
        const std::vector<int> row = w.x.row(g.left + kPanelX - 22, g.top + kTabRow, 186);
        return std::set<int>(row.begin(), row.end()).size() > 4;
      },
      10s))
      << "the side panel's tabs are not drawn";
  w.click(kLocalTab, kTabRow);
  const auto plays = [&](const std::string& name) {
    const auto files = open_files(w.program.pid());
    return std::find(files.begin(), files.end(), name) != files.end();
  };
  EXPECT_TRUE(wait_until(
      [&] {
        // The file played may have joined the list, above or below.
        for (int row : {0, 1}) {
          click_row(w, kPanelX, kFirstRow + row * kRowHeight);
          if (wait_until([&] { return plays("b.mp4"); }, 3s)) return true;
        }
        return false;
      },
      30s))
      << "the local list's entry does not play";
}

// The built-in library's title plays from the task list; its episodes then
// show in the episode list, where each click plays its episode.
TEST(SidePanel, AnEpisodeListEntryPlaysWhenClickedAndTheTaskMenuDeletesAtOnce) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  ProgramWindow w(false);
  const std::string series = w.user.home() + "/Videos/剧";
  fs::create_directories(series);
  for (int e = 1; e <= 3; ++e) fs::copy_file(clip(), series + "/第" + std::to_string(e) + "集.mp4");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  const auto record = [&] { return split(w.dir.read("date.dat"), "|"); };
  ASSERT_TRUE(wait_until(
      [&] {
        w.click(100, 150);  // the catalog's first title
        w.click(84, 281);   // its first episode
        return wait_until([&] { return record().size() >= 7; }, 5s);
      },
      40s))
      << "the catalog played nothing";
  w.click(kTasksTab, kTabRow);
  click_row(w, kPanelX, kFirstRow);  // plays the task and fills the episode list
  ASSERT_TRUE(wait_until([&] { return w.x.menus_shown() == 0; }, 5s));
  w.click(kEpisodesTab, kTabRow);
  const auto click_episode = [&](int episode) {
    click_row(w, kPanelX, kFirstEpisode + (episode - 1) * kRowHeight);
  };
  const auto played = [&](int episode) {
    return field(record(), 2) == "第" + std::to_string(episode) + "集";
  };
  // An episode that starts reloads the list with its mark moved; a click
  // while the page is replaced is the page's to lose, so the next click waits
  // until the list's picture has stayed the same for a while.
  const auto list_settles = [&] {
    const WindowGeometry g = w.geometry();
    const auto picture = [&] {
      return w.x.digest(g.left + kPanelX - 30, g.top + kFirstEpisode - 20, 200, 5 * kRowHeight);
    };
    std::string last = picture();
    int same = 0;
    wait_until(
        [&] {
          std::this_thread::sleep_for(300ms);
          const std::string now = picture();
          same = now == last ? same + 1 : 0;
          last = now;
          return same >= 2;
        },
        5s);
  };
  // The list comes with the task's episode page: the first click waits for it.
  ASSERT_TRUE(wait_until(
      [&] {
        click_episode(3);
        return wait_until([&] { return played(3); }, kActs);
      },
      30s))
      << "the episode list plays nothing";
  for (int episode : {2, 1, 3, 2}) {
    list_settles();
    click_episode(episode);
    EXPECT_TRUE(wait_until([&] { return played(episode); }, kActs))
        << "clicked episode " << episode << ", recorded " << w.dir.read("date.dat");
  }

  // "删除任务" of the task list's menu deletes the task when chosen.
  w.click(kTasksTab, kTabRow);
  ASSERT_TRUE(wait_until(
      [&] {
        click_row(w, kPanelX, kFirstRow, 3);
        return wait_until([&] { return w.x.menus_shown() == 1; }, 3s);
      },
      20s))
      << "no menu over the task";
  w.x.key("Down Down Return");
  EXPECT_TRUE(wait_until([&] { return !contains(w.dir.read("date.dat"), "|"); }, kActs))
      << w.dir.read("date.dat");
}

// A task played from the list whose server goes away mid-film: the program
// does not take the broken stream for the film's end. It keeps trying the
// task from where it stopped (requests come again once the server is back),
// and the position stored at the end is where it played, not 0.
TEST(SidePanel, ATaskWhoseServerGoesAwayMidFilmKeepsItsPositionAndTriesAgain) {
  TempFolder media;
  const std::string film = media.file("long.mp4");
  ASSERT_TRUE(make_clip(film, 320, true)) << "ffmpeg made no clip";
  FixtureServer server;
  server.serve_file("qvod/long.mp4", film, "video/mp4", 30 * 1024);
  ProgramWindow w(false);
  w.dir.write("date.dat", "7|t|n|" + server.base_url() + "qvod/long.mp4|0|1|200\r\n");
  w.start();
  ASSERT_TRUE(w.settles_at(kFirstWindow));
  w.click(350, 18);  // the player page with the side panel
  w.click(kTasksTab, kTabRow);
  const auto asked = [&] {
    const auto r = server.requests();
    return std::count(r.begin(), r.end(), "qvod/long.mp4");
  };
  ASSERT_TRUE(wait_until(
      [&] {
        click_row(w, kPanelX, kFirstRow);
        return wait_until([&] { return asked() > 0; }, 5s);
      },
      30s))
      << "the task did not start";
  ASSERT_TRUE(w.video_moves()) << "the task does not play";

  server.go_down();
  // The picture stops once what was fetched has played.
  const WindowGeometry g = w.geometry();
  const auto shot = [&] { return w.x.digest(g.left + 20, g.top + 60, 200, 120); };
  ASSERT_TRUE(wait_until(
      [&] {
        const std::string before = shot();
        std::this_thread::sleep_for(1500ms);
        return shot() == before;
      },
      60s))
      << "the picture never stopped";
  server.clear_requests();
  server.come_back();
  EXPECT_TRUE(wait_until([&] { return asked() > 0; }, 30s)) << "the task was not tried again";

  w.program.signal(SIGTERM);
  ASSERT_EQ(w.program.wait_exit(20s), 0);
  const std::vector<std::string> record = split(w.dir.read("date.dat"), "|");
  ASSERT_GE(record.size(), 7u) << w.dir.read("date.dat");
  EXPECT_GE(int_or_zero(record[6]), 200) << w.dir.read("date.dat");
}

}  // namespace
}  // namespace morvel::testing
