#include "library/library_index.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

#include "library/shared_database.h"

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
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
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

// Ids are given by `stable_id` (AUTOINCREMENT stays for indexes made before,
// whose ids are kept). Rows are never deleted: a title or episode that is not
// found keeps its id, hidden (see `update`).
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

// Columns added since the first index format; older files get them on opening.
struct AddedColumn {
  const char* table;
  const char* name;
  const char* definition;
};
constexpr AddedColumn kAddedColumns[] = {
    {"titles", "path", "BLOB"},                             // the folder or loose file
    {"titles", "root", "BLOB NOT NULL DEFAULT ''"},         // its library folder, as configured
    {"titles", "state", "INTEGER NOT NULL DEFAULT 0"},      // a TitleState
    {"episodes", "key", "BLOB"},                            // path inside the library folder
    {"episodes", "present", "INTEGER NOT NULL DEFAULT 1"},  // found by the last scan
    {"episodes", "label", "TEXT NOT NULL DEFAULT ''"},      // what tells it apart
    {"episodes", "season", "INTEGER NOT NULL DEFAULT -1"},  // its heading (season_group)
    // A title whose videos were grouped anew (a loose file's title, now its
    // series'): the title they went to, so its old addresses still lead there.
    {"titles", "merged_into", "INTEGER NOT NULL DEFAULT 0"},
};
constexpr const char* kAddedIndexes =
    "CREATE UNIQUE INDEX IF NOT EXISTS episodes_by_key ON episodes(key);";

constexpr const char* kOnlineTitle =
    "title_id IN (SELECT id FROM titles WHERE state = 0)";

enum TitleState { kOnline = 0, kOffline = 1, kGone = 2 };

// Listed titles: found by the last scan, with an episode that is (or may be)
// a video: a title whose every file failed to open as a video is no title.
constexpr const char* kListed =
    "state = 0 AND episodes > 0 AND EXISTS (SELECT 1 FROM episodes p WHERE p.title_id = "
    "titles.id AND p.present = 1 AND p.duration != -2)";

// Ids from keys: FNV-1a with a final mix, folded into 100000000..999999999 (nine digits, like
// the page links' numbers; indexes made before gave ids from 1 upwards, so
// the ranges do not meet in practice).
constexpr std::int64_t kIdBase = 100000000;
constexpr std::int64_t kIdSpan = 900000000;

constexpr const char* kTitleColumns = "id, name, episodes, newest, poster";
constexpr const char* kEpisodeColumns = "id, title_id, ord, name, path, duration, label, season";

TitleRow read_title(Statement& s, int first = 0) {
  return TitleRow{s.int32(first), s.bytes(first + 1), s.int32(first + 2), s.integer(first + 3),
                  s.int32(first + 4)};
}

EpisodeRow read_episode(Statement& s, int first = 0) {
  EpisodeRow row{s.int32(first),     s.int32(first + 1), s.int32(first + 2),
                 s.bytes(first + 3), s.bytes(first + 4), s.real(first + 5),
                 s.bytes(first + 6), s.int32(first + 7)};
  if (row.label.empty()) row.label = row.name;  // not scanned since the column came
  return row;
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
  sqlite3* db = open_database(file);
  if (!db) return nullptr;
  std::unique_ptr<LibraryIndex> index(new LibraryIndex(db));
  // The server and its scanner open a new index at the same moment.
  if (!prepare_shared_database(db, [&] { return index->exec(kSchema) && index->upgrade(); })) {
    return nullptr;
  }
  return index;
}

LibraryIndex::~LibraryIndex() { sqlite3_close(db_); }

bool LibraryIndex::upgrade() {
  if (!exec("BEGIN IMMEDIATE")) return false;
  for (const AddedColumn& c : kAddedColumns) {
    Statement has(db_, (std::string("SELECT 1 FROM pragma_table_info('") + c.table +
                        "') WHERE name=?").c_str());
    has.bind_text(1, c.name);
    if (has.step()) continue;
    if (!exec((std::string("ALTER TABLE ") + c.table + " ADD COLUMN " + c.name + " " +
               c.definition).c_str())) {
      exec("ROLLBACK");
      return false;
    }
  }
  // The index's own name, for what is kept beside it (posters). An index
  // that had none kept its posters under ids another index may use too:
  // they are made again.
  Statement name(db_,
                 "INSERT OR IGNORE INTO meta(key, value) VALUES('uid', lower(hex(randomblob(16))))");
  name.run();
  if (sqlite3_changes(db_) > 0) exec("UPDATE titles SET poster=0");
  if (!exec(kAddedIndexes) || !exec("COMMIT")) {
    exec("ROLLBACK");
    return false;
  }
  return true;
}

