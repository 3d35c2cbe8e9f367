#include "library/library_index.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace morvel {
namespace {

// A prepared statement, finalized when it goes.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& bind(int i, int v) { return bind(i, static_cast<std::int64_t>(v)); }
  Statement& bind(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  Statement& bind_text(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Paths are kept as the file system's bytes, which need not be UTF-8.
  Statement& bind_blob(int i, const std::string& v) {
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  bool run() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc == SQLITE_DONE;
  }
  std::int64_t integer(int col) { return sqlite3_column_int64(stmt_, col); }
  int int32(int col) { return sqlite3_column_int(stmt_, col); }
  double real(int col) { return sqlite3_column_double(stmt_, col); }
  std::string bytes(int col) {
    const void* p = sqlite3_column_blob(stmt_, col);
    const int n = sqlite3_column_bytes(stmt_, col);
    if (!p) return {};
    return std::string(static_cast<const char*>(p), static_cast<std::size_t>(n));
  }

private:
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS titles(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key BLOB NOT NULL UNIQUE,
  name TEXT NOT NULL,
  newest INTEGER NOT NULL,
  episodes INTEGER NOT NULL,
  poster INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS titles_by_newest ON titles(newest DESC, id DESC);
CREATE TABLE IF NOT EXISTS episodes(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  title_id INTEGER NOT NULL,
  ord INTEGER NOT NULL,
  path BLOB NOT NULL UNIQUE,
  name TEXT NOT NULL,
  size INTEGER NOT NULL,
  mtime INTEGER NOT NULL,
  duration REAL NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS episodes_by_title ON episodes(title_id, ord);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

constexpr const char* kTitleColumns = "id, name, episodes, newest, poster";
constexpr const char* kEpisodeColumns = "id, title_id, ord, name, path, duration";

TitleRow read_title(Statement& s, int first = 0) {
  return TitleRow{s.int32(first), s.bytes(first + 1), s.int32(first + 2), s.integer(first + 3),
                  s.int32(first + 4)};
}

EpisodeRow read_episode(Statement& s, int first = 0) {
  return EpisodeRow{s.int32(first),      s.int32(first + 1), s.int32(first + 2),
                    s.bytes(first + 3),  s.bytes(first + 4), s.real(first + 5)};
}

std::string like_pattern(const std::string& text) {
  std::string p = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') p += '\\';
    p += c;
  }
  return p + "%";
}

}  // namespace

std::unique_ptr<LibraryIndex> LibraryIndex::open(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  std::unique_ptr<LibraryIndex> index(new LibraryIndex(db));
  // The server and its scanner open a new index at the same moment; the
  // switch to WAL can then fail busy without the busy handler waiting.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (index->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") &&
        index->exec(kSchema)) {
      return index;
    }
    const int code = sqlite3_errcode(db) & 0xFF;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

LibraryIndex::~LibraryIndex() { sqlite3_close(db_); }

bool LibraryIndex::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LibraryIndex::update(const std::vector<ScannedTitle>& scan) {
  if (!exec("BEGIN IMMEDIATE")) return false;
  struct OldTitle { int id; std::string name; std::int64_t newest; int episodes; };
  struct OldEpisode { int id, title_id, ord; std::string name; std::int64_t size, mtime; };
  std::map<std::string, OldTitle> old_titles;
  std::map<std::string, OldEpisode> old_episodes;
  {
    Statement s(db_, "SELECT key, id, name, newest, episodes FROM titles");
    while (s.step()) old_titles[s.bytes(0)] = {s.int32(1), s.bytes(2), s.integer(3), s.int32(4)};
    Statement e(db_, "SELECT path, id, title_id, ord, name, size, mtime FROM episodes");
    while (e.step()) {
      old_episodes[e.bytes(0)] = {e.int32(1), e.int32(2), e.int32(3), e.bytes(4), e.integer(5),
                                  e.integer(6)};
    }
  }
  bool changed = false;
  std::set<int> kept_titles, kept_episodes;
  Statement add_title(db_, "INSERT INTO titles(key, name, newest, episodes) VALUES(?,?,?,?)");
  Statement set_title(db_, "UPDATE titles SET name=?, newest=?, episodes=? WHERE id=?");
  Statement add_episode(db_,
                        "INSERT INTO episodes(title_id, ord, path, name, size, mtime) "
                        "VALUES(?,?,?,?,?,?)");
  Statement move_episode(db_, "UPDATE episodes SET title_id=?, ord=?, name=? WHERE id=?");
  Statement touch_episode(db_, "UPDATE episodes SET size=?, mtime=?, duration=-1 WHERE id=?");
  for (const ScannedTitle& t : scan) {
    const int count = static_cast<int>(t.episodes.size());
    int id = 0;
    if (auto it = old_titles.find(t.key); it != old_titles.end()) {
      id = it->second.id;
      if (it->second.name != t.name || it->second.newest != t.newest ||
          it->second.episodes != count) {
        set_title.bind_text(1, t.name).bind(2, t.newest).bind(3, count).bind(4, id).run();
        changed = true;
      }
    } else {
      add_title.bind_blob(1, t.key).bind_text(2, t.name).bind(3, t.newest).bind(4, count).run();
      id = static_cast<int>(sqlite3_last_insert_rowid(db_));
      changed = true;
    }
    kept_titles.insert(id);
    for (int ord = 0; ord < count; ++ord) {
      const ScannedEpisode& e = t.episodes[static_cast<std::size_t>(ord)];
      if (auto it = old_episodes.find(e.path); it != old_episodes.end()) {
        const OldEpisode& o = it->second;
        kept_episodes.insert(o.id);
        if (o.title_id != id || o.ord != ord || o.name != e.name) {
          move_episode.bind(1, id).bind(2, ord).bind_text(3, e.name).bind(4, o.id).run();
          changed = true;
        }
        if (o.size != e.size || o.mtime != e.mtime) {
          touch_episode.bind(1, e.size).bind(2, e.mtime).bind(3, o.id).run();
          changed = true;
        }
      } else {
        add_episode.bind(1, id).bind(2, ord).bind_blob(3, e.path).bind_text(4, e.name)
            .bind(5, e.size).bind(6, e.mtime).run();
        kept_episodes.insert(static_cast<int>(sqlite3_last_insert_rowid(db_)));
        changed = true;
      }
    }
  }
  Statement drop_episode(db_, "DELETE FROM episodes WHERE id=?");
  for (const auto& [path, o] : old_episodes) {
    if (!kept_episodes.count(o.id)) {
      drop_episode.bind(1, o.id).run();
      changed = true;
    }
  }
  Statement drop_title(db_, "DELETE FROM titles WHERE id=?");
  for (const auto& [key, o] : old_titles) {
    if (!kept_titles.count(o.id)) {
      drop_title.bind(1, o.id).run();
      changed = true;
    }
  }
  if (!exec("COMMIT")) {
    exec("ROLLBACK");  // the index stays as it was; the next scan tries again
    return false;
  }
  return changed;
}

int LibraryIndex::title_count() {
  Statement s(db_, "SELECT COUNT(*) FROM titles WHERE episodes > 0");
  return s.step() ? s.int32(0) : 0;
}

std::vector<TitleRow> LibraryIndex::titles(int offset, int limit) {
  Statement s(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE episodes > 0 ORDER BY newest DESC, id DESC "
                    "LIMIT ? OFFSET ?").c_str());
  s.bind(1, limit).bind(2, offset);
  std::vector<TitleRow> rows;
  while (s.step()) rows.push_back(read_title(s));
  return rows;
}

std::optional<TitleRow> LibraryIndex::title(int id) {
  Statement s(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE id=? AND episodes > 0").c_str());
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  return read_title(s);
}

std::vector<EpisodeRow> LibraryIndex::episodes(int title_id) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE title_id=? ORDER BY ord").c_str());
  s.bind(1, title_id);
  std::vector<EpisodeRow> rows;
  while (s.step()) rows.push_back(read_episode(s));
  return rows;
}

std::optional<EpisodeRow> LibraryIndex::episode(int title_id, int index) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE title_id=? AND ord=?").c_str());
  s.bind(1, title_id).bind(2, index);
  if (!s.step()) return std::nullopt;
  return read_episode(s);
}

std::optional<EpisodeRow> LibraryIndex::episode_by_id(int episode_id) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE id=?").c_str());
  s.bind(1, episode_id);
  if (!s.step()) return std::nullopt;
  return read_episode(s);
}

