#include <gtest/gtest.h>

#include "tests/unit/panes_fixture.h"

namespace morvel::testing {
namespace {

using Calls = std::vector<std::string>;

class CatalogLinks : public PanesTest {
protected:
  static constexpr const char* kAddress = "qvod://123|A1B2|第4集.rmvb|";
  static constexpr const char* kEscaped = "qvod%3A//123%7CA1B2%7C%u7B2C4%u96C6.rmvb%7C";
};

TEST_F(CatalogLinks, ALookupAsksTheServerThenPlaysThePlayLinkBuiltFromTheReply) {
  h.inet.replies[server("h.asp?id=12&v=0&v1=3")] = std::string("第4集$") + kAddress + "$qvod";
  EXPECT_TRUE(click(1, "rodorad://12-0-3-abc/"));

  EXPECT_EQ(h.inet.requests, Calls{server("h.asp?id=12&v=0&v1=3")});
  // The name goes into the link as received, the address escaped.
  const std::string link =
      std::string("dadavu://qvod&&&") + kEscaped + "&&&abc&&&第4集&&&12&&&0&&&3";
  EXPECT_EQ(h.web(1).calls, Calls{"load " + link});
  EXPECT_TRUE(h.web(1).loaded.empty());  // the catalog caught its own link
  EXPECT_EQ(h.player.calls, (Calls{std::string("url=") + kAddress, "play"}));
  // The list beside the player shows the title, this episode marked.
  EXPECT_EQ(h.web(5).calls, Calls{"load " + server("pp.htm?12-0-3-abc-0")});
  EXPECT_EQ(h.lists.list_line("date.dat", 1),
            std::string("12|abc|第4集|") + kEscaped + "|0|3|0");
  EXPECT_EQ(shown(h.status), "正在搜索资源，请稍后");
  EXPECT_EQ(h.rec.log, (Calls{"select_tab player_tab", "show_view player_view", "select_tab player_tab", "select_tab episodes_tab"}));

  // The state is the played episode's, whichever handler ran last.
  EXPECT_EQ(h.playback.ep_key, "12-0-3-abc");
  EXPECT_EQ(h.playback.ep_address, kAddress) << "the episode's own address, for its neighbours";
  EXPECT_EQ(h.playback.item_key, "12");
  EXPECT_EQ(h.playback.item_src, ItemList::NetTasks);
  EXPECT_EQ(h.playback.next_lookup, NextLookup::NotAsked);
  EXPECT_EQ(h.playback.now_playing.name(), "abc-第4集");
}

TEST_F(CatalogLinks, AnEpisodeFromTheLibraryGetsTheSubtitleFilesItsServerLists) {
  const std::string folder = "http://127.0.0.1:9/qvod/3/";
  const std::string listing = folder + "7.0.zh.srt\n"
                              "http://elsewhere/qvod/3/7.1.srt\n" +   // another server
                              folder + "8.0.srt\n" +                  // another episode
                              folder + "7.2.txt\n" +                  // no subtitle file
                              folder + "7.1.srt\r\n";
  h.inet.replies[folder + "7.subs"] = listing;
  click(1, "dadavu://qvod&&&" + folder + "7.mp4&&&t&&&n&&&3&&&0&&&0");
  EXPECT_EQ(h.player.calls, (Calls{"url=" + folder + "7.mp4", "play",
                                   "add_subtitle=" + folder + "7.0.zh.srt",
                                   "add_subtitle=" + folder + "7.1.srt"}));

  // A listing that comes after another item started is for nobody.
  h.inet.held.insert(folder + "8.subs");
  click(1, "dadavu://qvod&&&" + folder + "8.mp4&&&t&&&n&&&3&&&0&&&1");
  h.player.set_url("/local/film.mp4");
  h.player.calls.clear();
  h.inet.replies[folder + "8.subs"] = folder + "8.0.srt\n";
  h.inet.release(folder + "8.subs");
  h.run();
  EXPECT_EQ(h.player.calls, Calls{});

  // Addresses of other servers have no listing to ask for.
  h.inet.requests.clear();
  click(1, "dadavu://qvod&&&http://cdn.example/films/7.mp4&&&t&&&n&&&3&&&0&&&0");
  EXPECT_TRUE(h.inet.requests.empty());
}

TEST_F(CatalogLinks, AFailedLookupTellsTheUserAndPlaysNothing) {
  // A failed lookup says there is no next episode; a garbled reply keeps
  // what was known.
  struct Case { const char* reply; const char* status; NextLookup next; };
  const Case cases[] = {
      {nullptr, "读取数据出错，请重试", NextLookup::None},  // no reply at all
      {"1", "读取数据出错，请重试", NextLookup::None},
      {"0", "读取数据出错，请重试", NextLookup::None},
      {"<html>busy</html>", "正在搜索资源，请稍后", NextLookup::Found},
  };
  for (const auto& c : cases) {
    h.inet.replies.clear();
    if (c.reply) h.inet.replies[server("h.asp?id=5&v=1&v1=2")] = c.reply;
    h.playback.next_lookup = NextLookup::Found;
    h.playback.next_link = "7";
    h.rec.log.clear();
    EXPECT_TRUE(click(1, "rodorad://5-1-2-t"));
    EXPECT_EQ(shown(h.status), c.status) << c.reply;
    EXPECT_EQ(h.playback.next_lookup, c.next) << c.reply;
    EXPECT_EQ(h.rec.log.back(), "balloon 读取数据出错，请返回重试！") << c.reply;
    EXPECT_TRUE(h.web(1).calls.empty());
    EXPECT_TRUE(h.player.calls.empty());
  }
}

TEST_F(CatalogLinks, QvodPlaysOnThePlayerAndOtherKindsInTheWebPlayerPage) {
  h.monitor().set_enabled(false);
  EXPECT_TRUE(click(1, std::string("dadavu://qvod&&&") + kEscaped + "&&&abc&&&n&&&12&&&0&&&3"));
  EXPECT_EQ(h.player.calls, (Calls{std::string("url=") + kAddress, "play"}));
  EXPECT_TRUE(h.monitor().enabled());
  EXPECT_EQ(h.rec.log.front(), "show_view player_view");

  h.rec.log.clear();
  h.player.calls.clear();
  EXPECT_TRUE(click(1, "dadavu://flash&&&http%3A//v.test/a.swf&&&abc&&&n&&&12&&&0&&&4"));
  EXPECT_EQ(h.web(2).calls, Calls{"load " + server("play.htm?flash$$$http%3A//v.test/a.swf")});
  EXPECT_TRUE(h.player.calls.empty());
  EXPECT_FALSE(h.monitor().enabled());
  EXPECT_EQ(h.rec.log.front(), "show_view web_view");
  EXPECT_EQ(h.playback.item_key, "0");
  EXPECT_EQ(h.playback.ep_key, "12-0-4-abc");
}

TEST_F(CatalogLinks, EveryPlayedEpisodeShowsItsTitlesEpisodesWithItMarked) {
  // From the list itself (flag "0"), from a catalog lookup or from the next
  // episode following (no flag): the list shows the playing title, the
  // playing episode marked; an item without a title empties it.
  struct Case { const char* link; const char* list; };
  const Case cases[] = {
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12&&&0&&&3&&&0", "pp.htm?12-0-3-abc-0"},
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12&&&0&&&4", "pp.htm?12-0-4-abc-0"},
      {"dadavu://qvod&&&qvod%3A//y&&&xyz&&&m&&&13&&&0&&&0&&&n", "pp.htm?13-0-0-xyz-0"},
      {"dadavu://web&&&http%3A//w&&&abc&&&n&&&12&&&0&&&5", "pp.htm?12-0-5-abc-0"},
      {"dadavu://qvod&&&qvod%3A//z&&&&&&n&&&&&&0&&&3", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    h.web(5).calls.clear();
    h.web(5).document = "the list before";
    click(1, c.link);
    if (c.list) {
      EXPECT_EQ(h.web(5).calls, Calls{"load " + server(c.list)});
    } else {
      EXPECT_TRUE(h.web(5).calls.empty());
      EXPECT_EQ(h.web(5).document.find("the list before"), std::string::npos)
          << "the previous title's episodes are gone";
    }
  }
}

TEST_F(CatalogLinks, ATaskIsRecordedOnlyWithTitleIdAndAddress) {
  struct Case { const char* link; bool recorded; };
  const Case cases[] = {
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12&&&0&&&3", true},
      {"dadavu://qvod&&&qvod%3A//x&&&&&&n&&&12&&&0&&&3", false},     // no title
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&&&&0&&&3", false},    // no id
      {"dadavu://qvod&&&&&&abc&&&n&&&12&&&0&&&3", false},            // no address
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&x12&&&0&&&3", false}, // id no number
      {"dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12", false},          // no source, episode
  };
  for (const auto& c : cases) {
    h.lists.list_clear("date.dat");
    click(1, c.link);
    EXPECT_EQ(h.lists.list_line("date.dat", 1).empty(), !c.recorded) << c.link;
  }
}

TEST_F(CatalogLinks, AServerNameCannotBreakTheTaskRecord) {
  h.inet.replies[server("h.asp?id=12&v=0&v1=3")] = "a|b\r\nc$qvod://x$qvod";
  click(1, "rodorad://12-0-3-abc");
  EXPECT_EQ(h.lists.list_line("date.dat", 1), "12|abc|a%7Cb%0D%0Ac|qvod%3A//x|0|3|0");
  EXPECT_EQ(h.playback.now_playing.name(), "abc-a|b\r\nc");
}

TEST_F(CatalogLinks, LinksFromTheEpisodePaneArePlayedThroughTheCatalog) {
  const std::string link = "dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12&&&0&&&4&&&1";
  EXPECT_TRUE(click(5, link));
  EXPECT_EQ(h.web(1).calls, Calls{"load " + link});
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://x", "play"}));
  EXPECT_FALSE(click(5, server("pp.htm?12-0-4-abc-0")));  // its own pages load
}

TEST_F(CatalogLinks, ALinkThatLeadsBackToItselfIsDroppedInsteadOfLooping) {
  // A server that answers every lookup with a kind naming a lookup: each
  // built link would be caught as a new lookup when it reaches the catalog.
  const std::string reply = "n$a$rodorad://1-0-0-t";
  h.inet.replies[server("h.asp?id=1&v=0&v1=0")] = reply;
  h.inet.replies[server("h.asp?id=0&v=0&v1=0")] = reply;
  EXPECT_TRUE(click(1, "rodorad://1-0-0-t"));
  EXPECT_EQ(h.inet.requests.size(), 1u);
  EXPECT_EQ(h.web(1).calls.size(), 1u);
  EXPECT_TRUE(h.player.calls.empty());

  // Later links work as before.
  h.inet.replies[server("h.asp?id=2&v=0&v1=0")] = "n$qvod://y$qvod";
  EXPECT_TRUE(click(1, "rodorad://2-0-0-t"));
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://y", "play"}));
}

TEST_F(CatalogLinks, TheWindowGoesOnWhileTheServerIsAskedAndTheNewestClickWins) {
  const std::string first = server("h.asp?id=1&v=0&v1=0");
  const std::string second = server("h.asp?id=2&v=0&v1=0");
  h.inet.replies[first] = "n$qvod://first$qvod";
  h.inet.replies[second] = "n$qvod://second$qvod";
  h.inet.held = {first, second};
  EXPECT_TRUE(h.web(1).click("rodorad://1-0-0-t"));
  // The handler has returned: the status shows, nothing plays yet.
  EXPECT_EQ(shown(h.status), "正在搜索资源，请稍后");
  EXPECT_EQ(h.rec.log, Calls{"select_tab player_tab"});
  EXPECT_TRUE(h.inet.busy());
  EXPECT_TRUE(h.status.holding());

  EXPECT_TRUE(h.web(1).click("rodorad://2-0-0-t"));
  h.inet.release(first);
  h.inet.release(second);
  h.run();
  EXPECT_EQ(h.inet.cancels, 1);
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://second", "play"}));
  EXPECT_FALSE(h.status.holding());

  // A play link clicked while a lookup waits is the newer choice too.
  h.inet.held = {first};
  h.player.calls.clear();
  click(1, "rodorad://1-0-0-t");
  click(1, "dadavu://qvod&&&qvod%3A//third&&&t&&&n&&&3&&&0&&&0");
  h.inet.release(first);
  h.run();
  EXPECT_EQ(h.player.calls, (Calls{"url=qvod://third", "play"}));
}

TEST_F(CatalogLinks, AChainIsStoppedAcrossPanesToo) {
  // A web-player kind whose address holds the end signal, with a prepared
  // next episode that plays the same link again.
  h.config("s_bo", "2");
  const std::string link =
      "dadavu://web&&&morvel-end%3A//finished&&&t&&&n&&&7&&&0&&&1";
  h.playback.next_lookup = NextLookup::Found;
  h.playback.next_link = link;
  click(1, link);
  h.web(1).calls.clear();
  h.playback.next_lookup = NextLookup::Found;
  h.playback.next_link = link;
  click(1, link);
  // The web view got the page, whose address holds the signal; it ends the episode
  // once, and the link it hands back to the catalog is not played again.
  EXPECT_LE(h.web(1).calls.size(), 1u);
  EXPECT_EQ(h.web(2).calls.size(), 2u);
}

TEST_F(CatalogLinks, TheTransferEngineStartsOnlyFromAKnownFolderThatHoldsIt) {
  h.dir.write("QvodTerminal.exe", "");
  const std::string folder = h.dir.path() + "/";
  const std::string link = "dadavu://qvod&&&qvod%3A//x&&&abc&&&n&&&12&&&0&&&3";
  struct Case {
    bool running; std::string engine_dir; std::string qvodw; bool started; std::string dir_after;
  };
  const Case cases[] = {
      {true, "", folder, false, ""},           // running already
      {false, "", "", false, ""},              // never recorded: reads "0"
      {false, "", folder, true, folder},       // the recorded folder
      {false, "/nowhere/", folder, false, "/nowhere/"},  // known folder without it
  };
  for (const auto& c : cases) {
    h.processes.processes.clear();
    if (c.running) h.processes.processes.push_back({7, "QvodTerminal.exe", "/x/QvodTerminal.exe"});
    h.engine_dir = c.engine_dir;
    h.config("qvodw", c.qvodw.empty() ? "0" : c.qvodw);
    h.shell.started.clear();
    click(1, link);
    EXPECT_EQ(h.shell.started, c.started ? Calls{folder + "QvodTerminal.exe"} : Calls{})
        << c.engine_dir << "|" << c.qvodw;
    EXPECT_EQ(h.engine_dir, c.dir_after);
  }
}

TEST_F(CatalogLinks, BrokenEscapesInTitleAndNameAreShownAsTheyCame) {
  click(1, "dadavu://qvod&&&qvod%3A//x&&&%u12G4&&&%&&&12&&&0&&&3");
  EXPECT_EQ(h.playback.now_playing.name(), "%u12G4-%");
  EXPECT_EQ(h.lists.list_line("date.dat", 1), "12|%u12G4|%|qvod%3A//x|0|3|0");
}

}  // namespace
}  // namespace morvel::testing