std::string LibraryIndex::identity() { return meta("uid"); }

bool LibraryIndex::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int stable_id(const std::string& key) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // FNV-1a alone leaves keys that differ in their last bytes close together
  // in the low digits; a final mix spreads them.
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  h ^= h >> 31;
  return static_cast<int>(kIdBase + static_cast<std::int64_t>(h % kIdSpan));
}

namespace {

// The id for a new key: its stable id, or the next free one after it when
// another key has it (the index keeps which; a rebuilt index meets the same
// keys in the same order and so gives the same ids).
int free_id(const std::string& key, std::set<int>& used) {
  std::int64_t id = stable_id(key);
  while (used.count(static_cast<int>(id))) id = id + 1 < kIdBase + kIdSpan ? id + 1 : kIdBase;
  used.insert(static_cast<int>(id));
  return static_cast<int>(id);
}

struct OldTitle {
  int id;
  std::string key, path, root, name;
  std::int64_t newest;
  int episodes, state, merged_into;
};
struct OldEpisode {
  int id, title_id, ord, present;
  std::string key, path, name;
  std::int64_t size, mtime;
  std::string label;
  int season;
};

// Rows by key, and by the path they were found at (how rows of the first
// index format, keyed by full paths, are taken over with their ids).
template <typename Row>
struct Rows {
  std::vector<Row> rows;
  std::map<std::string, std::size_t> by_key, by_path;
  std::vector<bool> claimed;
  std::set<int> ids;

  void add(Row row) {
    by_key.emplace(row.key, rows.size());
    if (!row.path.empty()) by_path.emplace(row.path, rows.size());
    ids.insert(row.id);
    rows.push_back(std::move(row));
    claimed.push_back(false);
  }
  // The unclaimed row of that key, else of that path; claimed from now on.
  Row* claim(const std::string& key, const std::string& path) {
    for (const auto* map : {&by_key, &by_path}) {
      const auto it = map->find(map == &by_key ? key : path);
      if (it != map->end() && !claimed[it->second]) {
        claimed[it->second] = true;
        return &rows[it->second];
      }
    }
    return nullptr;
  }
};

// Titles and episodes the scan did not find keep their rows and ids, hidden:
// a title of an absent library folder is offline (its episodes untouched),
// any other is gone until its folder or file is found again.
// A gone title whose videos went to another title leads there (`moved`: old
// title -> the title its videos are in now).
bool hide_unfound(sqlite3* db, Rows<OldTitle>& titles, Rows<OldEpisode>& episodes,
                  const std::vector<std::string>& offline, const std::map<int, int>& moved) {
  bool changed = false;
  std::set<int> offline_titles;
  Statement set_state(db, "UPDATE titles SET state=? WHERE id=?");
  Statement set_merged(db, "UPDATE titles SET merged_into=? WHERE id=?");
  for (std::size_t i = 0; i < titles.rows.size(); ++i) {
    if (titles.claimed[i]) continue;
    const OldTitle& t = titles.rows[i];
    const bool absent = std::find(offline.begin(), offline.end(), t.root) != offline.end();
    if (absent) offline_titles.insert(t.id);
    const int state = absent ? kOffline : kGone;
    if (t.state != state) {
      set_state.bind(1, state).bind(2, t.id).run();
      changed = true;
    }
    const auto to = moved.find(t.id);
    if (!absent && to != moved.end() && to->second != t.merged_into) {
      set_merged.bind(1, to->second).bind(2, t.id).run();
      changed = true;
    }
  }
  Statement hide(db, "UPDATE episodes SET present=0, ord=-1 WHERE id=?");
  for (std::size_t i = 0; i < episodes.rows.size(); ++i) {
    const OldEpisode& e = episodes.rows[i];
    if (episodes.claimed[i] || offline_titles.count(e.title_id) || !e.present) continue;
    hide.bind(1, e.id).run();
    changed = true;
  }
  return changed;
}

}  // namespace

