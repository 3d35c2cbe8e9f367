/*
 * Tests ListManagement's list clearing, download folder and download deletion against fakes from
 * the window harness. Each test builds a fresh Lists fixture, which points the engine config at a
 * dl/ folder inside a temporary directory and wires ListManagement to the harness parts. A test
 * then calls one entry point and checks four things: the dialogs shown, the window log, the files
 * left in dl/, and what web pane 3 loaded. Answers are queued before the call, and BusyDialogs can
 * change files or lists while a question is open, so the code must re-read state after the answer.
 */
#include "parts/lists/list_management.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "parts/app/menu_routes.h"
#include "common/js_escape.h"
#include "common/paths.h"
#include "common/text.h"
#include "parts/lists/download_files.h"
#include "tests/fakes/window_harness.h"

namespace morvel {
namespace {

using namespace morvel::testing;
using Calls = std::vector<std::string>;
namespace fs = std::filesystem;

// These aliases name which list the side tab shows; tests set shell_state.side_tab to one of them
// to choose what a clear or a footer click acts on.
constexpr WindowButton kTasksShown = kTaskListTab;
constexpr WindowButton kLocalShown = kLocalListTab;
// Every expected entry in dialogs.shown starts with this title, followed by the question text.
constexpr const char* kTitle = "提示： ";

// Questions may let other events run: `during` is one of them.
struct BusyDialogs : FakeDialogs {
  bool ask_yes_no(const std::string& text, const std::string& title) override {
    // The hook runs after the question is asked but before its answer is returned, which is the
    // window in which the tested code must not rely on state it read earlier.
    if (during) during();
    return FakeDialogs::ask_yes_no(text, title);
  }
  // If this is left empty, questions behave exactly as in FakeDialogs.
  std::function<void()> during;
};

// Notes how many folders the file manager had shown when the window left top.
struct OnTopWatch : RecordingParts {
  void set_on_top(bool on) override {
    RecordingParts::set_on_top(on);
    // This records how many folders the shell had opened when the window left top, so a test can
    // check the order of the two steps.
    folders_then = shell->folders.size();
  }
  FakeShellLauncher* shell = nullptr;
  // The start value of 99 keeps a test that never reaches set_on_top from passing by accident with
  // 0.
  std::size_t folders_then = 99;
};

// The engine's folder is the application folder; its QvodCfg.ini names the
// download folder "dl/" inside it. The network list is shown.
struct Lists {
  Lists() {
    // The folder is created before the config names it, so "empty" in the tests means empty and
    // not missing.
    fs::create_directories(download);
    // The saved path ends in a slash, which is why expected messages and shell calls can use
    // download as it stands.
    h.dir.write("QvodCfg.ini", "[NBQVODTERMINAL]\r\ndefaultsavepath=" + download + "\r\n");
    // This is the folder that holds the config, with a trailing slash, the same form that
    // show_download_folder later records from "qvodw".
    h.engine_dir = h.dir.path() + "/";
    // OnTopWatch reads this shell's folder list inside set_on_top.
    window.shell = &h.shell;
    h.shell_state.side_tab = kTasksShown;
  }

  void put(const std::vector<std::string>& names) const {
    // Names are relative to dl/, and each file gets one byte, so the deletions under test are
    // never of empty files.
    for (const auto& name : names) h.dir.write("dl/" + name, "x");
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    // dir_list leaves folders out here: the tests expect files() to skip the "-folder" and
    // "abcd.part" directories they create.
    dir_list(download, "*", names);
    return names;
  }
  // A network task whose media address names a downloaded file.
  static std::string task(int id, const std::string& file) {
    // The file name is the third |-field of the media address; it is escaped first so that a |
    // inside it does not add a field.
    const std::string address = "qvod://1024|A1B2C3|" + js_escape(file) + "|";
    return join({std::to_string(id), "t", "n", js_escape(address), "0", "1", "0"}, "|");
  }
  void tasks(const std::vector<std::string>& lines) const {
    // Each line ends in "\r\n", including the last one, as in the files the lists write.
    h.dir.write("date.dat", join(lines, "\r\n") + "\r\n");
  }
  std::string question(const std::vector<std::string>& names) const {
    // Files are listed one per line, in the order given, under the bracketed download path.
    std::string q = std::string(kTitle) + "确定要删除 [" + download + "] 下面的这些文件吗？\r\n\r\n";
    for (const auto& name : names) q += name + "\r\n";
    return q;
  }
  // A single queued answer, so a second question would find none.
  void answer(bool yes) { dialogs.answers = {yes}; }

