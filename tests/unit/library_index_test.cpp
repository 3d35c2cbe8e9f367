/*
 * Tests LibraryIndex against real files in a temporary folder. Each test lays out video files with
 * put(), then runs rescan(): scan_library reads the videos folder and LibraryIndex::update stores
 * what it found. The test then checks what the index reports. Together the tests pin down how
 * folders and loose files become titles and in what order episodes come. They check that ids
 * survive rescans, renames and reopening, and how names with odd bytes and links leading out of
 * the folder are handled. They also cover how search matching and paging behave.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "library/library_index.h"
#include "library/media_scan.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// A library folder, its index file, and a scan-and-update step.
class LibraryIndexTest : public ::testing::Test {
protected:
  // Relies on dir_ being declared, and so constructed, before index_. The index file sits beside
  // the videos folder, not in it, so scans never see it.
  LibraryIndexTest() {
    fs::create_directories(videos());
    index_ = LibraryIndex::open(dir_.file("library.db"));
  }
  std::string videos() const { return dir_.file("videos"); }
  // Files default to empty contents. Parent folders are made first, so a path such as "A/Season
  // 1/x.mp4" needs one call.
  void put(const std::string& relative, const std::string& bytes = "") {
    const fs::path p = fs::path(videos()) / relative;
    fs::create_directories(p.parent_path());
    TempFolder::write_to(p.string(), bytes);
  }
  // Scans only the videos folder. The tests read a true result as "the index changed".
  bool rescan() { return index_->update(scan_library({videos()})); }
  std::vector<std::string> names(int title_id) {
    std::vector<std::string> out;
    for (const auto& e : index_->episodes(title_id)) out.push_back(e.name);
    return out;
  }
  // The id of the title with that name, 0 when there is none.
  int title_id(const std::string& name) {
    // Looks at the first 1000 titles only, which covers the few titles any test makes.
    for (const auto& t : index_->titles(0, 1000)) {
      if (t.name == name) return t.id;
    }
    return 0;
  }

  // Declared before index_, so it is destroyed after it: the index goes while its folder still
  // exists.
  TempFolder dir_;
  std::unique_ptr<LibraryIndex> index_;
};

// Seven paths give two titles: the folder 仙剑, whose Season 1 sub-folder adds 第1集, and the loose
// Film.2020.MP4 despite its upper-case extension. The .txt, the .md and the dot-file are skipped.
// Episodes sort by number, so 第2集 comes before 第10集. episode() takes a zero-based place: 2 is 第10集
// and 3 is past the end.
TEST_F(LibraryIndexTest, OneTitlePerFolderAndPerLooseFileWithEpisodesInOrder) {
  put("仙剑/第10集.mp4");
  put("仙剑/第2集.mkv");
  put("仙剑/Season 1/第1集.mp4");  // sub-folders belong to the title
  put("仙剑/notes.txt");           // not a video
  put("仙剑/.hidden.mp4");
  put("Film.2020.MP4");
  put("readme.md");
  ASSERT_TRUE(rescan());
  EXPECT_EQ(index_->title_count(), 2);
  const int series = title_id("仙剑");
  ASSERT_NE(series, 0);
  EXPECT_EQ(names(series), (std::vector<std::string>{"第1集", "第2集", "第10集"}));
  const int film = title_id("Film (2020)");  // a film shows "Name (Year)"
  ASSERT_NE(film, 0);
  EXPECT_EQ(names(film), (std::vector<std::string>{"Film.2020"}));
  EXPECT_EQ(index_->episode(series, 2)->name, "第10集");
  EXPECT_FALSE(index_->episode(series, 3));
  EXPECT_FALSE(rescan()) << "an unchanged library changes nothing";
}

TEST_F(LibraryIndexTest, IdsStayAcrossRescansAndReopening) {
  put("A/E1.mp4");
  put("B/E1.mp4");
  rescan();
  const int a = title_id("A"), b = title_id("B");
  const int a_first = index_->episode(a, 0)->id;
  put("C/E1.mp4");
  put("A/E0.mp4");  // a new first episode shifts the others' places, not their ids
  rescan();
  // Reopening from the same file shows that the ids are stored, not only held in memory.
  index_ = LibraryIndex::open(dir_.file("library.db"));
  rescan();
  EXPECT_EQ(title_id("A"), a);
  EXPECT_EQ(title_id("B"), b);
  // E1 moved from place 0 to place 1 because E0 sorts before it, yet its id is unchanged.
  EXPECT_EQ(index_->episode(a, 1)->id, a_first);
  EXPECT_EQ(index_->episode(a, 0)->name, "E0");
}

TEST_F(LibraryIndexTest, RenamedAndRemovedFilesAreFollowed) {
  put("A/E1.mp4");
  put("A/E2.mp4");
  put("B/E1.mp4");
  rescan();
  const int a = title_id("A"), b = title_id("B");
  const int e2 = index_->episode(a, 1)->id;
  // After the rename A holds E2 and E3, and E2 moves from place 1 to place 0 with the same id.
  fs::rename(videos() + "/A/E1.mp4", videos() + "/A/E3.mp4");
  ASSERT_TRUE(rescan());
  EXPECT_EQ(names(a), (std::vector<std::string>{"E2", "E3"}));
  EXPECT_EQ(index_->episode(a, 0)->id, e2);
  fs::remove_all(videos() + "/B");
  ASSERT_TRUE(rescan());
  EXPECT_EQ(title_id("B"), 0);
  EXPECT_FALSE(index_->title(b));
  // A folder that comes back at its place is the same title (history rows
  // keep naming it); an old id never names another folder.
  put("C/E1.mp4");
  put("B/E1.mp4");
  rescan();
  EXPECT_EQ(title_id("B"), b);
  EXPECT_NE(title_id("C"), b);
}

TEST_F(LibraryIndexTest, AFolderWithoutVideosKeepsItsIdButIsNotListed) {
  put("A/E1.mp4");
  rescan();
  const int a = title_id("A");
  fs::remove(videos() + "/A/E1.mp4");
  rescan();
  // The emptied folder is not counted, yet the id stays and returns once E2 appears.
  EXPECT_EQ(index_->title_count(), 0);
  put("A/E2.mp4");
  rescan();
  EXPECT_EQ(title_id("A"), a);
}

TEST_F(LibraryIndexTest, NamesAreShownWhateverTheirBytes) {
  put("<b>x&amp;/<img src=x onerror=alert(1)>.mp4");
  put(std::string("\xD6\xD0\xCE\xC4") + "/E1.mp4");   // "中文" in GB18030
  put(std::string("bad\xFF\xFE") + ".mp4");           // neither UTF-8 nor GB18030
  rescan();
  const int markup = title_id("<b>x&amp;");
  ASSERT_NE(markup, 0);
  EXPECT_EQ(names(markup), (std::vector<std::string>{"<img src=x onerror=alert(1)>"}));
  EXPECT_NE(title_id("中文"), 0);
  // Three titles are expected: the markup folder, the folder named by non-UTF-8 bytes, and the
  // loose file with bad bytes.
  EXPECT_EQ(index_->title_count(), 3) << "no file is dropped for its name";
  // The expected title bytes differ from the file name's bytes, while the stored path keeps the
  // originals.
  const int bad = title_id("bad\xC3\xBF\xC3\xBE");
  ASSERT_NE(bad, 0);
  // The file is still reached by its own bytes.
  EXPECT_EQ(index_->episode(bad, 0)->path, videos() + "/bad\xFF\xFE.mp4");
}

TEST_F(LibraryIndexTest, LinksLeavingTheLibraryAreNeitherListedNorFollowed) {
  TempFolder outside;
  outside.write("secret.mp4", "x");
  fs::create_directories(outside.file("folder"));
  outside.write("folder/E1.mp4", "x");
  put("A/E1.mp4");
  fs::create_symlink(outside.file("secret.mp4"), videos() + "/secret.mp4");
  fs::create_symlink(outside.file("folder"), videos() + "/Linked");
  fs::create_symlink(outside.file("secret.mp4"), videos() + "/A/E2.mp4");
  fs::create_symlink(videos() + "/A/E1.mp4", videos() + "/A/E3.mp4");  // stays inside
  rescan();
  // Of the four links only A/E3.mp4 points inside the library. The linked file secret.mp4 and the
  // linked folder Linked add no title, and the link A/E2.mp4 adds no episode.
  EXPECT_EQ(index_->title_count(), 1);
  EXPECT_EQ(names(title_id("A")), (std::vector<std::string>{"E1", "E3"}));
}

TEST_F(LibraryIndexTest, SearchMatchesTitlesAndEpisodesIgnoringLetterCase) {
  put("仙剑奇侠传/第1集.mp4");
  put("Friends/S01E01 The Pilot.mp4");
  put("Other/100%_done.mp4");
  rescan();
  // A title matches on part of its name. Episode hits come as pairs of the title and its episode.
  auto r = index_->search("奇侠", 10);
  ASSERT_EQ(r.titles.size(), 1u);
  EXPECT_EQ(r.titles[0].name, "仙剑奇侠传");
  r = index_->search("pilot", 10);
  ASSERT_EQ(r.episodes.size(), 1u);
  EXPECT_EQ(r.episodes[0].first.name, "Friends");
  EXPECT_EQ(r.episodes[0].second.name, "S01E01 The Pilot");
  EXPECT_EQ(index_->search("FRIENDS", 10).titles.size(), 1u);
  EXPECT_EQ(index_->search("0%_", 10).episodes.size(), 1u) << "% and _ match themselves";
  EXPECT_EQ(index_->search("0%x", 10).episodes.size(), 0u);
}

TEST_F(LibraryIndexTest, TitlesComeNewestFirstAndInPages) {
  for (int i = 0; i < 5; ++i) {
    // Appended, not "T" + ...: see docs/architecture.md (GCC 12 -Wrestrict).
    const std::string name = std::string("T").append(std::to_string(i));
    put(name + "/E1.mp4");
    // T_i is dated 10 - i hours ago, so T4 (6 hours) is newest and T0 (10 hours) oldest.
    // titles(offset, count) pages through that order, and offset 4 leaves only T0.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(10 - i);
    fs::last_write_time(videos() + "/" + name + "/E1.mp4", when);
  }
  rescan();
  const auto first = index_->titles(0, 2), second = index_->titles(2, 2);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].name, "T4");
  EXPECT_EQ(first[1].name, "T3");
  EXPECT_EQ(second[0].name, "T2");
  EXPECT_EQ(index_->titles(4, 2).size(), 1u);
}

}  // namespace
}  // namespace morvel
