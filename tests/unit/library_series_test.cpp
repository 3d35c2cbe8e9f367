// A library folder filled as people fill one (release-named loose files,
// season packs, season folders) read into titles, and what stays the same
// while it fills: title and episode ids, and the episode that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/text.h"
#include "library/library_index.h"
#include "library/media_scan.h"
#include "library/site_router.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

class LibrarySeries : public ::testing::Test {
protected:
  LibrarySeries() {
    fs::create_directories(videos());
    open();
  }
  std::string videos() const { return dir_.file("videos"); }
  void open() { index_ = LibraryIndex::open(dir_.file("library.db")); }
  void put(const std::string& relative) {
    const fs::path p = fs::path(videos()) / relative;
    fs::create_directories(p.parent_path());
    TempFolder::write_to(p.string(), "x");
  }
  void scan() { index_->update(scan_library({videos()})); }
  // Listed titles by name.
  std::map<std::string, TitleRow> titles() {
    std::map<std::string, TitleRow> out;
    for (const TitleRow& t : index_->titles(0, 1000)) out[t.name] = t;
    return out;
  }
  // A title's episodes as "heading:label" ("1:第2集"; -1 no season, 0 specials).
  std::vector<std::string> episodes(const std::string& title) {
    std::vector<std::string> out;
    for (const EpisodeRow& e : index_->episodes(titles().at(title).id)) {
      out.push_back(std::to_string(e.season) + ":" + e.label);
    }
    return out;
  }
  // The id of the episode whose file has that name.
  int episode_id(const std::string& file) {
    for (const auto& [name, t] : titles()) {
      for (const EpisodeRow& e : index_->episodes(t.id)) {
        if (fs::path(e.path).filename() == file) return e.id;
      }
    }
    return 0;
  }
  std::string lookup(const std::string& query) {
    SiteSettings settings;
    settings.fallback_host = "127.0.0.1:8660";
    return SiteRouter(*index_, settings).answer({"GET", "/h.asp", query, "127.0.0.1:8660", "", "", false, ""}).body;
  }

  TempFolder dir_;
  std::unique_ptr<LibraryIndex> index_;
};

// The window's pages take the accent of its skin as they are served: the
// blue skin's pages were orange; other replies and an unset skin stay.
TEST_F(LibrarySeries, PagesTakeTheAccentOfTheWindowsSkin) {
  put("仙剑/第1集.mp4");
  scan();
  const std::string blue = "--accent:#5db0ff";
  int skin = 1;
  SiteSettings settings;
  settings.fallback_host = "127.0.0.1:8660";
  settings.skin = [&skin] { return skin; };
  SiteRouter router(*index_, settings);
  const auto page = [&](const char* path, const char* query = "") {
    return router.answer({"GET", path, query, "127.0.0.1:8660", "", "", false, ""}).body;
  };
  for (const char* path : {"/", "/js/ads/jingcai.html", "/tv/list.htm"}) {
    EXPECT_NE(page(path).find(blue), std::string::npos) << path;
  }
  EXPECT_NE(page("/pp.htm", "1-0-0-x-0").find(blue), std::string::npos);
  skin = 0;
  EXPECT_EQ(page("/").find(blue), std::string::npos);
  EXPECT_NE(page("/").find("--accent:#ff8a00"), std::string::npos);
  settings.skin = {};
  SiteRouter shared(*index_, settings);   // morvel-server: no window's skin
  EXPECT_EQ(shared.answer({"GET", "/", "", "127.0.0.1:8660", "", "", false, ""}).body.find(blue),
            std::string::npos);
}