  WindowHarness h;
  BusyDialogs dialogs;
  OnTopWatch window;
  // Dialogs and window are the fixture's own subclasses; every other dependency comes from the
  // harness.
  ListManagement lists{ListManagement::Deps{.web_panes = h.web_panes,
                                            .shell_state = h.shell_state,
                                            .panes = h.pane_state,
                                            .lists = h.lists,
                                            .dialogs = dialogs,
                                            .shell = h.shell,
                                            .config_file = h.config_file,
                                            .engine_dir = h.engine_dir,
                                            .window = window}};
  // This is declared after h, so h.dir exists when it is computed; the constructor body runs after
  // all members are built, so it can use it.
  const std::string download = h.dir.path() + "/dl/";
};

// With the task list shown, the footer opens the list menu without asking; with the local list
// shown, it asks before clearing.
TEST(ListManagement, ClickOnTheFooterClearsTheLocalListOrOpensTheListMenu) {
  const std::string local = "a.mkv|/x/a.mkv|0\r\n";
  const std::string ask = std::string(kTitle) + "确定要删除全部[本地播放]列表吗？";
  struct Case {
    WindowButton side_tab;
    bool yes;
    Calls shown, log;
    bool cleared;
  };
  const Case cases[] = {
      {kTasksShown, true, {}, {"popup list"}, false},
      {kLocalShown, true, {ask}, {}, true},
      {kLocalShown, false, {ask}, {}, false},
  };
  for (const Case& c : cases) {
    Lists l;
    l.h.dir.write("date_f.dat", local);
    // Rendering f.htm first gives the later check a page that held "a.mkv" before the click.
    l.h.pages.list_page(kLocalList);
    l.h.shell_state.side_tab = c.side_tab;
    l.answer(c.yes);
    l.lists.side_footer_click();
    EXPECT_EQ(l.dialogs.shown, c.shown) << c.side_tab;
    EXPECT_EQ(l.window.log, c.log) << c.side_tab;
    // A cleared list keeps one empty line rather than becoming an empty file.
    EXPECT_EQ(l.h.dir.read("date_f.dat"), c.cleared ? "\r\n" : local) << c.side_tab;
    EXPECT_EQ(contains(l.h.dir.read("f.htm"), "a.mkv"), !c.cleared) << c.side_tab;
  }
}

// menu_click reports the item as taken even when the local tab is shown and nothing is asked or
// cleared.
TEST(ListManagement, TheTaskListIsClearedOnlyWhileItIsShown) {
  const std::string net = Lists::task(1, "abcdefgh.rmvb") + "\r\n";
  const std::string ask = std::string(kTitle) + "确定要删除全部[网络任务]列表吗？";
  struct Case {
    WindowButton side_tab;
    bool yes;
    Calls shown;
    bool cleared;
  };
  const Case cases[] = {
      {kTasksShown, true, {ask}, true},
      {kTasksShown, false, {ask}, false},
      {kLocalShown, true, {}, false},
  };
  for (const Case& c : cases) {
    Lists l;
    l.h.dir.write("date.dat", net);
    l.h.shell_state.side_tab = c.side_tab;
    l.answer(c.yes);
    EXPECT_TRUE(l.lists.menu_click("clear_tasks"));
    EXPECT_EQ(l.dialogs.shown, c.shown) << c.side_tab << c.yes;
    EXPECT_EQ(l.h.dir.read("date.dat"), c.cleared ? "\r\n" : net) << c.side_tab << c.yes;
    // Pane 3 reloads only after a real clear, so "no" leaves it untouched.
    EXPECT_EQ(l.h.web(3).calls.empty(), !c.cleared) << "c.htm reloaded";
  }
}

// Both clears ask, two questions in total, but with no list file present neither one writes a
// file.
TEST(ListManagement, ClearingAMissingListCreatesNoFile) {
  Lists l;
  fs::remove(l.h.lists.path_of(kNetList));
  fs::remove(l.h.lists.path_of(kLocalList));
  l.answer(true);
  l.lists.clear_task_list();
  l.h.shell_state.side_tab = kLocalShown;
  l.answer(true);
  l.lists.side_footer_click();
  EXPECT_EQ(l.dialogs.shown.size(), 2u);
  EXPECT_FALSE(fs::exists(l.h.lists.path_of(kNetList)));
  EXPECT_FALSE(fs::exists(l.h.lists.path_of(kLocalList)));
}

// The folder opens only if it holds at least one file, leaving top first when the window is on
// top; otherwise a message names the path.
TEST(ListManagement, ManagingDownloadsShowsTheFolderOffTopOrSaysItIsEmpty) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    bool subfolder, on_top, shown;
  };
  const Case cases[] = {
      {"files", {"a.rmvb"}, false, false, true},
      {"files, on top", {"a.rmvb"}, false, true, true},
      {"empty, on top", {}, false, true, false},
      {"only a folder", {}, true, false, false},
  };
  for (const Case& c : cases) {
    Lists l;
    l.put(c.files);
    // A subfolder alone counts as no films.
    if (c.subfolder) fs::create_directories(l.download + "sub");
    l.h.shell_state.on_top = c.on_top;
    EXPECT_TRUE(l.lists.menu_click("download_folder"));
    EXPECT_EQ(l.h.shell.folders, c.shown ? Calls{l.download} : Calls{}) << c.what;
    EXPECT_EQ(l.window.log, c.shown && c.on_top ? Calls{"set_on_top 0"} : Calls{}) << c.what;
    if (c.shown && c.on_top) {
      // A count of 0 folders at set_on_top means the window left top before the folder was opened.
      EXPECT_EQ(l.window.folders_then, 0u) << "off top first";
    }
    EXPECT_EQ(l.dialogs.shown,
              c.shown ? Calls{} : Calls{kTitle + ("路径" + l.download + "还没有任何影片。")})
        << c.what;
  }
}

