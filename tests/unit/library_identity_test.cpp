// Titles and episodes keep their ids, which history rows hold in their
// addresses, whatever happens to the library folder or the index file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <unordered_map>

#include "library/index_keeper.h"
#include "library/library_index.h"
#include "library/media_scan.h"
#include "server/library_server.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// A library folder "videos" in a temporary folder, and its index.
class LibraryIdentity : public ::testing::Test {
public:  // the cases' steps below reach in too
  // Makes the videos folder before opening the index, so each test starts with an empty library
  // and an index file of its own in a new temporary folder.
  LibraryIdentity() {
    fs::create_directories(videos());
    open();
  }
  std::string videos() const { return dir_.file("videos"); }
  std::string db() const { return dir_.file("library.db"); }
  // The new index is opened before the assignment destroys the old one, so tests that delete the
  // file reset index_ first.
  void open() { index_ = LibraryIndex::open(db()); }
  // Writes a one-byte file under videos, making any folders in the path; the scans judge these
  // files by name and place, not by content.
  void put(const std::string& relative) {
    const fs::path p = fs::path(videos()) / relative;
    fs::create_directories(p.parent_path());
    TempFolder::write_to(p.string(), "x");
  }
  // The index learns only what scan_library reports for the given folders.
  void scan(const std::vector<std::string>& folders) { index_->update(scan_library(folders)); }
  void scan() { scan({videos()}); }
  // Every listed title and episode: "name" -> id, "name/episode" -> id.
  std::map<std::string, int> ids() {
    std::map<std::string, int> out;
    for (const TitleRow& t : index_->titles(0, 1000)) {
      out[t.name] = t.id;
      // Episode keys carry their title's name as a prefix, e.g. A/E1, so the same episode name
      // under two titles gives two entries.
      for (const EpisodeRow& e : index_->episodes(t.id)) out[t.name + "/" + e.name] = e.id;
    }
    return out;
  }

  TempFolder dir_;
  std::unique_ptr<LibraryIndex> index_;
};

