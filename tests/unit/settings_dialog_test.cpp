/*
 * Checks SettingsDialog against the window harness. Each case builds a SettingsFixture, seeds the
 * harness's config file and, where needed, an engine folder holding both engine files, then calls
 * open() to load the dialog and clear the shared log. Clicks are driven through the dialog's
 * methods. Results are read back from its model, the config and engine files, the process list and
 * shell, the recorded dialogs and the log that the view hooks append to. The pump's pending hook
 * runs while the dialog waits, so a case can observe or call the dialog in the middle of a folder
 * move.
 */
#include "parts/settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/app_folder.h"
#include "common/ini_file.h"
#include "parts/engine/download_folder.h"
#include "parts/settings/folder_change.h"
#include "tests/fakes/window_harness.h"

namespace morvel {
namespace {

using namespace morvel::testing;
using Calls = std::vector<std::string>;

// The eight flag keys under section S_q, in the order apply writes them when they are missing. The
// fixture seeds each with "2", so every box starts checked.
constexpr const char* kKeys[] = {"quit", "qvodk", "s_size", "s_h", "s_bo", "s_jd", "qvodqi",
                                 "s_pao"};

// What the dialog works with, from the harness.
SettingsDialog::Deps dialog_deps(WindowHarness& h) {
  return {.config_file = h.config_file,
          .server = h.server,
          .processes = h.processes,
          .shell = h.shell,
          .pump = h.pump};
}

// The dialog over the harness; the view's hooks write into the shared log.
struct SettingsFixture {
  // Seeds every flag as "2" before any dialog is opened; a case that needs another value
  // overwrites one key before open().
  SettingsFixture() {
    for (const char* key : kKeys) h.config(key, "2");
  }

  // An engine folder holding both engine files, named in "qvodw".
  std::string engine_with_folder(const std::string& folder) {
    const std::string dir = h.dir.file("engine") + "/";
    std::filesystem::create_directories(dir);
    h.dir.write("engine/QvodPlayer.xml",
                "<cfg>\r\n<Path Defaultsavepath=\"" + folder + "\" />\r\n</cfg>\r\n");
    ini_write(dir + "QvodCfg.ini", "NBQVODTERMINAL", "defaultsavepath", folder);
    h.config("qvodw", dir);
    return dir;
  }

  // Loading fills the model and may log hook calls. Clearing the log afterwards leaves only what
  // the case's own clicks add.
  SettingsDialog& open() {
    dialog.load();
    h.rec.log.clear();
    return dialog;
  }

  // Reads a flag back from S_q; "-" marks a key that was never written.
  std::string flag(const char* key) { return ini_read(h.config_file, "S_q", key, "-"); }