TEST(ListManagement, TheDownloadFolderComesFromTheRecordedEngineFolder) {
  Lists l;
  l.put({"a.rmvb"});
  // With engine_dir empty, the engine folder is read from the "qvodw" config value and stored back
  // into engine_dir.
  l.h.engine_dir.clear();
  l.h.config("qvodw", l.h.dir.path() + "/");
  l.lists.show_download_folder();
  EXPECT_EQ(l.h.shell.folders, Calls{l.download});
  EXPECT_EQ(l.h.engine_dir, l.h.dir.path() + "/");

  // A missing download folder is an empty one.
  Lists m;
  // Fixture m points the config at a folder that does not exist, so the empty-folder message names
  // "/nowhere/dl/" and no folder opens.
  m.h.dir.write("QvodCfg.ini", "[NBQVODTERMINAL]\r\ndefaultsavepath=/nowhere/dl/\r\n");
  m.lists.show_download_folder();
  EXPECT_EQ(m.dialogs.shown, Calls{std::string(kTitle) + "路径/nowhere/dl/还没有任何影片。"});
}

// The prefix is taken from the name before the last dot, counted in characters: half its length,
// rounded half to even, or the whole stem when that half is below 3; no extension, or an empty
// stem, gives "".
TEST(DownloadPrefix, HalfTheNameRoundedToEvenWhenThatIsAtLeastThree) {
  const std::pair<const char*, const char*> cases[] = {
      {"abcdefgh.rmvb", "abcd"},            // 8 -> 4
      {"abcde.rmvb", "abcde"},              // 5 -> 2.5 -> 2: the whole name
      {"abcdefg.rmvb", "abcd"},             // 7 -> 3.5 -> 4
      {"abcdef.rmvb", "abc"},               // 6 -> 3
      {"abcdefghi.rmvb", "abcd"},           // 9 -> 4.5 -> 4
      {"abcdefghijk.rmvb", "abcdef"},       // 11 -> 5.5 -> 6
      {"abc.rmvb", "abc"},                  // 3 -> 1.5 -> 2: the whole name
      {"a.b.c.rmvb", "a.b.c"},              // up to the last dot
      {"第一集电影名称.rmvb", "第一集电"},  // characters, not bytes
      {"noextension", ""},
      {".rmvb", ""},
  };
  for (const auto& [name, prefix] : cases) EXPECT_EQ(download_prefix(name), prefix) << name;
}