bool LibraryIndex::update(const LibraryScan& scan) {
  if (!exec("BEGIN IMMEDIATE")) return false;
  Rows<OldTitle> titles;
  Rows<OldEpisode> episodes;
  {
    Statement s(db_, "SELECT id, key, path, root, name, newest, episodes, state, merged_into "
                     "FROM titles");
    while (s.step()) {
      // Rows of the first format have no path: their key was the full path.
      std::string key = s.bytes(1), path = s.bytes(2);
      if (path.empty()) path = key;
      titles.add({s.int32(0), key, path, s.bytes(3), s.bytes(4), s.integer(5), s.int32(6),
                  s.int32(7), s.int32(8)});
    }
    Statement e(db_,
                "SELECT id, title_id, ord, present, key, path, name, size, mtime, label, season "
                "FROM episodes");
    while (e.step()) {
      // Rows of the first format have no key: their full path stands for it.
      std::string path = e.bytes(5);
      std::string key = e.bytes(4);
      episodes.add({e.int32(0), e.int32(1), e.int32(2), e.int32(3), key.empty() ? path : key,
                    path, e.bytes(6), e.integer(7), e.integer(8), e.bytes(9), e.int32(10)});
    }
  }
  bool changed = false;
  Statement add_title(db_,
                      "INSERT INTO titles(id, key, path, root, name, newest, episodes, state) "
                      "VALUES(?,?,?,?,?,?,?,0)");
  Statement set_title(db_,
                      "UPDATE titles SET key=?, path=?, root=?, name=?, newest=?, episodes=?, "
                      "state=0, merged_into=0 WHERE id=?");
  Statement add_episode(db_,
                        "INSERT INTO episodes(id, title_id, ord, key, path, name, size, mtime, "
                        "label, season) VALUES(?,?,?,?,?,?,?,?,?,?)");
  Statement move_episode(db_,
                         "UPDATE episodes SET title_id=?, ord=?, key=?, path=?, name=?, present=1, "
                         "label=?, season=? WHERE id=?");
  Statement touch_episode(db_, "UPDATE episodes SET size=?, mtime=?, duration=-1 WHERE id=?");
  std::map<int, int> moved;  // title -> the title its videos went to
  for (const ScannedTitle& t : scan.titles) {
    const int count = static_cast<int>(t.episodes.size());
    int id = 0;
    if (OldTitle* o = titles.claim(t.key, t.path)) {
      id = o->id;
      if (o->key != t.key || o->path != t.path || o->root != t.root || o->name != t.name ||
          o->newest != t.newest || o->episodes != count || o->state != kOnline ||
          o->merged_into != 0) {
        set_title.bind_blob(1, t.key).bind_blob(2, t.path).bind_blob(3, t.root)
            .bind_text(4, t.name).bind(5, t.newest).bind(6, count).bind(7, id).run();
        changed = true;
      }
    } else {
      id = free_id(t.key, titles.ids);
      add_title.bind(1, id).bind_blob(2, t.key).bind_blob(3, t.path).bind_blob(4, t.root)
          .bind_text(5, t.name).bind(6, t.newest).bind(7, count).run();
      changed = true;
    }
    for (int ord = 0; ord < count; ++ord) {
      const ScannedEpisode& e = t.episodes[static_cast<std::size_t>(ord)];
      if (OldEpisode* o = episodes.claim(e.key, e.path)) {
        if (o->title_id != id && o->present) moved[o->title_id] = id;
        if (o->title_id != id || o->ord != ord || o->key != e.key || o->path != e.path ||
            o->name != e.name || o->present != 1 || o->label != e.label ||
            o->season != e.season) {
          move_episode.bind(1, id).bind(2, ord).bind_blob(3, e.key).bind_blob(4, e.path)
              .bind_text(5, e.name).bind_text(6, e.label).bind(7, e.season).bind(8, o->id).run();
          changed = true;
        }
        if (o->size != e.size || o->mtime != e.mtime) {
          touch_episode.bind(1, e.size).bind(2, e.mtime).bind(3, o->id).run();
          changed = true;
        }
      } else {
        add_episode.bind(1, free_id(e.key, episodes.ids)).bind(2, id).bind(3, ord)
            .bind_blob(4, e.key).bind_blob(5, e.path).bind_text(6, e.name).bind(7, e.size)
            .bind(8, e.mtime).bind_text(9, e.label).bind(10, e.season).run();
        changed = true;
      }
    }
  }
  changed |= hide_unfound(db_, titles, episodes, scan.offline, moved);
  if (!exec("COMMIT")) {
    exec("ROLLBACK");  // the index stays as it was; the next scan tries again
    return false;
  }
  return changed;
}

int LibraryIndex::title_count() {
  Statement s(db_, (std::string("SELECT COUNT(*) FROM titles WHERE ") + kListed).c_str());
  return s.step() ? s.int32(0) : 0;
}

