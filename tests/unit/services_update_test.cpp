/*
 * Tests the switch file wen.txt and the update offer that follows it. parse_switch_file splits six
 * ==== fields: the recommendation field kept as text, four switches that are on only when they
 * read as the number one, and the latest version. newer_version compares that version with the
 * running one, which these tests treat as 1.0. After the check, OnlineServices asks about a newer
 * version before acting on the popup, notices and second slot. Taking the update starts or opens
 * the installer and quits, which ends the check before those three act.
 */
#include <sys/stat.h>

#include "parts/services/switch_file.h"
#include "tests/fakes/quiet_hooks.h"
#include "tests/unit/services_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// The offer question with version 1.1 filled in, and the up-to-date answer, as the dialog fake
// records them.
constexpr const char* kQuestion11 = "提示： 检测到最新版本 1.1 ,你需要现在升级吗？";
constexpr const char* kUpToDate = "提示： 你现在使用的是最新版本，无需升级!";

TEST(SwitchFile, ReadsSixFieldsAndDropsLineEnds) {
  const auto s = parse_switch_file("1====0====1====0====1====1.0\r\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->reco_on_exit, "1");
  EXPECT_FALSE(s->popup);
  EXPECT_TRUE(s->pause_slot);
  EXPECT_FALSE(s->notices);
  EXPECT_TRUE(s->second_slot);
  EXPECT_EQ(s->latest_ver, "1.0");
  EXPECT_EQ(parse_switch_file("0====1====0====1====0====1.1\n")->latest_ver, "1.1");

  // A file with only two fields still parses. The fields after them are off, and the version is
  // empty.
  const auto short_file = parse_switch_file("1====1");
  ASSERT_TRUE(short_file);
  EXPECT_TRUE(short_file->popup);
  EXPECT_FALSE(short_file->notices);
  EXPECT_EQ(short_file->latest_ver, "");

  EXPECT_FALSE(parse_switch_file(""));
  // Without any ==== separator, the file is refused.
  EXPECT_FALSE(parse_switch_file("1|0|1|0|1|1.0"));
}

TEST(SwitchFile, ASwitchIsOnOnlyWhenItReadsAsTheNumberOne) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1", true}, {" 1 ", true}, {"+1", true}, {"2", false}, {"0", false},
      {"1.0", false}, {"yes", false}, {"", false}, {"-1", false}};
  for (const auto& [value, on] : cases) {
    EXPECT_EQ(parse_switch_file("0====" + value)->popup, on) << '"' << value << '"';
  }
}

TEST(SwitchFile, AnyOtherVersionTextCountsAsNewer) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1.1", true}, {"0.9", true}, {"2.0beta", true}, {"1.0", false},
      {" 1.0 ", false}, {"0", false}, {"", false}};
  for (const auto& [latest, newer] : cases) {
    EXPECT_EQ(newer_version(latest), newer) << '"' << latest << '"';
  }
}

TEST_F(ServicesTest, SwitchesTurnOnTheSlotsWithoutAnOfferWhenTheVersionIsOurs) {
  // The recommendation, pause-slot and second-slot switches are on, at the current version. The
  // second slot is what enables player_ad_slot.
  check("1====0====1====0====1====1.0\r\n");
  EXPECT_TRUE(services.recommends_at_quit());
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Enabled);
  EXPECT_EQ(h.pane_state.player_ad_slot, AdSlot::Enabled);
  h.show_state();
  EXPECT_TRUE(h.ui.player_ad_box.visible);
  EXPECT_TRUE(windows.empty());                       // no popup
  EXPECT_EQ(h.inet.requests, (std::vector<std::string>{server("lib/wen.txt")}));  // no notices
  EXPECT_TRUE(h.dialogs.shown.empty());               // no offer
  // The check ran once and is over.
  EXPECT_FALSE(timer(6000).enabled());
}

TEST_F(ServicesTest, DecliningTheUpdateGoesOnWithTheOtherSwitches) {
  reply("lib/gun.txt", "公告||*");
  reply("lib/tan.txt", "10||1||0||http://pop.test/a");
  // The dialog fake answers no to its one question.
  h.dialogs.answers = {false};
  check("1====1====1====1====1====1.1\r\n");
  EXPECT_EQ(h.dialogs.shown, (std::vector<std::string>{kQuestion11}));
  EXPECT_EQ(windows.size(), 1u);                      // the popup, hidden
  EXPECT_FALSE(window(0).visible);
  EXPECT_EQ(h.ui.foot_notice.caption, "公告");
  h.show_state();
  EXPECT_TRUE(h.ui.player_ad_box.visible);
  EXPECT_TRUE(services.recommends_at_quit());
  EXPECT_TRUE(h.rec.log.empty());
  EXPECT_TRUE(h.shell.opened.empty());
}