TEST_F(LibrarySeries, ADownloadsFolderBecomesOneTitlePerSeriesWithCleanNames) {
  put("The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv");
  put("The.Expanse.S01E01.720p.HDTV.x264-KILLERS.mkv");
  put("the.expanse.s02e01.1080p.web-dl.mkv");
  put("Some.Show.S01.720p.BluRay.x264-GROUP/Some.Show.S01E02.720p.BluRay.x264-GROUP.mkv");
  put("Some.Show.S01.720p.BluRay.x264-GROUP/Some.Show.S01E01.720p.BluRay.x264-GROUP.mkv");
  put("Some.Show.S01.720p.BluRay.x264-GROUP/Sample/some.show.s01e01.sample.mkv");
  put("Some.Show.S02E01.HDTV.x264-LOL/lol-someshow.s02e01.mkv");  // a short name inside
  put("Some.Show.S02E01.HDTV.x264-LOL/some.show.s02e01-sample.mkv");
  put("Some.Show.S00E01.Christmas.Special.mkv");
  put("[Group] Anime Name - 02 [1080p].mkv");
  put("[Group] Anime Name - 01 [1080p].mkv");
  put("Inception.2010.1080p.BluRay.x264-SPARKS.mkv");
  put("Amelie.mkv");
  put("仙剑奇侠传/第二季/第一集.mp4");
  put("仙剑奇侠传/第一季/第十集.mp4");
  put("仙剑奇侠传/第一季/第二集.mp4");
  put("仙剑奇侠传.第三季.第01集.mp4");  // loose, of the series whose folder is there
  put("Show (2010)/Season 10/01.avi");
  put("Show (2010)/Season 2/01.mkv");
  put("Show (2010)/Season 1/02.mkv");
  put("Show (2010)/Season 1/01.mkv");
  put("Show (2010)/Extras/Making of.mkv");
  put("Game of Thrones/GoT.S01E02.mkv");  // a folder of one series, spelt otherwise
  put("Game of Thrones/GoT.S01E01.mkv");
  put("complete/tv/Other.Show.S01E01.HDTV.mkv");  // a folder of downloads
  put("complete/Some.Show.S02E02.HDTV.x264-LOL.mkv");
  put("complete/Some.Film.2019.1080p.mkv");
  scan();
  std::vector<std::string> names;
  for (const auto& [name, t] : titles()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Amelie", "Anime Name", "Game of Thrones",
                                             "Inception (2010)", "Other Show", "Show (2010)",
                                             "Some Film (2019)", "Some Show", "The Expanse",
                                             "仙剑奇侠传"}));
  EXPECT_EQ(episodes("The Expanse"), (std::vector<std::string>{"1:第1集", "1:第2集", "2:第1集"}));
  EXPECT_EQ(episodes("Some Show"), (std::vector<std::string>{"1:第1集", "1:第2集", "2:第1集",
                                                          "2:第2集", "0:第1集 Christmas Special"}))
      << "samples are no episodes; specials come last";
  EXPECT_EQ(episodes("Anime Name"), (std::vector<std::string>{"-1:第1集", "-1:第2集"}));
  EXPECT_EQ(episodes("仙剑奇侠传"), (std::vector<std::string>{"1:第2集", "1:第10集", "2:第1集",
                                                          "3:第1集"}));
  EXPECT_EQ(episodes("Show (2010)"), (std::vector<std::string>{"1:第1集", "1:第2集", "2:第1集",
                                                           "10:第1集", "-2:Making of"}));
  EXPECT_EQ(episodes("Inception (2010)"), (std::vector<std::string>{"-1:Inception (2010)"}));
  EXPECT_EQ(titles().at("Some Show").episodes, 5);
  EXPECT_EQ(episodes("Game of Thrones"), (std::vector<std::string>{"1:第1集", "1:第2集"}));
  // Search finds a series by its clean name, its episodes by file name or label.
  const SearchResult found = index_->search("the expanse", 10);
  ASSERT_EQ(found.titles.size(), 1u);
  EXPECT_EQ(found.titles[0].name, "The Expanse");
  const SearchResult episode = index_->search("Christmas", 10);
  ASSERT_EQ(episode.episodes.size(), 1u);
  EXPECT_EQ(episode.episodes[0].second.label, "第1集 Christmas Special");
}

TEST_F(LibrarySeries, ASeriesKeepsItsIdsAsItsFilesArriveAndAfterARebuild) {
  put("The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv");
  scan();
  const int title = titles().at("The Expanse").id;
  const int e2 = episode_id("The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv");
  EXPECT_EQ(title, stable_id(videos() + "//the expanse"))
      << "keyed by the series' name, not by any of its files";
  // More arrive, loose and as a season pack; the first one goes.
  put("The.Expanse.S01E01.720p.HDTV.x264-KILLERS.mkv");
  put("The.Expanse.S02.1080p.BluRay.x264-GRP/The.Expanse.S02E01.1080p.BluRay.x264-GRP.mkv");
  scan();
  EXPECT_EQ(titles().at("The Expanse").id, title);
  EXPECT_EQ(episode_id("The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv"), e2);
  fs::remove(videos() + "/The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv");
  scan();
  EXPECT_EQ(titles().at("The Expanse").id, title);
  const int e1 = episode_id("The.Expanse.S01E01.720p.HDTV.x264-KILLERS.mkv");
  index_.reset();
  fs::remove(dir_.file("library.db"));
  open();
  scan();
  EXPECT_EQ(titles().at("The Expanse").id, title);
  EXPECT_EQ(episode_id("The.Expanse.S01E01.720p.HDTV.x264-KILLERS.mkv"), e1);
}