std::vector<TitleRow> LibraryIndex::titles(int offset, int limit) {
  Statement s(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE " + kListed +
                    " ORDER BY newest DESC, id DESC LIMIT ? OFFSET ?").c_str());
  s.bind(1, limit).bind(2, offset);
  std::vector<TitleRow> rows;
  while (s.step()) rows.push_back(read_title(s));
  return rows;
}

std::optional<TitleRow> LibraryIndex::title(int id) {
  Statement s(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE id=? AND " + kListed).c_str());
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  return read_title(s);
}

std::vector<EpisodeRow> LibraryIndex::episodes(int title_id) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE title_id=? AND present=1 ORDER BY ord").c_str());
  s.bind(1, title_id);
  std::vector<EpisodeRow> rows;
  while (s.step()) rows.push_back(read_episode(s));
  return rows;
}

std::optional<EpisodeRow> LibraryIndex::episode(int title_id, int index) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE title_id=? AND ord=? AND present=1 AND " +
                    kOnlineTitle).c_str());
  s.bind(1, title_id).bind(2, index);
  if (!s.step()) return std::nullopt;
  return read_episode(s);
}

std::optional<EpisodeRow> LibraryIndex::episode_by_id(int episode_id) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE id=? AND present=1 AND " + kOnlineTitle).c_str());
  s.bind(1, episode_id);
  if (!s.step()) return std::nullopt;
  return read_episode(s);
}

std::optional<EpisodeRow> LibraryIndex::episode_beside(int episode_id, int step) {
  const auto from = episode_by_id(episode_id);
  if (!from) return std::nullopt;
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE title_id=? AND present=1 AND season != -2 AND " +
                    (step < 0 ? "ord < ? ORDER BY ord DESC" : "ord > ? ORDER BY ord") +
                    " LIMIT 1").c_str());
  s.bind(1, from->title_id).bind(2, from->index);
  if (!s.step()) return std::nullopt;
  return read_episode(s);
}

int LibraryIndex::current_title(int id) {
  Statement s(db_, "SELECT state, merged_into FROM titles WHERE id=?");
  // A few steps: a title grouped anew more than once leads on.
  for (int step = 0; step < 8; ++step) {
    s.bind(1, id);
    int next = 0;
    if (s.step() && s.int32(0) == kGone) next = s.int32(1);
    s.reset();
    if (next <= 0 || next == id) break;
    id = next;
  }
  return id;
}

SearchResult LibraryIndex::search(const std::string& text, int limit) {
  SearchResult result;
  const std::string pattern = like_pattern(text);
  Statement t(db_, (std::string("SELECT ") + kTitleColumns +
                    " FROM titles WHERE " + kListed +
                    " AND name LIKE ? ESCAPE '\\' ORDER BY newest DESC, id DESC LIMIT ?").c_str());
  t.bind_text(1, pattern).bind(2, limit);
  while (t.step()) result.titles.push_back(read_title(t));
  Statement e(db_, (std::string("SELECT titles.id, titles.name, titles.episodes, titles.newest, "
                                 "titles.poster, e.id, e.title_id, e.ord, e.name, e.path, "
                                 "e.duration, e.label, e.season FROM episodes e "
                                 "JOIN titles ON titles.id = e.title_id "
                                 "WHERE e.present = 1 AND e.duration != -2 AND ") +
                    kListed +
                    " AND (e.name LIKE ?1 ESCAPE '\\' OR e.label LIKE ?1 ESCAPE '\\') "
                    "ORDER BY titles.newest DESC, titles.id DESC, e.ord LIMIT ?2").c_str());
  e.bind_text(1, pattern).bind(2, limit);
  while (e.step()) result.episodes.emplace_back(read_title(e), read_episode(e, 5));
  return result;
}

std::vector<EpisodeRow> LibraryIndex::episodes_without_duration(int limit) {
  Statement s(db_, (std::string("SELECT ") + kEpisodeColumns +
                    " FROM episodes WHERE duration = -1 AND present=1 AND " + kOnlineTitle +
                    " LIMIT ?").c_str());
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
                    " FROM titles WHERE poster = 0 AND " + kListed +
                    " ORDER BY newest DESC, id DESC LIMIT ?").c_str());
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

std::string index_poster_folder(const std::string& poster_root, LibraryIndex& index) {
  const std::string name = index.identity();
  if (poster_root.empty() || name.empty()) return {};
  return poster_root + "/" + name;
}

}  // namespace morvel