// Matching files are those whose names start with the prefix, case-sensitively and only at the
// start: "ABCDzz.txt" and "zabcd.rmvb" stay. A folder with the prefix is kept too.
TEST(ListManagement, DeletingDownloadsAsksAboutTheMatchingFilesAndDeletesThemOnYes) {
  struct Case {
    std::string name;
    std::vector<std::string> others, matched;
  };
  const Case cases[] = {
      {"abcdefgh.rmvb", {"ABCDzz.txt", "abcx.rmvb", "zabcd.rmvb"}, {"abcd.!mv", "abcdefgh.rmvb"}},
      {"abcde.rmvb", {"abcd.rmvb", "abcdx.rmvb"}, {"abcde.rmvb", "abcde1.part"}},
      {"abcdefg.rmvb", {"abc.rmvb"}, {"abcd.x", "abcdefg.rmvb"}},
      {"第一集电影名称.rmvb", {"第一集.rmvb"}, {"第一集电.x", "第一集电影名称.rmvb"}},
  };
  for (const Case& c : cases) {
    Lists l;
    l.put(c.others);
    l.put(c.matched);
    fs::create_directories(l.download + c.matched[0] + "-folder");
    l.tasks({Lists::task(7, "other.rmvb"), Lists::task(8, c.name)});
    l.h.pane_state.selected_link = "open://2";
    l.answer(true);
    EXPECT_TRUE(l.lists.menu_click("delete_download"));
    EXPECT_EQ(l.dialogs.shown, Calls{l.question(c.matched)}) << c.name;
    EXPECT_EQ(l.files(), c.others) << c.name;
    EXPECT_TRUE(fs::is_directory(l.download + c.matched[0] + "-folder"));
    EXPECT_EQ(l.h.web(3).calls, Calls{"load delk://2"}) << c.name;
    // With a "yes" answer, no folder is shown and the window stays as it was.
    EXPECT_TRUE(l.window.log.empty()) << c.name;
    EXPECT_TRUE(l.h.shell.folders.empty()) << c.name;
  }
}

// A "no" answer keeps the files, opens the folder (leaving top first) and still removes the task.
TEST(ListManagement, NoKeepsTheFilesShowsTheFolderAndStillRemovesTheTask) {
  for (const bool on_top : {false, true}) {
    Lists l;
    l.put({"abcd.rmvb", "abcdefgh.rmvb"});
    l.tasks({Lists::task(8, "abcdefgh.rmvb")});
    l.h.pane_state.selected_link = "open://1";
    l.h.shell_state.on_top = on_top;
    l.answer(false);
    l.lists.delete_selected_download();
    EXPECT_EQ(l.files(), (Calls{"abcd.rmvb", "abcdefgh.rmvb"}));
    EXPECT_EQ(l.h.shell.folders, Calls{l.download});
    EXPECT_EQ(l.window.log, on_top ? Calls{"set_on_top 0"} : Calls{});
    EXPECT_EQ(l.h.web(3).calls, Calls{"load delk://1"});
  }
}