SearchResult LibraryIndex::search(const std::string& text, int limit) {
  SearchResult result;
  const std::string pattern = like_pattern(text);
  Statement t(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE episodes > 0 AND name LIKE ? ESCAPE '\\' "
                    "ORDER BY newest DESC, id DESC LIMIT ?").c_str());
  t.bind_text(1, pattern).bind(2, limit);
  while (t.step()) result.titles.push_back(read_title(t));
  Statement e(db_,
              "SELECT t.id, t.name, t.episodes, t.newest, t.poster, "
              "e.id, e.title_id, e.ord, e.name, e.path, e.duration "
              "FROM episodes e JOIN titles t ON t.id = e.title_id "
              "WHERE e.name LIKE ? ESCAPE '\\' ORDER BY t.newest DESC, t.id DESC, e.ord LIMIT ?");
  e.bind_text(1, pattern).bind(2, limit);
  while (e.step()) result.episodes.emplace_back(read_title(e), read_episode(e, 5));
  return result;
}

std::vector<EpisodeRow> LibraryIndex::episodes_without_duration(int limit) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE duration = -1 LIMIT ?").c_str());
  s.bind(1, limit);
  std::vector<EpisodeRow> rows;
  while (s.step()) rows.push_back(read_episode(s));
  return rows;
}

void LibraryIndex::set_duration(int episode_id, double seconds) {
  Statement(db_, "UPDATE episodes SET duration=? WHERE id=?")
      .bind(1, seconds)
      .bind(2, episode_id)
      .run();
}

std::vector<TitleRow> LibraryIndex::titles_without_poster(int limit) {
  Statement s(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE poster = 0 AND episodes > 0 "
                    "ORDER BY newest DESC, id DESC LIMIT ?").c_str());
  s.bind(1, limit);
  std::vector<TitleRow> rows;
  while (s.step()) rows.push_back(read_title(s));
  return rows;
}

void LibraryIndex::set_poster(int title_id, int state) {
  Statement(db_, "UPDATE titles SET poster=? WHERE id=?").bind(1, state).bind(2, title_id).run();
}

std::string LibraryIndex::meta(const std::string& key) {
  Statement s(db_, "SELECT value FROM meta WHERE key=?");
  s.bind_text(1, key);
  return s.step() ? s.bytes(0) : std::string();
}

void LibraryIndex::set_meta(const std::string& key, const std::string& value) {
  Statement(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES(?,?)")
      .bind_text(1, key).bind_text(2, value).run();
}

}  // namespace morvel