TEST_F(ServicesTest, TakingTheUpdateStartsTheInstallerAndQuitsWithoutTheRecommendation) {
  h.dialogs.answers = {true};
  check("1====1====1====1====1====1.1\r\n");
  EXPECT_EQ(h.dialogs.shown, (std::vector<std::string>{kQuestion11}));
  // Taking the update opens the server's installer and logs the quit through QuitThroughHook. The
  // recommendation at quit is turned off.
  EXPECT_EQ(h.shell.opened, (std::vector<std::string>{server("update/update.exe")}));
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"quit"}));
  EXPECT_FALSE(services.recommends_at_quit());
  // Quitting stops here: no popup, no notices, no second slot, no window at quit.
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(h.inet.requests.size(), 1u);
  h.show_state();
  EXPECT_FALSE(h.ui.player_ad_box.visible);
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Enabled);           // set before the offer
}

// Services without windows over a harness of their own, for tables of cases.
struct Bare {
  // Only the switch file's reply is set.
  explicit Bare(const std::string& switch_file) {
    h.inet.replies[std::string(h.kServer) + "lib/wen.txt"] = switch_file;
  }
  WindowHarness h;
  ShellHooks hooks = morvel::testing::quiet_shell_hooks();
  // Here quit goes straight to h.rec, so quitting logs "quit" without running any hook. No window
  // factory is given.
  OnlineServices services{{.inet = h.inet,
                           .dialogs = h.dialogs,
                           .shell = h.shell,
                           .quit = h.rec,
                           .ui = h.ui,
                           .panes = h.pane_state,
                           .window = h.rec,
                           .server = h.server,
                           .app_folder = h.app_folder,
                           .hooks = hooks,
                           .timers = h.timers,
                           .make_window = nullptr}};
};

TEST(UpdateInstaller, TheOneInTheProgramsFolderRunsOnlyWhenItCanRunHere) {
  for (const bool executable : {true, false}) {
    // Version 2.0 brings the offer, and the dialog answers yes.
    Bare b("0====0====0====0====0====2.0");
    b.h.dir.write("update.exe", "#!/bin/sh\n");
    // The update.exe in the program folder is started only when it has execute permission;
    // otherwise the server's copy is opened instead.
    if (executable) chmod(b.h.dir.file("update.exe").c_str(), 0755);
    b.h.dialogs.answers = {true};
    b.services.server_check_tick();
    b.h.run();
    if (executable) {
      EXPECT_EQ(b.h.shell.started, (std::vector<std::string>{b.h.dir.file("update.exe")}));
      EXPECT_TRUE(b.h.shell.opened.empty());
    } else {
      EXPECT_TRUE(b.h.shell.started.empty());
      EXPECT_EQ(b.h.shell.opened, (std::vector<std::string>{"http://srv.test/update/update.exe"}));
    }
    EXPECT_EQ(b.h.rec.log, (std::vector<std::string>{"quit"}));
  }
}

TEST(UpdateInstaller, NothingIsOpenedFromAServerThatIsNoWebAddress) {
  Bare b("0====0====0====0====0====2.0");
  // With a file: server address the installer is not opened, but the quit still happens.
  b.h.server = "file:///srv/";
  b.h.inet.replies["file:///srv/lib/wen.txt"] = "0====0====0====0====0====2.0";
  b.h.dialogs.answers = {true};
  b.services.server_check_tick();
    b.h.run();
  EXPECT_TRUE(b.h.shell.opened.empty());
  EXPECT_EQ(b.h.rec.log, (std::vector<std::string>{"quit"}));   // it still quits
}

TEST(UpdateOffer, NoVersionInformationMeansNoOfferAndTheMenuSaysUpToDate) {
  // For "0", empty, "0\r\n" and "1.0\n" there is nothing newer, so no question is asked at start
  // and the menu answers up to date.
  for (const char* last : {"0", "", "0\r\n", "1.0\n"}) {
    Bare b(std::string("0====0====0====0====0====") + last);
    b.services.server_check_tick();
    b.h.run();
    EXPECT_TRUE(b.h.dialogs.shown.empty()) << last;
    b.hooks.update_check();
    EXPECT_EQ(b.h.dialogs.shown, (std::vector<std::string>{kUpToDate})) << last;
  }
}