TEST(ListManagement, FilesLeftBehindAreReportedAndTheTaskIsRemovedAnyway) {
  const std::string balloon = "balloon 部分文件可能正在使用中，未删除成功！请手动删除！";
  struct Case {
    const char* what;
    std::function<void(Lists&)> meanwhile;
    Calls log;
  };
  const Case cases[] = {
      {"a file became a folder",
       [](Lists& l) {
         fs::remove(l.download + "abcd.part");
         fs::create_directories(l.download + "abcd.part/inner");
       },
       {balloon}},
      {"a file went meanwhile", [](Lists& l) { fs::remove(l.download + "abcd.part"); }, {}},
  };
  for (const Case& c : cases) {
    Lists l;
    l.put({"abcd.part", "abcdefgh.rmvb"});
    l.tasks({Lists::task(8, "abcdefgh.rmvb")});
    l.h.pane_state.selected_link = "open://1";
    l.dialogs.during = [&] { c.meanwhile(l); };
    l.answer(true);
    l.lists.delete_selected_download();
    EXPECT_EQ(l.window.log, c.log) << c.what;
    EXPECT_TRUE(l.files().empty()) << c.what;
    EXPECT_EQ(l.h.web(3).calls, Calls{"load delk://1"}) << c.what;
  }
}

// None of these cases asks anything, all files stay, and the task is still removed. The link may
// carry a trailing slash, and an index past the end of the list is passed on unchanged.
TEST(ListManagement, WithoutFilesToDeleteOnlyTheTaskGoes) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> files;
    std::string href, call;
  };
  const std::string plain_address = "1|t|n|" + js_escape("http://x/a.mp4") + "|0|1|0";
  const Case cases[] = {
      {"address without a file", plain_address, {"a.mp4"}, "open://1", "load delk://1"},
      {"name without extension", Lists::task(1, "abcdefgh"), {"abcdefgh"}, "open://1",
       "load delk://1"},
      {"no file with the prefix", Lists::task(1, "abcdefgh.rmvb"), {"xyz.rmvb"}, "open://1",
       "load delk://1"},
      {"empty folder", Lists::task(1, "abcdefgh.rmvb"), {}, "open://1/", "load delk://1"},
      {"beyond the list", Lists::task(1, "abcdefgh.rmvb"), {"abcd.rmvb"}, "open://5",
       "load delk://5"},
  };
  for (const Case& c : cases) {
    Lists l;
    l.put(c.files);
    l.tasks({c.line});
    l.h.pane_state.selected_link = c.href;
    l.answer(true);
    l.lists.delete_selected_download();
    EXPECT_TRUE(l.dialogs.shown.empty()) << c.what;
    EXPECT_EQ(l.files(), c.files) << c.what;
    EXPECT_EQ(l.h.web(3).calls, Calls{c.call}) << c.what;
  }
}

TEST(ListManagement, DeletingDownloadsNeedsASelectedEntryAndTheTaskList) {
  for (const char* href : {"", "3"}) {
    Lists l;
    l.tasks({Lists::task(1, "abcdefgh.rmvb")});
    l.h.pane_state.selected_link = href;
    l.lists.delete_selected_download();
    EXPECT_TRUE(l.h.web(3).calls.empty()) << href;
  }
  Lists l;
  // Without the task list there is no line to read, so nothing is removed.
  fs::remove(l.h.lists.path_of(kNetList));
  l.h.pane_state.selected_link = "open://1";
  l.lists.delete_selected_download();
  EXPECT_TRUE(l.h.web(3).calls.empty());
}