TEST_F(LibrarySeries, TitlesOfLooseFilesInAnExistingIndexLeadToTheirSeries) {
  put("Show.S01E01.HDTV.mkv");
  put("Show.S01E02.HDTV.mkv");
  // The index as it was made before series were grouped: a title per loose file.
  LibraryScan before;
  for (const char* file : {"Show.S01E01.HDTV.mkv", "Show.S01E02.HDTV.mkv"}) {
    const std::string path = videos() + "/" + file;
    ScannedTitle t{path, file, 1, {}, path, videos()};
    t.episodes.push_back(ScannedEpisode{path, file, 1, 1, path, file, -1});
    before.titles.push_back(t);
  }
  index_->update(before);
  const int old_title = stable_id(videos() + "/Show.S01E02.HDTV.mkv");
  const int e2 = index_->episodes(old_title).at(0).id;
  scan();
  const int series = titles().at("Show").id;
  EXPECT_EQ(titles().size(), 1u);
  EXPECT_EQ(episode_id("Show.S01E02.HDTV.mkv"), e2) << "episodes keep their ids";
  EXPECT_EQ(index_->current_title(old_title), series);
  EXPECT_EQ(index_->current_title(series), series);
  // A history row's address of the old title still plays the episode.
  SiteSettings settings;
  settings.fallback_host = "127.0.0.1:8660";
  const std::string media = "/qvod/" + std::to_string(old_title) + "/" + std::to_string(e2) + ".mkv";
  settings.served_folders = {videos()};
  SiteRouter serving(*index_, settings);
  EXPECT_EQ(serving.answer({"HEAD", media, "", "127.0.0.1:8660", "", "", false, ""}).status, 200);
  EXPECT_EQ(serving.answer({"HEAD", "/qvod/123/" + std::to_string(e2) + ".mkv", "",
                            "127.0.0.1:8660", "", "", false, ""}).status,
            404);
  // Its catalog link shows the series.
  EXPECT_NE(serving.answer({"GET", "/title.htm", "id=" + std::to_string(old_title),
                            "127.0.0.1:8660", "", "", false, ""}).body.find("第2集"),
            std::string::npos);
}

TEST_F(LibrarySeries, TheNextEpisodeIsTheOneAfterThisOneWhateverArrivesMeanwhile) {
  put("Show.S01E01.mkv");
  put("Show.S01E02.mkv");
  put("Show.S01E03.mkv");
  put("Show.S02E01.mkv");
  put("Show/Extras/Bloopers.mkv");
  scan();
  const std::string id = std::to_string(titles().at("Show").id);
  const std::string e2 = std::to_string(episode_id("Show.S01E02.mkv"));
  const std::string e3 = std::to_string(episode_id("Show.S01E03.mkv"));
  // E02 plays (place 1); then a file that sorts before it arrives.
  put("Show.S01E00.mkv");
  scan();
  const std::string query = "id=" + id + "&v=0&v1=2";
  EXPECT_EQ(split(lookup(query), "$")[0], "第2集") << "by place alone: E02 again";
  const std::vector<std::string> next = split(lookup(query + "&after=" + e2), "$");
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0], "第3集");
  EXPECT_NE(next[1].find("/" + e3 + ".mkv"), std::string::npos);
  EXPECT_EQ(next[3], "3") << "its place now";
  EXPECT_EQ(split(lookup("id=" + id + "&v=0&v1=0&before=" + e2), "$")[0], "第1集");
  // From the last regular episode nothing follows: extras are not played on.
  const std::string last = std::to_string(episode_id("Show.S02E01.mkv"));
  EXPECT_EQ(lookup("id=" + id + "&v=0&v1=5&after=" + last), "1");
  EXPECT_EQ(lookup("id=" + id + "&v=0&v1=0&before=" + std::to_string(episode_id("Show.S01E00.mkv"))),
            "1");
  // The playing file gone, or of another title: by place, as before.
  EXPECT_EQ(split(lookup("id=" + id + "&v=0&v1=3&after=999999999"), "$")[0], "第3集");
  fs::remove(videos() + "/Show.S01E02.mkv");
  scan();
  EXPECT_EQ(split(lookup(query + "&after=" + e2), "$")[0], "第3集");
}

}  // namespace
}  // namespace morvel
