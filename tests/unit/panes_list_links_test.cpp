#include <gtest/gtest.h>

#include "tests/unit/panes_fixture.h"

namespace morvel::testing {
namespace {

using Calls = std::vector<std::string>;

class ListLinks : public PanesTest {
protected:
  ListLinks() {
    h.dir.write("a.mkv", "");
    h.dir.write("c.mkv", "");
    local = "a.mkv|" + h.dir.file("a.mkv") + "|40\r\n"
            "\r\n"
            "c.mkv|" + h.dir.file("c.mkv") + "|0\r\n"
            "gone.mkv|/nowhere/gone.mkv|0\r\n";
    net = "1|t1|n1|qvod%3A//1%7Cx%7Cf.rmvb%7C|0|2|125\r\n"
          "\r\n"
          "3|%u4E2D|%u7B2C1%u96C6|http%3A//v.test/a.swf|1|0|0\r\n"
          "4|t4|n4|qvod%3A//4|0|5|0\r\n";
    h.dir.write("date_f.dat", local);
    h.dir.write("date.dat", net);
  }
  std::string local, net;
};

// Opening a local entry clears every trace of a network episode: the key becomes "0", the address
// is emptied and the lookup returns to NotAsked. A later end signal then has no episode to follow.
// The item key is the file path, and the resume position 40 comes from the record.
TEST_F(ListLinks, OpeningALocalEntryPlaysItsFileFromItsPosition) {
  show_local_list();
  // The monitor starts disabled so the check below shows that opening turned it on.
  h.monitor().set_enabled(false);
  h.playback.ep_key = "9-0-1-x";
  h.playback.ep_address = "http://h/qvod/9/1.mp4";
  h.playback.next_lookup = NextLookup::Found;
  h.playback.next_link = "dadavu://x";
  EXPECT_TRUE(click(3, "open://1/"));
  EXPECT_EQ(h.player.calls, (Calls{"url=" + h.dir.file("a.mkv"), "play"}));
  EXPECT_TRUE(h.monitor().enabled());
  EXPECT_EQ(h.rec.log, Calls{"show_view player_view"});
  EXPECT_EQ(h.playback.now_playing.name(), "a.mkv");
  EXPECT_EQ(h.playback.resume_pos, 40);
  EXPECT_FALSE(h.playback.resume_done);
  EXPECT_EQ(h.playback.ep_key, "0");
  EXPECT_TRUE(h.playback.ep_address.empty());
  EXPECT_EQ(h.playback.next_lookup, NextLookup::NotAsked);
  EXPECT_EQ(h.playback.item_key, h.dir.file("a.mkv"));
  EXPECT_EQ(h.playback.item_src, ItemList::Local);
}

// Opening the entry that plays: leaving it stores its position first, and
// playing it again resumes from there, not from what the page showed before.
TEST_F(ListLinks, ReopeningThePlayingEntryResumesFromThePositionItsStopStored) {
  // The stop callback runs at the moment the player view is shown. This stands for the stop that
  // stores the playing entry's position before the entry is read again.
  struct StoringStop : RecordingParts {
    void show_view(MainView) override { stop(); }
    std::function<void()> stop;
  } transport;
  // Transport commands now reach this object instead of the recorder, so show_view runs the stop.
  commands.bind(static_cast<TransportCommands&>(transport));
  struct Case { const char* list; const char* link; std::function<void()> stop; int resume; };
  // The first two stops store a new position for the entry being opened, and it must be resumed
  // from. The third stop adds another record, yet 40, a.mkv's stored position, is still expected
  // rather than the new record's 9.
  const Case cases[] = {
      {"local", "open://1", [&] { h.lists.local_pos(h.dir.file("a.mkv"), 75); }, 75},
      {"tasks", "open://1", [&] { h.lists.net_pos(1, 310); }, 310},
      {"line taken by another record", "open://1",
       [&] { h.lists.local_add("z.mkv", "/z.mkv", 9); }, 40},
  };
  // Each case starts from the fixture's files and from the task tab, then switches to the local
  // tab unless the case is the task list.
  for (const Case& c : cases) {
    h.dir.write("date_f.dat", local);
    h.dir.write("date.dat", net);
    h.shell_state.side_tab = kTaskListTab;
    if (std::string(c.list) != "tasks") show_local_list();
    transport.stop = c.stop;
    EXPECT_TRUE(click(3, c.link));
    EXPECT_EQ(h.playback.resume_pos, c.resume) << c.list;
  }
}

// The missing file is reported with its path and nothing plays. Only its record is dropped from
// date_f.dat, and pane 4 loads f.htm to show the shorter list.
TEST_F(ListLinks, ALocalEntryWhoseFileIsGoneIsReportedAndRemoved) {
  show_local_list();
  EXPECT_TRUE(click(3, "open://4"));
  EXPECT_EQ(h.dialogs.shown, Calls{"提示： /nowhere/gone.mkv不存在!"});
  EXPECT_TRUE(h.player.calls.empty());
  EXPECT_EQ(h.dir.read("date_f.dat"),
            "a.mkv|" + h.dir.file("a.mkv") + "|40\r\n\r\nc.mkv|" + h.dir.file("c.mkv") + "|0\r\n");
  EXPECT_EQ(h.web(4).calls.back(), "load " + h.dir.file("f.htm"));
}

// A record whose path is an http address is played as it stands. No file check is made, no dialog
// is shown and the list is not rewritten.
TEST_F(ListLinks, ALocalEntryThatIsAnAddressPlaysWithoutLookingForAFile) {
  show_local_list();
  h.dir.write("date_f.dat", "|http://v.test/live.m3u8|0\r\n");
  EXPECT_TRUE(click(3, "open://1"));
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_EQ(h.player.calls, (Calls{"url=http://v.test/live.m3u8", "play"}));
  EXPECT_EQ(h.dir.read("date_f.dat"), "|http://v.test/live.m3u8|0\r\n");
}

// The address is unescaped (%3A, %7C) before it reaches the player. The key joins id, source,
// episode and title ("1-0-2-t1"), the shown name joins title and name, and 125 is the stored
// position.
TEST_F(ListLinks, OpeningAQvodTaskPlaysItAndShowsItsEpisodePage) {
  EXPECT_TRUE(click(3, "open://1"));
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://1|x|f.rmvb|", "play"}));
  EXPECT_EQ(h.web(5).calls, Calls{"load " + server("pp.htm?1-0-2-t1-0")});
  EXPECT_EQ(h.rec.log, (Calls{"show_view player_view", "select_tab episodes_tab"}));
  EXPECT_EQ(h.playback.now_playing.name(), "t1-n1");
  EXPECT_EQ(h.playback.resume_pos, 125);
  EXPECT_EQ(h.playback.ep_key, "1-0-2-t1");
  EXPECT_EQ(h.playback.ep_address, "qvod://1|x|f.rmvb|");
  EXPECT_EQ(h.playback.item_key, "1");
  EXPECT_EQ(h.playback.item_src, ItemList::NetTasks);
  EXPECT_EQ(h.dir.read("date.dat"), net);  // playing does not reorder the list
}

// The window's own library listened on 8660 when the row was recorded and on
// another port now: the row plays the same episode there. Addresses of other
// servers, and rows of a port the library never had, stay as they are.
TEST_F(ListLinks, ARowOfTheWindowsOwnLibraryPlaysAtThePortTheLibraryHasNow) {
  // The current server listens on 41234, and library.port lists 8660 and 41234. Only the first row
  // is rewritten: loopback host, a listed port and numeric path parts. The other rows keep a port
  // the library never had, another host or a non-numeric path.
  h.server = "http://127.0.0.1:41234/";
  h.dir.write("library.port", "8660\n41234\n");
  struct Case { const char* recorded; const char* played; };
  const Case cases[] = {
      {"http%3A//127.0.0.1%3A8660/qvod/123456789/987654321.mp4",
       "http://127.0.0.1:41234/qvod/123456789/987654321.mp4"},
      {"http%3A//127.0.0.1%3A8661/qvod/123456789/987654321.mp4",
       "http://127.0.0.1:8661/qvod/123456789/987654321.mp4"},
      {"http%3A//v.test%3A8660/qvod/1/2.mp4", "http://v.test:8660/qvod/1/2.mp4"},
      {"http%3A//127.0.0.1%3A8660/qvod/a/b.mp4", "http://127.0.0.1:8660/qvod/a/b.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded);
    h.dir.write("date.dat", std::string("5|t5|n5|") + c.recorded + "|0|1|0\r\n");
    h.player.calls.clear();
    EXPECT_TRUE(click(3, "open://1"));
    EXPECT_EQ(h.player.calls, (Calls{std::string("url=") + c.played, "play"}));
  }
  // With a server of the configuration the library is not the window's.
  h.config("Url", "http://127.0.0.1:41234/", "Server");
  // The same loopback row that was rewritten above now plays at 8660.
  h.dir.write("date.dat", "5|t5|n5|http%3A//127.0.0.1%3A8660/qvod/1/2.mp4|0|1|0\r\n");
  h.player.calls.clear();
  EXPECT_TRUE(click(3, "open://1"));
  EXPECT_EQ(h.player.calls, (Calls{"url=http://127.0.0.1:8660/qvod/1/2.mp4", "play"}));
}

// The task's address is http, not qvod, so the player is not called: the web view is shown and the
// episode page loads instead. The previously set item key "1" does not survive; it becomes "0".
TEST_F(ListLinks, OpeningAnotherTaskLetsItsEpisodePageStartItInTheWebPlayer) {
  h.playback.item_key = "1";
  EXPECT_TRUE(click(3, "open://3"));
  EXPECT_TRUE(h.player.calls.empty());
  EXPECT_EQ(h.web(5).calls, Calls{"load " + server("pp.htm?3-1-0-%u4E2D-10")});
  EXPECT_EQ(h.rec.log, (Calls{"show_view web_view", "select_tab episodes_tab"}));
  EXPECT_EQ(h.playback.item_key, "0");
  EXPECT_EQ(h.playback.item_src, ItemList::NetTasks);
}

// The engine is started only from h.engine_dir. A matching folder stored under the "qvodw" setting
// starts nothing.
TEST_F(ListLinks, OpeningATaskStartsTheEngineOnlyFromTheKnownFolder) {
  h.dir.write("QvodTerminal.exe", "");
  h.config("qvodw", h.dir.path() + "/");
  click(3, "open://1");
  EXPECT_TRUE(h.shell.started.empty());  // the stored folder is not read here
  h.engine_dir = h.dir.path() + "/";
  click(3, "open://1");
  EXPECT_EQ(h.shell.started, Calls{h.dir.file("QvodTerminal.exe")});
}

TEST_F(ListLinks, DeletingRemovesTheLineOfTheListShown) {
  EXPECT_TRUE(click(3, "delk://3/"));
  EXPECT_EQ(h.dir.read("date.dat"),
            "1|t1|n1|qvod%3A//1%7Cx%7Cf.rmvb%7C|0|2|125\r\n\r\n4|t4|n4|qvod%3A//4|0|5|0\r\n");
  EXPECT_EQ(h.dir.read("date_f.dat"), local);
  EXPECT_EQ(h.web(3).calls.back(), "load " + h.dir.file("c.htm"));

  show_local_list();
  EXPECT_TRUE(click(3, "delk://1"));
  EXPECT_EQ(h.dir.read("date_f.dat"), "\r\nc.mkv|" + h.dir.file("c.mkv") +
                                          "|0\r\ngone.mkv|/nowhere/gone.mkv|0\r\n");
}

// Pane 5 reloads after a delete only when the playing item does not come from the network tasks.
TEST_F(ListLinks, ADeleteReloadsTheEpisodePaneUnlessANetworkTaskPlays) {
  for (const ItemList src : {ItemList::None, ItemList::NetTasks, ItemList::Local}) {
    h.web(5).calls.clear();
    h.playback.item_src = src;
    click(3, "delk://2");
    EXPECT_EQ(h.web(5).calls, src == ItemList::NetTasks ? Calls{} : Calls{"reload"}) << static_cast<int>(src);
  }
}

TEST_F(ListLinks, TheLocalListPaneHandsItsLinksToTheTaskListPane) {
  show_local_list();
  EXPECT_TRUE(click(4, "delk://3/"));
  EXPECT_EQ(h.web(3).calls.front(), "load delk://3/");
  // The local list reloads at once and shows the new page once the delete has run.
  EXPECT_EQ(h.web(4).calls, (Calls{"reload", "load " + h.dir.file("f.htm")}));
  EXPECT_EQ(h.lists.list_line("date_f.dat", 3), "gone.mkv|/nowhere/gone.mkv|0");

  h.web(3).calls.clear();
  EXPECT_TRUE(click(4, "open://1"));
  EXPECT_EQ(h.web(3).calls, Calls{"load open://1"});
  EXPECT_EQ(h.player.calls, (Calls{"url=" + h.dir.file("a.mkv"), "play"}));
}

// A bar in the name must not break the record. The GB18030 name is stored raw and shown converted;
// in both cases the file path is the item key.
TEST_F(ListLinks, AFileWhoseNameHoldsABarOrANameInGb18030OpensItself) {
  show_local_list();
  const std::string gb_name = "\xD6\xD0\xCE\xC4.mkv";   // "中文.mkv" in GB18030
  for (const std::string& name : {std::string("a|b.mkv"), gb_name}) {
    h.dir.write(name, "");
    ASSERT_TRUE(h.lists.local_add(name, h.dir.file(name), 0));
    h.player.calls.clear();
    EXPECT_TRUE(click(3, "open://1"));
    EXPECT_EQ(h.player.calls, (Calls{"url=" + h.dir.file(name), "play"}));
    EXPECT_EQ(h.playback.now_playing.name(), name == gb_name ? "中文.mkv" : name);
    EXPECT_EQ(h.playback.item_key, h.dir.file(name));
  }
}

// A scheme that appears later in the address does not count, so these loads go through and nothing
// changes.
TEST_F(ListLinks, ListLinksCountOnlyAtTheStartOfTheAddress) {
  for (const char* url : {"http://x/?open://1", "file:///tmp/delk://1", "about:blank"}) {
    EXPECT_FALSE(click(3, url)) << url;
    EXPECT_FALSE(click(4, url)) << url;
  }
  EXPECT_EQ(h.dir.read("date.dat"), net);
  EXPECT_TRUE(h.player.calls.empty());
}

TEST_F(ListLinks, AChosenEntryOfTheTaskListIsPlayedOrDeletedFromItsMenu) {
  h.web(3).events().context_menu("open://4");
  EXPECT_EQ(h.rec.log, Calls{"popup list_entry"});
  EXPECT_TRUE(roster.menu_click("play_entry"));
  h.run();
  EXPECT_EQ(h.web(3).calls, Calls{"load open://4"});
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://4", "play"}));

  EXPECT_TRUE(roster.menu_click("delete_entry"));
  h.run();
  EXPECT_EQ(h.web(3).calls[1], "load delk://4");
  EXPECT_EQ(h.lists.list_line("date.dat", 4), "");

  // Nothing chosen: nothing happens.
  h.pane_state.selected_link.clear();
  h.web(3).calls.clear();
  // With no link chosen the menu click is still reported as handled, but nothing loads.
  EXPECT_TRUE(roster.menu_click("play_entry"));
  EXPECT_TRUE(h.web(3).calls.empty());
}

// Links that name nothing are cancelled and change nothing: no list file is
// touched, nothing plays and no message is shown.
TEST_F(ListLinks, MalformedLinksAreCancelledAndHarmNothing) {
  // Strings of 1 MiB test numbers far beyond int range and very long fields.
  const std::string mb(1 << 20, '9');
  const std::string ones(1 << 20, '1');
  const std::string amps(1 << 20, '&');
  const std::pair<int, std::string> cases[] = {
      {3, "open://"}, {3, "open://abc"}, {3, "open://0"}, {3, "open://-1"},
      {3, "open://99999999999"}, {3, "open://3x"}, {3, "open://%u12G4"},
      {3, "open://2"},              // an empty line
      {3, "open://99"},             // beyond the list
      {3, "open://" + mb},
      {3, "delk://"}, {3, "delk://-1"}, {3, "delk://0"}, {3, "delk://abc"},
      {3, "delk://99999999999"}, {3, "delk://1/2"}, {3, "delk://%u12G4"},
      {3, "delk://" + ones},
      {4, "open://abc"}, {4, "delk://-1"}, {4, "delk://%"},
      {1, "dadavu://"}, {1, "dadavu://qvod"}, {1, "dadavu://qvod&&&"},
      {1, "dadavu://" + amps}, {1, "http://x/?dadavu://%u12G4"},
      {5, "dadavu://qvod&&&&&&%u12G4"},
      {1, "rodorad://"}, {1, "rodorad://abc-x-y"}, {1, "rodorad://%u12G4"},
      {1, "rodorad://" + mb},
  };
  // Every case runs under both side tabs, so neither list file may change whichever list is shown.
  for (const bool local_shown : {false, true}) {
    h.shell_state.side_tab = local_shown ? kLocalListTab : kTaskListTab;
    for (const auto& [pane, url] : cases) {
      // Failure messages show only the first 40 characters of each address.
      const std::string shown = url.substr(0, 40);
      EXPECT_TRUE(click(pane, url)) << pane << " " << shown;
      EXPECT_EQ(h.dir.read("date.dat"), net) << shown;
      EXPECT_EQ(h.dir.read("date_f.dat"), local) << shown;
      EXPECT_TRUE(h.player.calls.empty()) << shown;
      EXPECT_TRUE(h.dialogs.shown.empty()) << shown;
      EXPECT_TRUE(h.shell.started.empty()) << shown;
    }
  }
}

}  // namespace
}  // namespace morvel::testing
