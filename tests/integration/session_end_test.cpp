// A logout, a shutdown or `kill` ends the program whatever dialog is open:
// the dialog closes unanswered, the lists hold what any quit stores, and the
// next start opens a window of its own instead of handing over to a copy
// that lingers without one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "common/text.h"
#include "tests/integration/support/program_window.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kDialogTitle = "提示：";
// The side panel's "∴ 清空列表" under the local list, in the first window.
constexpr int kLocalTab = 949;
constexpr int kTabRow = 54;
constexpr int kFooterLabel = 930;
constexpr int kFooterRow = 600;

struct DialogCase {
  const char* name;
  // Prepares the folder before the start; returns the program's arguments.
  std::function<std::vector<std::string>(ProgramWindow&)> prepare;
  // Brings the dialog up once the window shows (nothing when it comes alone).
  std::function<void(ProgramWindow&)> ask;
  // What the lists hold after the end.
  std::function<void(ProgramWindow&)> check;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

std::string local_list(ProgramWindow& w) { return w.dir.read("date_f.dat"); }

// A clip copied into the folder and listed in the local list, played at the
// start: the position the quit stores lands in its record.
std::vector<std::string> play_listed_clip(ProgramWindow& w) {
  fs::copy_file(clip(), w.dir.file("a.mp4"));
  w.dir.write("date_f.dat", "a.mp4|" + w.dir.file("a.mp4") + "|0\r\n");
  return {w.dir.file("a.mp4")};
}

const DialogCase kCases[] = {
    {"DamagedConfiguration",
     [](ProgramWindow& w) {
       static constexpr char kDamaged[] = "[S_q]\nh_w=1\0\x01\x02garbage";
       w.dir.write("config.dll", std::string(kDamaged, sizeof kDamaged - 1));
       return std::vector<std::string>{};
     },
     nullptr,
     [](ProgramWindow& w) {
       EXPECT_TRUE(fs::exists(w.dir.file("config.dll.bad")));
       EXPECT_TRUE(contains(w.dir.read("config.dll"), "[S_q]"));
     }},
    {"ClearTheLocalListQuestion", play_listed_clip,
     [](ProgramWindow& w) {
       // The player page, its local list, then the list's footer.
       ASSERT_TRUE(wait_until([&] { return contains(local_list(w), "a.mp4"); }, 20s));
       w.click(350, 18);
       ASSERT_TRUE(w.video_moves()) << "the clip does not play";
       // Played on a while, so that the quit has a position to store.
       wait_until([] { return false; }, 2s);
       w.click(kLocalTab, kTabRow);
       w.click(kFooterLabel, kFooterRow);
     },
     [](ProgramWindow& w) {
       // Not cleared by an answer that never came, and the clip's position
       // stored by the quit.
       const auto fields = split(trim(local_list(w)), "|");
       ASSERT_EQ(fields.size(), 3u) << local_list(w);
       EXPECT_EQ(fields[0], "a.mp4");
       EXPECT_GE(std::atoi(fields[2].c_str()), 1) << local_list(w);
     }},
    {"ReadOnlyListNotice",
     [](ProgramWindow& w) {
       auto args = play_listed_clip(w);
       ::chmod(w.dir.file("date_f.dat").c_str(), 0444);
       return args;
     },
     nullptr,
     [](ProgramWindow& w) {
       EXPECT_EQ(local_list(w), "a.mp4|" + w.dir.file("a.mp4") + "|0\r\n");
     }},
};

class SessionEndTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SessionEndTest, SigtermEndsTheProgramWhileTheDialogIsOpen) {
  ASSERT_FALSE(clip().empty()) << "ffmpeg made no clip";
  const DialogCase& c = GetParam();
  ProgramWindow w(true);
  ASSERT_TRUE(w.x.ready()) << "no display";
  const std::vector<std::string> args = c.prepare(w);
  w.program.start(args, w.environment());
  ASSERT_TRUE(wait_until([&] { return (w.id = w.x.find_window("Morvel").value_or("")) != ""; },
                         30s))
      << "no window appeared";
  if (c.ask) c.ask(w);
  ASSERT_TRUE(wait_until([&] { return w.x.find_window(kDialogTitle).has_value(); }, 20s))
      << "the dialog did not show";

  w.program.signal(SIGTERM);
  ASSERT_EQ(w.program.wait_exit(10s), 0) << "the program stayed with its dialog";
  c.check(w);

  // The next start is a window of its own, not a hand-off to a lingering copy.
  ::chmod(w.dir.file("date_f.dat").c_str(), 0644);
  w.program.start({}, w.environment());
  EXPECT_TRUE(wait_until([&] { return w.x.find_window("Morvel").has_value(); }, 30s));
  EXPECT_TRUE(w.program.running());
}

INSTANTIATE_TEST_SUITE_P(EachDialog, SessionEndTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace morvel::testing