  // Declared before dialog because the dialog's initializer reads the harness through
  // dialog_deps(h), and members are initialised in declaration order.
  WindowHarness h;
  // The first hook records "refresh wait" when the model's dengdeng is set at refresh time and
  // "refresh" otherwise, so the log shows whether a refresh happened during the wait. The second
  // hook records the dialog unloading.
  SettingsDialog dialog{dialog_deps(h), h.dialogs,
                        {[this] { h.rec.log.push_back(dialog.model().dengdeng ? "refresh wait"
                                                                               : "refresh"); },
                         [this] { h.rec.log.push_back("unload"); }}};
};

TEST(SettingsDialog, OpensOnTheSettingsPageWithTheSelectedTabHighlighted) {
  SettingsFixture f;
  const SettingsModel& m = f.open().model();
  EXPECT_EQ(m.page, 1);
  EXPECT_EQ(m.tabs[1].background, 0xFAAF41);
  EXPECT_EQ(m.tabs[1].text_color, 0xFFFFFF);
  f.dialog.select_page(0);
  EXPECT_EQ(m.page, 0);
  // Every unselected tab takes the plain colours.
  for (int i : {1, 2}) {
    EXPECT_EQ(m.tabs[static_cast<std::size_t>(i)].background, 0xDADADA);
    EXPECT_EQ(m.tabs[static_cast<std::size_t>(i)].text_color, 0x000000);
  }
  EXPECT_EQ(m.tabs[0].background, 0xFAAF41);
  // Page 3 is out of range, so the page stays 0.
  f.dialog.select_page(3);
  EXPECT_EQ(m.page, 0);
}

TEST(SettingsDialog, EveryFlagOnChecksEveryBoxAndApplyWritesEachBoxBack) {
  SettingsFixture f;
  f.open();
  for (const SettingsFlag& flag : kSettingsFlags) {
    EXPECT_TRUE(f.dialog.model().checks[static_cast<std::size_t>(flag.box)]) << flag.key;
  }
  // Box 0 belongs to s_size. Unchecking it makes apply write "1" for that key and "2" for the
  // other seven.
  f.dialog.box_toggled(0, false);   // "保存软件界面大小"
  f.dialog.apply_clicked();
  for (const char* key : kKeys) EXPECT_EQ(f.flag(key), key == std::string("s_size") ? "1" : "2");
}

TEST(SettingsDialog, ABoxIsCheckedUnlessItsValueReadsAsOneAndIsWrittenAsTwoOrOne) {
  // Only values that read as one uncheck the box: "1" and " 1" do, while "0", "", "abc", "5" and
  // "-1" keep it checked. Apply then writes a normalised "2" or "1".
  const std::pair<const char*, bool> cases[] = {
      {"2", true}, {"1", false}, {"5", true}, {"0", true}, {"", true},
      {"abc", true}, {" 1", false}, {"-1", true},
  };
  for (const auto& [value, checked] : cases) {
    SettingsFixture f;
    f.h.config("s_pao", value);
    f.open();
    // Box 8 shows s_pao.
    EXPECT_EQ(f.dialog.model().checks[8], checked) << '"' << value << '"';
    f.dialog.apply_clicked();
    EXPECT_EQ(f.flag("s_pao"), checked ? "2" : "1") << '"' << value << '"';
  }
}

// Without the fixture the config starts empty and missing flags read as checked. Apply therefore
// writes all eight as "2", in kKeys order, with CRLF line ends.
TEST(SettingsDialog, ApplyWritesMissingFlagsInTheirOrder) {
  WindowHarness h;
  SettingsDialog dialog{dialog_deps(h), h.dialogs, {[] {}, [] {}}};
  dialog.load();
  dialog.apply_clicked();
  EXPECT_EQ(h.dir.read("config.dll"),
            "[S_q]\r\nquit=2\r\nqvodk=2\r\ns_size=2\r\ns_h=2\r\ns_bo=2\r\ns_jd=2\r\n"
            "qvodqi=2\r\ns_pao=2\r\n");
}

TEST(SettingsDialog, TheFolderBoxShowsTheEnginesFolderOrTheFallback) {
  SettingsFixture f;
  // With no qvodw key, the dialog shows media_fallback_folder().
  EXPECT_EQ(f.open().model().folder_text, media_fallback_folder());   // no engine folder known

  SettingsFixture known;
  known.engine_with_folder("/srv/films/");
  EXPECT_EQ(known.open().model().folder_text, "/srv/films/");
}

TEST(SettingsDialog, AFolderThatIsNoAbsolutePathBecomesTheFallbackFolder) {
  // None of these starts with "/": a relative name, a home shorthand, empty text and a path after
  // a space. Each becomes the fallback, both in the model and in the engine's ini file.
  for (const char* typed : {"films", "~/films", "", " /data"}) {
    SettingsFixture f;
    const std::string dir = f.engine_with_folder("/srv/films/");
    f.open();
    f.dialog.folder_edited(typed);
    f.dialog.apply_clicked();
    EXPECT_EQ(f.dialog.model().folder_text, media_fallback_folder()) << typed;
    EXPECT_EQ(ini_read(dir + "QvodCfg.ini", "NBQVODTERMINAL", "defaultsavepath", ""),
              media_fallback_folder())
        << typed;
  }
}

TEST(SettingsDialog, ANewFolderIsStoredInBothEngineFilesAndTheEngineRestarted) {
  SettingsFixture f;
  const std::string dir = f.engine_with_folder("/srv/films/");
  // Names match without regard to case. Processes 1 and 4 are ended first, then 2; "bash" and the
  // ".bak" name are left running. The engine is then started from the engine folder.
  f.h.processes.processes = {{1, "QvodPlayer.exe", dir + "QvodPlayer.exe"},
                             {2, "qvodterminal.EXE", ""},
                             {3, "bash", ""},
                             {4, "QVODPLAYER.exe", ""},
                             {5, "QvodPlayer.exe.bak", ""}};
  f.open();
  bool waiting_while_pumped = false;
  // Runs while the dialog pumps during the move and records dengdeng at that moment.
  f.h.pump.pending = [&] { waiting_while_pumped = f.dialog.model().dengdeng; };
  // Typed without a trailing "/"; the expectations below show it is stored with one.
  f.dialog.folder_edited("/data/movies");
  f.dialog.apply_clicked();

  EXPECT_TRUE(waiting_while_pumped);
  EXPECT_FALSE(f.dialog.model().dengdeng);
  EXPECT_EQ(f.h.processes.terminated, (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(f.h.shell.started, Calls{dir + "QvodTerminal.exe"});
  EXPECT_EQ(ini_read(dir + "QvodCfg.ini", "NBQVODTERMINAL", "defaultsavepath", ""),
            "/data/movies/");
  // The XML file is rewritten with the new folder and ends with an extra CRLF.
  EXPECT_EQ(f.h.dir.read("engine/QvodPlayer.xml"),
            "<cfg>\r\n<Path Defaultsavepath=\"/data/movies/\" />\r\n</cfg>\r\n\r\n");
  EXPECT_EQ(f.dialog.model().folder_text, "/data/movies/");
  EXPECT_EQ(f.h.dialogs.shown, Calls{"提示： 缓存路径修改成功！"});
  EXPECT_EQ(f.h.rec.log, (Calls{"refresh wait", "refresh"}));

  // Applying the same folder again only rewrites the flags.
  f.h.config("s_h", "1");
  // s_h was set to "1" on disk, but its box is still checked, so apply writes "2" back. No process
  // is ended and no second message appears.
  f.dialog.apply_clicked();
  EXPECT_EQ(f.flag("s_h"), "2");
  EXPECT_EQ(f.h.processes.terminated.size(), 3u);
  EXPECT_EQ(f.h.dialogs.shown.size(), 1u);
}

TEST(SettingsDialog, WhileTheFolderMovesTheButtonsWait) {
  SettingsFixture f;
  f.engine_with_folder("/srv/films/");
  f.h.processes.processes = {{1, "QvodTerminal.exe", ""}};
  f.open();
  f.dialog.folder_edited("/data/movies/");
  // Clicks that arrive while the waiting label paints.
  f.h.pump.pending = [&] {
    f.dialog.apply_clicked();
    f.dialog.ok_clicked();
    f.dialog.cancel_clicked();
    f.dialog.close_clicked();
    f.dialog.browse_folder();
  };
  // The nested clicks in pending run while the move waits, and the expectations show they are all
  // ignored: one termination, one message, two refreshes and no unload.
  f.dialog.apply_clicked();
  EXPECT_EQ(f.h.processes.terminated, std::vector<int>{1});
  EXPECT_EQ(f.h.dialogs.shown, Calls{"提示： 缓存路径修改成功！"});
  EXPECT_EQ(f.h.rec.log, (Calls{"refresh wait", "refresh"}));
  // Once the move has finished the buttons respond again: cancel unloads the dialog.
  f.dialog.cancel_clicked();
  EXPECT_EQ(f.h.rec.log.back(), "unload");
}

TEST(SettingsDialog, WithoutAnEngineFolderTheProgramKeepsTheFolderWhereItsPlayerReadsIt) {
  // Three ways to have no usable engine folder: the key absent, "0", and a relative path.
  for (const char* qvodw : {"", "0", "engine/"}) {
    SettingsFixture f;
    if (*qvodw) f.h.config("qvodw", qvodw);
    f.h.processes.processes = {{1, "QvodTerminal.exe", ""}};
    EXPECT_EQ(f.open().model().folder_text, media_fallback_folder()) << qvodw;
    f.dialog.folder_edited("/data/movies");
    f.dialog.apply_clicked();
    // No outside engine to end or start; nothing is written beside the
    // working folder.
    EXPECT_TRUE(f.h.processes.terminated.empty()) << qvodw;
    EXPECT_TRUE(f.h.shell.started.empty()) << qvodw;
    // No engine ini file whose name starts with qvodw's "0" may appear in the working folder.
    EXPECT_FALSE(std::filesystem::exists("0QvodCfg.ini"));
    // The player fetches ahead into the folder it was given at the start:
    // the message says when the new one counts for it.
    EXPECT_EQ(f.h.dialogs.shown,
              Calls{"提示： 缓存路径修改成功！\n新路径从下次启动起生效。"})
        << qvodw;
    // The folder is stored under savepath in S_q with a trailing "/" added, and download_folder
    // returns it.
    EXPECT_EQ(ini_read(f.h.dir.file("config.dll"), "S_q", "savepath", ""), "/data/movies/");
    EXPECT_EQ(download_folder(f.h.config_file, f.h.engine_dir), "/data/movies/") << qvodw;
    // Reopened, the dialog shows it; the same folder again moves nothing.
    EXPECT_EQ(f.open().model().folder_text, "/data/movies/") << qvodw;
    // Applying the same folder again shows no second message.
    f.dialog.apply_clicked();
    EXPECT_EQ(f.h.dialogs.shown.size(), 1u) << qvodw;
  }
}

TEST(SettingsDialog, AConfigurationThatCannotBeWrittenIsNoSuccess) {
  SettingsFixture f;
  // The config file's parent folder does not exist, so writing fails. The failure message is shown
  // and download_folder still gives the fallback.
  f.h.config_file = f.h.dir.file("gone/config.dll");
  f.open();
  f.dialog.folder_edited("/data/movies/");
  f.dialog.apply_clicked();
  EXPECT_EQ(f.h.dialogs.shown,
            Calls{"提示： 缓存路径修改失败：设置文件无法写入。"});
  EXPECT_EQ(download_folder(f.h.config_file, f.h.engine_dir), media_fallback_folder());
}

TEST(SettingsDialog, AnEngineFolderThatCannotBeWrittenIsNoSuccess) {
  SettingsFixture f;
  // qvodw names a missing folder, so the engine files cannot be written. The dialog reports
  // something other than success but keeps the typed folder in its box.
  f.h.config("qvodw", f.h.dir.file("gone") + "/");
  f.open();
  f.dialog.folder_edited("/data/movies/");
  f.dialog.apply_clicked();
  ASSERT_EQ(f.h.dialogs.shown.size(), 1u);
  EXPECT_NE(f.h.dialogs.shown[0], "提示： 缓存路径修改成功！");
  EXPECT_EQ(f.dialog.model().folder_text, "/data/movies/");
}

TEST(SettingsDialog, OkWithTheSameFolderWritesTheFlagsOnlyAndCloses) {
  SettingsFixture f;
  f.engine_with_folder("/srv/films/");
  f.h.processes.processes = {{1, "QvodTerminal.exe", ""}};
  f.open();
  f.dialog.box_toggled(2, false);
  f.dialog.folder_edited("/srv/films");   // the same folder without its "/"
  // OK adds the trailing "/", finds the folder unchanged, writes only the flags (box 2 is s_bo),
  // shows nothing and closes.
  f.dialog.ok_clicked();
  EXPECT_EQ(f.flag("s_bo"), "1");
  EXPECT_TRUE(f.h.processes.terminated.empty());
  EXPECT_TRUE(f.h.shell.started.empty());
  EXPECT_TRUE(f.h.dialogs.shown.empty());
  EXPECT_EQ(f.h.rec.log.back(), "unload");
}

TEST(SettingsDialog, CancelAndTheCloseMarkWriteNothing) {
  for (bool by_close_mark : {false, true}) {
    SettingsFixture f;
    const std::string dir = f.engine_with_folder("/srv/films/");
    const std::string config = f.h.dir.read("config.dll");
    f.open();
    // Box 5 and the folder are changed but never applied. The config must stay byte for byte as
    // before, and the log holds only the unload.
    f.dialog.box_toggled(5, false);
    f.dialog.folder_edited("/data/movies/");
    by_close_mark ? f.dialog.close_clicked() : f.dialog.cancel_clicked();
    EXPECT_EQ(f.h.dir.read("config.dll"), config);
    EXPECT_EQ(ini_read(dir + "QvodCfg.ini", "NBQVODTERMINAL", "defaultsavepath", ""),
              "/srv/films/");
    EXPECT_EQ(f.h.rec.log, Calls{"unload"});
  }
}

TEST(SettingsDialog, BrowseTakesThePickedFolderAndACancelledPickerKeepsTheBox) {
  SettingsFixture f;
  f.engine_with_folder("/srv/films/");
  f.open();
  f.dialog.folder_edited("/typed/here/");
  f.dialog.browse_folder();   // cancelled: the picker answers ""
  EXPECT_EQ(f.dialog.model().folder_text, "/typed/here/");
  // The picker's prompt ends with the current box text.
  EXPECT_EQ(f.h.dialogs.shown, Calls{"请选择影片下载存放的文件夹 /typed/here/"});

  f.h.dialogs.picked_folder = "/media/disk";
  f.dialog.browse_folder();
  // A picked folder gains a trailing "/".
  EXPECT_EQ(f.dialog.model().folder_text, "/media/disk/");
  f.h.dialogs.picked_folder = "/";
  f.dialog.browse_folder();
  // The root folder is kept as "/", not doubled.
  EXPECT_EQ(f.dialog.model().folder_text, "/");
}

TEST(SettingsDialog, TheLinkOpensTheSiteRootAndFollowsThePointer) {
  SettingsFixture f;
  f.h.server = "http://srv.test/lib/";
  const SettingsModel& m = f.open().model();
  // The caption keeps only the scheme and host of h.server and drops the "lib/" path.
  EXPECT_EQ(m.site_link.caption, "官方网址: http://srv.test/");
  EXPECT_EQ(m.site_link.text_color, 0x0000FF);

  f.dialog.site_link_hover();
  EXPECT_EQ(m.site_link.text_color, 0xFF0000);
  EXPECT_TRUE(m.site_link.underline);
  f.dialog.site_link_clicked();
  EXPECT_EQ(f.h.shell.opened, Calls{"http://srv.test/"});
  f.dialog.site_link_hover();   // just clicked: no hover look
  EXPECT_EQ(m.site_link.text_color, 0x0000FF);
  EXPECT_FALSE(m.site_link.underline);
  // Moving over the page clears the just-clicked state, so the next link hover shows the hover
  // look again; another page hover takes it off.
  f.dialog.page_hover();
  f.dialog.site_link_hover();
  EXPECT_TRUE(m.site_link.underline);
  f.dialog.page_hover();
  EXPECT_FALSE(m.site_link.underline);

  SettingsFixture odd;
  // A file: address is not opened on click.
  odd.h.server = "file:///etc/";
  odd.open();
  odd.dialog.site_link_clicked();
  EXPECT_TRUE(odd.h.shell.opened.empty());
}

TEST(SettingsDialog, TheCloseMarkShowsTheCloseButtonsHoverCell) {
  SettingsFixture f;
  const SettingsModel& m = f.open().model();
  // Only the first field of Face changes, from 1 to 2, while the pointer is over the close button.
  EXPECT_EQ(m.close_mark, (Face{1, 120, 0}));
  f.dialog.close_hover(true);
  EXPECT_EQ(m.close_mark, (Face{2, 120, 0}));
  f.dialog.close_hover(false);
  EXPECT_EQ(m.close_mark, (Face{1, 120, 0}));
}

}  // namespace
}  // namespace morvel
