/*
 * Opens SQLite connections that wait up to 5 s for locks. It also prepares a file for sharing: WAL
 * mode, then the caller's schema step, with both retried together while another connection holds
 * the lock.
 */
#include "library/shared_database.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace morvel {

sqlite3* open_database(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed sqlite3_open_v2 can still hand back a handle, so it is closed before returning
    // null.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  return db;
}

bool prepare_shared_database(sqlite3* db, const std::function<bool()>& prepare) {
  // 50 tries 100 ms apart come to about five seconds, plus any time spent in the busy handler.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        prepare()) {
      return true;
    }
    // Masking to the low byte turns extended codes into their primary code, so every BUSY or
    // LOCKED variant is retried.
    const int code = sqlite3_errcode(db) & 0xFF;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace morvel
