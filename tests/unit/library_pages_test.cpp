/*
 * Builds the library's HTML pages from rows and views and checks them as strings. File names must
 * come out escaped, links must encode titles for the lookup, seasons must get headings in order,
 * and the home page must tell absent folders apart from an empty library. The later tests cover
 * the text helpers, the answer to an HTTP Range header, m3u reading, the choice of library folders
 * and TvPlaylist's reuse of a parsed file. TitleRow, EpisodeRow and HomeView are filled
 * positionally, so these tests follow their field order.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/js_escape.h"
#include "library/byte_range.h"
#include "library/library_folders.h"
#include "library/name_reading.h"
#include "library/natural_order.h"
#include "library/site_pages.h"
#include "library/tv_playlist.h"
#include "library/web_text.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

// A tag, both quote kinds and an ampersand: any page that puts a file's name into text or an
// attribute unescaped would contain the raw "<img src=x".
const std::string kMarkup = "<img src=x onerror=alert(1)>\"'&";

TEST(LibraryPages, NamesFromFilesLandEscaped) {
  const TitleRow title{7, kMarkup, 1, 0, 0};
  // The markup fills the fourth and seventh fields, the name and the label that the search test
  // below sets.
  const EpisodeRow episode{3, 7, 0, kMarkup, "/v/a.mp4", -1, kMarkup, -1};
  // Every page builder gets the markup through whatever it shows: a title, an episode, the search
  // text, a channel name and address, or a path.
  const std::string pages[] = {
      home_page(HomeView{{title}, 1, 1, {}, {}, {}, {}, -1}),
      title_page(title, {episode}),
      episode_list_page(title, {episode}, "http://h/", 0, -1),
      search_page(kMarkup, SearchResult{{title}, {{title, episode}}}),
      featured_page({title}),
      tv_list_page({{kMarkup, "http://tv/x"}}),
      tv_channel_page({kMarkup, "http://tv/\"><script>"}),
      tv_help_page(false, "/x/" + kMarkup),
  };
  for (const std::string& page : pages) {
    EXPECT_EQ(page.find("<img src=x"), std::string::npos) << page;
    // The channel address closes an attribute's quote and opens a script tag, so it must not
    // appear as written.
    EXPECT_EQ(page.find("\"><script>"), std::string::npos) << page;
    // The escaped form must be present, which shows that the name was escaped rather than dropped.
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos) << page;
  }
}

TEST(LibraryPages, TitlePageLinksGoThroughTheLookup) {
  // In the links, 12 is the title id and the number before the name is each episode's position, 0
  // and 1.
  const TitleRow title{12, "仙剑-2", 2, 0, 0};
  const std::string page = title_page(title, {{5, 12, 0, "第1集", "/v/1.mp4", 1500, "第1集", -1},
                                              {6, 12, 1, "第2集", "/v/2.mp4", -1, "第2集", -1}});
  // The title as js_escape gives it, with "-" escaped too: it separates the fields.
  EXPECT_NE(page.find("href=\"rodorad://12-0-0-仙剑%2D2\""), std::string::npos);
  EXPECT_NE(page.find("href=\"rodorad://12-0-1-仙剑%2D2\""), std::string::npos);
  // 1500 seconds is 25 × 60, shown as 25:00.
  EXPECT_NE(page.find("25:00"), std::string::npos) << "a known duration is shown";
}

TEST(LibraryPages, SearchHitsShowWhatTellsEpisodesApart) {
  struct Case {
    const char* title;
    const char* file;
    const char* shown;
  };
  // The expected labels drop the title and tags such as 720p, write an SxxEyy or 第N集 episode as
  // 第N集, and keep any words after it. "Showtime" stays whole because "Show" is not a word of its
  // own there.
  const Case cases[] = {
      {"The Show", "The.Show.S01E02.720p.HDTV.x264-GRP.mkv", "第2集"},
      {"仙剑", "仙剑 第2集.mp4", "第2集"},
      {"Friends", "S01E01 The Pilot.mp4", "第1集 The Pilot"},
      {"Show", "Show - Behind the Scenes.mkv", "Behind the Scenes"},
      {"Show", "Showtime.mkv", "Showtime"},  // not a word of its own
  };
  for (const Case& c : cases) {
    const TitleRow title{12, c.title, 1, 0, 0};
    const std::string file = c.file;
    // The name is the file name without its extension. The label starts empty, so only
    // episode_label sets it.
    EpisodeRow episode{5, 12, 0, file.substr(0, file.rfind('.')), "/v/1.mp4", -1, "", -1};
    episode.label = episode_label(read_name(std::string(c.title) + "/" + file), episode.name);
    const std::string page = search_page("x", SearchResult{{}, {{title, episode}}});
    // The label must be the text right before the title's sub span.
    EXPECT_NE(page.find(std::string(">") + c.shown + "<span class=\"sub\">" + c.title + "</span>"),
              std::string::npos)
        << c.file << "\n" << page;
  }
}

TEST(LibraryPages, TitlePageHeadsEachSeasonSpecialsAndExtrasLast) {
  const TitleRow title{12, "Show", 5, 0, 0};
  std::vector<EpisodeRow> eps;
  const std::pair<int, const char*> rows[] = {
      {1, "第1集"}, {1, "第2集"}, {2, "第1集"}, {0, "第1集"}, {kExtrasGroup, "Making of"}};
  // Each row gets an id from 5 upward and its position as the index; the season group is the last
  // field.
  for (const auto& [season, label] : rows) {
    eps.push_back(EpisodeRow{static_cast<int>(eps.size()) + 5, 12, static_cast<int>(eps.size()),
                             label, "/v/x.mkv", -1, label, season});
  }
  const std::string page = title_page(title, eps);
  std::size_t at = 0;
  // Each search starts at the last match. This forces season 1, season 2, the specials (group 0)
  // and the extras in that order, even though 0 is the smallest group.
  for (const char* heading : {"第1季", "第2季", "特别篇", "花絮"}) {
    const std::size_t found = page.find(std::string("season\">") + heading + "<", at);
    ASSERT_NE(found, std::string::npos) << heading << "\n" << page;
    at = found;
  }
  // Index 2 is season 2's first episode, and it is shown with its season.
  EXPECT_NE(episode_list_page(title, eps, "http://h/", 2, -1).find("·第2季 第1集"),
            std::string::npos);
  // One season, or none read: no headings.
  eps.resize(2);
  EXPECT_EQ(title_page(title, eps).find("season\">"), std::string::npos);
}

TEST(LibraryPages, AnOfflineFolderIsNamedAsAbsentNotAsEmpty) {
  HomeView view;
  view.folders = {"/media/usb/Films", "/home/u/Videos"};
  view.offline = {"/media/usb/Films"};
  const std::string home = home_page(view);
  // One of the two folders is offline, so its absence must be told.
  EXPECT_NE(home.find("现在不在"), std::string::npos) << home;
  EXPECT_NE(home.find("<code>/media/usb/Films</code>"), std::string::npos);
  EXPECT_EQ(home_page(HomeView{{}, 1, 0, {"/home/u/Videos"}, {}, {}, {}, -1}).find("现在不在"),
            std::string::npos);
  // Empty with one folder away: videos go into the folder that is there.
  EXPECT_NE(home.find("片库里还没有视频"), std::string::npos);
  EXPECT_NE(home.find("<br><code>/home/u/Videos</code>"), std::string::npos);
  EXPECT_EQ(home.find("<br><code>/media/usb/Films</code>"), std::string::npos);
  // Every folder away: no "no videos", and no folder to put videos into.
  view.folders = view.offline = {"/media/usb/Films"};
  const std::string away = home_page(view);
  EXPECT_NE(away.find("片库的文件夹现在都不在"), std::string::npos) << away;
  EXPECT_EQ(away.find("片库里还没有视频"), std::string::npos);
  EXPECT_EQ(away.find("<br><code>"), std::string::npos);
}

TEST(LibraryPages, LetterTilesTurnIntoPostersOnceTheyAreMade) {
  // As these tests use it, the fifth field is the poster state. 0 waits for a poster and keeps a
  // data-poster tile. 1 has one, as the image tests below show. 2 has none to wait for.
  const TitleRow waiting{7, "Waiting", 1, 0, 0}, failed{8, "Failed", 1, 0, 2};
  const std::string home = home_page(HomeView{{waiting, failed}, 1, 2, {}, {}, {}, {}, -1});
  EXPECT_NE(home.find("<span data-poster=\"poster/7.jpg\">W</span>"), std::string::npos) << home;
  EXPECT_NE(home.find("<span>F</span>"), std::string::npos) << "no poster to wait for";
  EXPECT_NE(home.find("querySelectorAll('span[data-poster]')"), std::string::npos);
}

TEST(LibraryPages, EpisodeListPlaysAndMayActivateAnEpisode) {
  const TitleRow title{12, "T", 2, 0, 0};
  const std::vector<EpisodeRow> eps = {{5, 12, 0, "第1集", "/v/1.mp4", -1, "第1集", -1},
                                       {6, 12, 1, "第2集", "/v/2.MKV", -1, "第2集", -1}};
  const std::string shown = episode_list_page(title, eps, "http://127.0.0.1:9/", 1, -1);
  // The link's fields are joined by "&&&", written &amp; in the attribute. The media address has
  // its colons as %3A, points at qvod/<title id>/<episode id> and takes the file's extension in
  // lower case (.MKV becomes .mkv). Then come the title, the label, the title id and three
  // numbers.
  EXPECT_NE(shown.find("href=\"dadavu://qvod&amp;&amp;&amp;http%3A//127.0.0.1%3A9/qvod/12/6.mkv"
                       "&amp;&amp;&amp;T&amp;&amp;&amp;第2集&amp;&amp;&amp;12&amp;&amp;"
                       "&amp;0&amp;&amp;&amp;1&amp;&amp;&amp;0\""),
            std::string::npos)
      << shown;
  // The fourth argument, 1, marks the second episode's row as on.
  EXPECT_NE(shown.find("id=\"e1\" class=\"on\""), std::string::npos);
  EXPECT_EQ(shown.find("location.href"), std::string::npos);
  // A last argument of 1 adds a script that picks row e1; -1 adds none.
  EXPECT_NE(episode_list_page(title, eps, "http://h/", 0, 1).find("getElementById(\"e1\")"),
            std::string::npos);
}

TEST(LibraryPages, WebPlayerEndsOnTheEndSignalAndPlaysOnlyWebAddresses) {
  const std::string page = web_player_page("http://h/qvod/1/2.mp4?a=1&b=\"x\"");
  // The & and " in the address become entities inside the src attribute.
  EXPECT_NE(page.find("src=\"http://h/qvod/1/2.mp4?a=1&amp;b=&quot;x&quot;\""),
            std::string::npos);
  EXPECT_NE(page.find("location.href=\"morvel-end://finished\""), std::string::npos);
  EXPECT_EQ(web_player_page("javascript:alert(1)").find("<video"), std::string::npos);
}

TEST(LibraryPages, PostersAreFoundFromEveryPage) {
  const TitleRow title{7, "T", 1, 0, 1};
  EXPECT_NE(home_page(HomeView{{title}, 1, 1, {}, {}, {}, {}, -1}).find("src=\"poster/7.jpg\""), std::string::npos);
  EXPECT_NE(title_page(title, {}).find("src=\"poster/7.jpg\""), std::string::npos);
  // The featured page lives in js/ads/.
  EXPECT_NE(featured_page({title}).find("src=\"../../poster/7.jpg\""), std::string::npos);
  // Its tiles lead to the title's page (the window opens it in the catalog).
  EXPECT_NE(featured_page({title}).find("href=\"../../title.htm?id=7\""), std::string::npos);
}

TEST(LibraryPages, HomePageIsPaged) {
  HomeView view;
  view.total = 95;
  view.page = 2;
  const std::string page = home_page(view);
  // With 95 titles on page 2, the links must reach page 4 and not page 5.
  EXPECT_NE(page.find("<b>2</b>"), std::string::npos);
  EXPECT_NE(page.find("href=\"./?p=4\""), std::string::npos);
  EXPECT_EQ(page.find("href=\"./?p=5\""), std::string::npos);
  EXPECT_NE(page.find("name=\"q\""), std::string::npos) << "the search box";
  view.total = 0;
  view.folders = {"/home/u/Videos"};
  EXPECT_NE(home_page(view).find("/home/u/Videos"), std::string::npos);
}

TEST(LibraryText, EscapesForScriptsAndLinks) {
  // js_string quotes with double quotes and writes ", <, >, ', backslash and newline as \xNN
  // escapes, so "</script>" cannot end a script block; 中 passes unchanged.
  EXPECT_EQ(js_string("a\"</script>'\\\n中"), "\"a\\x22\\x3c/script\\x3e\\x27\\x5c\\x0a中\"");
  EXPECT_EQ(link_title("a-b 中文%|&"), "a%2Db%20中文%25%7C%26");
  // js_unescape undoes link_title, even for text that already looks like a %u escape, because
  // link_title escaped its %.
  EXPECT_EQ(js_unescape(link_title("a-b 中文%u4E2D|&\"<")), "a-b 中文%u4E2D|&\"<");
  // + becomes a space and the three %-bytes decode as one UTF-8 character; the malformed %zz and
  // the truncated %4 stay as written.
  EXPECT_EQ(form_decode("a+b%E4%B8%AD%zz%4"), "a b中%zz%4");
  // The first of a repeated key wins and v1 is a key of its own. A key without = reads as empty,
  // values are %-decoded, and a missing key gives an empty string.
  const auto q = query_fields("id=12&v=0&v1=3&v=9&empty&x=%26");
  EXPECT_EQ(field_or(q, "id"), "12");
  EXPECT_EQ(field_or(q, "v"), "0");
  EXPECT_EQ(field_or(q, "empty"), "");
  EXPECT_EQ(field_or(q, "x"), "&");
  EXPECT_EQ(field_or(q, "missing"), "");
}

TEST(LibraryRanges, AnswersOneRangeOfAFile) {
  using K = ByteRangeAnswer;
  struct Case { const char* header; std::int64_t size; K::Kind kind; std::int64_t first, length; };
  // Worked cases for a 100-byte file: "-30" is the last 30 bytes, starting at 70. "90-500" and
  // "-300" are cut to the file's size. A start at or past the end, "-0", or any range of an empty
  // file cannot be met. A reversed range, several ranges, another unit or a malformed number all
  // send the whole file.
  const Case cases[] = {
      {"", 100, K::Whole, 0, 100},
      {"bytes=0-0", 100, K::Partial, 0, 1},
      {"bytes=10-19", 100, K::Partial, 10, 10},
      {"bytes=90-", 100, K::Partial, 90, 10},
      {"bytes=90-500", 100, K::Partial, 90, 10},
      {"bytes=-30", 100, K::Partial, 70, 30},
      {"bytes=-300", 100, K::Partial, 0, 100},
      {"bytes=100-", 100, K::Unsatisfiable, 0, 0},
      {"bytes=150-200", 100, K::Unsatisfiable, 0, 0},
      {"bytes=-0", 100, K::Unsatisfiable, 0, 0},
      {"bytes=0-", 0, K::Unsatisfiable, 0, 0},
      {"bytes=5-2", 100, K::Whole, 0, 100},
      {"bytes=0-1,5-6", 100, K::Whole, 0, 100},
      {"items=0-1", 100, K::Whole, 0, 100},
      {"bytes=x-", 100, K::Whole, 0, 100},
  };
  for (const auto& c : cases) {
    const ByteRangeAnswer a = answer_range(c.header, c.size);
    EXPECT_EQ(a.kind, c.kind) << c.header;
    if (a.kind != K::Unsatisfiable) {
      EXPECT_EQ(a.first, c.first) << c.header;
      EXPECT_EQ(a.length, c.length) << c.header;
    }
  }
}

TEST(LibraryTv, ReadsChannelsOfAnM3uPlaylist) {
  // The lines end in CRLF, and a channel's name is the text after the EXTINF comma. The local path
  // and the rtmp address are left out, and the https line without an EXTINF is named by its
  // address.
  const auto channels = parse_m3u(
      "#EXTM3U\r\n#EXTINF:-1 tvg-id=\"a\",新闻台\r\nhttp://tv/news.m3u8\r\n"
      "#EXTINF:-1,本地\r\n/local/file.ts\r\nhttps://tv/no-name\r\nrtmp://tv/x\r\n");
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0].name, "新闻台");
  EXPECT_EQ(channels[0].address, "http://tv/news.m3u8");
  EXPECT_EQ(channels[1].name, "https://tv/no-name");
}

TEST(LibraryFolders, ConfiguredThenDesktopVideosThenHomeVideos) {
  struct Case { std::string configured, user_dirs; std::vector<std::string> want; };
  // Configured folders are split on |, trimmed and stripped of a trailing slash, with relative or
  // empty parts dropped. With none left, XDG_VIDEOS_DIR is read with $HOME replaced and # lines
  // skipped. A value that is the home itself, or none at all, gives home/Videos.
  const Case cases[] = {
      {"/a| /b/ |relative||/c", "", {"/a", "/b", "/c"}},
      {"", "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n", {"/home/u/Filme"}},
      {"", "# c\nXDG_VIDEOS_DIR=\"/media/v\"\n", {"/media/v"}},
      {"", "XDG_VIDEOS_DIR=\"$HOME/\"\n", {"/home/u/Videos"}},  // the home itself: unset
      {"relative", "", {"/home/u/Videos"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_library_folders(c.configured, c.user_dirs, "/home/u"), c.want)
        << c.configured << " / " << c.user_dirs;
  }
}

// The playlist is parsed once per change of its file, not once per request.
TEST(TvPlaylist, IsParsedAgainOnlyWhenItsFileChanges) {
  testing::TempFolder dir;
  const std::string path = dir.file("tv.m3u");
  dir.write("tv.m3u", "#EXTINF:-1,一\nhttp://tv/1\n");
  TvPlaylist playlist;
  // channels returns a pointer-like value: an equal one means the cached parse was handed back,
  // and a different one means a new parse.
  const auto first = playlist.channels(path);
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ(playlist.channels(path), first) << "parsed again without a change";
  dir.write("tv.m3u", "#EXTINF:-1,一\nhttp://tv/1\n#EXTINF:-1,二\nhttp://tv/2\n");
  const auto changed = playlist.channels(path);
  ASSERT_EQ(changed->size(), 2u);
  EXPECT_EQ((*changed)[1].name, "二");
  std::remove(path.c_str());
  // A removed file gives an empty list, not a null.
  EXPECT_TRUE(playlist.channels(path)->empty());
}

}  // namespace
}  // namespace morvel
