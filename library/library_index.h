#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/media_scan.h"

typedef struct sqlite3 sqlite3;

namespace morvel {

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
  std::string name;
  std::string path;
  double duration = -1;  // seconds; -1 not known yet, -2 could not be read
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

  // Makes the index hold what a scan found. A title keeps its id while its
  // key (folder or loose file) is found, an episode while its file is; ids of
  // titles and episodes that went are never given again. True when anything
  // changed.
  bool update(const std::vector<ScannedTitle>& scan);

  // Titles with at least one episode, newest first.
  int title_count();
  std::vector<TitleRow> titles(int offset, int limit);
  std::optional<TitleRow> title(int id);
  std::vector<EpisodeRow> episodes(int title_id);
  std::optional<EpisodeRow> episode(int title_id, int index);
  std::optional<EpisodeRow> episode_by_id(int episode_id);
  // Title and episode names holding the text (ASCII letters in any case).
  SearchResult search(const std::string& text, int limit);

  // Work for the background: episodes whose duration is unknown, titles
  // without a poster attempt.
  std::vector<EpisodeRow> episodes_without_duration(int limit);
  void set_duration(int episode_id, double seconds);
  std::vector<TitleRow> titles_without_poster(int limit);
  void set_poster(int title_id, int state);

  std::string meta(const std::string& key);
  void set_meta(const std::string& key, const std::string& value);

private:
  explicit LibraryIndex(sqlite3* db) : db_(db) {}
  bool exec(const char* sql);
  sqlite3* db_;
};

}  // namespace morvel