TEST_F(LibraryIdentity, IdsComeBackAfterWhateverHappensToTheFolderOrTheIndex) {
  struct Case {
    const char* what;
    std::function<void(LibraryIdentity&)> meanwhile;  // between the first and the last scan
  };
  const std::string away = "moved-away";
  // Each case disturbs the folder or the index after the first scan; the scan that follows must
  // give back exactly the ids recorded before.
  const Case cases[] = {
      {"the library folder is moved away for a scan and back",
       [&](LibraryIdentity& t) {
         fs::rename(t.videos(), t.dir_.file(away));
         t.scan();
         EXPECT_EQ(t.index_->title_count(), 0) << "titles of an absent folder are hidden";
         fs::rename(t.dir_.file(away), t.videos());
       }},
      {"the index file is deleted and made again",
       [](LibraryIdentity& t) {
         // Closed before the file and its SQLite -wal and -shm companions are removed, so the
         // reopened index starts empty and must rebuild the same ids.
         t.index_.reset();
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(t.db() + suffix);
         t.open();
       }},
      {"the folder is empty for a scan (an unmounted disk's mount point)",
       [&](LibraryIdentity& t) {
         fs::rename(t.videos(), t.dir_.file(away));
         // An empty folder stands where the library was, so the scan finds the folder present but
         // without files.
         fs::create_directories(t.videos());
         t.scan();
         EXPECT_EQ(t.index_->title_count(), 0);
         // fs::remove takes away the now-empty folder so the rename back can succeed.
         fs::remove(t.videos());
         fs::rename(t.dir_.file(away), t.videos());
       }},
      {"a title folder and an episode are moved away and back",
       [&](LibraryIdentity& t) {
         // A title folder and one episode are missing for a single scan, then restored before the
         // loop's scan.
         fs::rename(t.videos() + "/仙剑-2", t.dir_.file(away));
         fs::rename(t.videos() + "/Show/Season 1/S01E02.mkv", t.dir_.file("e2"));
         t.scan();
         fs::rename(t.dir_.file(away), t.videos() + "/仙剑-2");
         fs::rename(t.dir_.file("e2"), t.videos() + "/Show/Season 1/S01E02.mkv");
       }},
      {"the library folder becomes a link to the same files elsewhere (a mount point)",
       [&](LibraryIdentity& t) {
         // As the last case it leaves videos a link, so the loop's next scan reaches the same
         // files through it and must give the same ids.
         fs::rename(t.videos(), t.dir_.file("disk"));
         fs::create_directory_symlink(t.dir_.file("disk"), t.videos());
       }},
  };
  put("仙剑-2/第1集.mp4");
  put("仙剑-2/第2集.mp4");
  put("Show/Season 1/S01E01.mkv");
  put("Show/Season 1/S01E02.mkv");
  put("Film.mp4");
  scan();
  const std::map<std::string, int> before = ids();
  // Three titles and five episodes: Film.mp4 is a title with one episode of its own.
  ASSERT_EQ(before.size(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.meanwhile(*this);
    scan();
    EXPECT_EQ(ids(), before);
  }
}

TEST_F(LibraryIdentity, AFolderThatAppearsAfterTheStartGetsTheIdsOfAnyOtherIndex) {
  // Reference ids, from another index of the same files.
  put("Show/E1.mp4");
  put("Film.mp4");
  scan();
  const std::map<std::string, int> reference = ids();
  // The reference index is discarded so the next index cannot inherit its ids.
  index_.reset();
  fs::remove(db());
  open();
  fs::rename(videos(), dir_.file("later"));
  const LibraryScan absent = scan_library({videos()});
  // An absent folder is reported offline with no titles, and updating with that leaves the new
  // index empty.
  EXPECT_EQ(absent.offline, std::vector<std::string>{videos()});
  EXPECT_TRUE(absent.titles.empty());
  index_->update(absent);
  EXPECT_EQ(index_->title_count(), 0);
  fs::rename(dir_.file("later"), videos());
  scan();
  // Once the folder appears, the new index assigns the same ids the other index did.
  EXPECT_EQ(ids(), reference);
}

TEST_F(LibraryIdentity, TheDemoStandsInOnlyForAPresentEmptyLibrary) {
  TempFolder demo;
  demo.write("Clip.mp4", "x");
  // An empty but present library is given the demo folder's one clip.
  EXPECT_EQ(scan_for_index({videos()}, demo.path()).titles.size(), 1u) << "empty: the demo";
  const LibraryScan offline = scan_for_index({dir_.file("absent")}, demo.path());
  EXPECT_TRUE(offline.titles.empty()) << "offline is not empty";
  EXPECT_EQ(offline.offline, std::vector<std::string>{dir_.file("absent")});
}

TEST_F(LibraryIdentity, KeysThatMeetOnOneIdKeepApartAndTheSameAfterARebuild) {
  // Two names whose stable ids are the same here (tens of thousands of tries).
  std::unordered_map<int, std::string> seen;
  std::string first, second;
  // Names c0.mp4, c1.mp4 and so on are tried until two share a stable_id, with two million tries
  // as the cap.
  for (int i = 0; second.empty() && i < 2000000; ++i) {
    const std::string name = "c" + std::to_string(i) + ".mp4";
    const auto [it, fresh] = seen.emplace(stable_id(videos() + "/" + name), name);
    // emplace fails on a repeated id and leaves the earlier name in it->second, which gives the
    // colliding pair.
    if (!fresh) first = it->second, second = name;
  }
  ASSERT_FALSE(second.empty());
  put(first);
  put(second);
  scan();
  const std::map<std::string, int> before = ids();
  ASSERT_EQ(before.size(), 4u);
  // Titles are named after their files without the four characters of .mp4; the colliding keys
  // must still get different ids.
  EXPECT_NE(before.at(first.substr(0, first.size() - 4)),
            before.at(second.substr(0, second.size() - 4)));
  index_.reset();
  fs::remove(db());
  open();
  scan();
  // A rebuild from an empty index must settle the collision the same way.
  EXPECT_EQ(ids(), before);
}

TEST_F(LibraryIdentity, AnIndexOfTheFirstFormatKeepsItsIds) {
  put("A/E1.mp4");
  put("A/E2.mp4");
  index_.reset();
  fs::remove(db());
  // The first format: ids counted from 1, keys and paths in full, no identity.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(this->db().c_str(), &db), SQLITE_OK);
  const std::string a = videos() + "/A";
  const std::string sql =
      "CREATE TABLE titles(id INTEGER PRIMARY KEY AUTOINCREMENT, key BLOB NOT NULL UNIQUE, name "
      "TEXT NOT NULL, newest INTEGER NOT NULL, episodes INTEGER NOT NULL, poster INTEGER NOT "
      "NULL DEFAULT 0);"
      "CREATE TABLE episodes(id INTEGER PRIMARY KEY AUTOINCREMENT, title_id INTEGER NOT NULL, "
      "ord INTEGER NOT NULL, path BLOB NOT NULL UNIQUE, name TEXT NOT NULL, size INTEGER NOT "
      "NULL, mtime INTEGER NOT NULL, duration REAL NOT NULL DEFAULT -1);"
      "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
      "INSERT INTO titles VALUES(5, CAST('" + a + "' AS BLOB), 'A', 1, 2, 1);"
      "INSERT INTO episodes VALUES(7, 5, 0, CAST('" + a + "/E1.mp4' AS BLOB), 'E1', 1, 1, 60);"
      "INSERT INTO episodes VALUES(8, 5, 1, CAST('" + a + "/E2.mp4' AS BLOB), 'E2', 1, 1, 60);";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  open();
  ASSERT_TRUE(index_);
  // Opening gives the old index an identity it did not have.
  EXPECT_FALSE(index_->identity().empty());
  scan();
  EXPECT_EQ(ids(), (std::map<std::string, int>{{"A", 5}, {"A/E1", 7}, {"A/E2", 8}}));
  EXPECT_EQ(index_->title(5)->poster, 0) << "posters of the shared cache are made again";
  put("B/E1.mp4");
  scan();
  // A title that appears after the upgrade gets its id from stable_id of its path, as in a fresh
  // index.
  EXPECT_EQ(ids().at("B"), stable_id(videos() + "/B"));
}

TEST_F(LibraryIdentity, OneTitlePerRealFolderWhateverLinksPointAtIt) {
  struct Case {
    const char* link;    // inside the library
    const char* target;  // relative to the library folder
  };
  // Each link points at something already indexed, so the scan must not add a second title or
  // episode through it.
  const Case cases[] = {
      {"Alias Inside", "仙剑-2"},          // sorts before the real folder
      {"zz alias", "仙剑-2"},              // after it
      {"Season alias", "仙剑-2/Season 1"}, // a part of a title
      {"Film alias.mp4", "Film.mp4"},      // a loose file
  };
  put("仙剑-2/Season 1/第1集.mp4");
  put("Film.mp4");
  scan();
  const std::map<std::string, int> before = ids();
  // One title with one episode, and Film with its own: four entries.
  ASSERT_EQ(before.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    fs::create_symlink(videos() + "/" + c.target, videos() + "/" + c.link);
    scan();
    EXPECT_EQ(ids(), before);
    // The link is removed before the next case, so only one link exists at a time.
    fs::remove(videos() + "/" + c.link);
  }
}

// All three files hold the same byte, so only the durations set below tell the videos apart.
TEST_F(LibraryIdentity, AFileThatIsNoVideoIsNoTitle) {
  put("notes.mp4");
  put("Show/E1.mp4");
  put("Show/broken.mp4");
  scan();
  ASSERT_EQ(index_->title_count(), 2);
  for (const EpisodeRow& e : index_->episodes_without_duration(10)) {
    // Every episode but E1 gets -2, hiding notes, the only episode of its title, and broken, one
    // of two episodes in Show.
    index_->set_duration(e.id, e.name == "E1" ? 60.0 : -2.0);  // as the probe found them
  }
  EXPECT_EQ(index_->title_count(), 1);
  EXPECT_FALSE(index_->title(stable_id(videos() + "/notes.mp4")));
  EXPECT_TRUE(index_->search("notes", 10).titles.empty());
  EXPECT_TRUE(index_->search("notes", 10).episodes.empty());
  EXPECT_TRUE(index_->title(stable_id(videos() + "/Show")))
      << "one broken episode does not hide a title";
}

// Opening the same file again must give the same poster folder, and two files two folders.
// library_index_file gives the configured folders library.db, and any other folder set a separate
// file that is the same on each call.
TEST(LibraryIndexFiles, EachIndexHasItsOwnPostersAndEachFolderSetItsOwnIndex) {
  TempFolder dir;
  auto one = LibraryIndex::open(dir.file("one.db"));
  auto two = LibraryIndex::open(dir.file("two.db"));
  const std::string posters = dir.file("posters");
  EXPECT_NE(index_poster_folder(posters, *one), index_poster_folder(posters, *two));
  const std::string kept = index_poster_folder(posters, *one);
  one = LibraryIndex::open(dir.file("one.db"));
  EXPECT_EQ(index_poster_folder(posters, *one), kept) << "the same index, the same posters";

  const std::vector<std::string> configured{"/home/u/Videos"};
  EXPECT_EQ(library_index_file("/app", configured, configured), "/app/library.db");
  const std::string a = library_index_file("/app", {"/srv/a"}, configured);
  const std::string b = library_index_file("/app", {"/srv/b"}, configured);
  EXPECT_NE(a, b);
  EXPECT_NE(a, "/app/library.db");
  EXPECT_EQ(a, library_index_file("/app", {"/srv/a"}, configured)) << "the same on every start";
}

}  // namespace
}  // namespace morvel
