#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/media_scan.h"

typedef struct sqlite3 sqlite3;

namespace morvel {

// The id a key gets when it is new to the index: the same for the same key in
// every index, a number of nine digits.
int stable_id(const std::string& key);

// Where the posters of this index go under the poster folder (empty: none).
std::string index_poster_folder(const std::string& poster_root, class LibraryIndex& index);

struct TitleRow {
  int id = 0;
  std::string name;
  int episodes = 0;
  std::int64_t newest = 0;
  int poster = 0;  // 0 not tried yet, 1 made, 2 could not be made
};

struct EpisodeRow {
  int id = 0;        // stable while the file stays where it is
  int title_id = 0;
  int index = 0;     // place in the title's episode order, from 0
  std::string name;      // the file's name without its extension
  std::string path;
  double duration = -1;  // seconds; -1 not known yet, -2 could not be read
  std::string label;     // what tells it apart among its title's ("第2集 Pilot")
  int season = -1;       // its heading: a season, 0 specials, kExtrasGroup, kNoSeason
};

struct SearchResult {
  std::vector<TitleRow> titles;                               // names that match
  std::vector<std::pair<TitleRow, EpisodeRow>> episodes;      // episode names that match
};

// The library's index in an SQLite file. One object per thread: each holds
// its own connection (the file is in WAL mode, so readers never wait for the
// scanner's writes).
class LibraryIndex {
public:
  // Opens or creates the index; null when the file cannot be used.
  static std::unique_ptr<LibraryIndex> open(const std::string& file);
  ~LibraryIndex();
  LibraryIndex(const LibraryIndex&) = delete;
  LibraryIndex& operator=(const LibraryIndex&) = delete;

  // Makes the index hold what a scan found. Titles and episodes are known by
  // their keys (paths inside their library folder): the same key always has
  // the same id. A title or episode not found keeps its row and id, hidden
  // (offline when its library folder is absent), and shows again with them
  // when it is found again; a new key gets `stable_id` (or the next free id).
  // True when anything changed.
  bool update(const LibraryScan& scan);

  // Titles found by the last scan with at least one episode that is not
  // known to be no video, newest first.
  int title_count();
  std::vector<TitleRow> titles(int offset, int limit);
  std::optional<TitleRow> title(int id);
  std::vector<EpisodeRow> episodes(int title_id);
  std::optional<EpisodeRow> episode(int title_id, int index);
  std::optional<EpisodeRow> episode_by_id(int episode_id);
  // The episode after (step 1) or before (step -1) this one in its title's
  // current order, extras never reached; nullopt at either end or for an
  // episode not listed now.
  std::optional<EpisodeRow> episode_beside(int episode_id, int step);
  // The title an id names now: itself, or the title its videos went to when
  // they were grouped anew (a loose file's title of the first format, now
  // one of its series' episodes); the id itself when it names none.
  int current_title(int id);
  // Title and episode names holding the text (ASCII letters in any case).
  SearchResult search(const std::string& text, int limit);

  // Work for the background: episodes whose duration is unknown, titles
  // without a poster attempt.
  std::vector<EpisodeRow> episodes_without_duration(int limit);
  void set_duration(int episode_id, double seconds);
  std::vector<TitleRow> titles_without_poster(int limit);
  void set_poster(int title_id, int state);

  // A random name this index file got when it was made; posters kept
  // beside it go under it, so two indexes never share them.
  std::string identity();

  std::string meta(const std::string& key);
  void set_meta(const std::string& key, const std::string& value);

private:
  explicit LibraryIndex(sqlite3* db) : db_(db) {}
  bool exec(const char* sql);
  bool upgrade();  // columns added since the first format; the identity
  sqlite3* db_;
};

}  // namespace morvel