TEST_F(ServicesTest, TheMenuReusesTheVersionReadAtStart) {
  // Before the check there is nothing to offer.
  hooks.update_check();
  EXPECT_EQ(h.dialogs.shown, (std::vector<std::string>{kUpToDate}));

  h.dialogs.shown.clear();
  // The first answer declines the offer at check time. The second accepts it from the menu, which
  // asks again using the stored version without fetching anything.
  h.dialogs.answers = {false, true};
  check("0====0====0====0====0====1.1");
  hooks.update_check();
  EXPECT_EQ(h.dialogs.shown, (std::vector<std::string>{kQuestion11, kQuestion11}));
  EXPECT_EQ(h.inet.requests.size(), 1u);
  EXPECT_EQ(h.shell.opened, (std::vector<std::string>{server("update/update.exe")}));
  EXPECT_EQ(h.rec.log, (std::vector<std::string>{"quit"}));
}

// The user quits from the tray while the update question is open.
class QuitWhileAsking : public FakeDialogs {
public:
  explicit QuitWhileAsking(const ShellHooks& hooks) : hooks_(hooks) {}
  // Records the question, runs the quit hook as if the user quit from the tray, then answers no.
  bool ask_yes_no(const std::string& text, const std::string& title) override {
    FakeDialogs::ask_yes_no(text, title);
    hooks_.quit_recommendation();
    return false;
  }

private:
  const ShellHooks& hooks_;
};

TEST_F(ServicesTest, AQuitDuringTheQuestionEndsTheCheck) {
  QuitWhileAsking dialogs(hooks);
  // Services asking through these dialogs; they take the hooks over.
  OnlineServices asking{deps(dialogs)};
  reply("lib/gun.txt", "a||*");
  reply("lib/tan.txt", "1||1||0||http://a.test/");
  // The popup, notices and second slot are all switched on, yet the quit during the question
  // leaves none of them applied.
  check(asking, "0====1====0====1====1====1.1");
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(windows.empty());
  EXPECT_FALSE(h.ui.foot_notice.visible);
  EXPECT_FALSE(h.ui.player_ad_box.visible);
}

TEST_F(ServicesTest, ASlotWhosePageFailedStaysOff) {
  // A slot already marked Failed is not re-enabled by its switch.
  h.pane_state.pause_ad_slot = AdSlot::Failed;
  h.pane_state.player_ad_slot = AdSlot::Failed;
  check("0====0====1====0====1====1.0");
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Failed);
  EXPECT_EQ(h.pane_state.player_ad_slot, AdSlot::Failed);
  EXPECT_FALSE(h.ui.player_ad_box.visible);
}

TEST_F(ServicesTest, AnUnusableReplyLeavesEverythingOff) {
  // Both the empty file and the single-bar file are refused, and each check fetches only the
  // switch file.
  for (const char* text : {"", "1|1|1|1|1|1.1"}) {
    h.inet.requests.clear();
    reply("lib/wen.txt", text);
    services.server_check_tick();
    h.run();
    EXPECT_EQ(h.inet.requests.size(), 1u);
  }
  EXPECT_FALSE(services.recommends_at_quit());
  EXPECT_EQ(services.latest_ver(), "");
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Off);
  EXPECT_FALSE(h.ui.player_ad_box.visible);
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_TRUE(windows.empty());
}

TEST_F(ServicesTest, QuittingBeforeTheServerAnswersDropsTheAnswer) {
  reply("lib/wen.txt", "1====0====1====1====1====1.0");
  // Holding the reply lets the quit hook run between the request and its answer.
  h.inet.held.insert(server("lib/wen.txt"));
  services.start();
  timer(6000).tick();
  hooks.quit_recommendation();
  h.inet.release(server("lib/wen.txt"));
  h.run();
  EXPECT_FALSE(services.recommends_at_quit());
  EXPECT_EQ(h.pane_state.pause_ad_slot, AdSlot::Off);
  EXPECT_FALSE(h.ui.player_ad_box.visible);
  EXPECT_EQ(h.inet.requests.size(), 1u);   // no notices asked for
}

}  // namespace
}  // namespace morvel
