/*
 * Stores each person's progress in SQLite. open sets up the schema through the shared-file retry.
 * apply runs every report through apply_report inside one BEGIN IMMEDIATE transaction and writes
 * back only the entries that changed. The meta row's version rises once for any batch that changed
 * something, and pages poll it. Query wraps one prepared statement; kColumns fixes the column
 * order that both the writes and Query::entry rely on.
 */
#include "library/progress_store.h"

#include <sqlite3.h>

#include "library/shared_database.h"

namespace morvel {
namespace {

// INSERT OR IGNORE leaves an existing version counter as it is when the file is reopened. The
// (person, at_ms DESC) index serves the newest-first query.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS progress(
  person TEXT NOT NULL,
  episode INTEGER NOT NULL,
  position INTEGER NOT NULL,
  duration INTEGER NOT NULL,
  watched INTEGER NOT NULL,
  at_ms INTEGER NOT NULL,
  watched_ms INTEGER NOT NULL,
  cleared_ms INTEGER NOT NULL,
  PRIMARY KEY(person, episode));
CREATE INDEX IF NOT EXISTS progress_by_time ON progress(person, at_ms DESC);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO meta(key, value) VALUES('version', 0);
)";

// This order must match ProgressEntry's field order as Query::entry reads it, and the bind
// positions 3 to 8 in apply.
constexpr const char* kColumns = "position, duration, watched, at_ms, watched_ms, cleared_ms";

class Query {
public:
  // When preparing fails s_ stays null, so row() and done() return false; apply then treats this
  // as a failed write.
  Query(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr); }
  ~Query() { sqlite3_finalize(s_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  Query& text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound string may be a temporary.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& num(int i, std::int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  bool row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
  bool done() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
  std::int64_t col(int i) { return sqlite3_column_int64(s_, i); }
  // Reads six consecutive columns starting at `first`; position and duration are narrowed back to
  // int.
  ProgressEntry entry(int first) {
    return ProgressEntry{static_cast<int>(col(first)), static_cast<int>(col(first + 1)),
                         col(first + 2) != 0, col(first + 3), col(first + 4), col(first + 5)};
  }

private:
  sqlite3_stmt* s_ = nullptr;
};

}  // namespace

std::string progress_file_for(const std::string& index_file) {
  std::string stem = index_file;
  // Only a trailing ".db" is removed: "lib.db" and "lib" both give "lib.progress.db", "x.sqlite"
  // gives "x.sqlite.progress.db", and a bare ".db" is kept whole.
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".db") == 0) stem.resize(stem.size() - 3);
  return stem + ".progress.db";
}

std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& file) {
  sqlite3* db = open_database(file);
  if (!db) return nullptr;
  // From here the store owns the connection, so the early return below closes it through the
  // destructor.
  std::unique_ptr<ProgressStore> store(new ProgressStore(db));
  // Two servers may open a new file at once.
  if (!prepare_shared_database(db, [&] { return store->exec(kSchema); })) return nullptr;
  return store;
}

ProgressStore::~ProgressStore() { sqlite3_close(db_); }

bool ProgressStore::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int ProgressStore::apply(const std::string& person, const std::vector<ProgressReport>& reports,
                         std::int64_t now_ms) {
  // Taking the write lock first means the reads in entry() and the writes see one state, even with
  // another server on the file. Waiting for the lock is covered by the busy timeout.
  if (!exec("BEGIN IMMEDIATE")) return -1;
  int changed = 0;
  for (const ProgressReport& r : reports) {
    // The report is dated by server time minus its age: now 10000 and age 3000 give 7000. Reads
    // happen inside the transaction, so a later report in the same batch sees an earlier one's
    // write.
    const auto next = apply_report(entry(person, r.episode), r, now_ms - r.age_ms);
    if (!next) continue;
    Query put(db_, std::string("INSERT OR REPLACE INTO progress(person, episode, ") + kColumns +
                       ") VALUES(?,?,?,?,?,?,?,?)");
    put.text(1, person).num(2, r.episode).num(3, next->position).num(4, next->duration)
        .num(5, next->watched ? 1 : 0).num(6, next->at_ms).num(7, next->watched_ms)
        .num(8, next->cleared_ms);
    if (!put.done()) {
      exec("ROLLBACK");
      return -1;
    }
    ++changed;
  }
  // The version grows by one per batch, not per report. A batch that changed nothing leaves it
  // alone.
  if (changed > 0 && !exec("UPDATE meta SET value = value + 1 WHERE key = 'version'")) {
    exec("ROLLBACK");
    return -1;
  }
  if (!exec("COMMIT")) {
    exec("ROLLBACK");
    return -1;
  }
  return changed;
}

std::optional<ProgressEntry> ProgressStore::entry(const std::string& person, int episode) {
  Query q(db_, std::string("SELECT ") + kColumns +
                   " FROM progress WHERE person = ? AND episode = ?");
  q.text(1, person).num(2, episode);
  if (!q.row()) return std::nullopt;
  return q.entry(0);
}

std::vector<std::pair<int, ProgressEntry>> ProgressStore::newest(const std::string& person,
                                                                 int limit) {
  Query q(db_, std::string("SELECT episode, ") + kColumns +
                   " FROM progress WHERE person = ? ORDER BY at_ms DESC, rowid DESC LIMIT ?");
  q.text(1, person).num(2, limit);
  std::vector<std::pair<int, ProgressEntry>> rows;
  while (q.row()) rows.emplace_back(static_cast<int>(q.col(0)), q.entry(1));
  return rows;
}

std::int64_t ProgressStore::version() {
  Query q(db_, "SELECT value FROM meta WHERE key = 'version'");
  // Gives 0 when the meta row cannot be read.
  return q.row() ? q.col(0) : 0;
}

}  // namespace morvel