TEST(ListManagement, NamesFromATaskNeverReachOutsideTheDownloadFolder) {
  for (const char* name : {"../outside.rmvb", "../../outside.rmvb", "/etc/outside.rmvb"}) {
    Lists l;
    l.h.dir.write("outside.rmvb", "keep");
    // The same name inside dl/ shows that a path name is not cut to its last part and matched
    // there: nothing is asked or deleted.
    l.put({"outside.rmvb"});
    l.tasks({Lists::task(1, name)});
    l.h.pane_state.selected_link = "open://1";
    l.answer(true);
    l.lists.delete_selected_download();
    EXPECT_TRUE(l.dialogs.shown.empty()) << name;
    EXPECT_EQ(l.h.dir.read("outside.rmvb"), "keep") << name;
    EXPECT_EQ(l.files(), Calls{"outside.rmvb"}) << name;
  }

  // A link in the folder goes, never what it points to; other names are no
  // file of the folder at all.
  Lists l;
  l.h.dir.write("target.rmvb", "keep");
  fs::create_symlink(l.h.dir.file("target.rmvb"), l.download + "abcd.lnk");
  // The names "..", ".", "" and "../target.rmvb" name no file of the folder, so only the link
  // goes, and the call still reports success.
  EXPECT_TRUE(delete_files(l.download, {"abcd.lnk", "../target.rmvb", "..", ".", ""}));
  // symlink_status looks at the link itself, which would still show as present even if it dangled.
  EXPECT_FALSE(fs::exists(fs::symlink_status(l.download + "abcd.lnk")));
  EXPECT_EQ(l.h.dir.read("target.rmvb"), "keep");
}

TEST(ListManagement, TheTaskAskedAboutIsTheOneRemoved) {
  struct Case {
    const char* what;
    std::function<void(Lists&)> meanwhile;
    Calls calls;
  };
  const Case cases[] = {
      {"a task recorded meanwhile",
       [](Lists& l) { l.h.lists.net_add(9, "t9", "n9", "qvod%3A//9", 0, 1, 0); },
       {"load delk://3"}},
      {"the task removed meanwhile", [](Lists& l) { l.h.lists.list_del(kNetList, 2); }, {}},
  };
  for (const Case& c : cases) {
    Lists l;
    l.put({"abcdefgh.rmvb"});
    l.tasks({Lists::task(7, "other.rmvb"), Lists::task(8, "abcdefgh.rmvb")});
    l.h.pane_state.selected_link = "open://2";
    l.dialogs.during = [&] { c.meanwhile(l); };
    l.answer(true);
    l.lists.delete_selected_download();
    EXPECT_TRUE(l.files().empty()) << c.what;
    // list_del and net_add re-render c.htm, which reloads pane 3: only the
    // delk links count here.
    Calls delk;
    for (const auto& call : l.h.web(3).calls) {
      if (contains(call, "delk://")) delk.push_back(call);
    }
    EXPECT_EQ(delk, c.calls) << c.what;
  }
}

TEST(ListManagement, MenuItemsOfOtherMenusAreNotTaken) {
  Lists l;
  // Items owned by other menus are declined without asking or touching the window.
  for (const char* item : {"play_entry", "delete_entry", "settings", ""}) EXPECT_FALSE(l.lists.menu_click(item));
  EXPECT_TRUE(l.dialogs.shown.empty());
  EXPECT_TRUE(l.window.log.empty());
}

TEST(ListManagement, TakesEveryItemTheMenuRoutesGiveIt) {
  Lists l;
  // Every item MenuRoutes assigns to the Lists owner must be accepted by menu_click.
  for (const std::string& item : MenuRoutes::items_of(MenuOwner::Lists)) {
    EXPECT_TRUE(l.lists.menu_click(item)) << item;
  }
}

}  // namespace
}  // namespace morvel
